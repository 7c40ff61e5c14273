#pragma once
// Looking at the editor map in tests: scrolling its view and reading the
// colour of what the drawing layer shows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>

#include "rudova/MainWin.h"

// Scrolls the view so that canvas (vx, vy) is its top-left corner; the layer
// follows once the events are processed.
inline void ScrollMapTo(TMainWin* w, int vx, int vy) {
  w->EditorScrollBox->horizontalScrollBar()->setValue(vx);
  w->EditorScrollBox->verticalScrollBar()->setValue(vy);
  QCoreApplication::processEvents();
  ASSERT_EQ(w->Painter().ViewportOffset().x, vx);
  ASSERT_EQ(w->Painter().ViewportOffset().y, vy);
}

// Nearly opaque and near the colour, as antialiased drawing leaves it.
inline bool IsColour(QRgb p, int r, int g, int b) {
  return qAlpha(p) > 200 && std::abs(qRed(p) - r) < 60 && std::abs(qGreen(p) - g) < 60 &&
         std::abs(qBlue(p) - b) < 60;
}
