#pragma once
// The map editor's states (TMainWin::EditorMode), by name.
#include <cstdint>

// Values of TMainWin::EditorMode.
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
