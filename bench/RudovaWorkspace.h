#pragma once
// What Rudova's benchmarks start from: the forms made offscreen, once per
// program, and a project of random-walk elements (each starts at a random
// point between latitudes -80 and 80 and moves up to 0.2 degrees each way
// from one point to the next).
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>

#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/Program.h"

inline void StartRudovaOffscreen() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the program
  CreateForms();
}

// Appends `count` elements of `points` points to DisplayedElements, each with
// its present-day twin; `shape` sets an element's kind and attributes (by its
// number i) before its twin is made.
inline void AppendRandomWalkElements(int32_t count, int32_t points, uint32_t seed,
                                     const std::function<void(int32_t i, Element* e)>& shape) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), step(-0.2, 0.2);
  for (int32_t i = 0; i < count; ++i) {
    auto* e = new Element;
    shape(i, e);
    double la = lat(gen), lo = lon(gen);
    for (int32_t k = 0; k < points; ++k, la += step(gen), lo += step(gen)) e->points.Append(new GeoPoint(la, lo));
    e->anchorLat = e->points.head->data->lat;
    e->anchorLon = e->points.head->data->lon;
    MainWin->Workspace().DisplayedElements.Append(e);
    MainWin->ModelView().AddPresentDayCopy(e);
  }
}
