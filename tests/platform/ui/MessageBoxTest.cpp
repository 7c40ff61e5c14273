#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <string>

#include "platform/ui/qt/QtInteraction.h"
#include "tests/support/BoxText.h"
#include "tests/support/QtTestApp.h"

namespace {

// A long path in a message used to run past the box, the window and the
// screen: a box wraps at blanks only. It now fits the screen, and the user
// reads the text as it was given.
TEST(MessageBox, ALongPathIsWrappedWithinTheScreen) {
  const std::string path = "/home/user/" + std::string(180, 'g') + "/cruises/" + std::string(240, 'p') + ".Img0000.png";
  const std::string text = "Unable to save project\n\n" + path + ": File name too long";
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  ASSERT_GT(QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(path)), screen.width());

  ui::QtInteraction ui;
  std::string shown;
  int width = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = BoxText(box);
    width = box->sizeHint().width();
    box->accept();
  });
  ui.Message(text, "Rudova", ui::Icon::None);
  EXPECT_EQ(shown, text);
  EXPECT_GT(width, 0);
  EXPECT_LE(width, screen.width());
}

TEST(MessageBox, OnlyLongRunsGetBreaks) {
  const QString zw(QChar(0x200B));
  EXPECT_EQ(ui::WrappableText("Unable to save project - short/path.txt"), "Unable to save project - short/path.txt");
  const QString longName = QString(45, 'a');
  EXPECT_EQ(ui::WrappableText("x " + longName), "x " + QString(40, 'a') + zw + QString(5, 'a'));
  EXPECT_EQ(ui::WrappableText("/d/" + QString(40, 'b')), "/" + zw + "d/" + zw + QString(40, 'b'));
}

}  // namespace
