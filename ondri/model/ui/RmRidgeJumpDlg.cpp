/*
 * Lets the user pick one chron from a list and hands back its name. The list is filled in
 * SetupWindow in the order of jumpChrons, so CanClose can use the combo's index directly on that
 * vector.
 */
#include "ondri/model/ui/RmRidgeJumpDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <utility>

#include "ondri/model/ui/RidgeJumpDlgLayout.h"

RmRidgeJumpDlg::RmRidgeJumpDlg(QWidget* parent, std::vector<std::string> chrons)
    : Dialog(parent, "Remove Ridge Jump"), jumpChrons(std::move(chrons)) {
  chronCombo = new QComboBox(this);
  chronCombo->setEditable(false);
  const RidgeJumpDlgButtons buttons = LayOutRidgeJumpDlg(this, "Chron of Ridge Extinction:", chronCombo);
  okButton = buttons.ok;
  cancelButton = buttons.cancel;
}

RmRidgeJumpDlg::~RmRidgeJumpDlg() = default;

void RmRidgeJumpDlg::SetupWindow() {
  for (const std::string& name : jumpChrons) chronCombo->addItem(QString::fromStdString(name));
  if (chronCombo->count() > 0) chronCombo->setCurrentIndex(0);
}

bool RmRidgeJumpDlg::CanClose() {
  const int index = chronCombo->currentIndex();
  // An empty list has index -1; returning false then leaves chronName untouched.
  if (index < 0 || index >= static_cast<int>(jumpChrons.size())) return false;
  chronName = jumpChrons[static_cast<size_t>(index)];
  return true;
}
