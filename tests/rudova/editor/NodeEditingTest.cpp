// The Edit menu's Object and Selection commands and the display order, with
// points selected by the node box on the offscreen canvas.
#include <QAction>
#include <QLineEdit>
#include <vector>

#include "tests/rudova/WorkspaceAccess.h"
#include "tests/rudova/editor/EditorFixture.h"
#include "tests/support/FailingAllocations.h"

namespace {

class NodeEditing : public EditorFixture {
 protected:
  // A line of n points along latitude `lat`, point i at longitude i.
  Element* AddLine(double lat, int n, ElementKind kind = kLineament) {
    Element* e = Add(kind, {});
    for (int i = 0; i < n; ++i) e->points.Append(new GeoPoint(lat, i));
    e->anchorLat = lat;
    e->anchorLon = 0;
    Element* twin = PresentDay(MainWin->Workspace().DisplayedElements.Count() - 1);
    for (int i = 0; i < n; ++i) twin->points.Append(new GeoPoint(lat, i));
    twin->anchorLat = lat;
    twin->anchorLon = 0;
    return e;
  }
  // Select Nodes, then a box from the first to the last longitude on `lat`.
  void SelectPoints(double lat, double fromLon, double toLon) {
    w->SelectNodes->trigger();
    Drag(Pixel(lat, fromLon) + QPoint(-3, -3), Pixel(lat, toLon) + QPoint(3, 3));
  }
  static std::vector<GeoPoint> Clipboard() {
    std::vector<GeoPoint> out;
    for (const Node<GeoPoint>* n = MainWin->Editor().NodeClipboard.head; n; n = n->next) out.push_back(*n->data);
    return out;
  }
  static std::vector<double> LonsOf(const std::vector<GeoPoint>& points) {
    std::vector<double> out;
    for (const GeoPoint& p : points) out.push_back(p.lon);
    return out;
  }
  // Displayed points and their twin's are the same at age 0.
  void ExpectTwinInStep(int32_t index) {
    Element* shown = MainWin->Workspace().DisplayedElements.GetAt(index);
    Element* twin = PresentDay(index);
    EXPECT_EQ(Points(shown), Points(twin));
    EXPECT_EQ(shown->anchorLat, twin->anchorLat);
    EXPECT_EQ(shown->anchorLon, twin->anchorLon);
  }
};

using Lons = std::vector<double>;

TEST_F(NodeEditing, AddNewSelectsANewUnplacedElementWithItsLabel) {
  AddLine(10, 3);
  AddLine(20, 3);
  AddLine(30, 3);
  w->Painter().RedrawMap();
  const QImage before = w->Painter().DrawLayer->Bitmap().copy();
  w->AddNew->trigger();

  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 4);
  EXPECT_EQ(w->Workspace().PresentDayElements.Count(), 4);
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), MainWin->Workspace().DisplayedElements.GetAt(3));
  EXPECT_EQ(w->Workspace().CurrentIndex(), 3);
  EXPECT_EQ(w->Editor().CurrentNode, -1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"#    1", "#    2", "#    3", "#    4"}));
  EXPECT_TRUE(w->ItemComboBox->isEnabled());
  EXPECT_EQ(w->ItemComboBox->currentIndex(), 3);
  EXPECT_FALSE(w->AddNew->isEnabled());
  EXPECT_TRUE(w->RemoveCurrent->isEnabled());
  EXPECT_TRUE(ObjectProperties->isVisible());
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
  EXPECT_EQ(w->Painter().DrawLayer->Bitmap(), before);  // nothing drawn before it is placed

  // The first press places it (a spot until its properties say otherwise).
  Click(Pixel(0, 0));
  EXPECT_EQ(MainWin->Workspace().CurrentElement()->anchorLat, 0);
  EXPECT_EQ(MainWin->Workspace().CurrentElement()->anchorLon, 0);
  ExpectTwinInStep(3);
}

TEST_F(NodeEditing, RemoveCurrentTakesThePairAndTheLastLabel) {
  AddLine(10, 3);
  Element* second = AddLine(0, 3);
  Element* third = AddLine(20, 3);
  AddLine(30, 3);
  Click(Pixel(0, 1.5));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), second);
  w->RemoveCurrent->trigger();

  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  EXPECT_EQ(w->Workspace().PresentDayElements.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(1), third);
  EXPECT_EQ(PresentDay(1)->anchorLat, 20);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"#    1", "#    2", "#    3"}));
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(w->Workspace().CurrentIndex(), -1);
  EXPECT_FALSE(w->ItemComboBox->isEnabled());
  EXPECT_EQ(w->ItemComboBox->currentIndex(), -1);
  EXPECT_TRUE(w->AddNew->isEnabled());
  EXPECT_FALSE(w->RemoveCurrent->isEnabled());
  EXPECT_FALSE(w->SelectNodes->isEnabled());
  EXPECT_FALSE(ObjectProperties->isVisible());
  EXPECT_FALSE(w->OLat->isEnabled());  // no rotation to edit without an element
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  // No commit follows for an element that is gone: Exit must not lose it.
  EXPECT_EQ(w->Project().modified, 1);
}

TEST_F(NodeEditing, RemoveAllAsksFirstAndLeavesTheOverlays) {
  const char* question = "Current data set will be destroyed - Are you sure?";
  w->RemoveAll->trigger();  // an empty project: nothing to ask
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_EQ(w->Project().modified, 0);

  AddLine(0, 3);
  AddLine(10, 3);
  auto* overlay = new Element;
  overlay->kind = kLineament;
  MainWin->Workspace().OverlayElements.Append(overlay);
  Click(Pixel(0, 1.5));
  ui_.script.answers = {ui::Answer::No};
  w->RemoveAll->trigger();
  EXPECT_EQ(ui_.script.LastText(), question);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 2);
  EXPECT_EQ(Labels().size(), 2u);
  EXPECT_NE(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(w->Project().modified, 0);

  ui_.script.answers = {ui::Answer::Yes};
  w->RemoveAll->trigger();
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
  EXPECT_EQ(w->Workspace().PresentDayElements.Count(), 0);
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  EXPECT_FALSE(ObjectProperties->isVisible());
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 1);
  EXPECT_EQ(w->Project().modified, 1);
}

TEST_F(NodeEditing, ChoosingAPositionMovesThePairInTheDrawingOrder) {
  Element* a = Add(kBlock, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
  Element* b = Add(kBlock, {{-2, -2}, {-2, 2}, {2, 2}, {2, -2}});
  Element* c = Add(kBlock, {{-3, -3}, {-3, 3}, {3, 3}, {3, -3}});
  Click(Pixel(0, 0));  // the last, drawn on top, wins
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), c);
  w->ItemComboBox->setCurrentIndex(0);  // the user chooses "#    1"

  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0), c);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(1), a);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(2), b);
  EXPECT_EQ(PresentDay(0)->anchorLat, -3);
  EXPECT_EQ(PresentDay(1)->anchorLat, -1);
  EXPECT_EQ(PresentDay(2)->anchorLat, -2);
  EXPECT_EQ(w->Workspace().CurrentIndex(), 0);
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), c);
  EXPECT_EQ(w->Project().modified, 1);

  // Now drawn first, under the others, it no longer wins a press there.
  Deselect();
  Click(Pixel(0, 0));
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), b);
}

TEST_F(NodeEditing, AMoveInTheDrawingOrderNeedsNoMemory) {
  Element* a = Add(kBlock, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
  Element* b = Add(kBlock, {{-2, -2}, {-2, 2}, {2, 2}, {2, -2}});
  Element* c = Add(kBlock, {{-3, -3}, {-3, 3}, {3, 3}, {3, -3}});
  Click(Pixel(0, 0));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), c);
  struct Row {
    int to;
    std::vector<Element*> order;
    std::vector<double> twinLats;
  } rows[] = {{0, {c, a, b}, {-3, -1, -2}}, {2, {a, b, c}, {-1, -2, -3}}, {1, {a, c, b}, {-1, -3, -2}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.to);
    {
      const MemoryRunsOutAfter none(0);
      w->ItemComboBox->setCurrentIndex(r.to);
    }
    ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
    ASSERT_EQ(w->Workspace().PresentDayElements.Count(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(i), r.order[i]);
      EXPECT_EQ(PresentDay(i)->anchorLat, r.twinLats[i]);
    }
    EXPECT_EQ(w->Workspace().CurrentIndex(), r.to);
    EXPECT_EQ(MainWin->Workspace().CurrentElement(), c);
  }
}

TEST_F(NodeEditing, CopyAndCutThenPasteAfterTheCurrentPointOfAnotherLine) {
  Element* a = AddLine(0, 10);
  Element* b = AddLine(5, 10);
  Click(Pixel(0, 0.5));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), a);
  SelectPoints(0, 2, 4);
  ASSERT_EQ(Selected(), (std::vector<int32_t>{2, 3, 4}));
  w->CopySel->trigger();
  EXPECT_EQ(LonsOf(Clipboard()), (Lons{2, 3, 4}));
  EXPECT_EQ(a->points.Count(), 10);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(w->Project().modified, 0);

  Select(b);  // as after committing a
  Click(Pixel(5, 7));
  ASSERT_EQ(w->Editor().CurrentNode, 7);
  w->PasteSel->trigger();
  EXPECT_EQ(LonsOf(Points(b)), (Lons{0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 8, 9}));
  EXPECT_EQ(b->points.GetAt(8)->lat, 0);  // the copies, not b's own
  EXPECT_EQ(w->Editor().CurrentNode, 10);  // the copy of 4
  ExpectTwinInStep(1);
  EXPECT_EQ(w->Project().modified, 1);
  EXPECT_EQ(LonsOf(Clipboard()), (Lons{2, 3, 4}));  // kept for another paste

  // Cut of the same points gives the same run, taken out of a.
  w->Project().modified = 0;
  Select(a);
  SelectPoints(0, 2, 4);
  w->CutSel->trigger();
  EXPECT_EQ(LonsOf(Points(a)), (Lons{0, 1, 5, 6, 7, 8, 9}));
  EXPECT_EQ(LonsOf(Clipboard()), (Lons{2, 3, 4}));
  EXPECT_EQ(w->Editor().CurrentNode, 1);
  ExpectTwinInStep(0);
  EXPECT_EQ(w->Project().modified, 1);
}

TEST_F(NodeEditing, CuttingEveryPointOfABlockRemovesItAndKeepsThePoints) {
  AddLine(20, 3);
  Element* block = Add(kBlock, {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}});
  Click(Pixel(0, 1));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), block);
  w->SelectNodes->trigger();
  Drag(Pixel(1, 0) + QPoint(-3, -3), Pixel(-1, 2) + QPoint(3, 3));
  ASSERT_EQ(Selected().size(), 4u);
  w->CutSel->trigger();

  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
  EXPECT_EQ(w->Workspace().PresentDayElements.Count(), 1);
  EXPECT_EQ(Labels(), std::vector<std::string>{"#    1"});
  EXPECT_FALSE(ObjectProperties->isVisible());
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  EXPECT_EQ(Clipboard().size(), 4u);

  Element* line = MainWin->Workspace().DisplayedElements.GetAt(0);
  Select(line);
  w->Editor().CurrentNode = 0;
  w->PasteSel->trigger();
  EXPECT_EQ(line->points.Count(), 7);
  EXPECT_EQ(w->Editor().CurrentNode, 4);
}

TEST_F(NodeEditing, CutOrPasteAtTheHeadKeepsTheAnchorOnTheFirstPoint) {
  Element* line = AddLine(0, 3);
  Click(Pixel(0, 0.5));
  SelectPoints(0, 0, 1);
  w->CutSel->trigger();
  ASSERT_EQ(line->points.Count(), 1);
  // The lone point left is drawn where the anchor is: on it, not on the point cut.
  EXPECT_EQ(line->anchorLon, 2);
  EXPECT_EQ(PresentDay(0)->anchorLon, 2);
  EXPECT_TRUE(IsColour(LayerAt(Pixel(0, 2)), 255, 0, 0));
  EXPECT_EQ(qAlpha(LayerAt(Pixel(0, 0))), 0);

  // A new element made a line by its properties gets the pasted run; its
  // anchor was never placed and is now the run's first point.
  Deselect();
  w->AddNew->trigger();
  MainWin->Workspace().CurrentElement()->kind = kLineament;
  w->PasteSel->trigger();
  EXPECT_EQ(LonsOf(Points(MainWin->Workspace().CurrentElement())), (Lons{0, 1}));
  EXPECT_EQ(MainWin->Workspace().CurrentElement()->anchorLat, 0);
  EXPECT_EQ(MainWin->Workspace().CurrentElement()->anchorLon, 0);
  ExpectTwinInStep(1);
}

TEST_F(NodeEditing, DeleteFreesThePointsAndEmptiesTheClipboard) {
  Element* line = AddLine(0, 6);
  Click(Pixel(0, 0.5));
  SelectPoints(0, 4, 5);
  w->CopySel->trigger();
  ASSERT_EQ(Clipboard().size(), 2u);

  SelectPoints(0, 1, 2);
  w->DeleteSel->trigger();
  EXPECT_EQ(LonsOf(Points(line)), (Lons{0, 3, 4, 5}));
  EXPECT_TRUE(Clipboard().empty());
  EXPECT_EQ(w->Editor().CurrentNode, 0);
  ExpectTwinInStep(0);
  // Points gone are a change: Exit asks before it throws them away.
  EXPECT_EQ(w->Project().modified, 1);
}

TEST_F(NodeEditing, TheClipboardActsOnALineOrBlockOnly) {
  Element* line = AddLine(0, 4);
  Click(Pixel(0, 0.5));
  SelectPoints(0, 1, 2);
  w->CopySel->trigger();
  ASSERT_EQ(Clipboard().size(), 2u);

  // With no selection, Copy only empties the clipboard; Paste still inserts
  // it after the current point.
  w->CopySel->trigger();
  EXPECT_TRUE(Clipboard().empty());
  SelectPoints(0, 1, 2);
  w->CopySel->trigger();
  w->Editor().CurrentNode = 3;
  w->PasteSel->trigger();
  EXPECT_EQ(LonsOf(Points(line)), (Lons{0, 1, 2, 3, 1, 2}));

  // A spot, or nothing selected: every clipboard command does nothing.
  Element* spot = AddSpot(40, 40);
  for (Element* current : {spot, static_cast<Element*>(nullptr)}) {
    MakeCurrent(current);
    w->Project().modified = 0;
    for (QAction* command : {w->CopySel, w->CutSel, w->DeleteSel, w->PasteSel}) command->trigger();
    EXPECT_EQ(Clipboard().size(), 2u);
    EXPECT_EQ(line->points.Count(), 6);
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 2);
    EXPECT_EQ(w->Project().modified, 0);
  }
}

}  // namespace
