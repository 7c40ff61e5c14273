/*
 * Passes the constructor's arguments on to the base field, then gives that field a font built from
 * a local description.
 */
#include "ondri/app/TextGadget.h"

#include "platform/windows/PainterDrawContext.h"

TextGadget::TextGadget(Border border, Align align, int chars) : TextField(border, align, chars) {
  DrawFont font;
  font.height = 16;
  font.width = 6;
  font.weight = 300;
  font.face = "Times New Roman";
  setFont(FontFromDescription(font));
}

TextGadget::~TextGadget() = default;
