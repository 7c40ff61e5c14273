// bench-deps: ondri_app
// One full repaint of the project window's map: the default background image
// (world map, 1440 x 720) in a client area of 1400 x 800, with 100,000
// ship-track points and 100,000 projected points shown with their markers.
// Two layouts of the points: a survey (parallel lines of one-minute fixes, as
// a cruise records them: many fixes to a pixel at this scale), and a
// dense track whose every fix has a pixel of its own (a zoomed view of
// a survey; the worst case for the track's line and markers).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "ondri/app/project/LayerWin.h"
#include "ondri/data/ProcessData.h"
#include "platform/ui/Interaction.h"

namespace {

constexpr int kPoints = 100000;

// Position in degrees of an image pixel, column and row from the top (4 pixels a degree).
LonLatPoint AtPixel(double x, double y) { return {x / 4.0 - 180.0, (719.0 - y) / 4.0 - 90.0}; }

void Fill(bool dense) {
  ClearProjectLists();
  for (int i = 0; i < kPoints; ++i) {
    LonLatPoint track{}, projected{};
    if (dense) {
      // 72 lines across the client, 11 pixels apart, one fix a pixel.
      const int line = i / 1390, k = i % 1390;
      track = AtPixel(line % 2 ? 1390 - k : 1 + k, 10 + 11 * line);
      projected = AtPixel(1390.0 * i / kPoints, 790.0 - 780.0 * i / kPoints);
    } else {
      // 25 lines of 4000 fixes, 10 degrees long and 0.4 degrees apart.
      const int line = i / 4000, k = i % 4000;
      const double along = 10.0 * k / 4000;
      track = {-30 + (line % 2 ? 10 - along : along), -40 + 0.4 * line};
      // The data projected onto a flow line running north-west.
      const double t = double(i) / kPoints;
      projected = {-25 - 8 * t, -45 + 12 * t};
    }
    TrackDataList.Append(new ShipTrackDatum{});
    TrackPointList.Append(new LonLatPoint(track));
    ProjDataList.Append(new ShipTrackDatum{});
    ProjPointList.Append(new LonLatPoint(projected));
  }
}

void BM_FullRepaint(benchmark::State& state) {
  ui::ScopedScript seam;
  StartupFolder = SUITE_DATA "/";
  auto win = std::make_unique<LayerWin>("Bench", true);
  win->resize(1400, 800);
  win->show();
  QApplication::processEvents();
  Fill(state.range(0) == 1);
  // The lists are in degrees; the window keeps them in its own units.
  win->GeoToScreenList(TrackPointList);
  win->GeoToScreenList(ProjPointList);
  win->ShowShipTrackPoints = 1;
  win->ShowProjectedPoints = 1;
  for (auto _ : state) {
    win->Invalidate(true);
    win->UpdateWindow();
  }
  state.SetLabel(state.range(0) == 1 ? "dense" : "survey");
  win.reset();
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
