#pragma once
// SetRidgeJumpDlg: the modal dialog of Edit > Add Ridge Jump. It asks for the
// signed number of chrons of the jump ("Number of Blocks (+/-):"): positive
// jumps to the left, negative to the right. OK reads the field as one whole
// number (ModelEngine::ParseRidgeJumpCount); anything else ("2.5"), 0, or
// more chrons than the model holds from the selected one on keeps the dialog
// open with kIdsBadBlockCount (and what the text is, below it). After Execute
// returned kIdOk, `blockCount` holds the count.
#include <cstdint>

#include "platform/windows/Dialog.h"

class QLineEdit;
class QPushButton;

class SetRidgeJumpDlg : public Dialog {
 public:
  // room: the largest |count| the selected chron can take
  // (ModelEngine::RidgeJumpRoom).
  SetRidgeJumpDlg(QWidget* parent, int64_t room);
  ~SetRidgeJumpDlg() override;

  bool CanClose() override;

  QLineEdit* countEdit = nullptr;  // control 142
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  int32_t blockCount = 0;

 private:
  int64_t room_;
};
