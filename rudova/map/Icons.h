#pragma once
// Rudova's own small pictures, drawn in code: the tool-bar glyphs and the
// editor's hidden markers. 32-bit ARGB with transparent backgrounds.
#include <QIcon>
#include <QImage>
#include <cstdint>

class QWidget;
namespace forms {
class Picture;
}

enum class ToolGlyph { New, Open, Save, Print, PrinterSetup, ZoomIn, ZoomOut, Rotate };

QIcon ToolIcon(ToolGlyph glyph);
QImage HandBitmap();           // 20 x 20, the pan hand
QImage EulerLocationBitmap();  // 50 x 50, the rotate tool's pole marker, centred on pixel (40, 40)
QImage VectorBitmap();         // 20 x 100, the velocity arrow, pointing up
// 32 x 32 spot symbols, opaque black on transparent, to be recoloured: shapes
// 0 circle, 1 square, 2 triangle, 3 rhombus; 4 (and any other) the default
// icon, in its own colours.
QImage SymbolBitmap(int shape);
// The icon of icon spots (shape 4) that have no picture of their own: the one
// the element properties form last showed or had chosen, SymbolBitmap(4)
// before that and once the form is gone. SetSpotIcon with a null image goes
// back to SymbolBitmap(4).
QImage SpotIcon();
void SetSpotIcon(const QImage& icon);
// 20 x 20 previews of the spot symbols 0 to 3 for the forms' symbol buttons:
// a 17-pixel circle, square and triangle, a 14-pixel square turned by 45
// degrees for any other shape, filled dark olive on transparent.
QImage SymbolPreviewBitmap(int shape);
// A hidden picture control of `parent`, named `name`, holding
// SymbolBitmap(shape) at its own size: the forms' built-in symbol pictures.
forms::Picture* HiddenSymbolPicture(QWidget* parent, const char* name, int shape);
