#pragma once
// The map editor's states (TMapEditor::EditorMode) and the arithmetic of its
// pointer handling that needs no window: the pick tolerance, the zoom steps,
// the pan limits, and the state the editor may go back to after a zoom box or
// velocity placement interrupted it.
//
// Units: scales and tolerances as named at each function; canvas and viewport
// positions in canvas pixels (x east, y south).
#include <cstdint>

// Values of TMapEditor::EditorMode.
namespace EditorState {
inline constexpr int32_t Idle = 0;               // nothing selected
inline constexpr int32_t NodeBox = 1;            // the next drag selects points
inline constexpr int32_t Pan = 2;                // the hand drags the map
inline constexpr int32_t Selected = 3;           // presses edit CurrentElement
inline constexpr int32_t PointDrag = 4;          // the current point follows the pointer
inline constexpr int32_t ZoomBox = 5;            // the next drag draws the zoom box
inline constexpr int32_t RotateArmed = 6;        // the next press starts a rotation
inline constexpr int32_t Rotating = 7;           // the rotate tool's drag
inline constexpr int32_t VelocityPlacement = 8;  // presses place velocity locations
}  // namespace EditorState

// Pick tolerance in degrees: 4 pixels at `scaleX` pixels per degree of
// longitude. Picks compare strictly below it.
double PickTolerance(double scaleX);

// Zoom Out's new scale-bar value: halved from 20 up, one less from 11 to
// below 20, unchanged below 11 (40 -> 20, 25 -> 12.5, 19 -> 18, 10.5 -> 10.5).
double ZoomOutValue(double value);

// Zoom box: the scale bar's value times the view's width over the box's
// (signed) width, unrounded and not yet limited to the bar's range. False for
// a box of no width (or one whose quotient is no number); the scale must then
// stay as it was.
bool ZoomBoxValue(double barValue, double viewWidth, double boxWidth, double* value);

// End of a pan along one axis: the viewport follows the hand (viewport minus
// the pointer's travel), limited to at most canvasSize - boxSize and then to
// at least 0.
double PanPosition(double viewport, double press, double release, double canvasSize, double boxSize);

// The state an interrupted editor may return to, given what is selected now:
// a drag whose press is gone settles where its release would have left it
// (a pan in 0, a point drag in 3); states that edit an element need one (a
// point selection box a lineament or block); and an element
// that is selected keeps the editor in 3 rather than 0, where a press would
// pick another element over it.
int32_t SettleEditorMode(int32_t mode, bool elementSelected, bool lineOrBlock);
