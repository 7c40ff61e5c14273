#include "platform/forms/RectShape.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/forms/KeyCodes.h"

namespace forms {

RectShape::RectShape(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

void RectShape::SetFillColor(uint32_t argb) {
  fill_ = argb;
  update();
}

void RectShape::SetStroke(uint32_t argb, double width) {
  stroke_ = argb;
  strokeWidth_ = width;
  update();
}

void RectShape::SetHitTest(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, !on); }

bool RectShape::HitTest() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

void RectShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgba(fill_));
  if (strokeWidth_ > 0) {
    QPen pen(QColor::fromRgba(stroke_));
    pen.setWidthF(strokeWidth_);
    p.setPen(pen);
    const double h = strokeWidth_ / 2;
    p.drawRect(QRectF(h, h, width() - strokeWidth_, height() - strokeWidth_));
  }
}

void RectShape::mousePressEvent(QMouseEvent* event) {
  MouseButton b = MouseButton::Left;
  if (event->button() == Qt::RightButton) b = MouseButton::Right;
  if (event->button() == Qt::MiddleButton) b = MouseButton::Middle;
  if (OnMouseDown) OnMouseDown(b, static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void RectShape::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void RectShape::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void RectShape::enterEvent(QEnterEvent*) {
  if (OnMouseEnter) OnMouseEnter();
}

void RectShape::leaveEvent(QEvent*) {
  if (OnMouseLeave) OnMouseLeave();
}

void RectShape::keyPressEvent(QKeyEvent* event) {
  const uint16_t code = KeyCodeFromQt(event->key());
  if (code != 0 && OnKeyDown)
    OnKeyDown(code);
  else
    QWidget::keyPressEvent(event);
}

}  // namespace forms
