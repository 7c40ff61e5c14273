/*
 * Keeps a fractional value beside a whole-number slider: code and drags both enter through
 * SetValue, which clamps, stores, moves the thumb and then notifies.
 */
#include "platform/forms/TrackBar.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace forms {

TrackBar::TrackBar(QWidget* parent) : QWidget(parent), slider_(new QSlider(Qt::Horizontal, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(slider_);
  SyncThumb();
  connect(slider_, &QSlider::valueChanged, this, [this](int pos) { SetValue(pos); });
}

void TrackBar::SetRange(double min, double max) {
  if (max < min) max = min;
  min_ = min;
  max_ = max;
  SetValue(value_);
  SyncThumb();
}

void TrackBar::SetValue(double value) {
  if (value < min_) value = min_;
  if (value > max_) value = max_;
  if (value == value_) {
    SyncThumb();
    return;
  }
  value_ = value;
  SyncThumb();
  if (OnChange) OnChange();
}

void TrackBar::SyncThumb() {
  // Unblocked, moving the thumb would emit valueChanged and feed the rounded position back: 12.5
  // would become 13.
  QSignalBlocker block(slider_);
  slider_->setRange(static_cast<int>(std::ceil(min_)), static_cast<int>(std::floor(max_)));
  slider_->setValue(static_cast<int>(std::lround(value_)));
}

}  // namespace forms
