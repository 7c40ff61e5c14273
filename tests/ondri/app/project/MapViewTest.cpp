#include <QPainter>
#include <QPolygon>
#include <random>

#include "ondri/data/BitmapFile.h"
#include "ondri/model/ui/Shell.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/windows/PainterDrawContext.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

namespace {

// The background's own colour at an image pixel (x right, y down from its top-left).
QRgb ImagePixel(const LayerWin& w, int x, int y) { return w.Background->bitmap[size_t(y) * 1440 + x]; }
QRgb Inverted(QRgb c) { return c ^ 0x00FFFFFF; }
constexpr QRgb kRedShown = 0xFFFF0000;
constexpr QRgb kGreyShown = 0xFF808080;

// Draws as the map was drawn before markers were stamped and long lines cut
// into pieces: every marker its own ellipse, every line one polyline.
class OneByOneContext : public PainterDrawContext {
 public:
  using PainterDrawContext::PainterDrawContext;
  void Markers(const DrawPoint* centres, int32_t count, int32_t radius) override {
    DrawContext::Markers(centres, count, radius);
  }
  void Polyline(const DrawPoint* points, int32_t count) override {
    QPolygon line;
    for (int32_t k = 0; k < count; ++k) line << QPoint(points[k].x, points[k].y);
    Painter().drawPolyline(line);
  }
};

TEST_F(MapWindow, NewProjectShowsTheWorldMapFromItsTopLeftCorner) {
  EXPECT_EQ(win->ImageWidth, 1440);
  EXPECT_EQ(win->ImageHeight, 720);
  EXPECT_EQ(win->YMax, 719);
  EXPECT_EQ(win->Zoom, 1.0);
  EXPECT_EQ(win->GetScroller()->XRange(), 1440 - 600);
  EXPECT_EQ(win->GetScroller()->YRange(), 720 - 400);
  const QImage shown = Shown();
  for (QPoint p : {QPoint(0, 0), QPoint(250, 130), QPoint(599, 399)})
    EXPECT_EQ(shown.pixel(p), ImagePixel(*win, p.x(), p.y())) << p.x() << "," << p.y();
  // Scrolled: the client shows the image from the scroll position on.
  win->GetScroller()->ScrollTo(700, 300);
  EXPECT_EQ(Shown().pixel(10, 5), ImagePixel(*win, 710, 305));
}

TEST_F(MapWindow, ZoomBoxFillsTheClientHeightEitherWayItIsDragged) {
  struct Row {
    const char* what;
    QPoint from, to;
  } rows[] = {{"top-left to bottom-right", {100, 100}, {160, 140}},
              {"bottom-right to top-left", {160, 140}, {100, 100}}};
  for (const Row& r : rows) {
    SetUp();
    win->GetScroller()->ScrollTo(200, 150);
    win->RunCommand(kCmZoomIn);
    EXPECT_EQ(win->Mode, kModeZoomArmed);
    Drag(r.from, r.to);
    EXPECT_EQ(win->Mode, kModePick) << r.what;
    EXPECT_DOUBLE_EQ(win->Zoom, 10.0) << r.what;  // 40 pixels high in a client 400 high
    EXPECT_EQ(win->ViewX, 300) << r.what;         // box corner 100 + scroll 200
    EXPECT_EQ(win->ViewY, 250) << r.what;
    EXPECT_EQ(win->ImageWidth, 600) << r.what;
    EXPECT_EQ(win->ImageHeight, 400) << r.what;
    // The box fills the client exactly: nothing left to scroll.
    EXPECT_EQ(win->GetScroller()->XRange(), 0);
    EXPECT_EQ(win->GetScroller()->YRange(), 0);
    EXPECT_EQ(win->ZoomStack->count, 1u);
    // Ten scrolled pixels per image pixel from the box's corner.
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixel(5, 5), ImagePixel(*win, 300, 250));
    EXPECT_EQ(shown.pixel(595, 395), ImagePixel(*win, 359, 289));
  }
}

TEST_F(MapWindow, EmptyZoomBoxZoomsNothingAndReturnsToTheModeBefore) {
  struct Row {
    int32_t modeBefore;
    QPoint from, to;
  } rows[] = {{kModePick, {100, 100}, {100, 100}},
              {kModePick, {100, 100}, {180, 100}},  // no height
              {kModeEulerClick, {100, 100}, {100, 150}}};  // no width
  for (const Row& r : rows) {
    win->Mode = r.modeBefore;
    win->RunCommand(kCmZoomIn);
    Drag(r.from, r.to);
    EXPECT_EQ(win->Mode, r.modeBefore);
    EXPECT_EQ(win->Zoom, 1.0);
    EXPECT_EQ(win->ZoomStack->count, 0u);
  }
}

TEST_F(MapWindow, ZoomOutRestoresTheViewAndOnlyAHundredViewsAreKept) {
  win->GetScroller()->ScrollTo(123, 45);
  win->RunCommand(kCmZoomIn);
  Drag({100, 100}, {160, 140});
  win->RunCommand(kCmZoomOut);
  EXPECT_EQ(win->Zoom, 1.0);
  EXPECT_EQ(win->ViewX, 0);
  EXPECT_EQ(win->ViewY, 0);
  EXPECT_EQ(win->ImageWidth, 1440);
  EXPECT_EQ(win->ImageHeight, 720);
  EXPECT_EQ(win->GetScroller()->XPos(), 123);
  EXPECT_EQ(win->GetScroller()->YPos(), 45);
  EXPECT_EQ(win->GetScroller()->XRange(), 840);
  EXPECT_EQ(Shown().pixel(7, 9), ImagePixel(*win, 130, 54));

  // 101 boxes, each the client's full height less one pixel.
  for (int k = 0; k < 101; ++k) {
    win->RunCommand(kCmZoomIn);
    Drag({10, 0}, {20, 399});
  }
  EXPECT_EQ(win->ZoomStack->count, 100u);
  EXPECT_GT(win->Zoom, 1.0);
  for (int k = 0; k < 100; ++k) win->RunCommand(kCmZoomOut);
  // The first view again: the one of the 101st box was not kept.
  EXPECT_EQ(win->Zoom, 1.0);
  EXPECT_EQ(win->ImageWidth, 1440);
  win->RunCommand(kCmZoomOut);  // nothing left: nothing happens
  EXPECT_EQ(win->Zoom, 1.0);
}

TEST_F(MapWindow, RubberBandSurvivesARepaintAndTheNextMoveErasesItExactly) {
  win->RunCommand(kCmZoomIn);
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, {100, 100});
  QTest::mouseMove(View(), {200, 180});
  const QRgb edge = ImagePixel(*win, 199, 140);  // right edge of the box
  EXPECT_EQ(Shown().pixel(199, 140), Inverted(edge));
  win->Invalidate(true);  // a repaint in the middle of the drag
  EXPECT_EQ(Shown().pixel(199, 140), Inverted(edge));
  QTest::mouseMove(View(), {250, 200});
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(199, 140), edge);  // inside the new box: the map again
  EXPECT_EQ(shown.pixel(249, 140), Inverted(ImagePixel(*win, 249, 140)));
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, {250, 200});
  EXPECT_DOUBLE_EQ(win->Zoom, 4.0);
}

TEST_F(MapWindow, KeysScrollInsideTheRange) {
  Scroller* s = win->GetScroller();
  struct Row {
    Qt::Key key;
    int x, y;
  } rows[] = {{Qt::Key_PageDown, 0, 40}, {Qt::Key_Down, 0, 60},  {Qt::Key_Right, 20, 60},
              {Qt::Key_End, 840, 60},    {Qt::Key_Right, 840, 60}, {Qt::Key_Left, 820, 60},
              {Qt::Key_Up, 820, 40},     {Qt::Key_PageUp, 820, 0},  {Qt::Key_Home, 0, 0}};
  for (const Row& r : rows) {
    QTest::keyClick(win.get(), r.key);
    EXPECT_EQ(s->XPos(), r.x) << r.key;
    EXPECT_EQ(s->YPos(), r.y) << r.key;
  }
  // A smaller client gets a larger range at once.
  SetClientSize(400, 300);
  EXPECT_EQ(s->XRange(), 1040);
  EXPECT_EQ(s->YRange(), 420);
}

TEST_F(MapWindow, LayersShowTheSelectionTheProjectedPointsAndTheBackgroundColour) {
  SetFlowLine({{-70, 30}, {-60, 30}, {-50, 30}});
  win->SelectedIndex = 1;
  ProjPointList.Append(new LonLatPoint(Units(-65, 20)));
  win->Invalidate(true);
  QImage shown = Shown();
  EXPECT_EQ(shown.pixel(At(Units(-60, 30))), kRedShown);
  EXPECT_EQ(shown.pixel(At(Units(-70, 30))), kGreyShown);
  EXPECT_NE(shown.pixel(At(Units(-65, 20))), kGreyShown);

  // Projected points shown: the nodes lose their markers, the points get theirs.
  win->ShowProjectedPoints = 1;
  win->Invalidate(true);
  shown = Shown();
  EXPECT_EQ(shown.pixel(At(Units(-65, 20))), kGreyShown);
  EXPECT_NE(shown.pixel(At(Units(-60, 30))), kRedShown);  // the flow line only
  EXPECT_NE(shown.pixel(At(Units(-60, 30))), kGreyShown);

  // Image hidden: the map is the background colour; the layers stay.
  win->ShowBackground = 0;
  win->BackgroundColor = RgbColor(10, 20, 30);
  win->Invalidate(true);
  shown = Shown();
  EXPECT_EQ(shown.pixel(500, 350), qRgb(10, 20, 30));
  EXPECT_EQ(shown.pixel(At(Units(-65, 20))), kGreyShown);
}

TEST_F(MapWindow, DenseDataDrawExactlyAsEachMarkerAndSegmentInTurn) {
  SetFlowLine({{-40, 30}, {-30, 25}, {-20, 22}});
  // A survey at one fix a pixel: rows across the client, then a wandering
  // stretch; the projected data many to a pixel along a diagonal.
  for (int k = 0; k < 6000; ++k) {
    const int row = k / 500, along = k % 500;
    TrackPointList.Append(new LonLatPoint{double(row % 2 ? 840 - along : 340 + along), double(560 - 9 * row)});
  }
  std::mt19937 g(5);
  double x = 600, y = 380;
  for (int k = 0; k < 3000; ++k) {
    x += int(g() % 5) - 2;
    y += int(g() % 3) - 1;
    TrackPointList.Append(new LonLatPoint{x, y});
  }
  for (int k = 0; k < 20000; ++k) ProjPointList.Append(new LonLatPoint{250 + k * 0.03, 300 + k * 0.015});
  win->ShowShipTrackPoints = 1;
  win->GetScroller()->ScrollTo(300, 150);
  for (int shown : {0, 1}) {
    win->ShowProjectedPoints = uint8_t(shown);
    win->Invalidate(true);
    const QImage drawn = Shown();
    QImage expected(drawn.size(), QImage::Format_RGB32);
    {
      QPainter painter(&expected);
      painter.translate(-300, -150);
      OneByOneContext dc(painter);
      win->Paint(dc, true, {300, 150, 900, 550});
    }
    EXPECT_TRUE(drawn == expected) << "projected points shown: " << shown;
    EXPECT_EQ(drawn.pixel(At({839, 560})), kGreyShown);  // the last marker of the first row
  }
}

TEST_F(MapWindow, PrintingDrawsTheWholeMapWhateverTheZoomAndNoSelection) {
  SetFlowLine({{-40, 30}, {-30, 30}});
  win->SelectedIndex = 1;
  win->RunCommand(kCmZoomIn);
  Drag({100, 100}, {160, 140});
  QImage page(1440, 720, QImage::Format_RGB32);
  page.fill(Qt::black);
  {
    QPainter painter(&page);
    PainterDrawContext dc(painter);
    PrintingFlag = true;
    win->Paint(dc, false, {0, 0, 1440, 720});
    PrintingFlag = false;
  }
  EXPECT_EQ(page.pixel(1000, 600), ImagePixel(*win, 1000, 600));
  // One printed unit per image pixel, without zoom: the selected node prints grey.
  EXPECT_EQ(page.pixel(560, 239), kGreyShown);  // (-40 + 180) * 4, 719 - 120 * 4
  EXPECT_EQ(page.pixel(600, 239), kGreyShown);
}

}  // namespace
