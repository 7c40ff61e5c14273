#pragma once
// RectShape: a filled rectangle control that reports the pointer and the keys
// to its owner through callbacks. Positions are the control's own pixels (f32).
// Rudova's map canvas and the editor's rubber band are RectShapes.
#include <QWidget>
#include <cstdint>
#include <functional>

namespace forms {

enum class MouseButton { Left, Right, Middle };

class RectShape : public QWidget {
  Q_OBJECT
 public:
  explicit RectShape(QWidget* parent = nullptr);

  // ARGB, alpha on top; 0 is fully transparent.
  void SetFillColor(uint32_t argb);
  uint32_t FillColor() const { return fill_; }
  // Outline drawn inside the edge; 0 width draws none.
  void SetStroke(uint32_t argb, double width);
  void SetHitTest(bool on);
  bool HitTest() const;

  std::function<void(MouseButton button, float x, float y)> OnMouseDown;
  std::function<void(float x, float y)> OnMouseMove;
  std::function<void(float x, float y)> OnMouseUp;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;
  // The key code of KeyCodes.h.
  std::function<void(uint16_t key)> OnKeyDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  uint32_t fill_ = 0xFFFFFFFF;
  uint32_t stroke_ = 0xFF000000;
  double strokeWidth_ = 0;
};

}  // namespace forms
