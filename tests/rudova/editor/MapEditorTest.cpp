// The map editor driven with the mouse and keys on the offscreen canvas.
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <fstream>
#include <functional>

#include "kinematics/FiniteRotation.h"
#include "kinematics/RotationTree.h"
#include "platform/forms/RectShape.h"
#include "platform/forms/TrackBar.h"
#include "tests/rudova/WorkspaceAccess.h"
#include "tests/rudova/editor/EditorFixture.h"
#include "tests/support/TempDir.h"

namespace {

using MapEditor = EditorFixture;

// (0, 0) at the default scale and origin; every press below is relative to it.
const QPoint kOrigin(1800, 899);

TEST_F(MapEditor, APressPicksTheTopmostElementWithinFourPixels) {
  struct Row {
    const char* what;
    std::function<void()> build;
    int32_t picked;  // index, or -1: the press starts a pan
  } rows[] = {
      {"spot 0.39 degrees away", [this] { AddSpot(0, 0.39); }, 0},
      {"spot exactly 0.4 degrees away: not below the tolerance", [this] { AddSpot(0, 0.4); }, -1},
      {"two spots on top of each other: the later",
       [this] {
         AddSpot(0.1, 0);
         AddSpot(0, 0.1);
       },
       1},
      {"a line hidden at the map age, where its geometry lies",
       [this] { Add(kLineament, {{-1, -1}, {1, 1}})->visible = 0; }, 0},
      {"beyond the end of a line, within the tolerance of its end point",
       [this] { Add(kLineament, {{0, -5}, {0, -0.2}}); }, -1},
      {"inside a block", [this] { Add(kBlock, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}); }, 0},
      {"outside a block", [this] { Add(kBlock, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}); }, -1},
      {"on a scalar field's picture",
       [this] {
         Element* field = AddSpot(1, -1);  // north-west corner
         field->kind = kScalarField;
         field->width = field->height = 2;
         field->image = new forms::Picture(w->Painter().MapCanvas);
         field->image->NewBitmap(4, 4, 0xFF00FF00);
         w->Painter().RedrawMap();
       },
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    DisposeElements(&MainWin->Workspace().DisplayedElements);
    DisposeElements(&w->Workspace().PresentDayElements);
    w->ItemComboBox->clear();
    MainWin->Workspace().ClearCurrent();
    w->Editor().EditorMode = EditorState::Idle;
    r.build();
    w->Painter().RedrawMap();

    Press(kOrigin);
    if (r.picked < 0) {
      EXPECT_EQ(w->Editor().EditorMode, EditorState::Pan);
      EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
      EXPECT_TRUE(w->HandIcon->isVisible());
      Release(kOrigin);
      EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
      continue;
    }
    Release(kOrigin);
    Element* e = MainWin->Workspace().DisplayedElements.GetAt(r.picked);
    EXPECT_EQ(MainWin->Workspace().CurrentElement(), e);
    EXPECT_EQ(w->Workspace().CurrentIndex(), r.picked);
    EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
    EXPECT_EQ(w->Editor().CurrentNode, e->points.Count() - 1);
    EXPECT_TRUE(w->ItemComboBox->isEnabled());
    EXPECT_EQ(w->ItemComboBox->currentIndex(), r.picked);
    EXPECT_FALSE(w->AddNew->isEnabled());
    EXPECT_TRUE(w->RemoveCurrent->isEnabled());
    EXPECT_EQ(w->SelectNodes->isEnabled(), e->kind == kLineament || e->kind == kBlock);
    EXPECT_TRUE(ObjectProperties->isVisible());
    EXPECT_TRUE(w->OLat->isEnabled());  // the plate's rotation is shown for editing
    // The current block is outlined, not filled.
    if (e->kind == kBlock) {
      EXPECT_EQ(qAlpha(LayerAt(kOrigin)), 0);
    }
    EXPECT_EQ(w->Project().modified, 0);  // looking at an element changes nothing
    ObjectProperties->hide();
  }
}

TEST_F(MapEditor, TheMapFollowsTheHandOfAPan) {
  Press(kOrigin);
  Move(kOrigin + QPoint(20, 10));
  Move(kOrigin + QPoint(50, 21));
  EXPECT_TRUE(w->HandIcon->isVisible());
  EXPECT_EQ(w->HandIcon->geometry(), QRect(kOrigin + QPoint(40, 11), QSize(20, 20)));
  EXPECT_EQ(w->Painter().MapCanvas->cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(w->Painter().ViewportOffset().x, 1300);  // nothing scrolls before the release
  Release(kOrigin + QPoint(50, 21));
  EXPECT_EQ(w->Painter().ViewportOffset().x, 1250);
  EXPECT_EQ(w->Painter().ViewportOffset().y, 479);
  EXPECT_FALSE(w->HandIcon->isVisible());
  EXPECT_EQ(w->Painter().MapCanvas->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  EXPECT_TRUE(w->AddNew->isEnabled());

  // Beyond the left and top edges the view stops at 0; beyond the right and
  // bottom ones at the canvas size less the scroll box's.
  ScrollTo(20, 10);
  Press({100, 100});
  Release({300, 300});
  EXPECT_EQ(w->Painter().ViewportOffset().x, 0);
  EXPECT_EQ(w->Painter().ViewportOffset().y, 0);
  const int right = 3600 - w->EditorScrollBox->width();
  const int bottom = 1800 - w->EditorScrollBox->height();
  ScrollTo(right - 50, bottom - 30);
  Press({3000, 1500});
  Release({2800, 1300});
  EXPECT_EQ(w->Painter().ViewportOffset().x, right);
  EXPECT_EQ(w->Painter().ViewportOffset().y, bottom);
}

TEST_F(MapEditor, PointsArePickedDraggedAndDeletedWithTheMouse) {
  Element* line = Add(kLineament, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  Click(Pixel(0, 1.5));  // on the line between two points
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  ASSERT_EQ(w->Editor().CurrentNode, 3);

  // A press on another point only makes it current; a second one picks it up.
  Click(Pixel(0, 1));
  EXPECT_EQ(w->Editor().CurrentNode, 1);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
  EXPECT_TRUE(IsColour(LayerAt(Pixel(0, 1) + QPoint(0, -2)), 255, 0, 0));  // the current point's marker
  Press(Pixel(0, 1));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::PointDrag);
  EXPECT_TRUE(w->HandIcon->isVisible());
  Move(Pixel(0.5, 1));
  Move(Pixel(1, 1));
  EXPECT_TRUE(Near(*line->points.GetAt(1), {1, 1}));
  EXPECT_TRUE(Near(*PresentDay(0)->points.GetAt(1), {0, 1}));  // the twin follows at the release
  EXPECT_TRUE(IsColour(LayerAt(Pixel(1, 1) + QPoint(0, -2)), 255, 0, 0));
  Release(Pixel(1, 1));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
  EXPECT_FALSE(w->HandIcon->isVisible());
  EXPECT_TRUE(Near(*PresentDay(0)->points.GetAt(1), {1, 1}));

  // Dragging the first point moves the anchor with it.
  Click(Pixel(0, 0));
  Drag(Pixel(0, 0), Pixel(-1, 0));
  EXPECT_TRUE(Near({line->anchorLat, line->anchorLon}, {-1, 0}));
  EXPECT_TRUE(Near({PresentDay(0)->anchorLat, PresentDay(0)->anchorLon}, {-1, 0}));

  // The right button deletes: the first point makes the second the anchor,
  // and the current point keeps pointing at the same point.
  Click(Pixel(0, 2));
  ASSERT_EQ(w->Editor().CurrentNode, 2);
  Click(Pixel(-1, 0), Qt::RightButton);
  ASSERT_EQ(line->points.Count(), 3);
  EXPECT_TRUE(Near({line->anchorLat, line->anchorLon}, {1, 1}));
  EXPECT_EQ(w->Editor().CurrentNode, 1);
  EXPECT_TRUE(Near(*line->points.GetAt(1), {0, 2}));
  EXPECT_EQ(PresentDay(0)->points.Count(), 3);
  EXPECT_TRUE(Near({PresentDay(0)->anchorLat, PresentDay(0)->anchorLon}, {1, 1}));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
}

TEST_F(MapEditor, APressBesideThePointsInsertsOneAfterTheCurrentFillingTheArc) {
  struct Row {
    const char* what;
    uint8_t autoFill;
    double gap;
    std::vector<GeoPoint> before;
    int32_t current;
    GeoPoint press;
    std::vector<GeoPoint> after;
    int32_t newCurrent;
  } rows[] = {
      {"3.5 degrees at a gap of 1: three points on the way", 1, 1, {{0, 0}}, 0, {0, 3.5},
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 3.5}}, 4},
      {"construction off", 0, 0, {{0, 0}}, 0, {0, 3.5}, {{0, 0}, {0, 3.5}}, 1},
      // A key file may hold AutoFill on with Max_Gap 0: the fill looped for ever.
      {"on with a gap of 0", 1, 0, {{0, 0}}, 0, {0, 3.5}, {{0, 0}, {0, 3.5}}, 1},
      {"on with a negative gap", 1, -1, {{0, 0}}, 0, {0, 3.5}, {{0, 0}, {0, 3.5}}, 1},
      {"after a point in the middle", 1, 1, {{0, 0}, {0, 5}}, 0, {0, 2.5},
       {{0, 0}, {0, 1}, {0, 2}, {0, 2.5}, {0, 5}}, 3},
      {"the first point of an empty line is never filled", 1, 1, {}, -1, {0, 3.5}, {{0, 3.5}}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    DisposeElements(&MainWin->Workspace().DisplayedElements);
    DisposeElements(&w->Workspace().PresentDayElements);
    w->ItemComboBox->clear();
    Element* line = Add(kLineament, {});
    for (const GeoPoint& p : r.before) line->points.Append(new GeoPoint(p));
    if (!r.before.empty()) {
      line->anchorLat = r.before.front().lat;
      line->anchorLon = r.before.front().lon;
    }
    Select(line);
    w->Editor().CurrentNode = r.current;
    w->Editor().AutoFill = r.autoFill;
    w->Editor().Max_Gap = r.gap;

    Click(Pixel(r.press.lat, r.press.lon));
    const std::vector<GeoPoint> after = Points(line);
    ASSERT_EQ(after.size(), r.after.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(Near(after[i], r.after[i], 1e-9)) << i;
    EXPECT_EQ(w->Editor().CurrentNode, r.newCurrent);
    EXPECT_TRUE(Near({line->anchorLat, line->anchorLon}, r.after.front()));
    // The twin holds the same points at age 0.
    const std::vector<GeoPoint> twin = Points(PresentDay(0));
    ASSERT_EQ(twin.size(), after.size());
    for (size_t i = 0; i < twin.size(); ++i) EXPECT_TRUE(Near(twin[i], after[i])) << i;
  }
}

// Each move of a drag redraws only where the dragged line was and is; the
// layer must come out as a whole redraw draws it, pixel for pixel.
TEST_F(MapEditor, ADragRepaintsWhatAWholeRedrawWouldDraw) {
  ScrollTo(0, 500);  // the map's west edge (-180) in view
  Element* below = Add(kBlock, {{1, -179}, {1, -175}, {-3, -175}, {-3, -179}});
  below->fillColor = 0x8000C000;
  Element* line = Add(kLineament, {{0, -178}, {-1, -177}, {0, -176}, {1, -175}});
  line->penWidth = 3;
  line->penType = 1;
  Element* above = Add(kBlock, {{2, -178}, {2, -174}, {-2, -174}, {-2, -178}});
  above->fillColor = 0x60FF0000;
  Add(kLineament, {{-1, 179}, {1, -179.5}, {-1, -176}});  // over the map's edge, in pieces
  Add(kLineament, {{-2, -177.5}});  // a lone point: marked while a point is dragged
  auto* overlay = new Element;
  overlay->kind = kLineament;
  overlay->penColor = 0xFF0000FF;
  overlay->points.Append(new GeoPoint(-4, -179));
  overlay->points.Append(new GeoPoint(3, -174));
  MainWin->Workspace().OverlayElements.Append(overlay);

  Select(line);  // under the block above it, a press would pick the block
  Click(Pixel(-1, -177));
  Press(Pixel(-1, -177));
  ASSERT_EQ(w->Editor().EditorMode, EditorState::PointDrag);
  const QPoint path[] = {Pixel(-1.5, -176.8), Pixel(-2.5, -176), Pixel(0.5, -178.5), Pixel(1.5, -175.2)};
  for (const QPoint& to : path) {
    Move(to);
    const QImage moved = w->Painter().DrawLayer->Bitmap().copy();
    ASSERT_TRUE(w->Painter().RedrawMap());
    EXPECT_TRUE(moved == w->Painter().DrawLayer->Bitmap()) << to.x() << "," << to.y();
  }
  Release(path[3]);
}

TEST_F(MapEditor, AnArcToTheAntipodeOfTheCurrentPointEnds) {
  Element* line = Add(kLineament, {{10, 20}});
  Select(line);
  w->Editor().AutoFill = 1;
  w->Editor().Max_Gap = 1;
  Click(Pixel(-10, -160));  // exactly opposite (10, 20)
  ASSERT_GE(line->points.Count(), 2);
  EXPECT_LE(line->points.Count(), 182);
  EXPECT_TRUE(Near(*line->points.GetAt(line->points.Count() - 1), {-10, -160}));
  EXPECT_EQ(w->Editor().CurrentNode, line->points.Count() - 1);
}

TEST_F(MapEditor, ARightPressOnTheLastPointRemovesTheElement) {
  Add(kLineament, {{5, 5}, {5, 6}});
  Element* line = Add(kLineament, {{0, 0}, {0, 1}});
  Click(Pixel(0, 0.5));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  ASSERT_TRUE(ObjectProperties->isVisible());
  Click(Pixel(0, 0), Qt::RightButton);
  ASSERT_EQ(line->points.Count(), 1);
  Click(Pixel(0, 1), Qt::RightButton);

  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(w->Workspace().CurrentIndex(), -1);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
  EXPECT_EQ(w->Workspace().PresentDayElements.Count(), 1);
  EXPECT_EQ(Labels(), std::vector<std::string>{"#    1"});
  EXPECT_FALSE(w->ItemComboBox->isEnabled());
  EXPECT_FALSE(ObjectProperties->isVisible());
  EXPECT_TRUE(w->AddNew->isEnabled());
  EXPECT_FALSE(w->RemoveCurrent->isEnabled());
  // No commit follows for an element that is gone: Exit must not lose it.
  EXPECT_EQ(w->Project().modified, 1);
  w->Exit->trigger();
  EXPECT_EQ(ui_.script.LastText(), "Save changes to current project?");
}

TEST_F(MapEditor, ANodeBoxSelectsThePointsWithinIt) {
  Element* line = Add(kLineament, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  Click(Pixel(0, 0.5));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  w->SelectNodes->trigger();
  EXPECT_EQ(w->Editor().EditorMode, EditorState::NodeBox);

  Press(kOrigin + QPoint(5, -9));
  Move(kOrigin + QPoint(25, 6));
  EXPECT_TRUE(w->Painter().RubberBand->isVisible());
  EXPECT_EQ(w->Painter().RubberBand->geometry(), QRect(kOrigin + QPoint(5, -9), kOrigin + QPoint(25, 6)).adjusted(0, 0, -1, -1));
  Release(kOrigin + QPoint(25, 6));
  EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(w->Painter().RubberBand->isVisible());
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
  // Selected points are marked green, the current one red, the others black.
  EXPECT_TRUE(IsColour(LayerAt(Pixel(0, 1) + QPoint(0, -2)), 0, 255, 0));
  EXPECT_TRUE(IsColour(LayerAt(Pixel(0, 2) + QPoint(0, -2)), 0, 255, 0));
  EXPECT_TRUE(IsColour(LayerAt(Pixel(0, 0) + QPoint(0, -2)), 0, 0, 0));
  EXPECT_TRUE(IsColour(LayerAt(Pixel(0, 4) + QPoint(0, -2)), 255, 0, 0));

  // Select Nodes starts afresh; a box dragged up and to the left selects nothing.
  w->SelectNodes->trigger();
  EXPECT_TRUE(Selected().empty());
  Drag(kOrigin + QPoint(25, 6), kOrigin + QPoint(5, -9));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
}

TEST_F(MapEditor, AZoomBoxScalesTheViewToItsWidthWithItsCornerTopLeft) {
  const double viewWidth = w->EditorScrollBox->width();
  w->ZoomInItem->trigger();
  EXPECT_EQ(w->Editor().EditorMode, EditorState::ZoomBox);
  // Pressed on (0, 0), 300 pixels wide: the scale is not rounded.
  Press(kOrigin);
  Move(kOrigin + QPoint(150, 40));
  Release(kOrigin + QPoint(300, 80));
  const double scale = 10 * viewWidth / 300;
  ASSERT_NE(scale, std::floor(scale));
  EXPECT_DOUBLE_EQ(w->ScaleBar->Value(), scale);
  EXPECT_DOUBLE_EQ(w->Painter().ScaleX, scale);
  EXPECT_DOUBLE_EQ(w->Painter().ScaleY, scale);
  EXPECT_DOUBLE_EQ(w->Painter().MaxY, 180 * scale - 1);
  EXPECT_EQ(w->Painter().MapCanvas->width(), int(360 * scale));
  EXPECT_EQ(w->Painter().ViewportOffset().x, std::lround(180 * scale));
  EXPECT_EQ(w->Painter().ViewportOffset().y, std::lround(180 * scale - 1 - 90 * scale));
  EXPECT_FALSE(w->Painter().RubberBand->isVisible());
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);  // back where Zoom In found it

  // A box without width would divide by zero: the scale stays and the editor
  // waits for a new box.
  w->ZoomInItem->trigger();
  const QPoint at = Pixel(0, 0);
  Press(at);
  Move(at + QPoint(0, 50));
  Release(at + QPoint(0, 50));
  EXPECT_DOUBLE_EQ(w->Painter().ScaleX, scale);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::ZoomBox);
  EXPECT_FALSE(w->Painter().RubberBand->isVisible());
  // Dragged leftwards the width is negative: the bar's minimum.
  Press(at);
  Release(at + QPoint(-100, 50));
  EXPECT_DOUBLE_EQ(w->ScaleBar->Value(), 10);
  EXPECT_DOUBLE_EQ(w->Painter().ScaleX, 10);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
}

TEST_F(MapEditor, ZoomOutHalvesOrStepsAndKeepsTheCentreOfTheView) {
  struct Row {
    double from, to, scale;
  } rows[] = {{40, 20, 20}, {25, 12.5, 12}, {19, 18, 18}, {11, 10, 10}, {10.5, 10.5, 10}, {20, 10, 10}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.from);
    w->ScaleBar->SetValue(r.from);
    ASSERT_DOUBLE_EQ(w->Painter().ScaleX, std::floor(r.from));
    const CanvasPoint v = w->Painter().ViewportOffset();
    const GeoPoint centre = w->Painter().CanvasToGeo(
        {v.x + w->Painter().DrawLayer->width() / 2.0, v.y + w->Painter().DrawLayer->height() / 2.0});

    w->ZoomOutItem->trigger();
    EXPECT_DOUBLE_EQ(w->ScaleBar->Value(), r.to);
    EXPECT_DOUBLE_EQ(w->Painter().ScaleX, r.scale);
    EXPECT_DOUBLE_EQ(w->Painter().MaxY, 180 * r.scale - 1);
    const CanvasPoint after = w->Painter().ViewportOffset();
    const GeoPoint now = w->Painter().CanvasToGeo(
        {after.x + w->Painter().DrawLayer->width() / 2.0, after.y + w->Painter().DrawLayer->height() / 2.0});
    EXPECT_NEAR(now.lat, centre.lat, 1 / r.scale);
    EXPECT_NEAR(now.lon, centre.lon, 1 / r.scale);
  }
}

TEST_F(MapEditor, ZoomAndVelocityPlacementNeverLeaveTheEditorInAnImpossibleState) {
  Element* line = Add(kLineament, {{0, 0}, {0, 1}});
  Click(Pixel(0, 0.5));
  ASSERT_EQ(w->Editor().EditorMode, EditorState::Selected);

  // A zoom box drawn during placement returns to placement, and the end of
  // placement to the element's state, not to placement again.
  w->Editor().SetVelocityPlacement(true);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::VelocityPlacement);
  w->ZoomInItem->trigger();
  Drag(kOrigin, kOrigin + QPoint(400, 50));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::VelocityPlacement);
  w->Editor().SetVelocityPlacement(false);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);

  // Zoom In chosen twice still returns to the state it interrupted.
  w->ZoomInItem->trigger();
  w->ZoomInItem->trigger();
  Drag(Pixel(0, 0), Pixel(0, 0) + QPoint(-300, 50));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);

  // Placement begun while a zoom box was armed returns to the state before both.
  w->ZoomInItem->trigger();
  w->Editor().SetVelocityPlacement(true);
  w->Editor().SetVelocityPlacement(false);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);

  // The element removed during placement: nothing selected, state 0.
  w->Editor().SetVelocityPlacement(true);
  w->RemoveCurrent->trigger();
  w->Editor().SetVelocityPlacement(false);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  (void)line;

  // Zoom In during a pan (the press is gone by the time the box ends) comes
  // back idle, not panning.
  Press(kOrigin);
  w->ZoomInItem->trigger();
  Drag(kOrigin, kOrigin + QPoint(300, 50));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
}

TEST_F(MapEditor, PointerPositionAndDisplayOrderFollowThePointer) {
  Element* line = Add(kLineament, {{20, 20}, {20, 21}});
  Press(kOrigin);  // a pan: the move handler reports the position in every state
  Move(kOrigin + QPoint(15, -10));
  EXPECT_EQ(w->SBEditLat->text(), "1.0000");
  EXPECT_EQ(w->SBEditLon->text(), "1.5000");
  Release(kOrigin + QPoint(15, -10));

  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w->Painter().MapCanvas, &leave);
  EXPECT_TRUE(w->SBEditLat->text().isEmpty());
  EXPECT_TRUE(w->SBEditLon->text().isEmpty());

  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QCoreApplication::sendEvent(w->Painter().MapCanvas, &enter);
  EXPECT_FALSE(w->ItemComboBox->isEnabled());
  EXPECT_EQ(w->ItemComboBox->currentIndex(), -1);
  Select(line);
  QCoreApplication::sendEvent(w->Painter().MapCanvas, &enter);
  EXPECT_TRUE(w->ItemComboBox->isEnabled());
  EXPECT_EQ(w->ItemComboBox->currentIndex(), 0);
  EXPECT_EQ(w->Project().modified, 0);
}

TEST_F(MapEditor, KeysOnTheMapShowNothingAndChangeNothing) {
  Element* line = Add(kLineament, {{0, 0}, {0, 1}});
  Click(Pixel(0, 0.5));
  ObjectProperties->hide();
  w->Painter().MapCanvas->setFocus();
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_A, Qt::Key_Escape, Qt::Key_Return}) QTest::keyClick(w->Painter().MapCanvas, key);
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_EQ(line->points.Count(), 2);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
}

TEST_F(MapEditor, TheOriginMovesTheMapsLeftEdge) {
  Element* line = Add(kLineament, {{0, -10}, {0, -5}});
  w->OriginSpinBox->setValue(0);
  EXPECT_DOUBLE_EQ(w->Painter().OriginLon, 0);
  // West of the origin the line lies at the right-hand end of the map.
  EXPECT_EQ(Pixel(0, -10).x(), 3500);
  ScrollTo(w->EditorScrollBox->horizontalScrollBar()->maximum(), 500);
  EXPECT_GT(qAlpha(LayerAt(Pixel(0, -7))), 0);
  Click(Pixel(0, -7));
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), line);
}

// The origin box's range, -180 to 179, used to drop the keystroke that left
// it: 180 became 18, 360 36, -181 -18, and the map was drawn there. A whole
// number is taken as the meridian it names; anything else is refused with
// the number message and the origin stays.
TEST_F(MapEditor, TheOriginTypedIsTheMeridianTypedOrRefused) {
  const struct {
    const char* typed;
    int origin;           // the meridian the map's left edge then lies on
    const char* message;  // the refusal, or null
  } cases[] = {
      {"180", -180, nullptr},
      {"360", 0, nullptr},
      {"-181", 179, nullptr},
      {"-170", -170, nullptr},
      {"540", -180, nullptr},
      {"10.5", 20, "'10.5' is not a valid integer value"},
      {"abc", 20, "'abc' is not a valid integer value"},
  };
  // Keys and focus reach the box of the active window.
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w->OriginSpinBox->setValue(20);
    ui_.script.Reset();
    int redraws = 0;
    const QMetaObject::Connection counted =
        QObject::connect(w->OriginSpinBox, &QSpinBox::valueChanged, [&] { ++redraws; });
    w->OriginSpinBox->setFocus();
    w->OriginSpinBox->selectAll();
    QTest::keyClicks(w->OriginSpinBox, c.typed);
    EXPECT_EQ(redraws, 0);  // nothing acts before the value is complete
    QTest::keyClick(w->OriginSpinBox, Qt::Key_Return);
    QObject::disconnect(counted);
    EXPECT_EQ(w->OriginSpinBox->value(), c.origin);
    EXPECT_EQ(w->OriginSpinBox->text().toStdString(), std::to_string(c.origin));
    EXPECT_DOUBLE_EQ(w->Painter().OriginLon, c.origin);
    EXPECT_EQ(Pixel(0, c.origin).x(), 0);
    if (c.message) {
      ASSERT_EQ(ui_.script.shown.size(), 1u);
      EXPECT_EQ(ui_.script.shown[0].kind, "error");
      EXPECT_EQ(ui_.script.shown[0].text, c.message);
    } else {
      EXPECT_TRUE(ui_.script.shown.empty());
    }
  }
  // Leaving the box completes what was typed as Enter does.
  w->OriginSpinBox->setFocus();
  w->OriginSpinBox->selectAll();
  QTest::keyClicks(w->OriginSpinBox, "180");
  w->Painter().MapCanvas->setFocus();
  EXPECT_EQ(w->OriginSpinBox->value(), -180);
  EXPECT_DOUBLE_EQ(w->Painter().OriginLon, -180);
}

TEST_F(MapEditor, AnElementHiddenAtTheMapAgeIsEditedThereAndItsEditKept) {
  // Plate 701 turns about (30, 40), by 12 degrees at 30 Ma and 12.4 at 31 Ma.
  const std::string rot = (TestTempDir("rudova") / "hidden.rot").string();
  std::ofstream(rot, std::ios::binary) << "701 0 90 0 0 000 !\r\n701 50 30 40 20 000 !\r\n";
  ASSERT_TRUE(LoadsRotationModel(rot));
  Element* line = Add(kLineament, {{0, 0}, {2, 5}, {4, 10}});
  line->plateId = w->Workspace().PresentDayElements.GetAt(0)->plateId = 701;
  line->appearanceTime = w->Workspace().PresentDayElements.GetAt(0)->appearanceTime = 30;
  w->MapAgeSpinBox->setValue(30);
  const std::vector<GeoPoint> at30 = Points(line);
  w->MapAgeSpinBox->setValue(31);
  ASSERT_EQ(line->visible, 0);
  ASSERT_EQ(Points(line), at30);  // the outline of 30 Ma, where it was last shown

  // Picked where it lies, it is brought to 31 Ma before it is edited.
  Click((Pixel(at30[0].lat, at30[0].lon) + Pixel(at30[1].lat, at30[1].lon)) / 2);
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  const std::vector<GeoPoint> at31 = Points(line);
  FiniteRotation r31;
  ASSERT_TRUE(TotalRotation(&r31, &MainWin->Workspace().RotationTree, 701));
  for (size_t i = 0; i < at31.size(); ++i) {
    GeoPoint expected = Points(w->Workspace().PresentDayElements.GetAt(0))[i];
    RotatePoint(&expected, r31.poleLat, r31.poleLon, r31.angle);
    EXPECT_TRUE(Near(at31[i], expected)) << i;
  }

  // Its last point, the current one, dragged 30 pixels to the right.
  const QPoint from = Pixel(at31[2].lat, at31[2].lon);
  Drag(from, from + QPoint(30, 0));
  ObjectProperties->ObjectDone->click();
  EXPECT_EQ(w->Project().modified, 1);

  const GeoPoint dropped = w->Painter().CanvasToGeo({from.x() + 30.0, static_cast<double>(from.y())});
  GeoPoint twinEnd = dropped;
  RotatePoint(&twinEnd, r31.poleLat, r31.poleLon, -r31.angle);
  const std::vector<GeoPoint> twin = Points(w->Workspace().PresentDayElements.GetAt(0));
  EXPECT_TRUE(Near(twin[2], twinEnd, 1e-9));
  EXPECT_TRUE(Near(twin[0], {0, 0}, 1e-9));  // the points not dragged stay

  // Back at 30 Ma the point is where the drag put it, moved by 30 Ma's rotation.
  w->MapAgeSpinBox->setValue(30);
  FiniteRotation r30;
  ASSERT_TRUE(TotalRotation(&r30, &MainWin->Workspace().RotationTree, 701));
  GeoPoint shown = twinEnd;
  RotatePoint(&shown, r30.poleLat, r30.poleLon, r30.angle);
  EXPECT_TRUE(Near(Points(line)[2], shown, 1e-9));
  EXPECT_FALSE(Near(Points(line)[2], at30[2], 0.1));
}

}  // namespace
