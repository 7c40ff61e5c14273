/*
 * Runs a small modal dialog without a user, through a script seam that hands each opened dialog to
 * a queued function. Execute fills the field from value, the script edits and clicks, and OK goes
 * through CanClose, which alone writes the number back. The result code, the value and the seam's
 * record of what was shown then tell whether the dialog accepted, refused or cancelled.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/Interaction.h"
#include "platform/windows/Dialog.h"

namespace {

// A dialog with one number field that must be positive.
class NumberDlg : public Dialog {
 public:
  explicit NumberDlg(int start) : Dialog(nullptr, "Number"), value(start) {
    edit = new QLineEdit(this);
    ok = new QPushButton("OK", this);
    ok->move(0, 30);
    cancel = new QPushButton("Cancel", this);
    cancel->move(90, 30);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { CmOk(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { CmCancel(); });
  }
  void SetupWindow() override { edit->setText(QString::number(value)); }
  // Checks and stores in one step: value changes just on the accepting path, so after a refusal or
  // a cancel it still holds the last accepted number.
  bool CanClose() override {
    bool good = false;
    // For text that is not a number or does not fit an int, toInt returns 0 and sets good to
    // false.
    const int v = edit->text().toInt(&good);
    if (!good || v <= 0) {
      ui::Ui().Message("Bad number", "Test", ui::Icon::Stop);
      return false;
    }
    value = v;
    return true;
  }
  int value;
  QLineEdit* edit;
  QPushButton* ok;
  QPushButton* cancel;
};

TEST(Dialog, ScriptSetsTheControlsAndPressesOk) {
  ui::ScopedScript seam;
  NumberDlg dlg(5);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    // A cast to a reference throws if the seam passes some other dialog, so a mix-up cannot go
    // unnoticed.
    auto& n = dynamic_cast<NumberDlg&>(d);
    EXPECT_TRUE(n.IsOpen());
    EXPECT_EQ(n.edit->text(), "5");  // SetupWindow ran before the script
    // Keys are inserted at the cursor; without clearing, the old 5 would stay beside the typed 12.
    n.edit->clear();
    QTest::keyClicks(n.edit, "12");
    QTest::mouseClick(n.ok, Qt::LeftButton);
  });
  EXPECT_EQ(dlg.Execute(), ui::kIdOk);
  EXPECT_EQ(dlg.value, 12);
  EXPECT_FALSE(dlg.IsOpen());
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].kind, "dialog");
  EXPECT_EQ(seam.script.shown[0].text, "Number");
}

TEST(Dialog, ValidationKeepsTheDialogOpenAndLeavesTheValue) {
  ui::ScopedScript seam;
  NumberDlg dlg(5);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& n = dynamic_cast<NumberDlg&>(d);
    // Parses well, so it is the v <= 0 test that refuses it, before value is assigned.
    n.edit->setText("-3");
    QTest::mouseClick(n.ok, Qt::LeftButton);
    EXPECT_TRUE(n.IsOpen());  // refused: still open for a correction
  });
  // The script left it open: the seam cancels it.
  EXPECT_EQ(dlg.Execute(), ui::kIdCancel);
  EXPECT_EQ(dlg.value, 5);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Bad number"});
}

TEST(Dialog, CancelEscapeAndNoScriptAllEndWithCancel) {
  ui::ScopedScript seam;
  NumberDlg dlg(5);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    QTest::mouseClick(dynamic_cast<NumberDlg&>(d).cancel, Qt::LeftButton);
  });
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { QTest::keyClick(&dynamic_cast<NumberDlg&>(d), Qt::Key_Escape); });
  // Scripts are used up in order, one for each Execute: first the button, then Escape. The same
  // dialog object can be run again after it has closed.
  EXPECT_EQ(dlg.Execute(), ui::kIdCancel);
  EXPECT_EQ(dlg.Execute(), ui::kIdCancel);
  EXPECT_EQ(dlg.Execute(), ui::kIdCancel);  // no script left
  EXPECT_EQ(seam.script.shown.size(), 3u);
  EXPECT_TRUE(seam.script.Messages().empty());  // Cancel never validates
}

}  // namespace
