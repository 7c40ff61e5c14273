/*
 * Gives the fitted plots their common drawing steps, all in whole client pixels. Callers pass
 * functions that turn a distance or a data point into pixels; the routines here then draw lines
 * and text through the context. A caller's function can use NearestPixel or TruncPixel to stay
 * within a range that fits an int32_t.
 */
#include "ondri/model/ui/ProfilePaint.h"

#include <algorithm>
#include <cmath>

#include "ondri/data/LayerData.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/PlotAxes.h"
#include "platform/io/Numbers.h"

namespace {
constexpr double kPixelLimit = 1e6;

// NaN is tested first because std::clamp would return it unchanged. Clamping comes before the
// cast, since casting a double outside the int32_t range is undefined: 3e7 becomes 1000000.
int32_t Held(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -kPixelLimit, kPixelLimit));
}
}  // namespace

DrawFont ProfileFont(int32_t height, int32_t width) {
  DrawFont font;
  font.height = height;
  font.width = width;
  font.weight = 500;
  font.face = "Times New Roman";
  return font;
}

int32_t NearestPixel(double v) { return Held(RoundToMultiple(v, 1)); }
int32_t TruncPixel(double v) { return Held(std::trunc(v)); }

void PaintProfileCurve(DrawContext& dc, const std::vector<ProfilePoint>& points, const std::vector<uint8_t>& gaps,
                       const PenRecord& pen, const std::function<DrawPoint(const ProfilePoint&)>& at) {
  if (points.empty()) return;
  const DrawPen old = dc.SelectPen(DrawPen{pen.width, pen.color});
  const DrawPoint first = at(points.front());
  dc.MoveTo(first.x, first.y);
  for (size_t i = 1; i < points.size(); ++i) {
    const DrawPoint p = at(points[i]);
    // The flag belongs to the point before: gaps[1] set leaves the stretch between points 1 and 2
    // empty. A gaps vector shorter than the points counts as no gap for the rest.
    if (i - 1 < gaps.size() && gaps[i - 1])
      dc.MoveTo(p.x, p.y);
    else
      dc.LineTo(p.x, p.y);
  }
  dc.SelectPen(old);
}

void PaintNumber(DrawContext& dc, int32_t x, int32_t y, const char* format, double value) {
  dc.TextOut(x, y, io::Format(format, value));
}

void PaintSignedDistanceTicks(DrawContext& dc, const SignedTicks& ticks, const std::function<int32_t(double)>& x,
                              int32_t bottom, int32_t up, int32_t upPreceding,
                              const std::function<void(int32_t x, bool following)>& mark) {
  for (const bool following : {true, false}) {
    for (double d : following ? ticks.following : ticks.preceding) {
      const int32_t px = x(d);
      dc.MoveTo(px, bottom);
      dc.LineTo(px, bottom - (following ? up : upPreceding));
      // An empty `mark` is allowed. It runs before the label, so the label is drawn over whatever
      // it adds.
      if (mark) mark(px, following);
      if (following)
        PaintNumber(dc, px - 11, bottom - 18, "%4.0f", d);
      else
        PaintNumber(dc, px - 8, bottom - 15, "%4.0f", d);
    }
  }
}

void PaintPrintedTitle(DrawContext& dc, int titleId, int32_t width, int32_t y) {
  dc.SelectFont(ProfileFont(30, 15));
  const std::string title = LoadStringUtf8(titleId);
  // The font is selected before the title is measured, so the width matches what is drawn: a title
  // 200 wide on a width of 600 starts at 200.
  dc.TextOut((width - dc.TextExtent(title).width) / 2, y, title);
}
