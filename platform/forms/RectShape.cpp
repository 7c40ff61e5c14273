/*
 * Paints a filled, optionally outlined rectangle and passes Qt's pointer and key events to the
 * callbacks its owner has set. The colour and stroke setters only store values and request a
 * repaint, which paintEvent carries out from those fields. An event whose callback is empty is
 * dropped, except a key, which goes on to the base class.
 */
#include "platform/forms/RectShape.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "containers/VectorUpperState.h"
#include "platform/forms/KeyCodes.h"

namespace forms {

RectShape::RectShape(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss plain
  // hovering.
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
    // The pen is centred on its path, so an inset of half its width keeps the outline inside:
    // width 4 on a 100-pixel side runs from 2 to 98 and covers 0 to 100.
    const double h = strokeWidth_ / 2;
    p.drawRect(QRectF(h, h, width() - strokeWidth_, height() - strokeWidth_));
  }
}

// The editor's handlers compute (hit tests, rotations) on the window's
// thread right after Qt's event handling and painting: the vector state
// these leave is cleared first.
void RectShape::mousePressEvent(QMouseEvent* event) {
  ClearVectorUpperState();
  MouseButton b = MouseButton::Left;
  if (event->button() == Qt::RightButton) b = MouseButton::Right;
  if (event->button() == Qt::MiddleButton) b = MouseButton::Middle;
  if (OnMouseDown) OnMouseDown(b, static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void RectShape::mouseMoveEvent(QMouseEvent* event) {
  ClearVectorUpperState();
  if (OnMouseMove) OnMouseMove(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void RectShape::mouseReleaseEvent(QMouseEvent* event) {
  ClearVectorUpperState();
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
  ClearVectorUpperState();
  if (code != 0 && OnKeyDown)
    OnKeyDown(code);
  else
    QWidget::keyPressEvent(event);
}

}  // namespace forms
