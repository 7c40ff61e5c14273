#pragma once
// Dialog units of a dialog's layout to pixels, from the dialog's font: a
// horizontal unit is a quarter of the average character width, a vertical
// one an eighth of the character height, so a layout keeps its proportions
// in any font.
#include <QFontMetrics>
#include <QWidget>

inline int DialogUnitsX(const QFontMetrics& fm, int du) { return du * fm.averageCharWidth() / 4; }
inline int DialogUnitsY(const QFontMetrics& fm, int du) { return du * fm.height() / 8; }

// Places a control at a rectangle given in dialog units.
inline void SetGeometryInDialogUnits(QWidget* w, const QFontMetrics& fm, int x, int y, int width, int height) {
  w->setGeometry(DialogUnitsX(fm, x), DialogUnitsY(fm, y), DialogUnitsX(fm, width), DialogUnitsY(fm, height));
}
