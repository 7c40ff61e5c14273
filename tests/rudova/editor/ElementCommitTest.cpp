// The element commit as the user causes it, by closing the Object Properties
// form with Done: what happens to the element, its present-day twin, the
// display-order labels and the map.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "kinematics/GreatCircle.h"
#include "platform/forms/ColorComboBox.h"
#include "tests/support/FailingAllocations.h"
#include "tests/rudova/editor/EditorFixture.h"

namespace {

class ElementCommit : public EditorFixture {
 protected:
  TObjectProperties* Form() { return ObjectProperties; }
  // Picks the element on the map as the user does, which shows the form.
  void Pick(Element* e) {
    QPoint at = Pixel(e->anchorLat, e->anchorLon);
    if (e->kind == kBlock) {
      // Inside the block, near its first corner.
      const std::vector<GeoPoint> p = Points(e);
      at = Pixel((p[0].lat + p[1].lat + p[2].lat) / 3, (p[0].lon + p[1].lon + p[2].lon) / 3);
    }
    Click(at);
    ASSERT_EQ(MainWin->Workspace().CurrentElement(), e);
    ASSERT_TRUE(Form()->isVisible());
  }
  void Done() { Form()->ObjectDone->click(); }
  static int Count() {
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), MainWin->Workspace().PresentDayElements.Count());
    return MainWin->Workspace().DisplayedElements.Count();
  }
};

// After any commit nothing is selected and the editor is idle.
void ExpectSelectionEnded(TMainWin* w) {
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(w->Workspace().CurrentIndex(), -1);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  EXPECT_EQ(w->ItemComboBox->currentIndex(), -1);
  EXPECT_FALSE(w->ItemComboBox->isEnabled());
  EXPECT_TRUE(w->AddNew->isEnabled());
  EXPECT_FALSE(w->RemoveCurrent->isEnabled());
  for (QLineEdit* edit : {w->OLat, w->OLon, w->OVel, w->EulerPoleLat, w->EulerPoleLon, w->EulerPoleAng}) {
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(edit->isEnabled());
  }
  EXPECT_FALSE(w->EulerLocation->isVisible());
}

TEST_F(ElementCommit, AnElementNeverPlacedOrALineOfOnePointGoesWithItsTwin) {
  Add(kLineament, {{0, 0}, {0, 5}});  // stays
  for (const char* what : {"never placed", "one point"}) {
    w->Editor().AddNewClick();
    ASSERT_TRUE(Form()->isVisible());
    ASSERT_EQ(Count(), 2);
    if (std::string(what) == "one point") {
      Form()->ElementKind->setCurrentIndex(ElementKindNumber(kLineament));
      Click(Pixel(10, 10));
      ASSERT_EQ(MainWin->Workspace().CurrentElement()->points.Count(), 1);
    }
    Done();
    EXPECT_FALSE(Form()->isVisible()) << what;
    EXPECT_EQ(Count(), 1) << what;
    EXPECT_EQ(Labels(), std::vector<std::string>{"#    1"}) << what;
    EXPECT_EQ(w->Project().modified, 0) << what;
    ExpectSelectionEnded(w);
  }
}

TEST_F(ElementCommit, ALineReadWithoutAnAnchorIsKept) {
  // The sample project's lines carry their points under an anchor of 999;
  // committed after a pick, such a line was removed as never placed.
  Element* line = Add(kLineament, {{0, 0}, {0, 5}});
  line->anchorLat = line->anchorLon = 999;
  w->Workspace().PresentDayElements.GetAt(0)->anchorLat = w->Workspace().PresentDayElements.GetAt(0)->anchorLon = 999;
  Click(Pixel(0, 2.5));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  Done();
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Points(PresentDay(0)), Points(line));
  EXPECT_EQ(w->Project().modified, 1);
  ExpectSelectionEnded(w);
}

// The commit carried a list of fields into the twin, one by one, and the
// fields left off it (a width, a height) kept the twin's old values: a field
// added later would have been dropped the same way. The twin takes every
// field but its own: its present-day anchor, its picture's offsets and its
// hidden state.
TEST_F(ElementCommit, TheTwinTakesEveryFieldButItsOwn) {
  Element* line = Add(kLineament, {{0, 0}, {0, 5}});
  line->width = 3.5f;
  line->height = 7.25f;
  line->penWidth = 3;
  line->symbolSize = 14;
  line->secondaryPlateId = 5;
  line->appearanceTime = 50;
  line->name = "Ridge";
  line->reference = "notes";
  line->offsetX = 4;
  line->offsetY = -2;
  Element* twin = PresentDay(0);
  Click(Pixel(0, 2.5));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  Done();
  ASSERT_EQ(Count(), 1);

  ElementFields expected = *line;
  expected.anchorLat = twin->anchorLat;
  expected.anchorLon = twin->anchorLon;
  expected.offsetX = expected.offsetY = 0;
  expected.visible = 0;
  EXPECT_TRUE(static_cast<const ElementFields&>(*twin) == expected);
  EXPECT_EQ(twin->width, 3.5f);
  EXPECT_EQ(twin->height, 7.25f);
  EXPECT_EQ(twin->name, "Ridge");
  EXPECT_EQ(Points(twin), Points(line));
}

TEST_F(ElementCommit, AFailedFinalRedrawKeepsTheCommittedElement) {
  // The commit is complete when the map's last redraw runs out of memory:
  // the element and its twin stay, and only the message says so.
  Element* line = Add(kLineament, {{0, 0}, {0, 5}});
  Element* spot = AddSpot(20, 20);  // its picture, made anew, is the redraw's last allocation
  auto pick = [&] {
    Click(Pixel(0, 2.5));
    ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
    spot->image->Release();
    spot->image = nullptr;
  };
  pick();
  allocationsBeforeFailure = 1000;
  Done();
  const int used = 1000 - allocationsBeforeFailure;
  allocationsBeforeFailure = -1;
  ASSERT_GT(used, 0);
  ASSERT_EQ(ui_.script.Messages(), std::vector<std::string>{});

  pick();
  {
    MemoryRunsOutAfter last(used - 1);
    Done();
  }
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Memory allocation error - unable to proceed"});
  EXPECT_EQ(ui_.script.beeps, 1);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0), line);
  EXPECT_EQ(Points(PresentDay(0)), Points(line));
  EXPECT_EQ(w->Project().modified, 1);
  ExpectSelectionEnded(w);
}

// A block is closed along the great circle from its last point back to its
// first, one gap at a time, when automatic arc construction is on.
TEST_F(ElementCommit, ABlockIsClosedAlongTheGreatCircleWhenArcsAreBuilt) {
  struct Row {
    uint8_t autoFill;
    double gap;
    GeoPoint last;
    size_t added;
  } rows[] = {
      {1, 1, {10, 10}, 14},
      {1, 5, {10, 10}, 2},
      {0, 1, {10, 10}, 0},
      {1, 0, {10, 10}, 0},   // no gap to step by
      {1, 1, {0, 180}, 179},  // opposite ends: a half circle, and the loop ends
  };
  for (const Row& r : rows) {
    Element* block = Add(kBlock, {{0, 0}, {0, 10}, r.last});
    w->Editor().AutoFill = r.autoFill;
    w->Editor().Max_Gap = r.gap;
    Pick(block);
    Done();
    const std::vector<GeoPoint> points = Points(block);
    // Opposite ends lie on every great circle through them: rounding may
    // leave the last step a hair short, and one more point is made.
    ASSERT_GE(points.size(), 3 + r.added) << r.gap;
    ASSERT_LE(points.size(), 3 + r.added + (r.last.lon == 180 ? 1 : 0)) << r.gap;
    for (size_t i = 3; i < points.size(); ++i) {
      // On the arc from (10, 10) to (0, 0), a gap apart.
      EXPECT_NEAR(AngularDistance(points[i - 1], points[i]), r.gap, 1e-6) << i;
      EXPECT_NEAR(AngularDistance(r.last, points[i]) + AngularDistance(points[i], {0, 0}),
                  AngularDistance(r.last, {0, 0}), 1e-6);
    }
    if (r.added > 0) {
      EXPECT_LE(AngularDistance(points.back(), points.front()), r.gap);
    }
    EXPECT_EQ(Points(PresentDay(Count() - 1)).size(), points.size());
    EXPECT_EQ(w->Project().modified, 1);
    ExpectSelectionEnded(w);
    ui_.script.answers = {ui::Answer::Yes};
    w->Editor().RemoveAllClick();
  }
}

}  // namespace
