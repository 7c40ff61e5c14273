#include "ondri/model/ui/SetThresholdDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ondri/data/StringTable.h"
#include "ondri/model/MagProfile.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"

SetThresholdDlg::SetThresholdDlg(QWidget* parent) : Dialog(parent, "Set Filter Size") {
  const QFontMetrics fm(font());
  auto* label = new QLabel("Moving Window Size:", this);
  label->setGeometry(DialogUnitsX(fm, 10), DialogUnitsY(fm, 12), DialogUnitsX(fm, 80), DialogUnitsY(fm, 12));
  sizeEdit = new QLineEdit(this);
  sizeEdit->setMaxLength(32);
  sizeEdit->setGeometry(DialogUnitsX(fm, 92), DialogUnitsY(fm, 10), DialogUnitsX(fm, 40), DialogUnitsY(fm, 12));
  label->setBuddy(sizeEdit);

  okButton = new QPushButton("&OK", this);
  okButton->setDefault(true);
  okButton->setGeometry(DialogUnitsX(fm, 20), DialogUnitsY(fm, 36), DialogUnitsX(fm, 50), DialogUnitsY(fm, 14));
  cancelButton = new QPushButton("&Cancel", this);
  cancelButton->setGeometry(DialogUnitsX(fm, 82), DialogUnitsY(fm, 36), DialogUnitsX(fm, 50), DialogUnitsY(fm, 14));
  connect(okButton, &QPushButton::clicked, this, [this] { CmOk(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CmCancel(); });
  setFixedSize(DialogUnitsX(fm, 152), DialogUnitsY(fm, 60));
}

SetThresholdDlg::~SetThresholdDlg() = default;

bool SetThresholdDlg::CanClose() {
  const std::string text = sizeEdit->text().toStdString();
  if (MagProfile::ParseWindowSize(text.c_str(), &windowSize)) return true;
  ui::Ui().Message(LoadStringUtf8(704), LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
  return false;
}
