#pragma once
// TextGadget: a status-bar text field with a font of its own, Times New Roman
// of height 16 and average width 6 at a light weight, in which the windows
// write their pointer read-outs.
#include "platform/windows/Bars.h"

class TextGadget : public TextField {
 public:
  TextGadget(Border border, Align align, int chars);
  ~TextGadget() override;
};
