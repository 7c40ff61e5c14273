#pragma once
// Thin lines: antialiased polylines one pixel wide written straight into the
// pixels of an ARGB image (plain or premultiplied), exactly as the painter's
// raster engine draws them with an opaque solid pen of width 0 or 1 (same
// fixed-point steps, coverages, half-pixel caps and blending). A map of
// thousands of short lines thus skips the painter's per-line setup and its
// handling of every pixel as a span of its own.
//
// Only what the painter would draw this way is taken: a painter on such an
// image (up to 16,384 pixels a side) with antialiasing, no transform, full
// opacity, source-over and no clip or a rectangular one; anything else is
// left to the painter.
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <vector>

class QPainter;
class QPen;

namespace forms {

// Where thin lines of one pen go: the image's pixels and the pen.
struct ThinLineTarget {
  uint32_t* pixels = nullptr;
  qsizetype pixelsPerLine = 0;
  QRect device;        // the image's rectangle
  QRect clip;          // pixels that may change: the device within the clip
  uint32_t color = 0;  // the pen's colour, opaque
  bool caps = true;    // open lines reach half a pixel past their ends
  bool premultiplied = false;
};

// True, with `target` set, when `painter` would draw `pen` as thin lines
// that DrawThinPolyline reproduces.
bool ThinLineTargetOf(QPainter& painter, const QPen& pen, ThinLineTarget* target);

// Draws the polyline through `count` points; a polyline whose last point is
// its first is closed and has no caps. False, with nothing drawn, for what
// the painter draws otherwise: fewer than 2 or more than 65,535 points, or a
// coordinate that is not finite.
bool DrawThinPolyline(const ThinLineTarget& target, const QPointF* points, qsizetype count);

// Thin polylines waiting to be drawn, in order. A long run of them into one
// image is drawn on every core: each thread writes only the rows of its own
// band and visits the polylines in their order, so that every pixel takes the
// same writes in the same order as from drawing them one by one. Whoever
// draws anything else into the image first flushes the batch.
class ThinLineBatch {
 public:
  ThinLineBatch() = default;
  ThinLineBatch(const ThinLineBatch&) = delete;
  ThinLineBatch& operator=(const ThinLineBatch&) = delete;
  ~ThinLineBatch() { Flush(); }

  // Queues what DrawThinPolyline would draw now; false, with nothing queued,
  // where it would draw nothing.
  bool Add(const ThinLineTarget& target, const QPointF* points, qsizetype count);
  // Draws what is queued and empties the queue.
  void Flush();

 private:
  struct Line {
    ThinLineTarget target;
    size_t first;
    qsizetype count;
    double top, bottom;  // of its points
  };
  std::vector<QPointF> points_;
  std::vector<Line> lines_;
};

}  // namespace forms
