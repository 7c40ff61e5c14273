#include "ondri/model/ui/StageDetectorDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/io/Numbers.h"
#include "platform/windows/DialogUnits.h"
#include "platform/windows/Window.h"

namespace {

// Layout in dialog units: labels left of 40 x 12 read-outs at x 83, the knot
// combo box at the right, etched lines between the RMS line, the knot block
// and the button. The Anomaly read-out widens to the longest chron name,
// pushing the knot column and the dialog's right edge along.
constexpr int kLabelX = 8, kEditX = 83, kEditWidth = 40, kEditHeight = 12;
constexpr int kKnotX = 135, kKnotWidth = 54, kColumnGap = 4;
constexpr int kWidth = 192, kHeight = 147;
constexpr int kButtonWidth = 70;

// Pixels Qt's line edit keeps on each side of its text within its frame (its
// own horizontal margin, Qt 6), and the one its cursor takes after the text:
// a text wider than what is left is scrolled, its first characters out of
// sight.
constexpr int kLineEditTextMargin = 2, kLineEditCursor = 1;

// The width `edit` needs to show a text `textWidth` pixels wide whole.
int LineEditWidthFor(const QLineEdit& edit, int textWidth) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  constexpr int kProbeWidth = 1000;
  option.rect = QRect(0, 0, kProbeWidth, edit.height());
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const int frame = kProbeWidth - edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width();
  const QMargins text = edit.textMargins();
  return frame + text.left() + text.right() + 2 * kLineEditTextMargin + textWidth + kLineEditCursor;
}

QString KnotText(double distance) { return QString::fromStdString(io::Format("%.2f", distance)); }

}  // namespace

StageDetectorDlg::StageDetectorDlg(Window* parent, const List<AgeDistancePoint>& curve,
                                   const AgeDistancePoint& first, const AgeDistancePoint& last)
    : Dialog(parent, "Stage Analysis"), StageDetector(curve, first, last), window_(parent) {
  const QFontMetrics fm(font());
  auto x = [&](int du) { return DialogUnitsX(fm, du); };
  auto y = [&](int du) { return DialogUnitsY(fm, du); };

  rmsEdit = AddReadOut(10, "RMS Error [Myrs]:");
  anomalyEdit = AddReadOut(42, "Anomaly:");
  timeEdit = AddReadOut(60, "Time [Ma]:");
  velocityEdit = AddReadOut(78, "Velocity [mm/yr]:");

  knotLabel_ = new QLabel("Knot [Km]:", this);
  knotLabel_->setGeometry(x(kKnotX), y(44), x(kKnotWidth), y(10));
  knotCombo = new QComboBox(this);
  // Wide enough for a knot of four digits before the point beside the arrow.
  knotCombo->setGeometry(x(kKnotX), y(55), x(kKnotWidth), y(kEditHeight + 2));
  knotCombo->setMaxVisibleItems(5);  // the drop-down list's 62 units
  knotLabel_->setBuddy(knotCombo);
  // A choice of the user's, not one made by the program.
  connect(knotCombo, &QComboBox::activated, this, [this] { CbnSelChange(); });

  for (int k : {0, 1}) {
    auto* line = lines_[k] = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, y(k ? 101 : 31), x(kWidth), 2);
  }

  closeButton = new QPushButton("&Close", this);
  closeButton->setDefault(true);
  closeButton->setGeometry(x((kWidth - kButtonWidth) / 2), y(113), x(kButtonWidth), y(20));
  connect(closeButton, &QPushButton::clicked, this, [this] { CmClose(); });

  setFixedSize(x(kWidth), y(kHeight));
  FitAnomalyField();
}

void StageDetectorDlg::FitAnomalyField() {
  const QFontMetrics fm(font());
  const QFontMetrics textFm(anomalyEdit->font());
  int widest = 0;
  for (const Node<TimeScaleChron>* n = TimeScaleList.head; n; n = n->next)
    widest = std::max(widest, textFm.horizontalAdvance(QString::fromStdString(n->data->name)));
  const int field = std::max(DialogUnitsX(fm, kEditWidth), LineEditWidthFor(*anomalyEdit, widest));
  if (field == anomalyEdit->width()) return;
  anomalyEdit->resize(field, anomalyEdit->height());
  // The knot column keeps its gap from the field; the dialog widens by as much.
  const int shift =
      std::max(0, DialogUnitsX(fm, kEditX) + field + DialogUnitsX(fm, kColumnGap) - DialogUnitsX(fm, kKnotX));
  knotLabel_->move(DialogUnitsX(fm, kKnotX) + shift, knotLabel_->y());
  knotCombo->move(DialogUnitsX(fm, kKnotX) + shift, knotCombo->y());
  const int width = DialogUnitsX(fm, kWidth) + shift;
  for (QFrame* line : lines_) line->resize(width, line->height());
  closeButton->move((width - closeButton->width()) / 2, closeButton->y());
  setFixedSize(width, DialogUnitsY(fm, kHeight));
}

StageDetectorDlg::~StageDetectorDlg() = default;

QLineEdit* StageDetectorDlg::AddReadOut(int top, const char* label) {
  const QFontMetrics fm(font());
  auto* text = new QLabel(label, this);
  text->setGeometry(DialogUnitsX(fm, kLabelX), DialogUnitsY(fm, top), DialogUnitsX(fm, kEditX - kLabelX - 2),
                    DialogUnitsY(fm, kEditHeight));
  text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* edit = new QLineEdit(this);
  edit->setReadOnly(true);
  edit->setAlignment(Qt::AlignCenter);
  edit->setGeometry(DialogUnitsX(fm, kEditX), DialogUnitsY(fm, top), DialogUnitsX(fm, kEditWidth),
                    DialogUnitsY(fm, kEditHeight));
  text->setBuddy(edit);
  return edit;
}

void StageDetectorDlg::SetupWindow() {
  knotCombo->clear();
  for (size_t k = 1; k < knotArray.size(); ++k) knotCombo->addItem(KnotText(knotArray[k].distance));
  knotCombo->setCurrentIndex(selectedKnot);
  ShowRmsError();
  ShowKnot();
}

bool StageDetectorDlg::AddKnot(double d) {
  const int32_t p = StageDetector::AddKnot(d);
  if (p < 0) return false;
  knotCombo->insertItem(p - 1, KnotText(d));
  knotCombo->setCurrentIndex(selectedKnot);
  ShowRmsError();
  ReportKnots();
  ShowKnot();
  return true;
}

bool StageDetectorDlg::RemoveKnot(int32_t i) {
  if (!StageDetector::RemoveKnot(i)) return false;
  knotCombo->removeItem(i - 1);
  knotCombo->setCurrentIndex(selectedKnot);
  ShowRmsError();
  ReportKnots();
  ShowKnot();
  return true;
}

void StageDetectorDlg::ReportKnots() {
  window_->SendMessage(kWmStagesRefitted, 0, reinterpret_cast<intptr_t>(&knotArray));
}

void StageDetectorDlg::ShowRmsError() { rmsEdit->setText(QString::fromStdString(io::Format("%.2f", RmsError()))); }

void StageDetectorDlg::ShowKnot() {
  // The time scale may have been replaced since the dialog opened.
  FitAnomalyField();
  const KnotReadout r = StageDetector::ShowKnot(TimeScaleList);
  timeEdit->setText(QString::fromStdString(io::Format("%.2f", r.age)));
  // Two knots of one age bound no stage: there is no rate to show.
  velocityEdit->setText(r.rate ? QString::fromStdString(io::Format("%.2f", *r.rate)) : QString());
  anomalyEdit->setText(QString::fromStdString(r.anomaly));
}

void StageDetectorDlg::CbnSelChange() {
  selectedKnot = knotCombo->currentIndex();
  ShowKnot();
}

void StageDetectorDlg::CmClose() { CmCancel(); }

void StageDetectorDlg::done(int result) {
  if (!closed_) {
    closed_ = true;
    window_->SendMessage(kWmDialogClosed, 0, 0);
  }
  Dialog::done(result);
}
