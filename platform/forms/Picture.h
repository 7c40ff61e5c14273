#pragma once
// Picture: an image control. It shows its bitmap stretched over its own
// rectangle (its frame), optionally turned by a rotation angle about the
// frame's centre. A turned picture's control grows to the bounding box of
// the turned frame, so that no part of it is cut off; its frame is then
// placed and sized through SetFrame (MapCanvas::PlaceItem does so). The
// bitmap is 32-bit ARGB (alpha on top) so that transparent pixels stay
// transparent. Pictures of map elements are released with Release, which
// hides them at once and frees them when control returns to the event loop.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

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
  // Loads an image file through the framework's codecs (ImageFileFilter's
  // formats). False, with the bitmap as it was, when the file cannot be read
  // or decoded: `error` then names the file with the system's or the codec's
  // reason ("/data/flag.png: Permission denied").
  bool LoadFromFile(const std::string& path, std::string* error);

  // Hit-testing off lets the pointer fall through to what lies beneath.
  void SetHitTest(bool on);
  bool HitTest() const;
  // The unturned rectangle in the parent's pixels; the control's geometry
  // while the angle is 0.
  QRect Frame() const;
  void SetFrame(const QRect& frame);
  // Degrees, clockwise on the screen (a bearing turns an upright arrow to
  // point along it); the frame stays where it is.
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
  void ApplyFrame();

  QImage bitmap_;
  QRect frame_;  // kept while turned
  double angle_ = 0;
};

// The open-file filter of every image format the framework can read, as the
// programs write filters: "All images (*.bmp;*.png;...)|*.bmp;*.png;...|".
std::string ImageFileFilter();

}  // namespace forms
