#pragma once
// Pens and brushes of map drawings from ARGB colours (alpha on top).
//
// Dash styles by pen type: 0 solid, 1 dashed, 2 dotted, 3 dash-dot; any other
// value draws solid. Lines and outlines are drawn fully opaque whatever the
// colour's alpha; fills are drawn at an opacity of alpha / 255.
#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace forms {

class ThinLineBatch;

QPen DashPen(uint32_t argb, double width, int32_t penType);
QBrush FillBrush(uint32_t argb);
// Strokes the polyline where it passes through `visible` (grown by the pen's
// width), each visible run with the dash phase it has on the whole line. A
// line millions of pixels long, as at high map scales, thus keeps its dashes
// (the painter would otherwise draw it solid) and costs only its visible part.
// With a batch, thin lines are queued in it (ThinLines.h) and the batch is
// flushed before the painter draws anything else.
void StrokeVisible(QPainter& painter, const QPolygonF& line, const QPen& pen, const QRectF& visible,
                   ThinLineBatch* batch = nullptr);
// Every pixel of `image` that is not fully transparent takes the colour of
// `argb`; its alpha becomes its own alpha times argb's alpha / 255, so an
// opaque pixel gets exactly `argb` and soft edges stay soft.
void RecolorOpaque(QImage* image, uint32_t argb);

}  // namespace forms
