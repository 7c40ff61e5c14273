/*
 * Runs dialogs behind one modal interface, both the program's own and the toolkit's. For a program
 * dialog, OK passes through CanClose while Cancel goes straight to Destroy, and both end in done,
 * which stores the result and hides the dialog. Each way of showing it goes through EnsureSetup
 * first.
 */
#include "platform/windows/Dialog.h"

Dialog::Dialog(QWidget* parent, const std::string& caption) : QtTarget<QDialog>(parent) {
  setWindowTitle(QString::fromStdString(caption));
  setResult(ui::kIdCancel);
}

Dialog::~Dialog() = default;

void Dialog::EnsureSetup() {
  if (setup_) return;
  // Set before the call, so that a nested EnsureSetup cannot start the set-up again.
  setup_ = true;
  SetupWindow();
}

int Dialog::Execute() { return ui::Ui().RunDialog(*this); }

void Dialog::Create() {
  EnsureSetup();
  setModal(false);
  show();
}

void Dialog::CmOk() { CloseWindow(ui::kIdOk); }
void Dialog::CmCancel() { Destroy(ui::kIdCancel); }

void Dialog::CloseWindow(int result) {
  if (CanClose()) Destroy(result);
}

void Dialog::Destroy(int result) { done(result); }

// Qt's own OK and Escape arrive here; done calls neither accept nor reject, so this cannot
// recurse.
void Dialog::accept() { CmOk(); }
void Dialog::reject() { CmCancel(); }

std::string Dialog::Title() const { return windowTitle().toStdString(); }

int Dialog::RunModal() {
  EnsureSetup();
  setResult(ui::kIdCancel);
  return exec();
}

void Dialog::Open() {
  EnsureSetup();
  // A reused dialog still holds its last answer; until it closes again, Result must read as
  // Cancel.
  setResult(ui::kIdCancel);
  show();
}

bool Dialog::IsOpen() const { return isVisible(); }

void Dialog::Press(int id) {
  if (id == ui::kIdOk)
    CmOk();
  else if (id == ui::kIdCancel)
    CmCancel();
  else
    RunCommand(id);
}

int Dialog::Result() const { return result(); }

std::string ToolkitDialog::Title() const { return dialog_.windowTitle().toStdString(); }

int ToolkitDialog::RunModal() { return dialog_.exec() == QDialog::Accepted ? ui::kIdOk : ui::kIdCancel; }

void ToolkitDialog::Open() { dialog_.show(); }

bool ToolkitDialog::IsOpen() const { return dialog_.isVisible(); }

void ToolkitDialog::Press(int id) {
  if (id == ui::kIdOk)
    dialog_.accept();
  else
    dialog_.reject();
}

int ToolkitDialog::Result() const { return dialog_.result() == QDialog::Accepted ? ui::kIdOk : ui::kIdCancel; }
