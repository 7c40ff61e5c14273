#pragma once
// Drawing steps shared by the plots fitted to their window (magnetic profile,
// velocity model, ship-track and projected-data profiles): their font, whole
// pixels from scaled values, the data curve broken at gaps, and the title of
// a printed page. Coordinates are the window's client pixels (the printout
// maps them onto the page).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ondri/model/ModelRecords.h"
#include "platform/windows/DrawContext.h"

struct PenRecord;
struct SignedTicks;

// "Times New Roman", weight 500, of the given cell height and character width.
DrawFont ProfileFont(int32_t height, int32_t width);

// A scaled value as a pixel: nearest whole pixel (halves away from zero), or
// truncated toward zero. Both are held to +-1e6 pixels, so a tick far outside
// the plot is drawn off the window instead of overflowing.
int32_t NearestPixel(double v);
int32_t TruncPixel(double v);

// The points joined in order in the project pen `pen`: a line to each point
// unless the point before it carries a gap flag (then the line only moves
// there). `at` places a point in pixels. The context's pen is put back.
void PaintProfileCurve(DrawContext& dc, const std::vector<ProfilePoint>& points, const std::vector<uint8_t>& gaps,
                       const PenRecord& pen, const std::function<DrawPoint(const ProfilePoint&)>& at);

// Text at (x, y) formatted from one number ("%5.0f" and the like).
void PaintNumber(DrawContext& dc, int32_t x, int32_t y, const char* format, double value);

// The distance ticks of a profile placed on the flow line
// (SignedDistanceTicks): each a line up from the bottom edge `bottom`, `up`
// pixels long (`upPreceding` below 0), then whatever `mark` adds at its
// pixel x, and its label "%4.0f" at (x - 11, bottom - 18), or (x - 8,
// bottom - 15) below 0. `x` places a distance in pixels.
void PaintSignedDistanceTicks(DrawContext& dc, const SignedTicks& ticks, const std::function<int32_t(double)>& x,
                              int32_t bottom, int32_t up, int32_t upPreceding,
                              const std::function<void(int32_t x, bool following)>& mark);

// The title of a printed page: string `titleId` in a font 30 high and 15
// wide, centred across `width` at height y. The font stays selected.
void PaintPrintedTitle(DrawContext& dc, int titleId, int32_t width, int32_t y);
