#include "ondri/app/dialogs/ColorPicker.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "ondri/app/dialogs/ColorCtlr.h"

namespace {
// Layout of one column: label, bar, edit (pixels).
constexpr int kColumnWidth = 30;
constexpr int kBarWidth = 17;
constexpr int kLabelHeight = 18;
constexpr int kBarHeight = 124;
constexpr int kEditHeight = 24;
constexpr int kGap = 4;
}  // namespace

ColorPicker::ColorPicker(QWidget* dialog, int barsX, int top, int sampleX, int sampleY, int32_t color) {
  static const char* const kNames[3] = {"R", "G", "B"};
  for (int i = 0; i < 3; ++i) {
    const int x = barsX + i * (kColumnWidth + kGap);
    auto* label = new QLabel(kNames[i], dialog);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(x - kGap / 2, top, kColumnWidth + kGap, kLabelHeight);

    QScrollBar* bar = Bars[i] = new QScrollBar(Qt::Vertical, dialog);
    // Qt counts the range in thumb positions: a bar of 0 to 259 with a page
    // of 5 has its last position at 255.
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPageStep(5);
    bar->setFocusPolicy(Qt::StrongFocus);  // a tab stop, worked by the arrow keys too
    bar->setGeometry(x + (kColumnWidth - kBarWidth) / 2, top + kLabelHeight + 2, kBarWidth, kBarHeight);
    QObject::connect(bar, &QScrollBar::valueChanged, dialog, [this] { EvVScroll(); });

    QLineEdit* edit = Values[i] = new QLineEdit(dialog);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(x, top + kLabelHeight + kBarHeight + 8, kColumnWidth, kEditHeight);
  }
  auto* frame = new QFrame(dialog);
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setGeometry(sampleX - 1, sampleY - 1, kSampleWidth + 2, kSampleHeight + 2);
  Sample = new ColorCtlr(dialog, sampleX, sampleY, kSampleWidth, kSampleHeight, color);
  ShowColor(color);
}

void ColorPicker::ShowColor(int32_t color) {
  Sample->SetColor(color);
  for (int i = 0; i < 3; ++i) {
    const int level = (color >> (8 * i)) & 0xFF;
    Values[i]->setText(QString::number(level));
    // The picker sets its own bars: no half-composed colour on the way.
    const QSignalBlocker quiet(Bars[i]);
    Bars[i]->setValue(level);
  }
}

int32_t ColorPicker::ComposedColor() const {
  return Bars[0]->value() + 256 * Bars[1]->value() + 65536 * Bars[2]->value();
}

void ColorPicker::EvVScroll() { ShowColor(ComposedColor()); }
