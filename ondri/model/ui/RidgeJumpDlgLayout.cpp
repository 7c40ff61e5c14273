#include "ondri/model/ui/RidgeJumpDlgLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/windows/Dialog.h"
#include "platform/windows/DialogUnits.h"

RidgeJumpDlgButtons LayOutRidgeJumpDlg(Dialog* dialog, const char* label, QWidget* field) {
  const QFontMetrics fm(dialog->font());
  auto* text = new QLabel(QString::fromUtf8(label), dialog);
  text->setGeometry(DialogUnitsX(fm, 8), DialogUnitsY(fm, 10), DialogUnitsX(fm, 90), DialogUnitsY(fm, 12));
  text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  text->setBuddy(field);
  field->setGeometry(DialogUnitsX(fm, 100), DialogUnitsY(fm, 10), DialogUnitsX(fm, 60), DialogUnitsY(fm, 12));

  RidgeJumpDlgButtons buttons;
  buttons.ok = new QPushButton("&OK", dialog);
  buttons.ok->setDefault(true);
  buttons.ok->setGeometry(DialogUnitsX(fm, 30), DialogUnitsY(fm, 34), DialogUnitsX(fm, 50), DialogUnitsY(fm, 14));
  buttons.cancel = new QPushButton("&Cancel", dialog);
  buttons.cancel->setGeometry(DialogUnitsX(fm, 92), DialogUnitsY(fm, 34), DialogUnitsX(fm, 50),
                              DialogUnitsY(fm, 14));
  QObject::connect(buttons.ok, &QPushButton::clicked, dialog, [dialog] { dialog->CmOk(); });
  QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, [dialog] { dialog->CmCancel(); });
  dialog->setFixedSize(DialogUnitsX(fm, 172), DialogUnitsY(fm, 56));
  return buttons;
}
