// bench-deps: rudova_app
// The editor map of a project of 10,000 elements of 100 points each (blocks,
// then the lineaments drawn over them): a whole redraw at 10 pixels per
// degree (also with every line left to the painter), and the repaint that
// follows one step of a point drag at 100 pixels per degree. Both include the
// paint of the window (offscreen), as the user sees it. The lineaments in
// view, one-pixel solid lines one after another, are many enough for the
// redraw to draw them in bands on every core: its wall time is the figure,
// the CPU column being the calling thread's alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <cstdint>

#include "bench/RudovaWorkspace.h"
#include "platform/forms/Picture.h"
#include "platform/forms/RectShape.h"
#include "platform/forms/ThinLines.h"
#include "platform/forms/TrackBar.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/core/EditorModes.h"

namespace {

constexpr int32_t kElements = 10000;
constexpr int32_t kPointsPerElement = 100;

struct Workspace {
  Workspace() {
    StartRudovaOffscreen();
    MainWin->resize(1200, 800);
    MainWin->show();
    QApplication::processEvents();
    AppendRandomWalkElements(kElements - 1, kPointsPerElement, 7, [](int32_t i, Element* e) {
      e->kind = i < kElements / 2 ? kBlock : kLineament;
      e->fillColor = 0x8040A0FF;
    });
    // The element dragged: a line in the middle of the view.
    auto* line = new Element;
    line->kind = kLineament;
    for (int32_t k = 0; k < kPointsPerElement; ++k) line->points.Append(new GeoPoint(0.3 * std::sin(k), 0.05 * k));
    line->anchorLat = line->anchorLon = 0;
    MainWin->Workspace().DisplayedElements.Append(line);
    MainWin->ModelView().AddPresentDayCopy(line);
  }
};

Workspace& TheWorkspace() {
  static Workspace w;
  return w;
}

// The view centred on (0, 0) at `scale` pixels per degree.
void ViewAtScale(double scale) {
  MainWin->ScaleBar->SetValue(scale);
  const CanvasPosition centre = MainWin->Painter().GeoToCanvas({0, 0});
  MainWin->EditorScrollBox->horizontalScrollBar()->setValue(int(centre.x) - 500);
  MainWin->EditorScrollBox->verticalScrollBar()->setValue(int(centre.y) - 300);
  QApplication::processEvents();
}

// The whole map redrawn at 10 pixels per degree, with the thin-line path on
// or off.
void FullRedrawAtScale10(benchmark::State& state, bool thinLines) {
  TheWorkspace();
  MainWin->Workspace().ClearCurrent();
  MainWin->Editor().EditorMode = EditorState::Idle;
  ViewAtScale(10);
  const bool saved = forms::ThinLinesEnabled();
  forms::SetThinLinesEnabled(thinLines);
  for (auto _ : state) {
    if (!MainWin->Painter().RedrawMap()) {
      state.SkipWithError("drawing failed");
      break;
    }
    QApplication::processEvents();
  }
  forms::SetThinLinesEnabled(saved);
}

void BM_FullRedrawAtScale10(benchmark::State& state) { FullRedrawAtScale10(state, true); }
BENCHMARK(BM_FullRedrawAtScale10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same redraw with every line left to the painter: what the thin-line
// path saves.
void BM_FullRedrawAtScale10Painter(benchmark::State& state) { FullRedrawAtScale10(state, false); }
BENCHMARK(BM_FullRedrawAtScale10Painter)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move of a point drag: the point follows, the map is redrawn and
// the window repainted.
void BM_DragRepaintAtScale100(benchmark::State& state) {
  TheWorkspace();
  ViewAtScale(100);
  const int32_t index = kElements - 1;
  MainWin->Workspace().SetCurrent(index);
  MainWin->Editor().CurrentNode = kPointsPerElement / 2;
  MainWin->Editor().EditorMode = EditorState::Selected;
  const CanvasPosition at = MainWin->Painter().GeoToCanvas(
      *MainWin->Workspace().CurrentElement()->points.GetAt(MainWin->Editor().CurrentNode));
  // The press on the current point picks it up.
  MainWin->Editor().RectMouseDown(forms::MouseButton::Left, float(at.x), float(at.y));
  if (MainWin->Editor().EditorMode != EditorState::PointDrag) state.SkipWithError("the drag did not start");
  bool there = false;
  for (auto _ : state) {
    there = !there;
    MainWin->Editor().RectMouseMove(float(at.x + (there ? 7 : 0)), float(at.y + (there ? 5 : 0)));
    QApplication::processEvents();
  }
  MainWin->Editor().RectMouseUp(float(at.x), float(at.y));
  MainWin->Workspace().ClearCurrent();
  MainWin->Editor().EditorMode = EditorState::Idle;
}
BENCHMARK(BM_DragRepaintAtScale100)->Unit(benchmark::kMillisecond);

}  // namespace


BENCHMARK_MAIN();
