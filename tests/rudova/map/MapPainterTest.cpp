#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/EulerGrid.h"
#include "rudova/map/Icons.h"
#include "rudova/MainWin.h"
#include "tests/rudova/MapView.h"
#include "tests/support/VectorState.h"
#include "rudova/Mainform.h"
#include "rudova/tools/ObjectProperties.h"
#include "rudova/Program.h"
#include "tests/rudova/WorkspaceAccess.h"

namespace {

namespace fs = std::filesystem;

// Rudova's forms started as the program starts them, the main window shown
// (offscreen) so that the scroll box and the drawing layer have their sizes.
class MapDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(SUITE_DATA);
    ASSERT_TRUE(CreateForms());
    w = MainWin;
    w->resize(1200, 800);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_GT(w->Painter().DrawLayer->Bitmap().width(), 500);
    ASSERT_GT(w->Painter().DrawLayer->Bitmap().height(), 400);
  }
  void TearDown() override {
    DestroyForms();
    fs::current_path(previous_);
  }

  Element* Add(ElementKind kind, std::vector<GeoPoint> points,
               XList<Element>* list = &MainWin->Workspace().DisplayedElements) {
    auto* e = new Element;
    e->kind = kind;
    for (const GeoPoint& p : points) e->points.Append(new GeoPoint(p));
    if (!points.empty()) {
      e->anchorLat = points[0].lat;
      e->anchorLon = points[0].lon;
    }
    list->Append(e);
    return e;
  }
  void ScrollTo(int vx, int vy) { ScrollMapTo(w, vx, vy); }
  // The layer's pixel at a canvas position.
  QRgb At(double x, double y) {
    const CanvasPoint v = w->Painter().ViewportOffset();
    return w->Painter().DrawLayer->Bitmap().pixel(int(x - v.x), int(y - v.y));
  }
  bool LayerIsEmpty() {
    const QImage& image = w->Painter().DrawLayer->Bitmap();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
  }
  void SetScale(double scale) {
    w->Painter().ScaleX = w->Painter().ScaleY = scale;
    w->Painter().MaxY = 180 * scale - 1;
    w->Painter().MapCanvas->SetCanvasSize(360 * scale, 180 * scale);
    QCoreApplication::processEvents();
  }

  ui::ScopedScript ui_;
  fs::path previous_;
  TMainWin* w = nullptr;
};

TEST_F(MapDrawing, ConvertsBetweenDegreesAndCanvasPixels) {
  struct Row {
    double origin, scale, lat, lon, x, y;
  } rows[] = {
      {-180, 10, 90, -180, 0, -1},
      {-180, 10, -90, 170, 3500, 1799},
      {-180, 10, 45, 0, 1800, 449},
      {0, 10, 0, -10, 3500, 899},  // west of the origin: at the right-hand end
      {0, 10, 0, 0, 0, 899},
      {37, 25, -20, 36, 359 * 25, 4499 - 70 * 25},
      {-180, 10000, 0, 0, 1800000, 899999},
  };
  for (const Row& r : rows) {
    w->Painter().OriginLon = r.origin;
    w->Painter().ScaleX = w->Painter().ScaleY = r.scale;
    w->Painter().MaxY = 180 * r.scale - 1;
    const CanvasPosition c = w->Painter().GeoToCanvas({r.lat, r.lon});
    EXPECT_DOUBLE_EQ(c.x, r.x) << r.origin << " " << r.scale << " " << r.lat << " " << r.lon;
    EXPECT_DOUBLE_EQ(c.y, r.y) << r.origin << " " << r.scale << " " << r.lat << " " << r.lon;
    const GeoPoint p = w->Painter().CanvasToGeo(c);
    EXPECT_NEAR(p.lat, r.lat, 1e-9);
    EXPECT_NEAR(p.lon, r.lon, 1e-9);
  }

  struct Back {
    double x, y, lat, lon;
  } back[] = {{3600, 1799, -90, 180}, {3610, -1, 90, -179}, {0, 899, 0, -180}, {1800, 449, 45, 0}};
  w->Painter().OriginLon = -180;
  w->Painter().ScaleX = w->Painter().ScaleY = 10;
  w->Painter().MaxY = 1799;
  for (const Back& b : back) {
    const GeoPoint p = w->Painter().CanvasToGeo({b.x, b.y});
    EXPECT_DOUBLE_EQ(p.lat, b.lat) << b.x << " " << b.y;
    EXPECT_DOUBLE_EQ(p.lon, b.lon) << b.x << " " << b.y;
  }
}

TEST_F(MapDrawing, HiddenElementsAreDrawnNowhere) {
  Element* line = Add(kLineament, {{0, 0}, {10, 10}});
  Element* spot = Add(kSpot, {});
  spot->anchorLat = spot->anchorLon = 0;
  ScrollTo(1500, 600);
  ASSERT_TRUE(w->Painter().RedrawMap());
  ASSERT_NE(spot->image, nullptr);  // an ordinary drawing gives a spot its picture
  EXPECT_TRUE(spot->image->isVisibleTo(w->Painter().MapCanvas));
  EXPECT_FALSE(LayerIsEmpty());

  line->visible = 0;
  spot->visible = 0;  // as reconstruction does past the spot's appearance age
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(LayerIsEmpty());
  EXPECT_FALSE(spot->image->isVisibleTo(w->Painter().MapCanvas));
}

TEST_F(MapDrawing, BlockIsFilledAtItsAlphaAndOnlyOutlinedWhenCurrent) {
  // Canvas square from (1800, 799) to (1900, 899).
  Element* block = Add(kBlock, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  block->fillColor = 0x80FF0000;
  block->penColor = 0x200000FF;  // outlines are opaque whatever their alpha
  block->penWidth = 2;
  ScrollTo(1500, 600);
  ASSERT_TRUE(w->Painter().RedrawMap());
  const QRgb inside = At(1850, 850);
  EXPECT_NEAR(qAlpha(inside), 128, 2);
  EXPECT_EQ(qRed(inside), 255);
  EXPECT_EQ(qBlue(inside), 0);
  EXPECT_TRUE(IsColour(At(1800, 850), 0, 0, 255));
  EXPECT_EQ(qAlpha(At(1798, 850)), 0);

  MakeCurrent(block);
  w->Editor().CurrentNode = 2;
  w->Editor().SelectedNodes.Append(nullptr);
  w->Editor().SelectedNodes.SetTag(1);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_EQ(qAlpha(At(1850, 850)), 0);  // not filled
  EXPECT_TRUE(IsColour(At(1800, 850), 0, 0, 255));
  EXPECT_TRUE(IsColour(At(1798, 900), 0, 0, 0));    // node 0 at (1800, 899)
  EXPECT_TRUE(IsColour(At(1798, 797), 0, 255, 0));  // node 1, selected
  EXPECT_TRUE(IsColour(At(1901, 797), 255, 0, 0));  // node 2, the current node
  MainWin->Workspace().ClearCurrent();
}

TEST_F(MapDrawing, OnePointLineShowsARedDotOnItsAnchorOnlyWhenCurrent) {
  Element* line = Add(kLineament, {{0, 0}});
  line->anchorLat = 5;  // the dot marks the anchor, not the point
  line->anchorLon = 5;
  ScrollTo(1500, 600);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(LayerIsEmpty());
  MakeCurrent(line);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(1850, 849), 255, 0, 0));
  EXPECT_EQ(qAlpha(At(1800, 899)), 0);
  MainWin->Workspace().ClearCurrent();
}

TEST_F(MapDrawing, SpotsAreCentredOnTheirPointAndArrowsOnTheirShiftedLocation) {
  Element* spot = Add(kSpot, {});
  spot->anchorLat = 0;
  spot->anchorLon = 0;  // canvas (1800, 899)
  spot->symbolSize = 20;  // width and height stay 10
  spot->fillColor = 0xFF00C000;
  MakeCurrent(spot);
  ASSERT_TRUE(w->Painter().DrawElement(spot, TMapPainter::kCurrentMode));
  MainWin->Workspace().ClearCurrent();
  ASSERT_NE(spot->image, nullptr);
  // A symbol of 20 pixels is centred: its corner 10 pixels left of and above
  // the point (placing it by the element's width of 10 would put it off).
  EXPECT_EQ(spot->image->geometry(), QRect(1790, 889, 20, 20));
  EXPECT_EQ(spot->image->parentWidget(), static_cast<QWidget*>(w->Painter().MapCanvas));
  EXPECT_FALSE(spot->image->HitTest());
  EXPECT_TRUE(IsColour(spot->image->Bitmap().pixel(10, 10), 0, 0xC0, 0));
  EXPECT_EQ(qAlpha(spot->image->Bitmap().pixel(0, 0)), 0);  // a circle's corner

  // Ordinary drawings move the picture only.
  spot->anchorLat = 10;
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_EQ(spot->image->geometry(), QRect(1790, 789, 20, 20));

  // A velocity arrow: its picture of its own width and length, centred at the
  // location shifted by the offsets, so that its tail sits on the location.
  Element* arrow = Add(kSpot, {}, &MainWin->Workspace().OverlayElements);
  arrow->anchorLat = 0;
  arrow->anchorLon = 0;
  arrow->symbolShape = 4;
  arrow->symbolSize = 0;
  arrow->width = 20;
  arrow->height = 100;
  arrow->offsetY = -50;
  arrow->image = new forms::Picture(w);
  arrow->image->SetBitmap(VectorBitmap());
  arrow->image->resize(20, 100);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_EQ(arrow->image->geometry(), QRect(1790, 799, 20, 100));
  EXPECT_TRUE(arrow->image->isVisibleTo(w->Painter().MapCanvas));
}

TEST_F(MapDrawing, AnIconSpotKeepsItsOwnPictureWhenItBecomesCurrent) {
  Element* own = Add(kSpot, {});
  own->anchorLat = own->anchorLon = 0;  // canvas (1800, 899)
  own->symbolShape = 4;
  own->symbolSize = 16;
  own->image = new forms::Picture(w);
  QImage bitmap(8, 8, QImage::Format_ARGB32);
  bitmap.fill(0xFF00AA55u);
  own->image->SetBitmap(bitmap);
  MakeCurrent(own);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_EQ(own->image->Bitmap(), bitmap);
  EXPECT_EQ(own->image->geometry(), QRect(1792, 891, 16, 16));

  // One without a picture (as imported) takes the form's chosen icon.
  Element* fresh = Add(kSpot, {});
  fresh->anchorLat = fresh->anchorLon = 0;
  fresh->symbolShape = 4;
  fresh->symbolSize = 32;
  MakeCurrent(fresh);
  ASSERT_TRUE(w->Painter().RedrawMap());
  ASSERT_NE(fresh->image, nullptr);
  EXPECT_EQ(fresh->image->Bitmap(), ObjectProperties->IconSym->Bitmap());
  MainWin->Workspace().ClearCurrent();
}

TEST_F(MapDrawing, OnlyTheDisplayedTwinShowsItsPicture) {
  Element* icon = Add(kSpot, {});
  icon->anchorLat = 0;
  icon->anchorLon = 0;
  icon->symbolShape = 4;
  icon->image = new forms::Picture(w);
  QImage bitmap(8, 8, QImage::Format_ARGB32);
  bitmap.fill(0xFF00AA55u);
  icon->image->SetBitmap(bitmap);
  // Made while the window is hidden (a project opened before it first shows),
  // so that showing the window shows every child not hidden on purpose.
  w->hide();
  ASSERT_TRUE(w->ModelView().AddPresentDayCopy(icon));
  Element* twin = w->Workspace().PresentDayElements.GetAt(0);
  ASSERT_NE(twin->image, nullptr);
  w->show();
  QCoreApplication::processEvents();

  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(icon->image->isVisible());
  EXPECT_EQ(icon->image->parentWidget(), static_cast<QWidget*>(w->Painter().MapCanvas));
  EXPECT_FALSE(twin->image->isVisible());
}

TEST_F(MapDrawing, ScalarFieldCoversItsExtentAndTheLayerLiesOverIt) {
  Element* spot = Add(kSpot, {{-20, -20}});  // its picture made before the field's
  Element* empty = Add(kScalarField, {});
  EXPECT_TRUE(w->Painter().DrawElement(empty, TMapPainter::kCurrentMode));  // no picture: nothing, and fine

  Element* field = Add(kScalarField, {});
  field->anchorLat = 10;
  field->anchorLon = 0;
  field->width = 5;
  field->height = 3;
  QImage blue(2, 2, QImage::Format_ARGB32);
  blue.fill(0xFF0000FF);
  field->image = new forms::Picture(w);
  field->image->SetBitmap(blue);
  ScrollTo(1500, 600);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_EQ(field->image->geometry(), QRect(1800, 799, 50, 30));
  const QObjectList& stack = w->Painter().MapCanvas->children();
  EXPECT_GT(stack.indexOf(w->Painter().DrawLayer), stack.indexOf(field->image));
  EXPECT_GT(stack.indexOf(w->Painter().DrawLayer), stack.indexOf(spot->image));
  EXPECT_TRUE(LayerIsEmpty());

  MakeCurrent(field);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(1800, 815), 255, 0, 0));  // the red frame, over the field
  const QImage shown = w->EditorScrollBox->viewport()->grab().toImage();
  EXPECT_TRUE(IsColour(shown.pixel(1825 - 1500, 815 - 600), 0, 0, 255));
  EXPECT_TRUE(IsColour(shown.pixel(1800 - 1500, 815 - 600), 255, 0, 0));
  MainWin->Workspace().ClearCurrent();
}

TEST_F(MapDrawing, LineOverTheSeamIsBrokenAtBothEdges) {
  // From 170 to -170 along the great circle over the 180 degree meridian,
  // where it reaches latitude 10.15: canvas y 797.5.
  Element* line = Add(kLineament, {{10, 170}, {10, -170}});
  line->penWidth = 3;
  ScrollTo(0, 500);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(50, 797), 0, 0, 0));  // from the left-hand edge to x 100
  EXPECT_TRUE(IsColour(At(2, 798), 0, 0, 0));
  EXPECT_TRUE(IsColour(At(98, 799), 0, 0, 0));
  EXPECT_EQ(qAlpha(At(110, 799)), 0);
  EXPECT_EQ(qAlpha(At(600, 797)), 0);  // no line across the map

  const int right = w->EditorScrollBox->horizontalScrollBar()->maximum();
  ScrollTo(right, 500);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(3550, 797), 0, 0, 0));  // from x 3500 to the right-hand edge
  EXPECT_TRUE(IsColour(At(3597, 798), 0, 0, 0));
  EXPECT_EQ(qAlpha(At(3490, 799)), 0);

  // With the map's origin at 0 the same line runs whole through the middle,
  // straight on the canvas between its points.
  w->Painter().OriginLon = 0;
  ScrollTo(1200, 500);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(1800, 799), 0, 0, 0));
}

// Whatever the map's origin, a line and a block over the cut show at both
// ends of the map, and a shape near one end only shows there.
TEST_F(MapDrawing, ShapesOverTheCutShowAtBothEndsForEveryOrigin) {
  auto lon = [](double l) { return l > 180 ? l - 360 : l < -180 ? l + 360 : l; };
  auto drawnIn = [&](int x, int fromY, int toY) {
    int drawn = 0;
    for (int y = fromY; y <= toY; ++y) drawn += qAlpha(At(x, y)) > 0;
    return drawn;
  };
  const int right = w->EditorScrollBox->horizontalScrollBar()->maximum();
  for (const double origin : {-180.0, -100.0, 0.0, 100.0, 179.0}) {
    SCOPED_TRACE(origin);
    w->Painter().OriginLon = origin;
    Add(kLineament, {{10, lon(origin - 5)}, {10, lon(origin + 5)}});
    Element* block = Add(kBlock, {{-20, lon(origin - 4)}, {-20, lon(origin + 4)}, {-25, lon(origin + 4)},
                                  {-25, lon(origin - 4)}});
    block->fillColor = 0xFF00FF00;
    Add(kLineament, {{5, lon(origin + 10)}, {5, lon(origin + 20)}});
    ScrollTo(0, 500);
    ASSERT_TRUE(w->Painter().RedrawMap());
    EXPECT_GT(drawnIn(20, 785, 805), 0);         // the line's east piece, x 0 to 50
    EXPECT_TRUE(IsColour(At(20, 1125), 0, 255, 0));  // the block's, latitude -20 to -25
    EXPECT_GT(drawnIn(150, 840, 860), 0);        // the shape near the left end
    ScrollTo(right, 500);
    ASSERT_TRUE(w->Painter().RedrawMap());
    EXPECT_GT(drawnIn(3580, 785, 805), 0);       // the line's west piece, x 3550 to 3600
    EXPECT_TRUE(IsColour(At(3580, 1125), 0, 255, 0));
    EXPECT_EQ(drawnIn(3580, 840, 860), 0);
    DisposeElements(&MainWin->Workspace().DisplayedElements);
  }
}

// Lines and blocks that start, end or turn exactly on the map's edge, or a
// rounding west of it as turned points come out (a longitude of 180 reads
// 179.99999999999997): each is drawn from the edge, at the end of the map
// where it runs, whatever the origin. A crossing point that could not be
// found there used to leave the whole shape undrawn.
TEST_F(MapDrawing, ShapesTouchingTheEdgeAreDrawnFromItAtEveryOrigin) {
  constexpr double kRounded = -3e-14;  // just west of the edge, by a rounding
  // Longitudes as offsets from the map's origin; 360 is the edge taken from
  // the map's other end (180 at origin -180).
  struct Case {
    const char* what;
    ElementKind kind;
    std::vector<GeoPoint> offsets;
    bool left, right;  // drawn near the left-hand end, near the right-hand end
  };
  const Case cases[] = {
      {"starts on the edge", kLineament, {{10, 0}, {12, 8}}, true, false},
      {"starts on the edge from the far end", kLineament, {{10, 360}, {12, 8}}, true, false},
      {"starts a rounding west of it", kLineament, {{10, kRounded}, {12, 8}}, true, false},
      {"ends on the edge", kLineament, {{12, -8}, {10, 0}}, false, true},
      {"ends a rounding west of it", kLineament, {{12, -8}, {10, kRounded}}, false, true},
      {"turns on the edge", kLineament, {{6, -8}, {10, 0}, {14, 8}}, true, true},
      {"turns on the edge from the far end", kLineament, {{6, -8}, {10, 360}, {14, 8}}, true, true},
      {"turns a rounding west of it", kLineament, {{6, -8}, {10, kRounded}, {14, 8}}, true, true},
      {"a block with a corner on the edge", kBlock, {{4, -8}, {4, 0}, {16, 8}, {16, -8}}, true, true},
      {"a block with a corner a rounding west of it", kBlock, {{4, -8}, {4, kRounded}, {16, 8}, {16, -8}},
       true, true},
  };
  auto lon = [](double l) { return l > 180 ? l - 360 : l < -180 ? l + 360 : l; };
  // Pixels drawn in the column x between latitudes 18 and 2 (y 719 to 879).
  auto drawnIn = [&](int x) {
    int drawn = 0;
    for (int y = 719; y <= 879; ++y) drawn += qAlpha(At(x, y)) > 0;
    return drawn;
  };
  const int right = w->EditorScrollBox->horizontalScrollBar()->maximum();
  for (const double origin : {-180.0, -100.0, 0.0, 100.0, 179.0}) {
    w->Painter().OriginLon = origin;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at origin " + std::to_string(origin));
      std::vector<GeoPoint> points;
      for (const GeoPoint& p : c.offsets) points.emplace_back(p.lat, lon(origin + p.lon));
      Element* e = Add(c.kind, points);
      e->penWidth = 2;
      e->fillColor = 0xFF00FF00;
      ScrollTo(0, 600);
      ASSERT_TRUE(w->Painter().RedrawMap());
      EXPECT_EQ(drawnIn(40) > 0, c.left);
      ScrollTo(1500, 600);
      ASSERT_TRUE(w->Painter().RedrawMap());
      EXPECT_EQ(drawnIn(1800), 0);  // nothing across the map
      ScrollTo(right, 600);
      ASSERT_TRUE(w->Painter().RedrawMap());
      EXPECT_EQ(drawnIn(3560) > 0, c.right);
      DisposeElements(&MainWin->Workspace().DisplayedElements);
    }
  }
}

// An Euler-pole grid's lines as the grid form makes them: lineaments in
// OverlayElements.
struct OverlayLines : EulerGridSink {
  bool BeginLine() override {
    auto* e = new Element;
    e->kind = kLineament;
    MainWin->Workspace().OverlayElements.Append(e);
    return true;
  }
  bool AddPoint(const GeoPoint& p) override {
    MainWin->Workspace().OverlayElements.Last()->points.Append(new GeoPoint(p));
    return true;
  }
};

// The circles of an Euler-pole grid about (0, 0) that reach the map's edge
// begin on it (at 180 degrees) and are drawn from it, also at origin -180:
// every 10 degrees of longitude on the equator, a circle crosses it.
TEST_F(MapDrawing, EulerGridCirclesStartingOnTheEdgeAreDrawn) {
  OverlayLines lines;
  OvEulerGrid grid;  // pole (0, 0), the whole globe, no meridians
  ASSERT_TRUE(GenerateEulerGrid(grid, 10, lines));
  const int width = w->Painter().DrawLayer->Bitmap().width();
  for (const double origin : {-180.0, 100.0}) {
    SCOPED_TRACE(origin);
    w->Painter().OriginLon = origin;
    // The circle of no size at the pole; none reaches the antipode.
    const int pole = int(w->Painter().GeoToCanvas({0, 0}).x);
    const int antipode = int(w->Painter().GeoToCanvas({0, 180}).x);
    for (int x0 = 0; x0 < 3600; x0 += width - 100) {
      ScrollTo(std::min(x0, w->EditorScrollBox->horizontalScrollBar()->maximum()), 600);
      ASSERT_TRUE(w->Painter().RedrawMap());
      const int from = int(w->Painter().ViewportOffset().x);
      // A circle at every 100 pixels along the equator (y 899), none between.
      auto drawn = [&](int x) {
        int n = 0;
        for (int dx = -20; dx <= 20; ++dx) n += qAlpha(At(x + dx, 899)) > 0;
        return n;
      };
      for (int x = (from / 100 + 1) * 100; x + 70 < from + width; x += 100) {
        if (x == pole || x == antipode) continue;
        EXPECT_GT(drawn(x), 0) << "x " << x;
        EXPECT_EQ(drawn(x + 50), 0) << "x " << x + 50;
      }
    }
  }
}

// Each circle of an Euler-pole grid is drawn round: its last degree, from
// l = 179 about the pole back to its start, used to be left out, and at a
// fine spacing those gaps lined up into a white band across the map.
TEST_F(MapDrawing, EulerGridCirclesAreDrawnClosed) {
  OverlayLines lines;
  OvEulerGrid grid;
  grid.poleLat = 35.5;
  grid.poleLon = -120.25;
  ASSERT_TRUE(GenerateEulerGrid(grid, 10, lines));
  const QImage& layer = w->Painter().DrawLayer->Bitmap();
  int checked = 0;
  for (Node<Element>* n = MainWin->Workspace().OverlayElements.head->next; n; n = n->next) {
    // The middle of the circle's last degree: between its point at l = 179
    // (the 360th) and its start.
    ASSERT_GE(n->data->points.Count(), 360);
    const Vec3 a = n->data->points.GetAt(0)->Vector();
    const Vec3 b = n->data->points.GetAt(359)->Vector();
    const Vec3 m{a.x + b.x, a.y + b.y, a.z + b.z};
    const GeoPoint middle(std::atan2(m.z, std::hypot(m.x, m.y)) / geo::kDegree, std::atan2(m.y, m.x) / geo::kDegree);
    const CanvasPosition at = w->Painter().GeoToCanvas(middle);
    if (at.x < 20 || at.x > 3580) continue;  // where the map's edge splits it
    ScrollTo(std::clamp(int(at.x) - layer.width() / 2, 0, w->EditorScrollBox->horizontalScrollBar()->maximum()),
             std::clamp(int(at.y) - layer.height() / 2, 0, w->EditorScrollBox->verticalScrollBar()->maximum()));
    ASSERT_TRUE(w->Painter().RedrawMap());
    int drawn = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) drawn += qAlpha(At(at.x + dx, at.y + dy)) > 0;
    EXPECT_GT(drawn, 0) << "circle " << checked << " open at " << middle.lat << " " << middle.lon;
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST_F(MapDrawing, TheLayerFollowsScrollsAndResizesOfTheScrollBox) {
  Element* line = Add(kLineament, {{10, 170}, {10, -170}});
  line->penWidth = 3;
  ScrollTo(0, 500);
  const int right = w->EditorScrollBox->horizontalScrollBar()->maximum();
  ScrollTo(right, 500);  // no redraw asked for: the scroll itself redraws
  EXPECT_EQ(w->Painter().DrawLayer->pos(), QPoint(right, 500));
  EXPECT_EQ(w->Painter().LastScrollOffset.x, right);
  EXPECT_TRUE(IsColour(At(3550, 797), 0, 0, 0));

  w->resize(1000, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->Painter().DrawLayer->size(), w->EditorScrollBox->size());
  EXPECT_EQ(w->Painter().DrawLayer->Bitmap().size(), w->EditorScrollBox->size());
  EXPECT_EQ(w->Painter().PreviewLayer->Bitmap().size(), w->EditorScrollBox->size());
  ScrollTo(w->EditorScrollBox->horizontalScrollBar()->maximum(), 500);
  EXPECT_TRUE(IsColour(At(3550, 797), 0, 0, 0));
}

TEST_F(MapDrawing, ALineWhoseCrossingCannotBeFoundFailsAloneAndTheRestIsDrawn) {
  Add(kLineament, {{89.99995, 170}, {89.99995, -170}});
  Element* other = Add(kLineament, {{0, 0}, {0, 10}});
  other->penWidth = 3;
  ScrollTo(1500, 600);
  EXPECT_FALSE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(1850, 899), 0, 0, 0));
}

TEST_F(MapDrawing, RingAroundThePoleIsFilledUpToTheMapEdge) {
  std::vector<GeoPoint> ring;
  for (double lon = -150; lon <= 150; lon += 60) ring.emplace_back(70, lon);
  Element* cap = Add(kBlock, ring);
  cap->fillColor = 0xFFFF8000;
  ScrollTo(1500, 0);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(1800, 20), 255, 128, 0));  // near the top of the map
  EXPECT_TRUE(IsColour(At(1800, 150), 255, 128, 0));
  EXPECT_EQ(qAlpha(At(1800, 300)), 0);  // south of the ring
  ScrollTo(0, 0);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(3, 20), 255, 128, 0));  // up to the left-hand edge

  for (Node<GeoPoint>* n = cap->points.head; n; n = n->next) n->data->lat = -70;
  ScrollTo(1500, w->EditorScrollBox->verticalScrollBar()->maximum());
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_TRUE(IsColour(At(1800, 1780), 255, 128, 0));  // near the bottom
  EXPECT_EQ(qAlpha(At(1800, 1500)), 0);
}

TEST_F(MapDrawing, AtTenThousandPixelsPerDegreeOnlyTheVisiblePartIsDrawn) {
  SetScale(10000);
  EXPECT_EQ(w->Painter().MapCanvas->width(), 3600000);
  EXPECT_EQ(w->Painter().MapCanvas->height(), 1800000);
  // A dashed line nearly round the equator and a block over the cut.
  Element* line = Add(kLineament, {{0, -170}, {0.0001, 0}, {0, 170}});
  line->penType = 1;
  line->penWidth = 3;
  Add(kBlock, {{0, 170}, {1, 170}, {1, -170}, {0, -170}});
  ScrollTo(1800000 - 300, 899999 - 300);
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_EQ(w->Painter().DrawLayer->pos(), QPoint(1800000 - 300, 899999 - 300));
  int drawn = 0;
  for (int x = 1800000 - 300; x < 1800000 + 300; ++x) drawn += qAlpha(At(x, 899999)) > 0;
  EXPECT_GT(drawn, 100);  // dashes, not a solid line
  EXPECT_LT(drawn, 550);
}

// Shapes that lie wholly outside the view are left out of a redraw; what
// reaches into it (a wide pen, a block around the view, a line over the edge)
// is drawn all the same.
TEST_F(MapDrawing, WhatReachesIntoTheViewIsDrawnThoughItsPointsLieOutside) {
  ScrollTo(1500, 600);  // canvas x 1500.., y 600..
  Element* wide = Add(kLineament, {{32, -20}, {32, 10}});  // y 579: 21 pixels above the view
  wide->penWidth = 50;
  Element* around = Add(kBlock, {{60, -60}, {60, 80}, {-60, 80}, {-60, -60}});
  around->fillColor = 0x8000FF00;
  Add(kLineament, {{-10, 170}, {-12, -175}});  // its west piece ends at x 50
  Add(kLineament, {{45, 100}, {45, 110}});      // far off: nothing in view
  ASSERT_TRUE(w->Painter().RedrawMap());
  EXPECT_GT(qAlpha(At(1700, 600)), 200);          // the wide pen's lower half
  EXPECT_NEAR(qAlpha(At(1900, 900)), 128, 2);  // inside the block
  EXPECT_EQ(qGreen(At(1900, 900)), 255);
  ScrollTo(0, 600);
  ASSERT_TRUE(w->Painter().RedrawMap());
  int drawn = 0;
  for (int y = 600; y < 1100; ++y) drawn += qAlpha(At(20, y)) > 0;
  EXPECT_GT(drawn, 0);
}

// Qt's painting may leave the window's thread with its vector registers'
// upper halves in use, which makes the program's SSE numbers slow on some
// processors: the redraw's painter and the age step hand back without them.
TEST_F(MapDrawing, RedrawAndAgeStepHandBackWithNoUpperHalvesInUse) {
  if (!UpperHalvesObservable()) GTEST_SKIP() << "no AVX state to look at";
  for (int32_t i = 0; i < 50; ++i) Add(kBlock, {{0, double(i)}, {10, double(i) + 5}, {5, double(i) + 1}});
  ScrollTo(1600, 500);  // the blocks in view: painted
  UseUpperHalves();
  const bool ok = w->Painter().RedrawMap();
  const bool afterRedraw = UpperHalvesInUse();
  UseUpperHalves();
  w->MapAgeSpinBox->setValue(10);  // the age step, its redraw included
  const bool afterAgeStep = UpperHalvesInUse();
  EXPECT_TRUE(ok);
  EXPECT_FALSE(afterRedraw);
  EXPECT_FALSE(afterAgeStep);
}

// A crowded map (translucent blocks over each other, dashed and wide lines,
// pieces over the map's edge, the markers of the current element) keeps every
// pixel of its whole redraw: the same layer as every element drawn in turn,
// each with a painter of its own, on this machine's Qt and processor.
TEST_F(MapDrawing, CrowdedMapRedrawsToTheSamePixels) {
  uint64_t seed = 12345;
  auto next = [&](double from, double to) {  // the same numbers on every platform
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return from + (to - from) * double(seed >> 11) / double(uint64_t{1} << 53);
  };
  for (int32_t i = 0; i < 600; ++i) {
    std::vector<GeoPoint> points;
    double lat = next(-60, 20), lon = next(-60, 60);
    if (i % 25 == 0) lon = 179.5;  // walks over the map's edge
    for (int32_t k = 0; k < 60; ++k, lat += next(-0.4, 0.4), lon += next(-0.4, 0.4))
      points.emplace_back(lat, lon > 180 ? lon - 360 : lon);
    Element* e = Add(i % 2 ? kBlock : kLineament, points);
    e->fillColor = i % 3 ? 0x8040A0FF : 0x30FF8000;
    e->penColor = i % 4 ? 0xFF000000 : 0xC00000FF;
    e->penWidth = 1 + i % 3;
    e->penType = i % 4;
  }
  MakeCurrent(MainWin->Workspace().DisplayedElements.GetAt(7));
  w->Editor().CurrentNode = 3;
  ScrollTo(1200, 600);
  ASSERT_TRUE(w->Painter().RedrawMap());
  const QImage whole = w->Painter().DrawLayer->Bitmap().copy();
  w->Painter().DrawLayer->ClearBitmap(0);
  for (Node<Element>* n = MainWin->Workspace().DisplayedElements.head; n; n = n->next)
    w->Painter().DrawElement(n->data, n->data == MainWin->Workspace().CurrentElement() ? TMapPainter::kCurrentMode
                                                                                      : TMapPainter::kOrdinaryMode);
  const QImage& inTurn = w->Painter().DrawLayer->Bitmap();
  int32_t drawn = 0, differ = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      const QRgb p = whole.pixel(x, y);
      drawn += qAlpha(p) != 0;
      differ += p != inTurn.pixel(x, y);
    }
  EXPECT_GT(drawn, 50000) << whole.width() << "x" << whole.height();
  EXPECT_EQ(differ, 0);
  MainWin->Workspace().ClearCurrent();
}

// A map large enough for the shapes out of view to be found on several
// threads, and, with lines alone, for the lines to be drawn on several,
// draws the same pixels as drawing every element in turn, each leaving
// itself out when it is out of view.
TEST_F(MapDrawing, AMapTooLargeForOneThreadDrawsAsEveryElementInTurn) {
  for (const bool linesAlone : {false, true}) {
    DisposeElements(&MainWin->Workspace().DisplayedElements);
    uint64_t seed = 777;
    auto next = [&](double from, double to) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      return from + (to - from) * double(seed >> 11) / double(uint64_t{1} << 53);
    };
    for (int32_t i = 0; i < 4000; ++i) {
      std::vector<GeoPoint> points;
      double lat = next(-80, 80), lon = next(-180, 180);
      for (int32_t k = 0; k < 60; ++k, lat += next(-0.3, 0.3), lon += next(-0.3, 0.3))
        points.emplace_back(lat, lon > 180 ? lon - 360 : lon);
      Element* e = Add(i % 2 && !linesAlone ? kBlock : kLineament, points);
      e->fillColor = 0x8040A0FF;
      e->penColor = i % 3 ? 0xFF000000 : 0xFF2080C0;
      e->visible = i % 7 != 0;
    }
    ScrollTo(1200, 600);
    ASSERT_TRUE(w->Painter().RedrawMap());
    const QImage whole = w->Painter().DrawLayer->Bitmap().copy();
    w->Painter().DrawLayer->ClearBitmap(0);
    for (Node<Element>* n = MainWin->Workspace().DisplayedElements.head; n; n = n->next)
      if (n->data->visible) w->Painter().DrawElement(n->data, TMapPainter::kOrdinaryMode);
    int32_t drawn = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) drawn += qAlpha(whole.pixel(x, y)) != 0;
    EXPECT_GT(drawn, 10000) << linesAlone;
    EXPECT_TRUE(whole == w->Painter().DrawLayer->Bitmap()) << linesAlone;
  }
}

}  // namespace
