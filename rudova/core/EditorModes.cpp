/*
 * Computes the editor's next numbers and states purely from the arguments; nothing is remembered
 * between calls, so the caller stores each result.
 */
#include "rudova/core/EditorModes.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels around a point within which a press picks it.
constexpr double kPickPixels = 4.0;

}  // namespace

double PickTolerance(double scaleX) { return kPickPixels / scaleX; }

double ZoomOutValue(double value) {
  if (value >= 20) return value / 2;
  if (value >= 11) return value - 1;
  return value;
}

bool ZoomBoxValue(double barValue, double viewWidth, double boxWidth, double* value) {
  if (boxWidth == 0) return false;
  // A box of half the view's width doubles the value; a negative width gives a negative value,
  // passed on as it is.
  const double v = barValue * (viewWidth / boxWidth);
  if (std::isnan(v)) return false;
  *value = v;
  return true;
}

double PanPosition(double viewport, double press, double release, double canvasSize, double boxSize) {
  const double n = viewport - (release - press);
  // The upper limit first: a canvas smaller than the box pins the view at 0.
  return std::max(0.0, std::min(n, canvasSize - boxSize));
}

int32_t SettleEditorMode(int32_t mode, bool elementSelected, bool lineOrBlock) {
  using namespace EditorState;
  // Drags settle before the selection is checked, so a PointDrag whose element is gone becomes
  // Selected here and then Idle below.
  switch (mode) {
    case Pan:
      mode = Idle;
      break;
    case PointDrag:
      mode = Selected;
      break;
    case NodeBox:
      if (!lineOrBlock) mode = Selected;
      break;
    default:
      break;
  }
  if (!elementSelected && (mode == NodeBox || mode == Selected || mode == RotateArmed || mode == Rotating))
    return Idle;
  if (elementSelected && mode == Idle) return Selected;
  return mode;
}
