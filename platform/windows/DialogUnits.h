#pragma once
// Dialog units of a dialog's layout to pixels, from the dialog's font: a
// horizontal unit is a quarter of the average character width, a vertical
// one an eighth of the character height, so a layout keeps its proportions
// in any font.
#include <QFontMetrics>

inline int DialogUnitsX(const QFontMetrics& fm, int du) { return du * fm.averageCharWidth() / 4; }
inline int DialogUnitsY(const QFontMetrics& fm, int du) { return du * fm.height() / 8; }
