#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <vector>

#include "kinematics/RotationTree.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "rudova/core/Reconstruction.h"
#include "rudova/tools/ProjectionParams.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/WorkspaceAccess.h"
#include "tests/support/FailingAllocations.h"

namespace {

// Plate 701 moves relative to the anchor (0); 801 relative to 701. Plate 555
// is in no rotation.
const char* kModel =
    "701 0 90 0 0 000 !\r\n"
    "701 50 30 40 20 000 !\r\n"
    "801 0 90 0 0 701 !\r\n"
    "801 50 -10 70 -12 701 !\r\n";

class Reconstruction : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    ASSERT_TRUE(LoadsRotationModel(Write("m.rot", kModel)));
  }

  // Appends a displayed element and its present-day twin at the current map
  // age, as the importers do; returns the displayed element.
  Element* Add(ElementKind kind, int32_t plate, std::vector<GeoPoint> points, double appears = 4600,
               double disappears = 0) {
    auto* e = new Element;
    e->kind = kind;
    e->plateId = plate;
    e->appearanceTime = appears;
    e->disappearanceTime = disappears;
    for (const GeoPoint& p : points) e->points.Append(new GeoPoint(p));
    e->anchorLat = points.front().lat;
    e->anchorLon = points.front().lon;
    MainWin->Workspace().DisplayedElements.Append(e);
    EXPECT_TRUE(MainWin->ModelView().AddPresentDayCopy(e));
    return e;
  }
  Element* Twin(int index) { return MainWin->Workspace().PresentDayElements.GetAt(index); }
  void SetAge(double t) { MainWin->MapAgeSpinBox->setValue(t); }

  // The plate's rotation at the present map age, as the rotation engine gives it.
  static GeoPoint Rotated(GeoPoint p, int32_t plate, bool back = false) {
    FiniteRotation r;
    if (TotalRotation(&r, &MainWin->Workspace().RotationTree, plate))
      RotatePoint(&p, r.poleLat, r.poleLon, back ? -r.angle : r.angle);
    return p;
  }
  static std::vector<GeoPoint> Points(Element* e) {
    std::vector<GeoPoint> out;
    for (Node<GeoPoint>* n = e->points.head; n; n = n->next) out.push_back(*n->data);
    return out;
  }
  static void ExpectNear(const std::vector<GeoPoint>& a, const std::vector<GeoPoint>& b, double tol) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i].lat, b[i].lat, tol) << i;
      EXPECT_NEAR(std::remainder(a[i].lon - b[i].lon, 360.0), 0.0, tol) << i;
    }
  }
};

const std::vector<GeoPoint> kLine = {{10, 20}, {12, 25}, {15, 30}};

// Memory running out while the pass is shared among threads stops it where
// one thread would stop: the pairs before are shown at the age, the failing
// one has lost its points, and the pairs after are as they were.
TEST_F(Reconstruction, MemoryRunningOutStopsTheSharedPassAtTheFailingPair) {
  for (int i = 0; i < 3; ++i) Add(kLineament, 701, kLine);
  delete MainWin->Workspace().DisplayedElements.GetAt(1)->points.RemoveAt(2);  // must be rebuilt, which allocates
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildRotationTree(&MainWin->Workspace().RotationModel, 30, &tree));
  FiniteRotation r;
  ASSERT_TRUE(TotalRotation(&r, &tree, 701));
  std::vector<GeoPoint> at30;
  for (GeoPoint p : kLine) {
    RotatePoint(&p, r.poleLat, r.poleLon, r.angle);
    at30.push_back(p);
  }
  {
    const MemoryRunsOutAfter none(0);
    EXPECT_FALSE(ReconstructAt(30.0, &tree, MainWin->Workspace().PresentDayElements,
                               &MainWin->Workspace().DisplayedElements, 4));
  }
  EXPECT_EQ(Points(MainWin->Workspace().DisplayedElements.GetAt(0)), at30);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(1)->points.Count(), 0);
  EXPECT_EQ(Points(MainWin->Workspace().DisplayedElements.GetAt(2)), kLine);
  tree.Clear();
}

// The unit vectors kept for rotating present-day points save time and are
// never needed: with no memory for them the pass still shows every pair, as
// it would with them, and keeps them once memory is there again.
TEST_F(Reconstruction, NoMemoryForKeptVectorsStillShowsEveryPair) {
  Add(kLineament, 701, kLine);
  Add(kBlock, 801, kLine);
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildRotationTree(&MainWin->Workspace().RotationModel, 30, &tree));
  std::vector<std::vector<GeoPoint>> expected;
  for (int32_t plate : {701, 801}) {
    FiniteRotation r;
    ASSERT_TRUE(TotalRotation(&r, &tree, plate));
    expected.emplace_back();
    for (GeoPoint p : kLine) {
      RotatePoint(&p, r.poleLat, r.poleLon, r.angle);
      expected.back().push_back(p);
    }
  }
  for (int budget : {0, -1}) {
    SCOPED_TRACE(budget);
    {
      const MemoryRunsOutAfter limit(budget);
      ASSERT_TRUE(ReconstructAt(30.0, &tree, MainWin->Workspace().PresentDayElements,
                                &MainWin->Workspace().DisplayedElements, 4));
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Points(MainWin->Workspace().DisplayedElements.GetAt(i)), expected[i]);
      EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(i)->anchorLat, expected[i][0].lat);
      EXPECT_EQ(Twin(i)->keptUnits.Count(), budget == 0 ? 0 : 4);  // three points and the anchor
    }
  }
  tree.Clear();
}

TEST_F(Reconstruction, ElementsMoveWithTheirPlatesTotalRotation) {
  Element* a = Add(kLineament, 801, kLine);
  Element* fixed0 = Add(kLineament, 0, kLine);
  Element* absent = Add(kSpot, 555, {{-20, 100}});
  SetAge(30);
  EXPECT_TRUE(ui_.script.shown.empty());
  std::vector<GeoPoint> expected;
  for (const GeoPoint& p : kLine) expected.push_back(Rotated(p, 801));
  // Exactly what the rotation engine gives for the plate.
  EXPECT_EQ(Points(a), expected);
  EXPECT_EQ(a->anchorLat, expected[0].lat);
  EXPECT_NE(Points(a)[0].lat, kLine[0].lat);
  // Plate 0 and plates missing from the tree stay at present day.
  EXPECT_EQ(Points(fixed0), kLine);
  EXPECT_EQ(Points(absent), (std::vector<GeoPoint>{{-20, 100}}));
  EXPECT_EQ(absent->anchorLon, 100);

  // The tree view was rebuilt at the new age.
  const QTreeWidgetItem* plate701 = MainWin->ModelView().TreeRoot->child(0);
  FiniteRotation* r = FindPlateInTree(&MainWin->Workspace().RotationTree, 701);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(plate701->text(0).toStdString(),
            io::Format("%d (%.2f,%.2f,%.2f)", 701, r->poleLat, r->poleLon, r->angle));

  SetAge(0);
  EXPECT_EQ(Points(a), kLine);
}

TEST_F(Reconstruction, VisibilityFollowsTheLifeSpan) {
  Element* e = Add(kLineament, 701, kLine, 50, 10);
  const struct {
    double age;
    uint8_t visible;
  } cases[] = {{0, 1}, {9.9, 0}, {10, 1}, {30, 1}, {50, 1}, {50.1, 0}};
  for (const auto& c : cases) {
    SetAge(c.age);
    EXPECT_EQ(e->visible, c.visible) << c.age;
  }
  // Hidden at 50.1: it keeps the geometry of 50 Ma, where it was last shown.
  SetAge(50);
  const std::vector<GeoPoint> at50 = Points(e);
  SetAge(50.1);
  EXPECT_EQ(Points(e), at50);
  // At age 0 everything is shown at its present-day place.
  SetAge(0);
  EXPECT_EQ(e->visible, 1);
  EXPECT_EQ(Points(e), kLine);
}

TEST_F(Reconstruction, AnEditAtAPastAgeGoesBackToPresentDay) {
  Element* line = Add(kLineament, 801, kLine);
  Add(kSpot, 0, {{0, 0}});
  SetAge(30);
  // The user moves the lineament's nodes at 30 Ma.
  const std::vector<GeoPoint> drawn = {{40, -10}, {42, -5}, {45, 0}, {47, 3}};
  line->points.Clear();
  for (const GeoPoint& p : drawn) line->points.Append(new GeoPoint(p));
  MainWin->Workspace().SetCurrent(0);
  MainWin->ModelView().SyncPresentDayCopy();

  std::vector<GeoPoint> back;
  for (const GeoPoint& p : drawn) back.push_back(Rotated(p, 801, true));
  EXPECT_EQ(Points(Twin(0)), back);
  EXPECT_EQ(Twin(0)->anchorLat, back[0].lat);
  EXPECT_EQ(Twin(0)->anchorLon, back[0].lon);

  SetAge(0);
  EXPECT_EQ(Points(line), back);
  SetAge(30);
  ExpectNear(Points(line), drawn, 1e-9);
}

TEST_F(Reconstruction, ASpotImportedAtAPastAgeStaysWhereItWasPut) {
  SetAge(30);
  Element* spot = Add(kSpot, 701, {{-35, 150}});
  const GeoPoint back = Rotated({-35, 150}, 701, true);
  EXPECT_EQ(Twin(0)->anchorLat, back.lat);
  EXPECT_EQ(Twin(0)->anchorLon, back.lon);
  EXPECT_EQ(Twin(0)->visible, 0);
  MainWin->ModelView().ReconstructAll();
  EXPECT_NEAR(spot->anchorLat, -35, 1e-9);
  EXPECT_NEAR(spot->anchorLon, 150, 1e-9);
  SetAge(0);
  EXPECT_EQ(spot->anchorLat, back.lat);
}

TEST_F(Reconstruction, AHiddenElementIsBroughtToTheMapAgeBeforeItsEditIsCarriedBack) {
  Element* e = Add(kLineament, 701, kLine, 50, 10);
  SetAge(30);
  SetAge(60);  // hidden, still holding its 30 Ma points
  ASSERT_EQ(e->visible, 0);
  // Carried back as they were, the 30 Ma points went back with the rotation
  // of 60 Ma; now the element takes this age's outline first and stays hidden.
  ASSERT_TRUE(MainWin->ModelView().PlaceHiddenAtMapAge(0));
  EXPECT_EQ(e->visible, 0);
  std::vector<GeoPoint> at60;
  for (const GeoPoint& p : kLine) at60.push_back(Rotated(p, 701));
  ExpectNear(Points(e), at60, 1e-9);
  MainWin->Workspace().SetCurrent(0);
  MainWin->ModelView().SyncPresentDayCopy();
  ExpectNear(Points(Twin(0)), kLine, 1e-9);
}

TEST_F(Reconstruction, SyncingAScalarFieldReplacesItsTwinsImage) {
  Element* field = Add(kScalarField, 701, {{10, 10}});
  field->image = new forms::Picture(MainWin);
  field->image->NewBitmap(4, 3, 0xFF102030);
  QPointer<forms::Picture> old = new forms::Picture(MainWin);
  Twin(0)->image = old;
  SetAge(30);
  field->anchorLat = 12.5;
  field->anchorLon = -3.25;
  field->width = 7.5f;
  field->height = 2.5f;
  MainWin->Workspace().SetCurrent(0);
  MainWin->ModelView().SyncPresentDayCopy();
  Element* twin = Twin(0);
  // Taken as displayed, not rotated.
  EXPECT_EQ(twin->anchorLat, 12.5);
  EXPECT_EQ(twin->anchorLon, -3.25);
  EXPECT_EQ(twin->width, 7.5f);
  EXPECT_EQ(twin->height, 2.5f);
  ASSERT_NE(twin->image, nullptr);
  EXPECT_NE(twin->image, old.data());
  EXPECT_EQ(twin->image->Bitmap(), field->image->Bitmap());
  // The old image is released, not left behind.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
}

TEST_F(Reconstruction, WithoutARotationModelAgesChangeQuietly) {
  ASSERT_TRUE(MainWin->Project().NewProjectClick());
  Element* e = Add(kSpot, 701, {{5, 6}});
  SetAge(20);
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_EQ(e->anchorLat, 5);
  EXPECT_EQ(MainWin->RotationTreeView->topLevelItemCount(), 1);
}

TEST_F(Reconstruction, ReadOutShowsThePointersPosition) {
  MainWin->ModelView().ReconstructionImageMouseMove(0.5f, 0.f);
  Projection& p = *MainWin->ModelView().ReconProjection;
  EXPECT_EQ(MainWin->SBEditLon->text().toStdString(), "-180.0000");
  EXPECT_EQ(MainWin->SBEditLat->text().toStdString(), io::Format("%.4f", p.height / p.yScale - 90));
  MainWin->ModelView().ReconstructionImageMouseMove(float(p.xScale * 200), 10.f);
  EXPECT_EQ(MainWin->SBEditLon->text().toStdString(), io::Format("%.4f", std::floor(p.xScale * 200) / p.xScale - 180));
}

TEST_F(Reconstruction, ProjectionParametersShowTheSettings) {
  TProjectionParams* form = ProjectionParams;
  bool seen = false;
  QTimer::singleShot(0, form, [&] {
    seen = form->isVisible();
    EXPECT_EQ(form->PrjKind->currentText().toStdString(), "Geographic");
    EXPECT_EQ(form->ObliquityEdit->text().toStdString(), "0.00");
    EXPECT_EQ(form->NEdit->text().toStdString(), "90.00");
    EXPECT_EQ(form->SEdit->text().toStdString(), "-90.00");
    EXPECT_EQ(form->WEdit->text().toStdString(), "-180.00");
    EXPECT_EQ(form->EEdit->text().toStdString(), "180.00");
    EXPECT_EQ(form->GridSpacing->currentText().toStdString(), "30");
    form->PrjKind->setCurrentIndex(3);
    EXPECT_FALSE(form->NEdit->isEnabled());
    EXPECT_EQ(form->EEdit->text().toStdString(), "+180.00");
    form->PrjKind->setCurrentIndex(0);
    EXPECT_TRUE(form->NEdit->isEnabled());
    form->PrjCancel->click();
  });
  MainWin->ModelView().PrjParametersClick();
  EXPECT_TRUE(seen);
  EXPECT_EQ(MainWin->ModelView().ProjectionSettings.north, 90);
  EXPECT_EQ(MainWin->ModelView().ProjectionSettings.gridSpacing, 30);
}

TEST_F(Reconstruction, AnAgeTypedIntoTheSpinBoxReconstructsAtThatAgeOnly) {
  // Typing "40" used to reconstruct at 4 Ma first: the line, shown there,
  // kept its 4 Ma outline once hidden at 40 Ma.
  Element* e = Add(kLineament, 701, kLine, 30, 0);
  QDoubleSpinBox* age = MainWin->MapAgeSpinBox;
  age->selectAll();
  QTest::keyClicks(age, "40");
  EXPECT_EQ(age->value(), 0);  // nothing happens before the value is complete
  QTest::keyClick(age, Qt::Key_Return);
  EXPECT_EQ(age->value(), 40);
  EXPECT_EQ(e->visible, 0);
  EXPECT_EQ(Points(e), kLine);
  // The arrows still step at once.
  QTest::keyClick(age, Qt::Key_Down);
  EXPECT_EQ(age->value(), 39);
}

}  // namespace
