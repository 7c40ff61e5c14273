#pragma once
// The key codes that Rudova's handlers receive: the numbering of the keyboard
// codes the forms were designed with (8 Backspace, 13 Enter, 46 Delete,
// 65..90 letters, 112.. F1.., ...), made from Qt's key values in one place.
#include <cstdint>

namespace forms {

// The codes that windows test by name.
inline constexpr uint16_t kKeyPageUp = 33;
inline constexpr uint16_t kKeyPageDown = 34;
inline constexpr uint16_t kKeyEnd = 35;
inline constexpr uint16_t kKeyHome = 36;
inline constexpr uint16_t kKeyLeft = 37;
inline constexpr uint16_t kKeyUp = 38;
inline constexpr uint16_t kKeyRight = 39;
inline constexpr uint16_t kKeyDown = 40;
inline constexpr uint16_t kKeyDelete = 46;

// 0 for a key that has no such code.
uint16_t KeyCodeFromQt(int qtKey);

}  // namespace forms
