/*
 * Puts a ColorPicker above the shared OK/Cancel foot; SetupWindow loads Color into the bars and
 * CanClose composes it back from them.
 */
#include "ondri/app/dialogs/BkColorDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "ondri/app/dialogs/DialogLayout.h"

namespace {
constexpr int kWidth = 232;
}  // namespace

BkColorDlg::BkColorDlg(QWidget* parent, int32_t color)
    : Dialog(parent, "Set Background Color"), Color(color), Picker(this, 6, 12, 106, 39, color) {
  (new QLabel("Background Color", this))->setGeometry(106, 14, kWidth - 106 - 8, 20);
  // The picker starts at 12 and is 174 high, so the foot is laid from 186.
  const int bottom = AddOkCancel(this, kWidth, 12 + ColorPicker::kBlockHeight, &OkButton, &CancelButton);
  setFixedSize(kWidth, bottom);
}

BkColorDlg::~BkColorDlg() = default;

void BkColorDlg::SetupWindow() { Picker.ShowColor(Color); }

bool BkColorDlg::CanClose() {
  Color = Picker.ComposedColor();
  return Dialog::CanClose();
}
