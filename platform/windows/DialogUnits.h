#pragma once
// Dialog units of a dialog's layout to pixels, from the dialog's font: a
// horizontal unit is a quarter of the average character width, a vertical
// one an eighth of the character height, so a layout keeps its proportions
// in any font.
#include <QFontMetrics>
#include <QString>
#include <QWidget>

inline int DialogUnitsX(const QFontMetrics& fm, int du) { return du * fm.averageCharWidth() / 4; }
inline int DialogUnitsY(const QFontMetrics& fm, int du) { return du * fm.height() / 8; }

// Places a control at a rectangle given in dialog units.
inline void SetGeometryInDialogUnits(QWidget* w, const QFontMetrics& fm, int x, int y, int width, int height) {
  w->setGeometry(DialogUnitsX(fm, x), DialogUnitsY(fm, y), DialogUnitsX(fm, width), DialogUnitsY(fm, height));
}

// How much wider than `du` dialog units a text (plus `extraPixels`, such as a
// check mark) is in this font: above 1 when a layout must widen to show it.
inline double DialogTextFit(const QFontMetrics& fm, const char* text, int du, int extraPixels) {
  return static_cast<double>(fm.horizontalAdvance(QString::fromUtf8(text)) + extraPixels) / DialogUnitsX(fm, du);
}
