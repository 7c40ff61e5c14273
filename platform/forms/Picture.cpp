#include "platform/forms/Picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

Picture::Picture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
}

void Picture::SetBitmap(const QImage& image) {
  bitmap_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
  update();
}

bool Picture::NewBitmap(double width, double height, uint32_t argb) {
  const int w = width > 0 ? static_cast<int>(width) : 0;
  const int h = height > 0 ? static_cast<int>(height) : 0;
  QImage image(w, h, QImage::Format_ARGB32);
  if (w > 0 && h > 0 && image.isNull()) return false;
  image.fill(argb);
  bitmap_ = image;
  update();
  return true;
}

void Picture::ClearBitmap(uint32_t argb) {
  if (!bitmap_.isNull()) bitmap_.fill(argb);
  update();
}

void Picture::SetHitTest(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, !on); }

bool Picture::HitTest() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

void Picture::SetRotationAngle(double degrees) {
  angle_ = degrees;
  update();
}

void Picture::Release() {
  hide();
  deleteLater();
}

void Picture::paintEvent(QPaintEvent*) {
  if (bitmap_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (angle_ != 0) {
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(-angle_);
    p.translate(-width() / 2.0, -height() / 2.0);
  }
  p.drawImage(rect(), bitmap_);
}

void Picture::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

}  // namespace forms
