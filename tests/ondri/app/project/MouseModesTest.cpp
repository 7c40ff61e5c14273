/*
 * Drives the map window with synthetic mouse clicks, drags and keys, and checks what each mode
 * does to the flow line and to the indices that point into it. The tests share the fixture's
 * window and the global lists FlowLineList, ProjDataList and ProjPointList, so inserting or
 * deleting a node must keep SelectedIndex and OriginIndex in step with the list. Positions pass
 * from client pixels through scrolled pixels to map units, at 4 units a degree with y counted
 * upwards. Beeps and message boxes go through seam.script, where an answer has to be queued before
 * the key that raises the question.
 */
#include <cmath>
#include <vector>

#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/windows/Resources.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

namespace {

bool CursorIs(QWidget* w, int id) {
  // A fresh load gives a separate cursor object, so pictures and hot spots are compared rather
  // than the objects.
  const QCursor expected = LoadCursorResource(id);
  return w->cursor().pixmap().toImage() == expected.pixmap().toImage() &&
         w->cursor().hotSpot() == expected.hotSpot();
}

// The flow line as client pixels, for comparing orders of nodes.
std::vector<QPoint> Nodes(LayerWin& w) {
  std::vector<QPoint> out;
  for (const Node<LonLatPoint>* n = FlowLineList.head; n; n = n->next) {
    // Scrolled pixels equal client pixels only while the scroll position is 0,0, which the test
    // calling this relies on.
    const DrawPoint p = w.MapToScrolled(*n->data);
    out.push_back({p.x, p.y});
  }
  return out;
}

// The steps form one continuous story: each starts from the list, selection and origin that the
// step before left behind, so reordering or removing one changes what the later ones expect.
TEST_F(MapWindow, NodesAreInsertedSelectedDraggedAndDeletedAsTheyAreClicked) {
  const QPoint a{100, 100}, b{200, 100}, c{300, 100}, d{150, 150}, e{160, 250};
  enum Kind { Left, Right, DragTo, SameSpotDrag };
  // A null point in a step stands for a node named by index: the selected
  // node for a drag, the origin for a right click.
  struct Step {
    const char* what;
    Kind kind;
    QPoint at, to;
    // The marker is -2 because -1 is itself a meaningful value here: no origin.
    int32_t originBefore;  // -2: as it is
    std::vector<QPoint> nodes;  // empty: not checked
    int32_t selected, origin;
    bool modified;
  } steps[] = {
      {"first click: the only node", Left, a, {}, -2, {a}, 0, -1, true},
      {"appended after the selection", Left, b, {}, -2, {a, b}, 1, -1, true},
      {"and again", Left, c, {}, -2, {a, b, c}, 2, -1, true},
      {"a click within 4 pixels selects", Left, a + QPoint(2, 3), {}, -2, {a, b, c}, 0, -1, false},
      {"inserted after the selection, before the origin", Left, d, {}, 2, {a, d, b, c}, 1, 3, true},
      {"a press on the selected node drags it", DragTo, d + QPoint(1, -2), e, -2, {a, e, b, c}, 1, 3, true},
      {"released where it was: nothing changes", SameSpotDrag, e, e, -2, {a, e, b, c}, 1, 3, false},
      {"dragging the origin removes it", DragTo, {}, {}, 1, {}, 1, -1, true},
      {"deleting before the origin moves it down", Right, a, {}, 3, {}, 0, 2, true},
      {"deleting the origin removes it", Right, {}, {}, -2, {}, 0, -1, true},
  };
  for (const Step& s : steps) {
    // Puts the origin on a node directly. In the fifth step it is 2, the last of a, b, c;
    // inserting d at index 1 must then carry it to 3.
    if (s.originBefore != -2) win->OriginIndex = s.originBefore;
    // Cleared before each step, so the flag checked at the end speaks for this step alone.
    win->Modified = 0;
    // Looks the node up in the list as it is now. After the drag by 30 pixels and the deletion of
    // a, the origin node is reached by its index instead of a written position.
    auto nodeAt = [&](int32_t i) {
      const DrawPoint p = win->MapToScrolled(*FlowLineList.GetAt(i));
      return QPoint(p.x, p.y);
    };
    switch (s.kind) {
      case Left: Click(s.at); break;
      // QPoint counts 0,0 as null, so that corner cannot be used as a real click position in the
      // table.
      case Right: Click(s.at.isNull() ? nodeAt(win->OriginIndex) : s.at, Qt::RightButton); break;
      case DragTo: {
        const QPoint from = s.at.isNull() ? nodeAt(win->SelectedIndex) : s.at;
        // A node named by index is moved 30 pixels down. With a given point the grab may be off
        // centre: pressed at d + (1, -2) and released at e, the node ends at e itself, without the
        // offset.
        Drag(from, s.at.isNull() ? from + QPoint(0, 30) : s.to);
        break;
      }
      case SameSpotDrag:
        // Press and release are sent one by one, so that mode and cursor can be checked while the
        // button is down. The move by 20 pixels in between must leave no trace once the button is
        // released at the starting point.
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, s.at);
        EXPECT_EQ(win->Mode, kModeNodeDrag) << s.what;
        EXPECT_TRUE(CursorIs(View(), 307)) << s.what;
        QTest::mouseMove(View(), s.at + QPoint(20, 20));
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, s.to);
        break;
    }
    // Whatever the step did, it must end in picking mode with the picking cursor.
    EXPECT_EQ(win->Mode, kModePick) << s.what;
    EXPECT_TRUE(CursorIs(View(), 303)) << s.what;
    if (!s.nodes.empty()) {
      EXPECT_EQ(Nodes(*win), s.nodes) << s.what;
    }
    EXPECT_EQ(win->SelectedIndex, s.selected) << s.what;
    EXPECT_EQ(win->OriginIndex, s.origin) << s.what;
    EXPECT_EQ(win->Modified != 0, s.modified) << s.what;
  }
}

TEST_F(MapWindow, DeletingMovesTheSelectionToTheNodeBefore) {
  struct Row {
    const char* what;
    int nodes, selected, deleted;
    int32_t selectedAfter;
  } rows[] = {{"the selected first node: the new first one", 3, 0, 0, 0},
              {"the selected middle node: the one before", 3, 1, 1, 0},
              {"a node after the selection: unchanged", 3, 0, 2, 0},
              {"a node before the selection: follows its node", 3, 2, 0, 1},
              {"the last remaining node: none", 1, 0, 0, -1}};
  for (const Row& r : rows) {
    FlowLineList.Clear();
    // Ten degrees are 40 map units, so at zoom 1 the nodes lie 40 pixels apart and a click within
    // 4 pixels can hit just one of them.
    for (int k = 0; k < r.nodes; ++k) FlowLineList.Append(new LonLatPoint(Units(-70 + 10 * k, 30)));
    // Clearing the list does not choose a selection for the new nodes, so the row sets its own. In
    // the fourth row index 2 is selected and index 0 deleted: the same node is then found at index
    // 1.
    win->SelectedIndex = r.selected;
    Click(At(*FlowLineList.GetAt(r.deleted)), Qt::RightButton);
    EXPECT_EQ(FlowLineList.Count(), r.nodes - 1) << r.what;
    EXPECT_EQ(win->SelectedIndex, r.selectedAfter) << r.what;
  }
  EXPECT_EQ(seam.script.beeps, 0);
}

TEST_F(MapWindow, RefusedClicksBeepAndLockedNodesStayQuiet) {
  SetFlowLine({{-40, 30}, {-30, 30}});
  const QPoint node = At(*FlowLineList.GetAt(0));
  Click({400, 300}, Qt::RightButton);  // no node there
  EXPECT_EQ(seam.script.beeps, 1);
  win->RunCommand(kCmZoomIn);
  Click(node, Qt::RightButton);  // not while zooming
  EXPECT_EQ(seam.script.beeps, 2);
  EXPECT_EQ(FlowLineList.Count(), 2);
  // Assigned directly, so the clicks below start from picking and test the effect of the shown
  // projected points, not of the zoom.
  win->Mode = kModePick;

  // While the projected points are shown neither button edits, and nothing beeps.
  win->ShowProjectedPoints = 1;
  Click(node, Qt::RightButton);
  Click({400, 300});
  Click(node);
  EXPECT_EQ(FlowLineList.Count(), 2);
  // Even a left click right on a node selects nothing here.
  EXPECT_EQ(win->SelectedIndex, -1);
  EXPECT_EQ(seam.script.beeps, 2);
  EXPECT_FALSE(win->Modified);
}

TEST_F(MapWindow, OfTwoNodesUnderTheClickTheEarlierOneIsHit) {
  FlowLineList.Append(new LonLatPoint{500, 300});
  FlowLineList.Append(new LonLatPoint{502, 300});
  // The click lies nearer to the second node, but both are within 4 pixels. The search stops at
  // the first node in range and does not look for the nearest.
  Click(At({501.5, 300}));
  EXPECT_EQ(win->SelectedIndex, 0);
  // Four scrolled pixels at any zoom: at zoom 10 a node 0.5 units away is missed.
  win->Zoom = 10;
  // This view puts the first node at scrolled pixel (500 - 450) * 10 = 500 across and (719 - 300 -
  // 380) * 10 = 390 down.
  win->ViewX = 450;
  win->ViewY = 380;
  // HitNode takes map units: 0.3 of them are 3 pixels at zoom 10 and hit, 0.5 are 5 pixels and
  // miss.
  EXPECT_EQ(win->HitNode({500.3, 300}), 0);
  EXPECT_EQ(win->HitNode({500.5, 300}), -1);
}

TEST_F(MapWindow, DeleteKeyClearsTheFlowLineOnlyWhileNodesMayBeEdited) {
  auto fill = [] {
    SetFlowLine({{-40, 30}, {-30, 30}});
    ProjDataList.Append(new ShipTrackDatum{});
    ProjPointList.Append(new LonLatPoint(Units(-35, 30)));
  };
  fill();
  // Both indices stand on a node, so their later reset to -1 is a visible change.
  win->SelectedIndex = win->OriginIndex = 1;
  // Shown projected points lock the nodes against the mouse buttons, but the Delete key still
  // works.
  win->ShowProjectedPoints = 1;

  seam.script.answers.push_back(ui::Answer::No);
  QTest::keyClick(win.get(), Qt::Key_Delete);
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].text, "Current flow line will be deleted. Proceed anyway?");
  EXPECT_EQ(seam.script.shown[0].caption, "Ondri");
  EXPECT_EQ(FlowLineList.Count(), 2);
  EXPECT_FALSE(win->Modified);

  // The counter is compared for being different, not for a certain value: a new number tells that
  // the projected data changed.
  const uint64_t generation = ProjDataGeneration;
  seam.script.answers.push_back(ui::Answer::Yes);
  QTest::keyClick(win.get(), Qt::Key_Delete);
  EXPECT_EQ(FlowLineList.Count(), 0);
  EXPECT_EQ(ProjDataList.Count(), 0);
  EXPECT_EQ(ProjPointList.Count(), 0);
  EXPECT_FALSE(win->ShowProjectedPoints);
  EXPECT_NE(ProjDataGeneration, generation);
  EXPECT_EQ(win->SelectedIndex, -1);
  EXPECT_EQ(win->OriginIndex, -1);
  EXPECT_TRUE(win->Modified);

  // An empty flow line: the projected data go without a question.
  ProjDataList.Append(new ShipTrackDatum{});
  QTest::keyClick(win.get(), Qt::Key_Delete);
  EXPECT_EQ(ProjDataList.Count(), 0);
  // Still the two questions answered above, No and Yes; the empty flow line raised no third.
  EXPECT_EQ(seam.script.shown.size(), 2u);

  // During a node drag Delete does nothing, and the release still ends the drag.
  fill();
  // A drag starts from a press on the selected node, so the node is selected first.
  win->SelectedIndex = 0;
  const QPoint node = At(*FlowLineList.GetAt(0));
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, node);
  ASSERT_EQ(win->Mode, kModeNodeDrag);
  QTest::keyClick(win.get(), Qt::Key_Delete);
  EXPECT_EQ(FlowLineList.Count(), 2);
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, node + QPoint(0, 20));
  EXPECT_EQ(win->Mode, kModePick);
  // Nor while measuring or zooming.
  for (int32_t mode : {kModeZoomArmed, kModeMeasureArmed, kModeEulerClick}) {
    win->Mode = mode;
    QTest::keyClick(win.get(), Qt::Key_Delete);
    EXPECT_EQ(FlowLineList.Count(), 2) << mode;
  }
  // The refused keys asked nothing either.
  EXPECT_EQ(seam.script.shown.size(), 2u);
}

TEST_F(MapWindow, ReleaseOfADragWhoseNodeWentAwayOnlyEndsTheDrag) {
  SetFlowLine({{-40, 30}, {-30, 30}});
  win->SelectedIndex = 1;
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, At(*FlowLineList.GetAt(1)));
  ASSERT_EQ(win->Mode, kModeNodeDrag);
  // The drag is still under way when its node disappears, so the release must not reach for a node
  // through the old index.
  FlowLineList.Clear();  // e.g. a command emptied the flow line meanwhile
  win->SelectedIndex = -1;
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, {300, 300});
  EXPECT_EQ(win->Mode, kModePick);
  EXPECT_EQ(FlowLineList.Count(), 0);
  EXPECT_FALSE(win->Modified);
}

// The line through the origin is 4 map units long, one degree. These nodes run along the equator,
// so the perpendicular is vertical: 0 across, 4 up. At obliquity 45 both parts are 4 * sqrt(0.5),
// about 2.83, and the length is again 4.
TEST_F(MapWindow, SetOriginLaysTheProjectionLineAtTheObliquity) {
  struct Row {
    const char* what;
    double obliquity;
    int32_t selected;
    double dx, dy;  // Spr2 - Spr1 in map units, 4 a degree
  } rows[] = {{"middle node, perpendicular", 90, 1, 0, -4},
              {"first node: the first two give the direction", 90, 0, 0, -4},
              {"last node: the last two", 90, 2, 0, -4},
              {"oblique: turned from the perpendicular", 45, 1, 4 * std::sqrt(0.5), -4 * std::sqrt(0.5)}};
  for (const Row& r : rows) {
    SetFlowLine({{-61, 0}, {-60, 0}, {-59, 0}});
    GlobalParameters.Obliquity = r.obliquity;
    win->SelectedIndex = r.selected;
    win->Modified = 0;
    win->RunCommand(kCmSetOrigin);
    EXPECT_EQ(win->OriginIndex, r.selected) << r.what;
    EXPECT_TRUE(win->Modified) << r.what;
    const LonLatPoint& node = *FlowLineList.GetAt(r.selected);
    // Half a degree on either side of the origin node.
    EXPECT_NEAR((win->Spr1.x + win->Spr2.x) / 2, node.x, 1e-6) << r.what;
    EXPECT_NEAR((win->Spr1.y + win->Spr2.y) / 2, node.y, 1e-6) << r.what;
    // Magnitudes are compared, so either end of the line may be Spr1.
    EXPECT_NEAR(std::abs(win->Spr2.x - win->Spr1.x), std::abs(r.dx), 1e-3) << r.what;
    EXPECT_NEAR(std::abs(win->Spr2.y - win->Spr1.y), std::abs(r.dy), 1e-3) << r.what;
  }
  // The red projection line is drawn through the origin; zoomed, beyond the node's marker.
  GlobalParameters.Obliquity = 90;
  win->SelectedIndex = 1;
  win->RunCommand(kCmSetOrigin);
  win->Zoom = 10;
  // Places the origin node at scrolled pixel 300,300. The line reaches half a degree, 20 pixels,
  // to each side, and the pixel tested at 0.4 degrees lies 16 pixels above the node. The selected
  // node's marker is red as well, so a pixel inside it would prove nothing.
  win->ViewX = Units(-60, 0).x - 30;
  win->ViewY = win->YMax - Units(-60, 0).y - 30;
  win->Invalidate(true);
  EXPECT_EQ(Shown().pixel(At(Units(-60, 0.4))), 0xFFFF0000);

  // Neighbours on one spot give no direction: message, nothing changes.
  SetFlowLine({{-30, 0}, {-30, 0}});
  win->SelectedIndex = 0;
  win->OriginIndex = -1;
  win->Modified = 0;
  win->RunCommand(kCmSetOrigin);
  EXPECT_EQ(seam.script.LastText(), "Error: Unable to set the origin");
  EXPECT_EQ(win->OriginIndex, -1);
  EXPECT_FALSE(win->Modified);
}

TEST_F(MapWindow, AClickWithAFlowLineDialogOpenReplacesTheFlowLine) {
  FakeEulerDialog dialog;
  // The window asks the dialog whether its parameters may be used; until they are valid a click is
  // refused.
  dialog.valid = false;
  dialog.params = {30.0, -20.0, 10.0, 0.1, 0};
  SetFlowLine({{-40, 30}, {-30, 30}});
  ProjDataList.Append(new ShipTrackDatum{});
  ProjPointList.Append(new LonLatPoint(Units(-35, 30)));
  win->ShowProjectedPoints = 1;
  win->EulerDlg = &dialog;
  win->Mode = kModeEulerClick;

  Click({300, 200});  // before Set: a beep, nothing else
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(FlowLineList.Count(), 2);

  dialog.valid = true;
  const uint64_t generation = ProjDataGeneration;
  Click({300, 200});
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(FlowLineList.Count(), 101);
  // Of the 101 nodes the middle one is the origin, with 50 on each side, and it is selected too.
  EXPECT_EQ(win->OriginIndex, 50);
  EXPECT_EQ(win->SelectedIndex, 50);
  // The origin is the clicked point, in map units.
  const LonLatPoint clicked = win->ClientToMap({300, 200});
  EXPECT_NEAR(FlowLineList.GetAt(50)->x, clicked.x, 1e-9);
  EXPECT_NEAR(FlowLineList.GetAt(50)->y, clicked.y, 1e-9);
  // The projected data of the old line are gone, and so is their display.
  EXPECT_EQ(ProjDataList.Count(), 0);
  EXPECT_EQ(ProjPointList.Count(), 0);
  EXPECT_FALSE(win->ShowProjectedPoints);
  EXPECT_NE(ProjDataGeneration, generation);
  EXPECT_TRUE(win->Modified);
  EXPECT_EQ(win->Mode, kModeEulerClick);  // every click replaces the line again

  // The dialog closes: picking again, and no pointer to it is kept.
  win->SendMessage(kWmDialogClosed, 0, reinterpret_cast<intptr_t>(static_cast<EulerPoleSource*>(&dialog)));
  EXPECT_EQ(win->EulerDlg, nullptr);
  EXPECT_EQ(win->Mode, kModePick);
  EXPECT_TRUE(CursorIs(View(), 303));
}

TEST_F(MapWindow, MouseReadOutShowsLongitudeAndLatitude) {
  // Without a shell there are no status fields: the read-out must not need them.
  QTest::mouseMove(View(), {100, 100});
  win->GetScroller()->ScrollTo(40, 20);
  const LonLatPoint p = win->ClientToMap({100, 100});
  // Client 100,100 plus the scroll 40,20 is scrolled pixel 140,120. At zoom 1 x is taken as it
  // stands, and y is counted from YMax, 719.
  EXPECT_DOUBLE_EQ(p.x, 140);
  EXPECT_DOUBLE_EQ(p.y, 719 - 120);
}

}  // namespace
