#pragma once
// The key codes that Rudova's handlers receive: the numbering of the keyboard
// codes the forms were designed with (8 Backspace, 13 Enter, 46 Delete,
// 65..90 letters, 112.. F1.., ...), made from Qt's key values in one place.
#include <cstdint>

namespace forms {

// 0 for a key that has no such code.
uint16_t KeyCodeFromQt(int qtKey);

}  // namespace forms
