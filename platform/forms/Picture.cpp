/*
 * Holds an ARGB image and paints it stretched over a frame that may be turned. At angle 0 the
 * widget's geometry is the frame; otherwise frame_ holds it and ApplyFrame derives a larger or
 * smaller geometry around the same centre. SetFrame and SetRotationAngle both go through
 * ApplyFrame, and paintEvent relies on that shared centre.
 */
#include "platform/forms/Picture.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace forms {

Picture::Picture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  // Without tracking, moves would arrive only while a button is held.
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
  // A zero-sized image is null as well but counts as success, leaving an empty bitmap; only a null
  // image of real size is a failure, and the old bitmap then stays.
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

bool Picture::LoadFromFile(const std::string& path, std::string* error) {
  // Opened here: the reader tells a file it may not read as "File not found".
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = path + ": " + file.errorString().toStdString();
    return false;
  }
  QImageReader reader(&file);
  const QImage image = reader.read();
  if (image.isNull()) {
    if (error) *error = path + ": " + reader.errorString().toStdString();
    return false;
  }
  SetBitmap(image);
  return true;
}

void Picture::SetHitTest(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, !on); }

bool Picture::HitTest() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

QRect Picture::Frame() const { return angle_ == 0 ? geometry() : frame_; }

void Picture::SetFrame(const QRect& frame) {
  frame_ = frame;
  ApplyFrame();
}

void Picture::SetRotationAngle(double degrees) {
  // Has to run before angle_ changes: at angle 0 the widget may have been moved directly, leaving
  // frame_ out of date.
  if (angle_ == 0) frame_ = geometry();
  angle_ = degrees;
  ApplyFrame();
  update();
}

void Picture::ApplyFrame() {
  if (angle_ == 0) {
    setGeometry(frame_);
    return;
  }
  QTransform turn;
  turn.rotate(angle_);
  const QRectF box = turn.mapRect(QRectF(0, 0, frame_.width(), frame_.height()));
  // Grown (or shrunk) by whole pixels on each side, so that the centre stays
  // the frame's. A turn by a multiple of 90 degrees maps the frame onto whole
  // pixels only to rounding (cos 90 is 6e-17): a growth this close (pixels)
  // above a whole number is that number.
  constexpr double kWholePixelSlack = 1e-9;
  // A 100 x 40 frame turned by 90 degrees has a 40 x 100 box, so growX is -30 and growY is 30.
  // Without the slack, a rounding error just above 30 would become 31.
  const int growX = static_cast<int>(std::ceil((box.width() - frame_.width()) / 2 - kWholePixelSlack));
  const int growY = static_cast<int>(std::ceil((box.height() - frame_.height()) / 2 - kWholePixelSlack));
  setGeometry(frame_.adjusted(-growX, -growY, growX, growY));
}

void Picture::Release() {
  hide();
  // Deletion waits for the event loop, so Release may be called from one of the picture's own
  // handlers.
  deleteLater();
}

void Picture::paintEvent(QPaintEvent*) {
  if (bitmap_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (angle_ == 0) {
    p.drawImage(rect(), bitmap_);
    return;
  }
  const QSizeF size = frame_.size();
  // The origin moves to the widget's centre, so the rotation turns about the frame's centre and
  // the image is drawn from minus half its size.
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(angle_);
  p.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), bitmap_);
}

void Picture::mouseMoveEvent(QMouseEvent* event) {
  // The event stays accepted even with no handler set, so the parent does not receive the move.
  if (OnMouseMove) OnMouseMove(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

std::string ImageFileFilter() {
  std::string patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    if (!patterns.empty()) patterns += ';';
    // Each format becomes a pattern such as *.png; the joined list appears twice below, once as
    // visible text and once as the filter itself.
    patterns += "*." + format.toStdString();
  }
  return "All images (" + patterns + ")|" + patterns + "|";
}

}  // namespace forms
