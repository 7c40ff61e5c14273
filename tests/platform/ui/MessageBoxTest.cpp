#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>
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

// A question that decides whether work is kept: Escape, or closing the box,
// answered No and the work was dropped. They now answer Cancel, and only the
// buttons answer Yes or No; AskYesNo's Escape still answers No.
TEST(MessageBox, EscapeAndTheCloseButtonCancelAQuestionThatKeepsWork) {
  const auto escape = [](QMessageBox* box) {
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &key);
  };
  const struct {
    const char* what;
    std::function<void(QMessageBox*)> user;
    ui::Answer keepingWork, plain;
  } rows[] = {
      {"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, ui::Answer::Yes, ui::Answer::Yes},
      {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, ui::Answer::No, ui::Answer::No},
      {"Escape", escape, ui::Answer::Cancel, ui::Answer::No},
      {"the close button", [](QMessageBox* box) { box->close(); }, ui::Answer::Cancel, ui::Answer::No},
  };
  ui::QtInteraction ui;
  for (const auto& row : rows) {
    for (bool keepingWork : {true, false}) {
      SCOPED_TRACE(std::string(row.what) + (keepingWork ? ", keeping work" : ", plain Yes/No"));
      std::string shown;
      QStringList buttons;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = BoxText(box);
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        row.user(box);
      });
      const ui::Answer answer = keepingWork ? ui.AskYesNoEscapeCancels("Save the changes?", "Ondri", ui::Icon::Question)
                                            : ui.AskYesNo("Save the changes?", "Ondri", ui::Icon::Question);
      EXPECT_EQ(shown, "Save the changes?");
      buttons.sort();
      EXPECT_EQ(buttons, QStringList({"No", "Yes"}));
      EXPECT_EQ(answer, keepingWork ? row.keepingWork : row.plain);
    }
  }
}

}  // namespace
