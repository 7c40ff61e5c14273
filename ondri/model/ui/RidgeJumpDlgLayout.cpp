/*
 * Builds the common body of the ridge-jump dialogs from the dialog's font, working from left to
 * right: the label's width sets the field's position, which sets the dialog's width, which in turn
 * centres the buttons.
 */
#include "ondri/model/ui/RidgeJumpDlgLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/windows/Dialog.h"
#include "platform/windows/DialogUnits.h"

// The field is only placed, so the caller creates it first, as a child of the dialog.
RidgeJumpDlgButtons LayOutRidgeJumpDlg(Dialog* dialog, const char* label, QWidget* field) {
  const QFontMetrics fm(dialog->font());
  auto* text = new QLabel(QString::fromUtf8(label), dialog);
  // The label takes what its text needs, so that no font cuts it short.
  const int labelWidth = std::max(DialogUnitsX(fm, 90), fm.horizontalAdvance(text->text()) + 4);
  // With 2 pixels to a horizontal unit and a text of 150 pixels, the label gets max(180, 154) =
  // 180, the field starts at 16 + 180 + 8 = 204 and the dialog is 204 + 120 + 16 = 340 wide.
  const int fieldX = DialogUnitsX(fm, 8) + labelWidth + DialogUnitsX(fm, 4);
  const int fieldWidth = DialogUnitsX(fm, 60);
  const int width = fieldX + fieldWidth + DialogUnitsX(fm, 8);
  text->setGeometry(DialogUnitsX(fm, 8), DialogUnitsY(fm, 10), labelWidth, DialogUnitsY(fm, 12));
  text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  text->setBuddy(field);
  field->setGeometry(fieldX, DialogUnitsY(fm, 10), fieldWidth, DialogUnitsY(fm, 12));

  RidgeJumpDlgButtons buttons;
  buttons.ok = new QPushButton("&OK", dialog);
  buttons.ok->setDefault(true);
  const int buttonWidth = DialogUnitsX(fm, 50), gap = DialogUnitsX(fm, 12);
  // Equal margins remain on both sides: (340 - 200 - 24) / 2 = 58 in the same example.
  const int buttonsX = (width - 2 * buttonWidth - gap) / 2;
  buttons.ok->setGeometry(buttonsX, DialogUnitsY(fm, 34), buttonWidth, DialogUnitsY(fm, 14));
  buttons.cancel = new QPushButton("&Cancel", dialog);
  buttons.cancel->setGeometry(buttonsX + buttonWidth + gap, DialogUnitsY(fm, 34), buttonWidth,
                              DialogUnitsY(fm, 14));
  QObject::connect(buttons.ok, &QPushButton::clicked, dialog, [dialog] { dialog->CmOk(); });
  QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, [dialog] { dialog->CmCancel(); });
  dialog->setFixedSize(width, DialogUnitsY(fm, 56));
  return buttons;
}
