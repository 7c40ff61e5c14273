#pragma once
// Picture: an image control. It shows its bitmap stretched over its own
// rectangle, optionally turned by a rotation angle about its centre. The
// bitmap is 32-bit ARGB (alpha on top) so that transparent pixels stay
// transparent. Pictures of map elements are released with Release, which
// hides them at once and frees them when control returns to the event loop.
#include <QImage>
#include <QWidget>
#include <functional>

namespace forms {

class Picture : public QWidget {
  Q_OBJECT
 public:
  explicit Picture(QWidget* parent = nullptr);

  QImage& Bitmap() { return bitmap_; }
  const QImage& Bitmap() const { return bitmap_; }
  // Takes a copy of the pixels, converted to ARGB.
  void SetBitmap(const QImage& image);
  // A new bitmap of whole pixels (fractions cut off) filled with `argb`;
  // false when it could not be allocated.
  bool NewBitmap(double width, double height, uint32_t argb);
  void ClearBitmap(uint32_t argb);

  // Hit-testing off lets the pointer fall through to what lies beneath.
  void SetHitTest(bool on);
  bool HitTest() const;
  // Degrees, counter-clockwise on the screen.
  void SetRotationAngle(double degrees);
  double RotationAngle() const { return angle_; }

  // Deferred release: hidden now, deleted by the event loop.
  void Release();

  // Pointer motion over the picture, in its own pixels (hit-testing on).
  std::function<void(float x, float y)> OnMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QImage bitmap_;
  double angle_ = 0;
};

}  // namespace forms
