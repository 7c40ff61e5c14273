// The rotate tool as the user works it: the pole typed into the lateral tool
// bar, Rotate, and a drag on the map that turns a preview of the selected
// element; the release makes the turn a pending edit of the plate's rotation.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include "kinematics/FiniteRotation.h"
#include "kinematics/GreatCircle.h"
#include "tests/rudova/editor/EditorFixture.h"

namespace {

class RotateTool : public EditorFixture {
 protected:
  void TypePole(const char* lat, const char* lon) {
    w->EulerPoleLat->clear();
    w->EulerPoleLon->clear();
    QTest::keyClicks(w->EulerPoleLat, lat);
    QTest::keyClick(w->EulerPoleLat, Qt::Key_Return);
    QTest::keyClicks(w->EulerPoleLon, lon);
    QTest::keyClick(w->EulerPoleLon, Qt::Key_Return);
  }
  // Selected as a pick selects: the FRP and pole edits are then open to typing.
  void Pick(Element* e) {
    Select(e);
    w->ModelView().ShowElementFRP();
  }
  GeoPoint Pole() const { return GeoPoint(w->Editor().ToolRotation.poleLat, w->Editor().ToolRotation.poleLon); }
  static double Number(QLineEdit* edit) { return edit->text().toDouble(); }
};

TEST_F(RotateTool, ArmingTakesThePoleShownAndNeedsAnElementOtherThanAField) {
  Element* line = Add(kLineament, {{0, 0}, {0, 5}});
  Element* field = AddSpot(10, 10);
  field->kind = kScalarField;

  w->RotateObject->trigger();  // nothing selected
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  Select(field);
  w->RotateObject->trigger();
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
  EXPECT_FALSE(w->EulerLocation->isVisible());

  // Both edits empty: the pole is (0, 0), and the edits say so.
  Select(line);
  w->RotateObject->trigger();
  EXPECT_EQ(w->Editor().EditorMode, EditorState::RotateArmed);
  EXPECT_EQ(w->EulerPoleLat->text(), "0.00");
  EXPECT_EQ(w->EulerPoleLon->text(), "0.00");
  EXPECT_EQ(w->EulerPoleAng->text(), "0.00");
  EXPECT_TRUE(w->EulerLocation->isVisible());
  EXPECT_EQ(w->EulerLocation->pos(), Pixel(0, 0) - QPoint(40, 40));
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
}

TEST_F(RotateTool, TypedPolesOutsideTheGlobeAreRefused) {
  const char* kBadLat = "Bad Euler pole latitude value - Unable to proceed";
  const char* kBadLon = "Bad Euler pole longitude value - Unable to proceed";
  struct Row {
    const char *lat, *lon;
    GeoPoint pole;
    const char* message;
  } rows[] = {
      {"-90", "10", {-90, 10}, nullptr},
      {"90", "10", {0, 0}, kBadLat},
      {"45", "200", {45, -160}, nullptr},
      {"45", "540", {0, 0}, kBadLon},
      {"45", "-180", {45, -180}, nullptr},
      {"45", "180", {45, -180}, nullptr},
      {"45", "-181", {0, 0}, kBadLon},
  };
  Pick(Add(kLineament, {{0, 0}, {0, 5}}));
  for (const Row& r : rows) {
    ui_.script.Reset();
    TypePole(r.lat, r.lon);
    EXPECT_TRUE(Near(Pole(), r.pole)) << r.lat << " " << r.lon << ": " << Pole().lat << " " << Pole().lon;
    EXPECT_EQ(ui_.script.LastText(), r.message ? r.message : "") << r.lat << " " << r.lon;
    EXPECT_EQ(w->EulerPoleLon->text().toStdString(), r.lon);  // the text stays as typed
  }
}

// With the sample project at 40 Ma, South America's line (its plate fixed to
// Africa, which moves) turned with the tool lands where the preview showed
// it, and stays there once the edit is in the model and the map has been to
// present day and back.
TEST_F(RotateTool, TheLineLandsWhereThePreviewShowedIt) {
  ui_.script.files = {{true, std::string(SUITE_DATA) + "/examples/Sample.txt", 1}};
  w->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  w->MapAgeSpinBox->setValue(40);
  Element* line = nullptr;
  int32_t index = 0;
  for (; index < MainWin->Workspace().DisplayedElements.Count(); ++index) {
    Element* e = MainWin->Workspace().DisplayedElements.GetAt(index);
    if (e->plateId == 201 && e->kind != kSpot && e->points.Count() > 1) {
      line = e;
      break;
    }
  }
  ASSERT_NE(line, nullptr);
  const std::vector<GeoPoint> presentDay = Points(PresentDay(index));
  const GeoPoint first = Points(line).front();

  Pick(line);
  TypePole(io::Format("%.2f", first.lat + 20).c_str(), io::Format("%.2f", first.lon + 10).c_str());
  w->RotateObject->trigger();
  const GeoPoint pole = Pole();
  ScrollTo(std::max(0, Pixel(first.lat, first.lon).x() - 600), std::max(0, Pixel(first.lat, first.lon).y() - 400));

  // A quarter turn about the pole, in two moves.
  GeoPoint half = first, quarter = first;
  RotatePoint(&half, pole.lat, pole.lon, 45);
  RotatePoint(&quarter, pole.lat, pole.lon, 90);
  forms::Picture* usualLayer = w->Painter().DrawLayer;
  Press(Pixel(first.lat, first.lon));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Rotating);
  EXPECT_TRUE(w->Painter().PreviewLayer->isVisible());
  EXPECT_TRUE(w->HandIcon->isVisible());
  Move(Pixel(half.lat, half.lon));
  Move(Pixel(quarter.lat, quarter.lon));
  EXPECT_NEAR(Number(w->EulerPoleAng), 90, 0.5);  // not 57.30
  const std::vector<GeoPoint> preview = Points(&w->Editor().PreviewElement);
  ASSERT_EQ(preview.size(), presentDay.size());
  EXPECT_LT(AngularDistance(preview.front(), quarter), 0.5);
  Release(Pixel(quarter.lat, quarter.lon));

  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), line);
  EXPECT_FALSE(w->HandIcon->isVisible());
  EXPECT_FALSE(w->EulerLocation->isVisible());
  EXPECT_EQ(w->Painter().DrawLayer, usualLayer);
  EXPECT_FALSE(w->Painter().PreviewLayer->isVisible());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  auto expectAtPreview = [&](const char* when) {
    const std::vector<GeoPoint> shown = Points(line);
    ASSERT_EQ(shown.size(), preview.size()) << when;
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(Near(shown[i], preview[i], 1e-6)) << when << " " << i;
  };
  expectAtPreview("after the release");
  for (size_t i = 0; i < presentDay.size(); ++i) EXPECT_TRUE(Near(Points(PresentDay(index))[i], presentDay[i]));

  w->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  w->MapAgeSpinBox->setValue(0);
  for (size_t i = 0; i < presentDay.size(); ++i) EXPECT_TRUE(Near(Points(line)[i], presentDay[i], 1e-9));
  w->MapAgeSpinBox->setValue(40);
  expectAtPreview("after the model update and present day");
}

TEST_F(RotateTool, AtPresentDayTheDragShowsTheTurnButStoresNothing) {
  Element* line = Add(kLineament, {{0, 0}, {0, 5}});
  Pick(line);
  TypePole("0", "-10");
  w->RotateObject->trigger();
  Press(Pixel(0, 0));
  Move(Pixel(5, 0));
  EXPECT_NE(w->EulerPoleAng->text(), "0.00");
  const QImage preview = w->Painter().PreviewLayer->Bitmap();
  bool drawn = false;
  for (int y = 0; y < preview.height() && !drawn; ++y)
    for (int x = 0; x < preview.width() && !drawn; ++x) drawn = qAlpha(preview.pixel(x, y)) != 0;
  EXPECT_TRUE(drawn);
  Release(Pixel(5, 0));
  EXPECT_EQ(w->ModelView().PendingEdits.Count(), 0);
  EXPECT_TRUE(Near(Points(line)[0], {0, 0}));
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
}

// An arrow the velocity field form refuses leaves nothing behind on the map.
TEST_F(RotateTool, ARefusedVelocityLocationLeavesNoArrow) {
  w->Editor().SetVelocityPlacement(true);
  const auto pictures = [&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w->Painter().MapCanvas->findChildren<forms::Picture*>().size();
  };
  const auto before = pictures();
  Click(Pixel(10, 10));
  EXPECT_EQ(pictures(), before);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 0);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::VelocityPlacement);
}

TEST_F(RotateTool, ThePoleMarkersCrosshairIsCentredOnThePole) {
  // The crosshair was drawn 15 pixels up and left of the pole: a pole typed
  // as 60 / -100 was marked at 61.5 / -101.5.
  Pick(Add(kLineament, {{0, 0}, {0, 5}}));
  TypePole("60", "-100");
  w->RotateObject->trigger();
  ASSERT_TRUE(w->EulerLocation->isVisible());
  const QPoint pole = Pixel(60, -100);
  const QRect around(pole - QPoint(60, 60), QSize(121, 121));
  const QImage shot = w->Painter().MapCanvas->grab(around).toImage();
  auto red = [&](int x, int y) {
    const QRgb c = shot.pixel(x, y);
    return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80;
  };
  // The arms are the rows and columns with long runs of the marker's red.
  double rowSum = 0, colSum = 0;
  int rows = 0, cols = 0;
  for (int i = 0; i < shot.height(); ++i) {
    int inRow = 0, inCol = 0;
    for (int j = 0; j < shot.width(); ++j) {
      inRow += red(j, i);
      inCol += red(i, j);
    }
    if (inRow >= 15) rowSum += i, ++rows;
    if (inCol >= 15) colSum += i, ++cols;
  }
  ASSERT_GT(rows, 0);
  ASSERT_GT(cols, 0);
  EXPECT_EQ(around.x() + colSum / cols, pole.x());
  EXPECT_EQ(around.y() + rowSum / rows, pole.y());
}

TEST_F(RotateTool, ARefusedPoleIsNeitherKeptNorTurnedAbout) {
  const char* kBadLat = "Bad Euler pole latitude value - Unable to proceed";
  Pick(Add(kLineament, {{0, 0}, {0, 5}}));
  // Typed key by key, "95" used to set a pole of 9 before 95 was refused.
  TypePole("10", "20");
  ui_.script.Reset();
  w->EulerPoleLat->clear();
  QTest::keyClick(w->EulerPoleLat, '9');
  EXPECT_TRUE(Near(Pole(), {10, 20}));  // not complete yet: nothing is taken
  QTest::keyClick(w->EulerPoleLat, '5');
  QTest::keyClick(w->EulerPoleLat, Qt::Key_Return);
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{kBadLat});
  EXPECT_TRUE(Near(Pole(), {0, 0}));

  // Rotate read the refused 95 from the edit and turned about it.
  ui_.script.Reset();
  w->RotateObject->trigger();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{kBadLat});
  EXPECT_EQ(ui_.script.beeps, 1);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Selected);
  EXPECT_FALSE(w->EulerLocation->isVisible());
  EXPECT_TRUE(Near(Pole(), {0, 0}));
}

}  // namespace
