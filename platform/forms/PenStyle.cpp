/*
 * Builds pens and brushes from ARGB values, strokes long polylines piece by piece, and recolours
 * images. StrokeVisible clips each segment with ClipSegment, joins touching pieces into a run, and
 * sends each finished run either to the thin-line code or to the painter. The distance covered so
 * far travels along with the runs, so that dashes continue correctly after a gap.
 */
#include "platform/forms/PenStyle.h"

#include "platform/forms/ThinLines.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace forms {

QPen DashPen(uint32_t argb, double width, int32_t penType) {
  // QColor::fromRgb ignores alpha anyway; the OR makes the opaque result explicit.
  QPen pen(QColor::fromRgb(argb | 0xFF000000u));
  pen.setWidthF(width);
  switch (penType) {
    case 1:
      pen.setStyle(Qt::DashLine);
      break;
    case 2:
      pen.setStyle(Qt::DotLine);
      break;
    case 3:
      pen.setStyle(Qt::DashDotLine);
      break;
    default:
      pen.setStyle(Qt::SolidLine);
  }
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QBrush FillBrush(uint32_t argb) { return QBrush(QColor::fromRgba(argb)); }

namespace {

// Parameters t0 <= t1 in [0, 1] of the part of a -> b inside r; false when
// no part lies inside (Liang-Barsky).
bool ClipSegment(const QPointF& a, const QPointF& b, const QRectF& r, double* t0, double* t1) {
  *t0 = 0;
  *t1 = 1;
  // Most segments of a map lie wholly inside.
  if (r.left() <= std::min(a.x(), b.x()) && std::max(a.x(), b.x()) <= r.right() && r.top() <= std::min(a.y(), b.y()) &&
      std::max(a.y(), b.y()) <= r.bottom())
    return true;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  // One entry per side: left, right, top, bottom. For a = (0, 0), b = (10, 0) and x from 2 to 6,
  // the left side gives t = -2 / -10 = 0.2 and the right side 6 / 10 = 0.6, so the middle part is
  // kept.
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel to this side and outside it
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the segment enters across this side, which can only raise t0; a positive
    // one means it leaves, which can only lower t1.
    if (p[i] < 0)
      *t0 = std::max(*t0, t);
    else
      *t1 = std::min(*t1, t);
  }
  return *t0 <= *t1;
}

}  // namespace

void StrokeVisible(QPainter& painter, const QPolygonF& line, const QPen& pen, const QRectF& visible,
                   ThinLineBatch* batch) {
  if (line.size() < 2) return;
  // A pen of width 0 still draws one pixel wide, and the width is a divisor in the dash offset
  // below.
  const double width = pen.widthF() > 0 ? pen.widthF() : 1.0;
  // The extra room keeps the cut ends of a run, caps included, outside the visible area.
  const double margin = width + 2;
  const QRectF area = visible.adjusted(-margin, -margin, margin, margin);
  painter.setBrush(Qt::NoBrush);
  // A thin solid line goes straight into the pixels where the painter would
  // draw it the same way.
  ThinLineTarget thin;
  const bool direct = ThinLineTargetOf(painter, pen, &thin);

  QPolygonF run;
  run.reserve(line.size());
  // Only a dashed line needs the length along it, where a run begins.
  const bool dashed = pen.style() != Qt::SolidLine;
  double runStart = 0;
  double along = 0;
  auto flush = [&] {
    // When the thin-line code declines the run, it falls through to the painter below.
    if (direct && (batch ? batch->Add(thin, run.constData(), run.size())
                         : DrawThinPolyline(thin, run.constData(), run.size()))) {
      run.clear();
      return;
    }
    if (run.size() >= 2) {
      // Queued thin lines must reach the image first, or they would land on top of this later run.
      if (batch) batch->Flush();
      QPen runPen = pen;
      // Qt counts dash offsets in pen widths: a run starting 30 pixels along a line of width 3 has
      // offset 10.
      if (dashed) runPen.setDashOffset(runStart / width);
      painter.setPen(runPen);
      painter.drawPolyline(run);
    }
    run.clear();
  };
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QPointF a = line[i - 1], b = line[i];
    const double length = dashed ? QLineF(a, b).length() : 0;
    double t0, t1;
    if (!ClipSegment(a, b, area, &t0, &t1)) {
      flush();
    } else {
      const QPointF from = a + (b - a) * t0, to = a + (b - a) * t1;
      if (run.isEmpty() || t0 > 0) {
        // The old run must be flushed before runStart changes, because flush reads it. A 100-pixel
        // segment entered at t0 = 0.25 after 40 pixels starts its run at 65.
        flush();
        run << from;
        runStart = along + length * t0;
      }
      run << to;
      if (t1 < 1) flush();
    }
    // Segments outside the area count too, otherwise the dash phase would shift at each gap.
    along += length;
  }
  flush();
}

void RecolorOpaque(QImage* image, uint32_t argb) {
  if (!image || image->isNull()) return;
  // This format is not premultiplied, so colour and alpha can be set independently.
  if (image->format() != QImage::Format_ARGB32) *image = image->convertToFormat(QImage::Format_ARGB32);
  const uint32_t rgb = argb & 0x00FFFFFFu;
  const uint32_t alpha = argb >> 24;
  for (int y = 0; y < image->height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image->scanLine(y));
    for (int x = 0; x < image->width(); ++x) {
      const uint32_t a = line[x] >> 24;
      if (a == 0) continue;
      // Adding 127 rounds to the nearest value: a = 255 with alpha = 128 gives 32767 / 255 = 128.
      line[x] = ((a * alpha + 127) / 255) << 24 | rgb;
    }
  }
}

}  // namespace forms
