/*
 * Edits the colour and width of nine curves through one set of controls. Colors and Widths hold
 * working copies, and Editing is the index of the curve the controls currently describe. Choosing
 * another curve stores the controls into the old entry before loading the new one, and CanClose
 * stores the last one shown.
 */
#include "ondri/app/dialogs/PenColorsDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "ondri/app/dialogs/DialogLayout.h"

namespace {
// The curves in the order of the project's pens.
const char* const kCurveNames[PenColorsDlg::kPenCount] = {
    "Flow Line",         "Ship-Track Line",    "Model Anomalies",
    "Measured Anomalies", "Full Spreading Rate Plot", "Time-Distance Plot",
    "Time-Distance Plot (Conjugate Curve)", "Kp Index Plot", "Bathymetric Plot"};
constexpr int kMaxPenWidth = 4;
constexpr int kWidth = 512;
}  // namespace

PenColorsDlg::PenColorsDlg(QWidget* parent, const int32_t colors[kPenCount], const int32_t widths[kPenCount])
    : Dialog(parent, "Customize Pen Styles"), Picker(this, 296, 12, 430, 39, colors[0]) {
  std::copy(colors, colors + kPenCount, Colors);
  std::copy(widths, widths + kPenCount, Widths);

  (new QLabel("Curve/Plot:", this))->setGeometry(12, 12, 262, 20);
  CurveBox = new QComboBox(this);
  CurveBox->setGeometry(12, 34, 262, 26);
  (new QLabel("Pen Size:", this))->setGeometry(12, 74, 120, 20);
  SizeBox = new QComboBox(this);
  SizeBox->setGeometry(12, 96, 72, 26);
  connect(CurveBox, &QComboBox::currentIndexChanged, this, [this] { CbnSelChange(); });

  const int bottom = AddOkCancel(this, kWidth, 12 + ColorPicker::kBlockHeight, &OkButton, &CancelButton);
  setFixedSize(kWidth, bottom);
  QWidget::setTabOrder(CurveBox, SizeBox);
  QWidget* previous = SizeBox;
  for (QScrollBar* bar : Picker.Bars) {
    QWidget::setTabOrder(previous, bar);
    previous = bar;
  }
  QWidget::setTabOrder(previous, OkButton);
  QWidget::setTabOrder(OkButton, CancelButton);
}

PenColorsDlg::~PenColorsDlg() = default;

void PenColorsDlg::SetupWindow() {
  // Adding the first name to an empty box selects it; unblocked, that would run CbnSelChange,
  // which would store the size list's first entry as the width of curve 0.
  const QSignalBlocker quiet(CurveBox);
  Picker.ShowColor(Colors[0]);
  for (int w = 1; w <= kMaxPenWidth; ++w) SizeBox->addItem(QString::number(w));
  for (const char* name : kCurveNames) CurveBox->addItem(name);
  CurveBox->setCurrentIndex(0);
  Editing = 0;
  ShowCurve(0);
}

void PenColorsDlg::StoreCurve(int curve) {
  Colors[curve] = Picker.ComposedColor();
  // A width the list does not offer (from a project file) shows no selection
  // and stays as it was unless the user picks a size.
  if (SizeBox->currentIndex() >= 0) Widths[curve] = SizeBox->currentIndex() + 1;
}

void PenColorsDlg::ShowCurve(int curve) {
  Picker.ShowColor(Colors[curve]);
  const int32_t w = Widths[curve];
  // Width 3 selects index 2; width 7 selects nothing, and StoreCurve then leaves it at 7.
  SizeBox->setCurrentIndex(w >= 1 && w <= kMaxPenWidth ? w - 1 : -1);
}

void PenColorsDlg::CbnSelChange() {
  const int chosen = CurveBox->currentIndex();
  if (chosen < 0) return;
  // The box already shows the new choice, so only Editing still tells whose values the controls
  // hold.
  StoreCurve(Editing);
  Editing = chosen;
  ShowCurve(chosen);
}

bool PenColorsDlg::CanClose() {
  // Edits to the curve on show are stored nowhere else until another is chosen; with no selection,
  // -1 would index outside the arrays.
  if (CurveBox->currentIndex() >= 0) StoreCurve(CurveBox->currentIndex());
  return Dialog::CanClose();
}
