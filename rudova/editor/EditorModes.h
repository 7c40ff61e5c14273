#pragma once
// The states of the map editor, the values of TMainWin::EditorMode and
// TMainWin::PreviousEditorMode (an i32 as the window keeps it).
#include <cstdint>

namespace editor_mode {

inline constexpr int32_t kIdle = 0;               // nothing selected
inline constexpr int32_t kNodeSelectionBox = 1;   // Select Nodes, until the release
inline constexpr int32_t kPan = 2;                // a press beside every element, until the release
inline constexpr int32_t kElementSelected = 3;
inline constexpr int32_t kPointDrag = 4;          // the current point of a lineament or block
inline constexpr int32_t kZoomBox = 5;            // Zoom In, until the release
inline constexpr int32_t kRotateArmed = 6;        // Rotate, until the next press
inline constexpr int32_t kRotating = 7;           // until the release
inline constexpr int32_t kVelocityPlacement = 8;  // while the velocity-field form places locations

}  // namespace editor_mode
