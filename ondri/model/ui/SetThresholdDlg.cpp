/*
 * Lays out a one-field dialog for an odd, positive window size and keeps it open until the text
 * parses. The constructor places the controls from font-dependent units, and CanClose hands the
 * text to MagProfile, which supplies both the number and the wording of a refusal.
 */
#include "ondri/model/ui/SetThresholdDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ondri/data/StringTable.h"
#include "ondri/model/MagProfile.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"

SetThresholdDlg::SetThresholdDlg(QWidget* parent) : Dialog(parent, "Set Filter Size") {
  const QFontMetrics fm(font());
  auto* label = new QLabel("Moving Window Size:", this);
  // The label is as wide as its text in the font in use; the field follows it.
  const int labelWidth = std::max(DialogUnitsX(fm, 80), label->sizeHint().width());
  label->setGeometry(DialogUnitsX(fm, 10), DialogUnitsY(fm, 12), labelWidth, DialogUnitsY(fm, 12));
  const int editX = DialogUnitsX(fm, 14) + labelWidth;
  sizeEdit = new QLineEdit(this);
  sizeEdit->setMaxLength(32);
  sizeEdit->setGeometry(editX, DialogUnitsY(fm, 10), DialogUnitsX(fm, 40), DialogUnitsY(fm, 12));
  label->setBuddy(sizeEdit);

  okButton = new QPushButton("&OK", this);
  okButton->setDefault(true);
  okButton->setGeometry(DialogUnitsX(fm, 20), DialogUnitsY(fm, 36), DialogUnitsX(fm, 50), DialogUnitsY(fm, 14));
  cancelButton = new QPushButton("&Cancel", this);
  cancelButton->setGeometry(DialogUnitsX(fm, 82), DialogUnitsY(fm, 36), DialogUnitsX(fm, 50), DialogUnitsY(fm, 14));
  connect(okButton, &QPushButton::clicked, this, [this] { CmOk(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CmCancel(); });
  // The field takes 40 units and leaves 10 to its right. With an 80-unit label the field starts at
  // 94 and needs 144, so the minimum of 152 holds; a label beyond about 88 units widens the dialog
  // instead of pushing the field off it.
  setFixedSize(std::max(DialogUnitsX(fm, 152), editX + DialogUnitsX(fm, 50)), DialogUnitsY(fm, 60));
}

SetThresholdDlg::~SetThresholdDlg() = default;

bool SetThresholdDlg::CanClose() {
  const std::string text = sizeEdit->text().toStdString();
  std::string error;
  // The parser is given the member itself, so read windowSize only after a true return.
  if (MagProfile::ParseWindowSize(text.c_str(), &windowSize, &error)) return true;
  ui::Ui().Message(error, LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
  // Back to the field, ready for the size to be typed again.
  sizeEdit->setFocus();
  sizeEdit->selectAll();
  return false;
}
