// Rudova from start to saved result, as a geophysicist works with the sample
// project: the menus' commands, the dialogs answered by the script, the map
// worked with the mouse; after saving and opening again everything is where
// it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/forms/CheckListBox.h"
#include "platform/forms/Grid.h"
#include "kinematics/GreatCircle.h"
#include "platform/forms/MapCanvas.h"
#include "platform/io/TextEncoding.h"
#include "rudova/tools/ElementForm.h"
#include "rudova/tools/EulerGridForm.h"
#include "rudova/tools/OverlayManager.h"
#include "tests/rudova/editor/EditorFixture.h"
#include "tests/rudova/tools/ModalForm.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

struct Where {
  ElementKind kind;
  int32_t plateId;
  GeoPoint anchor;
  std::vector<GeoPoint> points;
};

std::vector<Where> Elements(XList<Element>& list) {
  std::vector<Where> out;
  for (const Node<Element>* n = list.head; n; n = n->next) {
    Where w{n->data->kind, n->data->plateId, GeoPoint(n->data->anchorLat, n->data->anchorLon), {}};
    for (const Node<GeoPoint>* p = n->data->points.head; p; p = p->next) w.points.push_back(*p->data);
    out.push_back(w);
  }
  return out;
}

void ExpectSame(const std::vector<Where>& a, const std::vector<Where>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].kind, b[i].kind) << i;
    EXPECT_EQ(a[i].plateId, b[i].plateId) << i;
    EXPECT_TRUE(Near(a[i].anchor, b[i].anchor, 1e-6)) << i;
    ASSERT_EQ(a[i].points.size(), b[i].points.size()) << i;
    for (size_t k = 0; k < a[i].points.size(); ++k) EXPECT_TRUE(Near(a[i].points[k], b[i].points[k], 1e-6)) << i;
  }
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RudovaEndToEnd : public EditorFixture {};

TEST_F(RudovaEndToEnd, TheSampleProjectFromOpenToReopen) {
  const std::filesystem::path folder = TestTempDir("rudova_e2e");

  // Open the sample project.
  ui_.script.files = {{true, std::string(SUITE_DATA) + "/examples/Sample.txt", 1}};
  w->OpenProject->trigger();
  ASSERT_EQ(ui_.script.Messages(), Lines{});
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 10);
  const int32_t models = MainWin->Workspace().RotationModel.Count();

  // A new line on plate 201 put down with the mouse near (1, 0): Add New,
  // its kind and plate in the properties form, three presses, Done.
  w->AddNew->trigger();
  ASSERT_NE(MainWin->Workspace().CurrentElement(), nullptr);
  ASSERT_TRUE(ObjectProperties->isVisible());
  Element* line = MainWin->Workspace().CurrentElement();
  ObjectProperties->ElementKind->setCurrentIndex(ElementKindNumber(kLineament));
  Type(ObjectProperties->PlateIdEdit1, "201");
  for (double lon : {0.0, 0.8, 1.6}) Click(Pixel(1, lon));  // within Max_Gap: no arc filled
  ASSERT_EQ(line->points.Count(), 3);
  EXPECT_TRUE(Near(*line->points.GetAt(0), {1, 0}, 0.1));
  EXPECT_TRUE(Near(*line->points.GetAt(2), {1, 1.6}, 0.1));
  ObjectProperties->ObjectDone->click();
  EXPECT_FALSE(ObjectProperties->isVisible());
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 11);
  ASSERT_EQ(PresentDay(10)->kind, kLineament);
  ASSERT_EQ(PresentDay(10)->plateId, 201);
  const std::vector<Where> atPresent = Elements(MainWin->Workspace().DisplayedElements);
  const std::vector<GeoPoint> lineAtPresent = Points(line);

  // At 40 Ma the rotate tool turns it 20 degrees about a typed pole; Update
  // Rotation Model makes the turn part of plate 201's rotation.
  w->MapAgeSpinBox->setValue(40);
  const GeoPoint first = Points(line)[1];  // at 40 Ma another element lies over the first point
  ScrollTo(std::max(0, Pixel(first.lat, first.lon).x() - 600), std::max(0, Pixel(first.lat, first.lon).y() - 400));
  Click(Pixel(first.lat, first.lon));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  w->EulerPoleLat->clear();
  w->EulerPoleLon->clear();
  QTest::keyClicks(w->EulerPoleLat, io::Format("%.2f", first.lat + 20).c_str());
  QTest::keyClicks(w->EulerPoleLon, io::Format("%.2f", first.lon + 10).c_str());
  w->RotateObject->trigger();
  ASSERT_EQ(w->Editor().EditorMode, EditorState::RotateArmed);
  const GeoPoint pole(w->Editor().ToolRotation.poleLat, w->Editor().ToolRotation.poleLon);
  GeoPoint half = first, turned = first;
  RotatePoint(&half, pole.lat, pole.lon, 10);
  RotatePoint(&turned, pole.lat, pole.lon, 20);
  Press(Pixel(first.lat, first.lon));
  Move(Pixel(half.lat, half.lon));
  Move(Pixel(turned.lat, turned.lon));
  Release(Pixel(turned.lat, turned.lon));
  EXPECT_LT(AngularDistance(Points(line)[1], turned), 0.5);
  w->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  const std::vector<GeoPoint> lineAt40 = Points(line);

  // The map age steps 0 -> 40 -> 80 -> 0: the line is at its turned place at
  // 40 Ma, the Pacific lineament (from 60 Ma) shows at 40 Ma only, and at
  // present day everything is where it was.
  const Element* pacificLine = MainWin->Workspace().DisplayedElements.GetAt(5);
  w->MapAgeSpinBox->setValue(0);
  ExpectSame(Elements(MainWin->Workspace().DisplayedElements), atPresent);
  const QImage mapAtPresent = w->Painter().DrawLayer->Bitmap();
  w->MapAgeSpinBox->setValue(40);
  EXPECT_EQ(pacificLine->visible, 1);
  for (size_t k = 0; k < lineAt40.size(); ++k) EXPECT_TRUE(Near(Points(line)[k], lineAt40[k], 1e-6)) << k;
  EXPECT_NE(w->Painter().DrawLayer->Bitmap(), mapAtPresent);
  w->MapAgeSpinBox->setValue(80);
  EXPECT_EQ(pacificLine->visible, 0);
  w->MapAgeSpinBox->setValue(0);
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  ExpectSame(Elements(MainWin->Workspace().DisplayedElements), atPresent);
  for (size_t k = 0; k < lineAtPresent.size(); ++k) EXPECT_TRUE(Near(Points(line)[k], lineAtPresent[k], 1e-6));

  // An Euler-pole grid from the overlay manager draws its lines on the map.
  w->OverlayManagerItem->trigger();
  ASSERT_TRUE(OverlayManager->isVisible());
  const QImage mapBeforeGrid = w->Painter().DrawLayer->Bitmap();
  WhileModal(EulerGridForm, [] {
    Type(EulerGridForm->LatEdit, "60");
    Type(EulerGridForm->LonEdit, "-30");
    QTest::mouseClick(EulerGridForm->OKButton, Qt::LeftButton);
  }, [] { QTest::mouseClick(OverlayManager->AddEulerButton, Qt::LeftButton); });
  ASSERT_EQ(OverlayManager->OverlayBox->count(), 1);
  EXPECT_NE(OverlayManager->OverlayBox->LineText(0).find("Pole at"), std::string::npos);
  EXPECT_NE(w->Painter().DrawLayer->Bitmap(), mapBeforeGrid);
  QTest::mouseClick(OverlayManager->CloseButton, Qt::LeftButton);

  // Export the points: the new line is there, latitude first.
  ui_.script.files = {{true, (folder / "points").string(), 1}};
  w->ExportData->trigger();
  const std::string exported = ReadAll(folder / "points.txt");
  EXPECT_NE(exported.find(io::Format("%.4f", line->points.GetAt(2)->lon)), std::string::npos) << exported;

  // Save under a new name, close by opening it again: everything is where it was.
  const std::vector<Where> saved = Elements(MainWin->Workspace().DisplayedElements);
  ui_.script.files = {{true, (folder / "Session.txt").string(), 1}};
  w->SaveProjectAs->trigger();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(w->Project().modified, 0);
  EXPECT_EQ(w->windowTitle().toStdString().find("Session.txt") != std::string::npos, true);
  ui_.script.files = {{true, (folder / "Session.txt").string(), 1}};
  w->OpenProject->trigger();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  ExpectSame(Elements(MainWin->Workspace().DisplayedElements), saved);
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), models);
  EXPECT_EQ(w->Project().ProjectName, "Session.txt");
}

// A project opened after another shows its own model in the grid, whatever
// its .rot holds: one whose .rot is empty opened with the grid of the sample
// opened before (and marked applied), and its next save wrote the sample's
// rotations as its model.
TEST_F(RudovaEndToEnd, AProjectOpenedAfterAnotherKeepsItsOwnModel) {
  const std::filesystem::path folder = TestTempDir("rudova_e2e_own_model");
  std::filesystem::create_directories(folder);
  const std::string sample = std::string(SUITE_DATA) + "/examples/Sample.txt";
  const std::string other = (folder / "Other.txt").string();
  const std::string otherModel = (folder / "Other.rot").string();
  ui_.script.files = {{true, sample, 1}};
  w->OpenProject->trigger();
  ui_.script.files = {{true, other, 1}};
  w->SaveProjectAs->trigger();
  ASSERT_EQ(ui_.script.Messages(), Lines{});
  std::ofstream(otherModel, std::ios::binary | std::ios::trunc).flush();  // 0 bytes: no rotation

  ui_.script.Reset();
  ui_.script.files = {{true, sample, 1}};
  w->OpenProject->trigger();
  ASSERT_EQ(w->RotationGrid->RowCount(), 17);
  ui_.script.files = {{true, other, 1}};
  w->OpenProject->trigger();
  const Lines noRotation = {"Unable to create rotation tree\n" + otherModel + " holds no rotation"};
  EXPECT_EQ(ui_.script.Messages(), noRotation);
  EXPECT_EQ(w->Project().ProjectName, "Other.txt");
  EXPECT_EQ(w->RotationGrid->RowCount(), 1);  // the header row alone
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 0);

  // Pick an element, Done, Save: the model saved is the project's own.
  Element* spot = MainWin->Workspace().DisplayedElements.GetAt(0);
  const QPoint at = Pixel(spot->anchorLat, spot->anchorLon);
  ScrollTo(std::max(0, at.x() - 600), std::max(0, at.y() - 400));
  Click(at);
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), spot);
  ObjectProperties->ObjectDone->click();
  w->SaveProject->trigger();
  EXPECT_EQ(ui_.script.Messages(), noRotation);
  EXPECT_EQ(ReadAll(otherModel), io::EncodeText("", io::TextEncoding::Utf16LE, true));  // no line
  ui_.script.files = {{true, other, 1}};
  w->OpenProject->trigger();
  EXPECT_EQ(w->RotationGrid->RowCount(), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
