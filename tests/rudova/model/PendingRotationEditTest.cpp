// The FRP edits OLat, OLon and OVel typed into key by key, the pending edits
// they make, and how Update Rotation Model writes them into the grid.
#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <string>

#include "kinematics/RotationTree.h"
#include "rudova/model/PendingRotationEdit.h"
#include "tests/rudova/WorkspaceAccess.h"
#include "tests/rudova/model/ModelViewsFixture.h"

namespace {

// 701 on the anchor; 801 on 701 with records at 10 and 20 Ma only.
const char* kModel =
    "701 0 90 0 0 000 !\r\n"
    "701 10 30 40 20 000 !\r\n"
    "701 20 30 40 30 000 !\r\n"
    "801 10 -10 70 -12 701 !\r\n"
    "801 20 -10 70 -20 701 !\r\n";

constexpr const char* kBadLatitude = "Bad Euler pole latitude value - Unable to proceed";
constexpr const char* kBadLongitude = "Bad Euler pole longitude value - Unable to proceed";

class PendingEdits : public ModelViews {
 protected:
  void SetUp() override {
    ModelViews::SetUp();
    Load(kModel);
  }

  // Picks the spot as the editor does when it is clicked.
  static void Pick(Element* spot) {
    MakeCurrent(spot);
    MainWin->ModelView().ShowElementFRP();
  }

  // Types the keys into the edit and presses Enter: the value acts once complete.
  static void TypeIn(QLineEdit* edit, const char* keys) {
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  static void ClearFRP() {
    for (QLineEdit* e : {MainWin->OLat, MainWin->OLon, MainWin->OVel}) e->clear();
  }

  // Sets the three texts as they stand before the keystroke.
  static void SetFRP(const char* lat, const char* lon, const char* angle) {
    MainWin->OLat->setText(lat);
    MainWin->OLon->setText(lon);
    MainWin->OVel->setText(angle);
  }

  // The point where plate 801 puts `p` when its rotation relative to 701 is
  // (lat, lon, angle), 701 being at its 10 Ma rotation.
  static GeoPoint At10Ma(GeoPoint p, double lat, double lon, double angle) {
    RotatePoint(&p, lat, lon, angle);
    RotatePoint(&p, 30, 40, 20);
    return p;
  }
};

TEST_F(PendingEdits, ShowElementFRPShowsTheRotationRelativeToTheFixedPlate) {
  MainWin->MapAgeSpinBox->setValue(10);
  for (QLineEdit* e : {MainWin->OLat, MainWin->OLon, MainWin->OVel}) EXPECT_FALSE(e->isEnabled());

  // On the anchor: its total rotation as it stands.
  Pick(AddSpot(701, GeoPoint(0, 0)));
  EXPECT_EQ(MainWin->OLat->text() + " " + MainWin->OLon->text() + " " + MainWin->OVel->text(), "30.00 40.00 20.00");
  for (QLineEdit* e : {MainWin->OLat, MainWin->OLon, MainWin->OVel, MainWin->EulerPoleLat, MainWin->EulerPoleLon,
                       MainWin->EulerPoleAng})
    EXPECT_TRUE(e->isEnabled());

  // On 701: 701's motion taken out again, the same rotation as its record.
  Pick(AddSpot(801, GeoPoint(0, 60)));
  GeoPoint shown(5, 5), record(5, 5);
  RotatePoint(&shown, MainWin->OLat->text().toDouble(), MainWin->OLon->text().toDouble(),
              MainWin->OVel->text().toDouble());
  RotatePoint(&record, -10, 70, -12);
  EXPECT_NEAR(shown.lat, record.lat, 0.02);  // the texts hold two decimals
  EXPECT_NEAR(shown.lon, record.lon, 0.02);

  // In no rotation of the tree.
  Pick(AddSpot(555, GeoPoint(0, 0)));
  EXPECT_EQ(MainWin->OLat->text() + " " + MainWin->OLon->text() + " " + MainWin->OVel->text(), "0.00 0.00 0.00");

  // At present day 101 has turned by nothing, a zero interpolated towards
  // a negative angle: it reads 0.00, not -0.00.
  MainWin->MapAgeSpinBox->setValue(0);
  Load("101 0 90 0 0 000 !\r\n101 10.9 80.7 22.9 -2.74 000 !\r\n");
  Pick(AddSpot(101, GeoPoint(0, 60)));
  EXPECT_EQ(MainWin->OVel->text().toStdString(), "0.00");
}

TEST_F(PendingEdits, ACompletedValueChecksThePoleAndMovesThePlateAtOnce) {
  Element* spot = AddSpot(801, GeoPoint(0, 60));  // placed at present day
  MainWin->MapAgeSpinBox->setValue(10);
  Pick(spot);
  const struct {
    const char* lat;
    const char* lon;
    const char* angle;
    char edit;  // 'a' OLat, 'o' OLon, 'v' OVel: where the key goes
    char key;
    const char* message;  // "" when the rotation is taken
    double storedLon;
  } cases[] = {
      {"89.9", "70", "5", 'a', '9', "", 70},
      {"9", "70", "5", 'a', '0', kBadLatitude, 0},
      {"-90.0", "70", "5", 'a', '1', kBadLatitude, 0},
      {"10", "19", "5", 'o', '0', "", 190},  // passes as -170, kept as typed
      {"10", "54", "5", 'o', '0', kBadLongitude, 0},
      {"10", "-180.", "5", 'o', '5', kBadLongitude, 0},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.lat) + "/" + c.lon + "/" + c.angle + " + " + c.key;
    ui_.script.Reset();
    MainWin->ModelView().PendingEdits.Clear();
    MainWin->Workspace().RotationTree.Clear();
    ASSERT_TRUE(BuildRotationTree(&MainWin->Workspace().RotationModel, 10, &MainWin->Workspace().RotationTree));
    MainWin->ModelView().ReconstructAll();
    const GeoPoint before(spot->anchorLat, spot->anchorLon);
    SetFRP(c.lat, c.lon, c.angle);
    QLineEdit* edit = c.edit == 'a' ? MainWin->OLat : c.edit == 'o' ? MainWin->OLon : MainWin->OVel;
    TypeIn(edit, std::string(1, c.key).c_str());

    if (*c.message) {
      EXPECT_EQ(ui_.script.Messages(), Lines{c.message}) << label;
      EXPECT_EQ(ui_.script.beeps, 1) << label;
      EXPECT_EQ(MainWin->ModelView().PendingEdits.Count(), 0) << label;
      EXPECT_EQ(spot->anchorLat, before.lat) << label;
      EXPECT_EQ(spot->anchorLon, before.lon) << label;
      continue;
    }
    EXPECT_EQ(ui_.script.Messages(), Lines{}) << label;
    ASSERT_EQ(MainWin->ModelView().PendingEdits.Count(), 1) << label;
    const PendingRotationEdit* e = MainWin->ModelView().PendingEdits.GetAt(0);
    EXPECT_EQ(MainWin->ModelView().PendingEdits.GetTag(), 801) << label;
    const double lat = MainWin->OLat->text().toDouble();
    EXPECT_EQ(e->age, 10) << label;
    EXPECT_EQ(e->lat, lat) << label;
    EXPECT_EQ(e->lon, c.storedLon) << label;
    EXPECT_EQ(e->angle, 5) << label;
    const FiniteRotation* node = FindPlateInTree(&MainWin->Workspace().RotationTree, 801);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->poleLat, lat) << label;
    EXPECT_EQ(node->poleLon, c.storedLon) << label;
    EXPECT_EQ(node->angle, 5) << label;
    const GeoPoint moved = At10Ma(GeoPoint(0, 60), lat, c.storedLon, 5);
    EXPECT_NEAR(spot->anchorLat, moved.lat, 1e-9) << label;
    EXPECT_NEAR(spot->anchorLon, moved.lon, 1e-9) << label;
  }
  // None of it is a change of the project until the model is updated.
  EXPECT_EQ(MainWin->Project().modified, 0);
  EXPECT_EQ(MainWin->Workspace().RotationModel.GetAt(1)->items.GetAt(0)->lat, -10);
}

// An angle of 500 used to be taken (the plate left the screen, then Update
// Rotation Model refused the grid and every save with it), and nan, 1e999
// and abc were dropped without a word. Then 500 was called a corrupted
// model, and a text that is no number was told without its box: each names
// the box, and a value out of range the rule.
TEST_F(PendingEdits, AValueTheModelRefusesOrNoNumberIsToldAndNothingStored) {
  Element* spot = AddSpot(801, GeoPoint(0, 60));
  MainWin->MapAgeSpinBox->setValue(10);
  Pick(spot);
  const GeoPoint before(spot->anchorLat, spot->anchorLon);
  const Lines grid = GridRows();
  const std::string angleRange = "' is out of range (-180 to 180, both excluded)";
  const struct {
    char box;  // 'a' OLat, 'o' OLon, 'v' OVel: typed into, the others holding -15, 75 and 1
    const char* typed;
    std::string message;  // "" when the rotation is taken
    bool beep;
  } cases[] = {
      {'v', "500", "Bad FRP angle value - Unable to proceed\nFRP angle: '500" + angleRange, true},
      {'v', "-180", "Bad FRP angle value - Unable to proceed\nFRP angle: '-180" + angleRange, true},
      // Taken round once it passes the lateral tool bar's check (as 40); the
      // model holds longitudes below 360.
      {'o', "400",
       "Bad FRP pole longitude value - Unable to proceed\nFRP pole longitude: '400' is out of range (-180 to 360, 360 "
       "excluded)",
       true},
      {'v', "nan", "FRP angle: 'nan' is not a valid floating point value", false},
      {'v', "1e999", "FRP angle: '1e999' is not a valid floating point value", false},
      {'v', "abc", "FRP angle: 'abc' is not a valid floating point value", false},
      {'v', "-", "FRP angle: '-' is not a valid floating point value", false},
      {'v', "", "FRP angle: '' is not a valid floating point value", false},
      {'a', "abc", "FRP pole latitude: 'abc' is not a valid floating point value", false},
      {'o', "nan", "FRP pole longitude: 'nan' is not a valid floating point value", false},
      {'v', "179.99", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.box) + c.typed);
    ui_.script.Reset();
    SetFRP("-15", "75", "1");
    QLineEdit* box = c.box == 'a' ? MainWin->OLat : c.box == 'o' ? MainWin->OLon : MainWin->OVel;
    box->selectAll();
    if (*c.typed)
      TypeIn(box, c.typed);
    else {
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClick(box, Qt::Key_Return);
    }
    if (c.message.empty()) {
      EXPECT_EQ(ui_.script.Messages(), Lines{});
      ASSERT_EQ(MainWin->ModelView().PendingEdits.Count(), 1);
      EXPECT_EQ(MainWin->ModelView().PendingEdits.GetAt(0)->angle, 179.99);
      continue;
    }
    EXPECT_EQ(ui_.script.Messages(), Lines{c.message});
    ASSERT_FALSE(ui_.script.shown.empty());
    EXPECT_EQ(ui_.script.shown[0].kind, c.beep ? "message" : "error");
    EXPECT_EQ(ui_.script.beeps, c.beep ? 1 : 0);
    EXPECT_EQ(MainWin->ModelView().PendingEdits.Count(), 0);
    EXPECT_EQ(spot->anchorLat, before.lat);
    EXPECT_EQ(spot->anchorLon, before.lon);
    EXPECT_EQ(box->text().toStdString(), c.typed);  // left for the user to put right
  }
  // Nothing refused stands in the way of the update or a save.
  MainWin->ModelView().PendingEdits.Clear();
  ui_.script.Reset();
  MainWin->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(GridRows(), grid);
}

// At a new age the FRP edits showed the rotation of the age before: a value
// typed into one of them was stored with the other two, the pole of another
// age. With the sample project at 0 Ma, North America's station picked and
// the map taken to 40 Ma, the edits show what a fresh pick at 40 Ma shows.
TEST_F(PendingEdits, AnAgeChangeShowsTheRotationAtTheNewAgeBeforeAnythingIsTyped) {
  ui_.script.files = {{true, std::string(SUITE_DATA) + "/examples/Sample.txt", 1}};
  MainWin->OpenProject->trigger();
  ASSERT_EQ(ui_.script.Messages(), Lines{});
  Element* station = nullptr;
  for (Node<Element>* n = MainWin->Workspace().DisplayedElements.head; n && !station; n = n->next)
    if (n->data->plateId == 101 && n->data->kind == kSpot) station = n->data;
  ASSERT_NE(station, nullptr);
  const auto shown = [] {
    return MainWin->OLat->text().toStdString() + " " + MainWin->OLon->text().toStdString() + " " +
           MainWin->OVel->text().toStdString();
  };
  Pick(station);
  const std::string atPresentDay = shown();
  MainWin->EulerPoleAng->setText("12.34");  // the rotate tool's last turn

  MainWin->MapAgeSpinBox->setValue(40);
  const std::string afterTheChange = shown();
  EXPECT_EQ(MainWin->EulerPoleAng->text(), "0.00");  // no turn made at 40 Ma yet
  // What a fresh pick shows at 40 Ma.
  MainWin->Workspace().ClearCurrent();
  ClearFRP();
  Pick(station);
  const std::string fresh = shown();
  EXPECT_EQ(afterTheChange, fresh);
  EXPECT_NE(fresh, atPresentDay);
  const double lat = MainWin->OLat->text().toDouble(), lon = MainWin->OLon->text().toDouble();

  // 5 typed as the angle: the row of 101 at 40 Ma gets 40 Ma's pole with it.
  MainWin->OVel->selectAll();
  TypeIn(MainWin->OVel, "5");
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  MainWin->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  int row = 0;
  for (int r = 1; r < Grid().RowCount() && !row; ++r)
    if (Grid().Cell(0, r) == "0101" && Grid().Cell(1, r) == "40") row = r;
  ASSERT_GT(row, 0);
  EXPECT_EQ(Grid().Cell(2, row), io::FormatGeneral(lat));
  EXPECT_EQ(Grid().Cell(3, row), io::FormatGeneral(lon));
  EXPECT_EQ(Grid().Cell(4, row), "5");
}

TEST_F(PendingEdits, OneEditPerPlateAndAgeAndNoneAtPresentDay) {
  Element* spot = AddSpot(801, GeoPoint(0, 60));
  Pick(spot);
  // At 0 Ma nothing is stored, but the map is reconstructed all the same.
  spot->anchorLat = 33;
  SetFRP("10", "20", "3");
  TypeIn(MainWin->OVel, "0");
  EXPECT_EQ(MainWin->ModelView().PendingEdits.Count(), 0);
  EXPECT_EQ(spot->anchorLat, 0);
  EXPECT_EQ(ui_.script.Messages(), Lines{});

  // Every value typed at one age rewrites the same edit; another age makes another.
  MainWin->MapAgeSpinBox->setValue(10);
  SetFRP("10", "20", "");
  TypeIn(MainWin->OVel, "3");
  SetFRP("10", "20", "");
  TypeIn(MainWin->OVel, "12");
  EXPECT_EQ(MainWin->ModelView().PendingEdits.Count(), 1);
  MainWin->MapAgeSpinBox->setValue(20);
  SetFRP("10", "20", "");
  TypeIn(MainWin->OVel, "7");
  ASSERT_EQ(MainWin->ModelView().PendingEdits.Count(), 2);
  EXPECT_EQ(FindPendingEdit(&MainWin->ModelView().PendingEdits, 801, 10)->angle, 12);
  EXPECT_EQ(FindPendingEdit(&MainWin->ModelView().PendingEdits, 801, 20)->angle, 7);
  EXPECT_EQ(FindPendingEdit(&MainWin->ModelView().PendingEdits, 801, 15), nullptr);
  EXPECT_EQ(FindPendingEdit(&MainWin->ModelView().PendingEdits, 701, 10), nullptr);
}

TEST_F(PendingEdits, UpdateWritesEditsIntoTheirGridRowsAndReportsTheOthers) {
  const struct {
    int32_t plate;
    double age;
    const char* gridAge;  // the 801 10 Ma row's age cell changed to this before the update, or null
    const char* message;  // "" when the edit is written
  } cases[] = {
      {801, 10, nullptr, ""},
      {801, 12, nullptr,
       "Current rotation model does not include an entry for plate 801 at age 12.0 Ma - Any change will be "
       "discarded"},
      {555, 10, nullptr, "Current rotation model does not include an entry for plate 555 - Any change will be discarded"},
      // Its row was changed in the grid after the model was built: it used to
      // be lost without a word.
      {801, 10, "11",
       "Rotation model grid does not include a row for plate 801 at age 10.0 Ma - Any change will be discarded"},
  };
  for (const auto& c : cases) {
    const std::string label = io::Format("%d at %g", c.plate, c.age);
    ui_.script.Reset();
    Load(kModel);
    MainWin->MapAgeSpinBox->setValue(0);
    Element* spot = AddSpot(c.plate, GeoPoint(0, 60));
    MainWin->MapAgeSpinBox->setValue(c.age);
    Pick(spot);
    SetFRP("-15", "75", "-1");
    TypeIn(MainWin->OVel, "5");
    ASSERT_EQ(MainWin->ModelView().PendingEdits.Count(), 1) << label;
    if (c.gridAge) Grid().SetCell(1, 4, c.gridAge);
    Lines grid = GridRows();

    MainWin->UpdateModel->trigger();
    if (!*c.message) {
      EXPECT_EQ(ui_.script.Messages(), Lines{}) << label;
      grid[3] = "0801|10|-15|75|-15|0701|!|";
      EXPECT_EQ(GridRows(), grid) << label;
      EXPECT_EQ(ModelRows()[3], "801|10|-15|75|-15|701|!") << label;
    } else {
      EXPECT_EQ(ui_.script.Messages(), Lines{c.message}) << label;
      EXPECT_EQ(ui_.script.beeps, 0) << label;
      EXPECT_EQ(GridRows(), grid) << label;  // the model is rebuilt from the grid as it was
      EXPECT_EQ(ModelRows()[3], std::string("801|") + (c.gridAge ? c.gridAge : "10") + "|-10|70|-12|701|!") << label;
      // The map is back at the model's rotation.
      if (c.plate == 801 && c.age == 12) {
        FiniteRotation r;
        ASSERT_TRUE(TotalRotation(&r, &MainWin->Workspace().RotationTree, 801));
        GeoPoint expected(0, 60);
        RotatePoint(&expected, r.poleLat, r.poleLon, r.angle);
        EXPECT_NEAR(spot->anchorLat, expected.lat, 1e-9);
        EXPECT_NEAR(spot->anchorLon, expected.lon, 1e-9);
      }
    }
    EXPECT_EQ(MainWin->ModelView().PendingEdits.Count(), 0) << label;
    EXPECT_EQ(MainWin->Project().modified, 1) << label;
    MainWin->Project().modified = 0;
    DisposeElements(&MainWin->Workspace().DisplayedElements);
    DisposeElements(&MainWin->Workspace().PresentDayElements);
    MainWin->Workspace().ClearCurrent();
  }
}

TEST_F(PendingEdits, AGridCorrectionAfterAFailedUpdateIsNotOverwritten) {
  Element* spot = AddSpot(801, GeoPoint(0, 60));
  MainWin->MapAgeSpinBox->setValue(10);
  Pick(spot);
  // 200 degrees: no valid angle. Typed, it is refused at once now; an edit
  // stored all the same meets the rules at the update.
  MainWin->ModelView().StoreEditedRotation(PoleRotation{-15, 75, 200});
  MainWin->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(),
            Lines{"Corrupted rotation model - Bad Euler pole (-15.00,75.00,200.00) for pid 801\n"
                  "row 4 of the rotation model"});
  EXPECT_EQ(Grid().Cell(4, 4), "200");
  EXPECT_EQ(ModelRows()[3], "801|10|-10|70|-12|701|!");

  // The user puts the angle right in the grid: the edit, already in the
  // grid, used to be written over it again and fail the same way.
  ui_.script.Reset();
  Grid().SetCell(4, 4, "20");
  MainWin->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(ModelRows()[3], "801|10|-15|75|20|701|!");
}

TEST_F(PendingEdits, ARefusedValueLeavesNothingOfItselfStored) {
  Element* spot = AddSpot(801, GeoPoint(0, 60));
  MainWin->MapAgeSpinBox->setValue(10);
  Pick(spot);
  const GeoPoint before(spot->anchorLat, spot->anchorLon);
  const Lines grid = GridRows();
  // "95" typed key by key used to store a latitude of 9 (the plate jumped),
  // then refuse 95; Update Rotation Model then wrote the 9 into the grid.
  MainWin->OLat->clear();
  QTest::keyClick(MainWin->OLat, '9');
  QTest::keyClick(MainWin->OLat, '5');
  EXPECT_EQ(MainWin->ModelView().PendingEdits.Count(), 0);
  QTest::keyClick(MainWin->OLat, Qt::Key_Return);
  EXPECT_EQ(ui_.script.Messages(), Lines{kBadLatitude});
  EXPECT_EQ(MainWin->ModelView().PendingEdits.Count(), 0);
  EXPECT_EQ(spot->anchorLat, before.lat);
  EXPECT_EQ(spot->anchorLon, before.lon);

  // Leaving the edit afterwards does not check the refused value again.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(MainWin->OLat, &leave);
  EXPECT_EQ(ui_.script.Messages(), Lines{kBadLatitude});
  MainWin->UpdateModel->trigger();
  EXPECT_EQ(GridRows(), grid);
}

TEST_F(PendingEdits, LongNumbersAndTreeTextsAreShownWhole) {
  // After an update the grid cut numbers like 63.5651620414478, and the tree
  // pane was too narrow for its nested items' texts.
  ShowRotationTab();
  Element* spot = AddSpot(801, GeoPoint(0, 60));
  MainWin->MapAgeSpinBox->setValue(10);
  Pick(spot);
  MainWin->ModelView().StoreEditedRotation(PoleRotation{63.5651620414478, -75.1234567890123, -15.5432109876543});
  MainWin->UpdateModel->trigger();
  ASSERT_EQ(Grid().Cell(2, 4), "63.5651620414478");
  QCoreApplication::processEvents();
  for (int c = 0; c < Grid().ColCount(); ++c)
    for (int r = 0; r < Grid().RowCount(); ++r)
      EXPECT_GE(Grid().ColumnWidth(c), Grid().fontMetrics().horizontalAdvance(QString::fromStdString(Grid().Cell(c, r))))
          << c << " " << r;

  QTreeWidget* tree = MainWin->RotationTreeView;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const QRect shown = tree->visualItemRect(*it);
    const int text = tree->fontMetrics().horizontalAdvance((*it)->text(0));
    EXPECT_LE(shown.left() + text, tree->viewport()->width()) << (*it)->text(0).toStdString();
  }
}

}  // namespace
