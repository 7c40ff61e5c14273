/*
 * Creates the foot's line and buttons as children of the dialog, placing the buttons back from the
 * right edge, and returns both through the pointers.
 */
#include "ondri/app/dialogs/DialogLayout.h"

#include <QFrame>
#include <QPushButton>

#include "platform/windows/Dialog.h"

namespace {
constexpr int kMargin = 12;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 28;
constexpr int kSpacing = 8;
}  // namespace

int AddOkCancel(Dialog* dialog, int width, int y, QPushButton** ok, QPushButton** cancel) {
  auto* line = new QFrame(dialog);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(kMargin, y + kMargin, width - 2 * kMargin, 2);
  // For y = 186 the line sits at 198, the buttons at 212, and the returned height is 212 + 28 + 12
  // = 252.
  const int top = y + 2 * kMargin + 2;
  *ok = new QPushButton("OK", dialog);
  (*ok)->setGeometry(width - kMargin - 2 * kButtonWidth - kSpacing, top, kButtonWidth, kButtonHeight);
  *cancel = new QPushButton("Cancel", dialog);
  (*cancel)->setGeometry(width - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight);
  (*ok)->setDefault(true);
  QObject::connect(*ok, &QPushButton::clicked, dialog, [dialog] { dialog->CmOk(); });
  QObject::connect(*cancel, &QPushButton::clicked, dialog, [dialog] { dialog->CmCancel(); });
  return top + kButtonHeight + kMargin;
}
