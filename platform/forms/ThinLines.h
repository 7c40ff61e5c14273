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
//
// Contract with Qt. What is reproduced is private to Qt and may change in any
// release:
// - The routine: QRasterPaintEngine hands such a polyline to its cosmetic
//   stroker, QCosmeticStroker::drawPath, which rough-clips each segment in
//   floating point (clipLine) and steps it with drawLineAA; into a
//   premultiplied image it blends each pixel itself (drawPixelARGB32), into a
//   plain one it hands one-pixel spans to the image's blend function, whose
//   rounding as it takes the alpha out again is read back from the painter
//   at run time rather than written down here.
// - Checked against Qt 6.4.2 (Debian's qt6-base 6.4.2+dfsg), bit for bit, by
//   ThinLines.DrawTheSamePixelsAsThePainter (tests/platform/forms).
// - Notation of the constants: positions are 26.6 fixed point (pixels times
//   64, so 32 is half a pixel and `& 63` the part within a pixel), as the
//   stroker converts them; the minor coordinate and its step per pixel are
//   16.16 (pixels times 65,536), its bits 8-15 the coverage share of the
//   second pixel across the line; coverages run 0-255.
// - The switch: SetThinLinesEnabled(false) turns the path off at run time,
//   after which ThinLineTargetOf answers false and every line is the
//   painter's own. The benchmark row BM_FullRedrawAtScale10Painter draws the
//   map that way, beside BM_FullRedrawAtScale10, so the gain stays measured.
//
// When ThinLines.DrawTheSamePixelsAsThePainter fails after a Qt upgrade:
// 1. Make kThinLinesByDefault (ThinLines.cpp) false: the programs draw every
//    line with the painter, right and slower, and the test skips itself,
//    saying why (the other thin-line tests turn the path on for themselves).
// 2. Find what changed in that release's qcosmeticstroker.cpp (drawPath,
//    clipLine, drawLineAA, drawPixelARGB32) and in the conditions under which
//    QRasterPaintEngine takes the cosmetic stroker; the test's case name
//    (format, width, caps, clip) and round point at the step that differs.
// 3. Follow the change here, or narrow ThinLineTargetOf to what still agrees;
//    when nothing agrees, leave the path off and keep the benchmark row to
//    show what that costs.
// 4. Turn it back on, run the test in both builds and update the version
//    above.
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

// Turns the path on or off for the whole program (on unless
// kThinLinesByDefault says otherwise); safe from any thread, read as each
// painter and pen are looked at. Lines already queued in a batch are drawn.
void SetThinLinesEnabled(bool enabled);
bool ThinLinesEnabled();

// True, with `target` set, when the path is enabled and `painter` would draw
// `pen` as thin lines that DrawThinPolyline reproduces.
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
  // where it would draw nothing or when memory for the queue runs out (the
  // caller then flushes the batch and draws the line by other means).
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
