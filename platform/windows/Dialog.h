#pragma once
// Dialog: the base of the program's dialogs. A modal dialog runs through the
// ui seam (Execute), so that a test's script can set its controls and press
// its buttons; a modeless one is shown by Create and stays until it is closed.
// OK closes with kIdOk only when CanClose agrees (the place to validate and to
// show the first bad field's message); Cancel, Escape and the close box close
// with kIdCancel without asking. A closed dialog is hidden, not destroyed: its
// owner (or its parent) deletes it.
#include <QDialog>
#include <string>

#include "platform/ui/Interaction.h"
#include "platform/windows/QtTarget.h"

class Dialog : public QtTarget<QDialog>, public ui::ModalDialog {
 public:
  Dialog(QWidget* parent, const std::string& caption);
  ~Dialog() override;

  // Modal: the id the dialog ended with (kIdOk, kIdCancel, ...).
  int Execute();
  // Modeless: sets up and shows the dialog.
  void Create();
  // Set-up once, before the dialog is first shown (fill the controls).
  virtual void SetupWindow() {}
  // Asked by OK; false keeps the dialog open.
  virtual bool CanClose() { return true; }

  void CmOk();
  void CmCancel();
  // Ends the dialog with `result` when CanClose agrees.
  void CloseWindow(int result);
  // Ends the dialog with `result` without asking.
  void Destroy(int result);

  // ---- ui::ModalDialog ----
  std::string Title() const override;
  int RunModal() override;
  void Open() override;
  bool IsOpen() const override;
  // kIdOk and kIdCancel press OK and Cancel; another id runs that command of
  // the dialog's own table (a push button's handler).
  void Press(int id) override;
  int Result() const override;

  void accept() override;
  void reject() override;

 private:
  void EnsureSetup();
  bool setup_ = false;
};

// The seam's form of a dialog of the toolkit itself (print, page set-up):
// accepted is kIdOk, anything else kIdCancel.
class ToolkitDialog : public ui::ModalDialog {
 public:
  explicit ToolkitDialog(QDialog& dialog) : dialog_(dialog) {}
  std::string Title() const override;
  int RunModal() override;
  void Open() override;
  bool IsOpen() const override;
  void Press(int id) override;
  int Result() const override;
  QDialog& Dialog() { return dialog_; }

 private:
  QDialog& dialog_;
};
