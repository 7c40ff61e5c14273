#pragma once
// RmRidgeJumpDlg: the modal dialog of Edit > Remove Ridge Jump. Its drop-down
// list ("Chron of Ridge Extinction:") offers the chrons that carry a jump, in
// the order of the spreading model, the first preselected. OK with nothing
// chosen does nothing; otherwise `chronName` holds the chosen chron.
#include <string>
#include <vector>

#include "platform/windows/Dialog.h"

class QComboBox;
class QPushButton;

class RmRidgeJumpDlg : public Dialog {
 public:
  // jumpChrons: the chrons with a jump (ModelEngine::RidgeJumpChrons).
  RmRidgeJumpDlg(QWidget* parent, std::vector<std::string> jumpChrons);
  ~RmRidgeJumpDlg() override;

  // The names into the list, the first chosen.
  void SetupWindow() override;
  bool CanClose() override;

  QComboBox* chronCombo = nullptr;  // control 105
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  std::vector<std::string> jumpChrons;
  std::string chronName;
};
