// The Object Properties form as the user meets it: picked elements shown in
// its controls, every attribute edited through them and carried to the
// element and its present-day twin at Done, kind changes, bad numbers, and
// the Delete key.
#include "rudova/tools/ObjectProperties.h"

#include <QBuffer>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/PenTypeBox.h"
#include "platform/io/File.h"
#include "rudova/map/Icons.h"
#include "rudova/map/SpotSymbol.h"
#include "tests/rudova/SavedProject.h"
#include "tests/rudova/editor/EditorFixture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kDestroy = "Current data will be destroyed - Are you sure?";

class PropertiesForm : public EditorFixture {
 protected:
  TObjectProperties* f() { return ObjectProperties; }
  // Picks the element on the map, which shows the form for it.
  void Pick(Element* e) {
    Click(Pixel(e->anchorLat, e->anchorLon));
    ASSERT_EQ(MainWin->Workspace().CurrentElement(), e);
  }
  static void Choose(forms::ColorComboBox* box, const char* name) {
    const int at = box->findText(name);
    ASSERT_GE(at, 0) << name;
    box->setCurrentIndex(at);
  }
  static void Retype(QLineEdit* edit, const char* text) {
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
  }
  // What the save keeps must be what the map shows: every attribute of the
  // element equals its twin's.
  static void ExpectInStep(const Element* e, const Element* twin) {
    EXPECT_EQ(e->kind, twin->kind);
    EXPECT_EQ(e->symbolShape, twin->symbolShape);
    EXPECT_EQ(e->symbolSize, twin->symbolSize);
    EXPECT_EQ(e->penWidth, twin->penWidth);
    EXPECT_EQ(e->penType, twin->penType);
    EXPECT_EQ(e->penColor, twin->penColor);
    EXPECT_EQ(e->fillColor, twin->fillColor);
    EXPECT_EQ(e->plateId, twin->plateId);
    EXPECT_EQ(e->secondaryPlateId, twin->secondaryPlateId);
    EXPECT_EQ(e->appearanceTime, twin->appearanceTime);
    EXPECT_EQ(e->disappearanceTime, twin->disappearanceTime);
    EXPECT_EQ(e->name, twin->name);
    EXPECT_EQ(e->reference, twin->reference);
  }
};

TEST_F(PropertiesForm, ShowingAnElementChangesNothingOfIt) {
  auto dress = [](Element* e) {
    e->symbolShape = 2;
    e->symbolSize = 14;
    e->penWidth = 3;
    e->penType = 2;
    e->penColor = 0xFF0000FFu;
    e->fillColor = 0x80FF0000u;  // half transparent: no named colour
    e->plateId = 201;
    e->secondaryPlateId = 701;
    e->appearanceTime = 12.6;
    e->disappearanceTime = 0.25;
    e->name = "Tristan";
    e->reference = "a cruise report";
  };
  Element* spot = AddSpot(5, 5);
  dress(spot);
  Element expected;
  dress(&expected);
  Pick(spot);

  EXPECT_EQ(f()->windowTitle(), "Object Properties");
  EXPECT_EQ(f()->ElementKind->currentText(), "Spot");
  EXPECT_TRUE(f()->Triangle->isChecked());
  EXPECT_EQ(f()->SymSize->value(), 14);
  EXPECT_EQ(f()->PenSizeCtrl->value(), 3);
  EXPECT_EQ(f()->PenType->currentRow(), 2);
  EXPECT_EQ(f()->PenColorBox->Color(), 0xFF0000FFu);
  EXPECT_EQ(f()->FillColorBox->Color(), 0x80FF0000u);
  EXPECT_EQ(f()->PlateIdEdit1->text(), "201");
  EXPECT_EQ(f()->PlateIdEdit2->text(), "701");
  EXPECT_EQ(f()->AppTimeEdit->text(), "12.6");  // not rounded to 13
  EXPECT_EQ(f()->DisappTimeEdit->text(), "0.25");
  EXPECT_EQ(f()->PlateNameEdit->text(), "Tristan");
  EXPECT_EQ(f()->RefEdit->text(), "a cruise report");

  f()->ObjectDone->click();
  EXPECT_FALSE(f()->isVisible());
  EXPECT_EQ(spot->appearanceTime, 12.6);
  EXPECT_EQ(spot->disappearanceTime, 0.25);
  ExpectInStep(spot, &expected);
  ExpectInStep(spot, PresentDay(0));
}

// Every attribute set through the form's controls reaches the element and
// its twin; the spot gets its symbol at its size in the chosen fill colour.
TEST_F(PropertiesForm, EveryAttributeIsEditedAndCommittedToBothLists) {
  Element* spot = AddSpot(5, 5);
  Pick(spot);
  f()->Square->click();
  f()->SymSize->setValue(12);
  f()->PenSizeCtrl->setValue(4);
  f()->PenType->setCurrentRow(3);
  Choose(f()->PenColorBox, "Blue");
  Choose(f()->FillColorBox, "Red");
  Retype(f()->PlateIdEdit1, "201");
  Retype(f()->PlateIdEdit2, "701");
  Retype(f()->AppTimeEdit, "83.5");
  Retype(f()->DisappTimeEdit, "");
  Retype(f()->PlateNameEdit, "Walvis");
  Retype(f()->RefEdit, "ref. 7");
  f()->ObjectDone->click();

  EXPECT_FALSE(f()->isVisible());
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(spot->symbolShape, 1);
  EXPECT_EQ(spot->symbolSize, 12);
  EXPECT_EQ(spot->penWidth, 4);
  EXPECT_EQ(spot->penType, 3);
  EXPECT_EQ(spot->penColor, 0xFF0000FFu);
  EXPECT_EQ(spot->fillColor, 0xFFFF0000u);
  EXPECT_EQ(spot->plateId, 201);
  EXPECT_EQ(spot->secondaryPlateId, 701);
  EXPECT_EQ(spot->appearanceTime, 83.5);
  EXPECT_EQ(spot->disappearanceTime, 0.0);  // an empty edit is 0
  EXPECT_EQ(spot->name, "Walvis");
  EXPECT_EQ(spot->reference, "ref. 7");
  ExpectInStep(spot, PresentDay(0));
  EXPECT_EQ(PresentDay(0)->visible, 0);
  EXPECT_EQ(w->Project().modified, 1);

  // On the map: a red square of 12 pixels centred on the spot.
  ASSERT_NE(spot->image, nullptr);
  EXPECT_TRUE(spot->image->isVisible());
  const QImage symbol = spot->image->Bitmap();
  EXPECT_EQ(symbol.size(), QSize(12, 12));
  EXPECT_EQ(symbol.pixel(6, 6), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(symbol.pixel(1, 6)), 255);  // a square fills its corners' rows
  EXPECT_TRUE(spot->image->Frame().contains(Pixel(5, 5)));
  ASSERT_NE(PresentDay(0)->image, nullptr);
  EXPECT_EQ(PresentDay(0)->image->Bitmap(), symbol);
  EXPECT_FALSE(PresentDay(0)->image->isVisible());

  // An icon keeps its own colours.
  Pick(spot);
  f()->Icon->click();  // the icon file dialog is cancelled: the default icon
  f()->ObjectDone->click();
  EXPECT_EQ(spot->symbolShape, 4);
  EXPECT_NE(spot->image->Bitmap().pixel(6, 6), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(spot->image->Bitmap().pixel(6, 6)), 255);
}

// The icon chosen with the Icon button is the symbol the spot shows and its
// twin keeps; once the forms are gone, icon spots take the default icon again.
TEST_F(PropertiesForm, AChosenIconIsTheSpotsSymbolUntilTheFormsAreGone) {
  const std::filesystem::path dir = TestTempDir("rudova_icon");
  QImage icon(8, 8, QImage::Format_ARGB32);
  icon.fill(0xFF12AB34u);
  ASSERT_TRUE(icon.save(QString::fromStdString((dir / "flag.png").string())));
  Element* spot = AddSpot(5, 5);
  Pick(spot);
  ui_.script.files.push_back({true, (dir / "flag.png").string(), 1});
  f()->Icon->click();
  f()->ObjectDone->click();
  ASSERT_EQ(spot->symbolShape, 4);
  ASSERT_NE(spot->image, nullptr);
  ASSERT_NE(PresentDay(0)->image, nullptr);
  EXPECT_EQ(spot->image->Bitmap().pixel(5, 5), 0xFF12AB34u);
  EXPECT_EQ(PresentDay(0)->image->Bitmap().pixel(5, 5), 0xFF12AB34u);

  DestroyForms();
  EXPECT_EQ(SpotStencil(4), SymbolBitmap(4));
  std::filesystem::remove_all(dir);
}

// An icon file that cannot be read or is no picture is named with the
// reason, and the form keeps the icon it showed. The reader's
// "File not found" and "Unsupported image format" named no file.
TEST_F(PropertiesForm, AnIconFileThatIsNoPictureIsNamedWithItsReason) {
  const std::filesystem::path dir = TestTempDir("rudova_icon");
  std::filesystem::create_directories(dir / "folder.png");
  const std::string text = (dir / "notes.png").string();
  std::ofstream(text, std::ios::binary) << "no picture\n";
  QBuffer bytes;
  bytes.setData("no picture\n");
  QImageReader reader(&bytes);
  ASSERT_TRUE(reader.read().isNull());
  const std::string folder = (dir / "folder.png").string();
  const std::string missing = (dir / "gone.png").string();
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {text, text + ": " + reader.errorString().toStdString()},
      {missing, missing + ": " + io::SystemReason(ENOENT)},
      {folder, folder + ": "},  // the system's words for a folder
  };
  Pick(AddSpot(5, 5));
  const QImage icon = f()->IconSym->Bitmap();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ui_.script.Reset();
    ui_.script.files = {{true, c.path, 1}};
    f()->Icon->click();
    ASSERT_EQ(ui_.script.Messages().size(), 1u);
    EXPECT_EQ(ui_.script.Messages()[0].substr(0, c.message.size()), c.message);
    EXPECT_GT(ui_.script.Messages()[0].size(), c.path.size() + 2);
    EXPECT_EQ(f()->IconSym->Bitmap(), icon);
  }
  std::filesystem::remove_all(dir);
}

// A plate id or age that is no number keeps the form open and says which;
// nothing of the element has changed, so it stays in step with its twin.
TEST_F(PropertiesForm, ABadNumberKeepsTheFormOpenAndTheElementAsItWas) {
  struct Row {
    QLineEdit* TObjectProperties::*edit;
    const char* typed;
    const char* message;
  } rows[] = {
      {&TObjectProperties::PlateIdEdit1, "2o1", "Bad plate identifier value - Unable to proceed"},
      {&TObjectProperties::PlateIdEdit2, "7.5", "Bad secondary plate identifier value - Unable to proceed"},
      {&TObjectProperties::AppTimeEdit, "1.2.3", "Bad appearance time value - Unable to proceed"},
      {&TObjectProperties::DisappTimeEdit, "abc", "Bad disappearance time value - Unable to proceed"},
  };
  Element* spot = AddSpot(5, 5);
  spot->plateId = 201;
  spot->appearanceTime = 40;
  PresentDay(0)->plateId = 201;
  PresentDay(0)->appearanceTime = 40;
  for (const Row& r : rows) {
    ui_.script.Reset();
    Pick(spot);
    Retype(f()->PlateNameEdit, "renamed");
    Retype(f()->PlateIdEdit1, "301");
    Retype(f()->*r.edit, r.typed);
    f()->ObjectDone->click();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{r.message});
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_TRUE(f()->isVisible()) << r.typed;
    EXPECT_EQ(MainWin->Workspace().CurrentElement(), spot);
    EXPECT_EQ(spot->plateId, 201);
    EXPECT_EQ(spot->name, "");
    ExpectInStep(spot, PresentDay(0));

    // Put right, the edits go through.
    Retype(f()->*r.edit, "0");
    f()->ObjectDone->click();
    EXPECT_FALSE(f()->isVisible()) << r.typed;
    EXPECT_EQ(spot->name, "renamed");
    ExpectInStep(spot, PresentDay(0));
    // The next round starts from the same element.
    spot->plateId = PresentDay(0)->plateId = 201;
    spot->secondaryPlateId = PresentDay(0)->secondaryPlateId = 0;
    spot->name = PresentDay(0)->name = "";
    spot->appearanceTime = PresentDay(0)->appearanceTime = 40;
    spot->disappearanceTime = PresentDay(0)->disappearanceTime = 0;
  }
}

TEST_F(PropertiesForm, AKindChangeAsksFirstWhenThePlacedGeometryWouldGo) {
  Element* spot = AddSpot(5, 5);
  Pick(spot);
  ui_.script.answers = {ui::Answer::No};
  f()->ElementKind->setCurrentIndex(ElementKindNumber(kLineament));
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "yesno");
  EXPECT_EQ(ui_.script.shown[0].text, kDestroy);
  EXPECT_EQ(spot->kind, kSpot);
  EXPECT_EQ(f()->ElementKind->currentText(), "Spot");
  EXPECT_EQ(spot->anchorLat, 5);

  ui_.script.answers = {ui::Answer::Yes};
  f()->ElementKind->setCurrentIndex(ElementKindNumber(kLineament));
  EXPECT_EQ(spot->kind, kLineament);
  EXPECT_EQ(spot->anchorLat, 999);
  EXPECT_EQ(spot->image, nullptr);
  EXPECT_EQ(spot->points.Count(), 0);
  for (QRadioButton* b : {f()->Circle, f()->Square, f()->Triangle, f()->Rhombus, f()->Icon}) {
    EXPECT_FALSE(b->isChecked());
    EXPECT_FALSE(b->isEnabled());
  }
  EXPECT_FALSE(f()->SymSize->isEnabled());

  // Unplaced now: back to a spot without a question, the circle chosen.
  ui_.script.Reset();
  f()->ElementKind->setCurrentIndex(ElementKindNumber(kSpot));
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_EQ(spot->kind, kSpot);
  EXPECT_TRUE(f()->Circle->isChecked());
  EXPECT_EQ(spot->symbolShape, 0);
  EXPECT_TRUE(f()->SymSize->isEnabled());

  // "Scalar Field" with its file dialog cancelled: an unplaced spot again.
  spot->symbolShape = 3;
  f()->ElementKind->setCurrentIndex(ElementKindNumber(kScalarField));
  EXPECT_EQ(ui_.script.shown.back().kind, "open");
  EXPECT_EQ(ui_.script.shown.back().filter, "Floating Point Grids (*.flt)|*.flt");
  EXPECT_EQ(f()->ElementKind->currentText(), "Spot");
  EXPECT_EQ(spot->kind, kSpot);
  EXPECT_EQ(spot->symbolShape, 0);
  EXPECT_EQ(spot->anchorLat, 999);

  // Done on a spot never placed: it goes with its twin.
  f()->ObjectDone->click();
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
  EXPECT_EQ(w->Workspace().PresentDayElements.Count(), 0);
}

// A new element made a scalar field from a grid file, coloured with a table
// chosen in the form; a grid or table that cannot be read is said so.
TEST_F(PropertiesForm, AScalarFieldComesFromItsGridInTheChosenColours) {
  const std::filesystem::path dir = TestTempDir("rudova_field");
  // White above 1000, blue above -1000; a 3 x 2 grid with its north-west
  // corner at (21, 10).
  std::ofstream(dir / "t.col", std::ios::binary) << "255 255 255 1000\r\n0 0 255 -1000\r\n";
  std::ofstream(dir / "g.hdr", std::ios::binary)
      << "ncols 3\r\nnrows 2\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize 0.5\r\nNODATA_value -9999\r\n";
  const float cells[] = {2000, 500, -9999, -2000, 1000, -1000};
  std::ofstream(dir / "g.flt", std::ios::binary).write(reinterpret_cast<const char*>(cells), sizeof cells);
  auto file = [&](const char* name) { return ui::FileChoice{true, (dir / name).string(), 1}; };

  w->Editor().AddNewClick();
  ASSERT_TRUE(f()->isVisible());
  ui_.script.files = {file("absent.col"), file("t.col"), file("absent.flt"), file("g.flt")};
  f()->SetColorTable->click();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to load color table!"});
  f()->SetColorTable->click();
  f()->ElementKind->setCurrentIndex(ElementKindNumber(kScalarField));
  // The grid's header is missing, and the message says so.
  EXPECT_EQ(ui_.script.LastText(), "Unable to load scalar field data - (too large data set?)\nabsent.hdr is missing");
  EXPECT_EQ(f()->ElementKind->currentText(), "Spot");
  f()->ElementKind->setCurrentIndex(ElementKindNumber(kScalarField));
  EXPECT_EQ(ui_.script.Messages().size(), 2u);
  EXPECT_EQ(f()->FldImage->Bitmap().size(), QSize(3, 2));
  Element* field = MainWin->Workspace().CurrentElement();
  EXPECT_EQ(field->anchorLat, 21.0);
  EXPECT_EQ(field->anchorLon, 10.0);

  f()->ObjectDone->click();
  EXPECT_FALSE(f()->isVisible());
  EXPECT_EQ(field->kind, kScalarField);
  ASSERT_NE(field->image, nullptr);
  EXPECT_TRUE(field->image->isVisible());
  EXPECT_EQ(field->image->Bitmap().pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(field->image->Bitmap().pixel(1, 0), 0xFF0000FFu);
  ASSERT_NE(PresentDay(0)->image, nullptr);
  EXPECT_EQ(PresentDay(0)->image->Bitmap(), field->image->Bitmap());
  EXPECT_EQ(PresentDay(0)->anchorLat, 21.0);
  EXPECT_EQ(w->Project().modified, 1);
  std::filesystem::remove_all(dir);
}

// A grid header or a colour table whose value is not one finite decimal
// number, or whose corner is no place on the Earth (a latitude of 91, a
// longitude beyond 360, which used to place the field off the globe), is
// refused with its line and field; the element stays what it was and the
// project is as it was.
TEST_F(PropertiesForm, AGridHeaderOrColourTableThatIsNoNumberIsRefusedWithItsLine) {
  const std::filesystem::path dir = TestTempDir("rudova_field_refused");
  const float cells[] = {2000, 500, -9999, -2000, 1000, -1000};
  std::ofstream(dir / "g.flt", std::ios::binary).write(reinterpret_cast<const char*>(cells), sizeof cells);
  const std::string grid = (dir / "g.flt").string();
  AddSpot(5, 5);
  const std::string before = SavedProject(dir);
  auto header = [&](const std::string& key, const std::string& value) {
    const char* keys[] = {"ncols", "nrows", "xllcorner", "yllcorner", "cellsize", "NODATA_value"};
    const char* values[] = {"3", "2", "10", "20", "0.5", "-9999"};
    std::string text;
    for (int i = 0; i < 6; ++i) text += std::string(keys[i]) + " " + (keys[i] == key ? value : values[i]) + "\r\n";
    std::ofstream(dir / "g.hdr", std::ios::binary) << text;
  };
  const std::string notReal = "' is not a valid floating point value";
  const struct {
    const char* key;
    const char* value;
    std::string detail;
  } cases[] = {
      {"xllcorner", "nan", "line 3, xllcorner: 'nan" + notReal},
      {"cellsize", "inf", "line 5, cellsize: 'inf" + notReal},
      {"NODATA_value", "-1e999", "line 6, NODATA_value: '-1e999" + notReal},
      {"ncols", "3x", "line 1, ncols: '3x' is not a valid integer value"},
      {"yllcorner", "91", "line 4, yllcorner: '91' is out of range (-90 to 90)"},
      {"xllcorner", "-360.5", "line 3, xllcorner: '-360.5' is out of range (-360 to 360)"},
      // A field larger than the globe: a project would keep it, and then
      // refuse its own archive.
      {"cellsize", "200", "cellsize: the grid spans 600 by 400 degrees, more than the globe's 360 by 180"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    header(c.key, c.value);
    ui_.script.Reset();
    w->Editor().AddNewClick();
    ASSERT_TRUE(f()->isVisible());
    ui_.script.files = {{true, grid, 1}};
    f()->ElementKind->setCurrentIndex(ElementKindNumber(kScalarField));
    EXPECT_EQ(ui_.script.Messages(),
              std::vector<std::string>{"Unable to load scalar field data - (too large data set?)\ng.hdr, " + c.detail});
    EXPECT_EQ(f()->ElementKind->currentText(), "Spot");
    EXPECT_EQ(MainWin->Workspace().CurrentElement()->anchorLat, 999);
    f()->ObjectDone->click();  // a spot never placed goes
    EXPECT_EQ(SavedProject(dir), before);
  }

  // The colour table chosen in the form: the same reading, its own message.
  // A component beyond a byte used to be kept modulo 256 (300 drew as 44).
  const struct {
    const char* table;
    std::string detail;
  } tables[] = {
      {"255 255 255 1000\r\n0 0 255 nan\r\n", "line 2, threshold: 'nan" + notReal},
      {"255 255 255 1000\r\n300 0 255 -1000\r\n", "line 2, red: '300' is out of range (0 to 255)"},
  };
  for (const auto& c : tables) {
    SCOPED_TRACE(c.detail);
    std::ofstream(dir / "bad.col", std::ios::binary) << c.table;
    ui_.script.Reset();
    w->Editor().AddNewClick();
    ui_.script.files = {{true, (dir / "bad.col").string(), 1}};
    f()->SetColorTable->click();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to load color table!\n" + c.detail});
    f()->ObjectDone->click();
    EXPECT_EQ(SavedProject(dir), before);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PropertiesForm, ALineamentShowsTheSymbolsUncheckedAndTakesOne) {
  Element* line = Add(kLineament, {{0, 0}, {0, 5}});
  Click(Pixel(0, 2.5));
  ASSERT_EQ(MainWin->Workspace().CurrentElement(), line);
  for (QRadioButton* b : {f()->Circle, f()->Square, f()->Triangle, f()->Rhombus, f()->Icon}) {
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(b->isEnabled());
  }
  f()->Square->click();
  EXPECT_EQ(line->symbolShape, 1);
  EXPECT_EQ(f()->ElementKind->currentText(), "Lineament");
}

TEST_F(PropertiesForm, AnIconSpotWithoutItsPictureIsNotShown) {
  Element* spot = AddSpot(5, 5);
  spot->symbolShape = 4;
  Select(spot);
  f()->show();
  EXPECT_FALSE(f()->isVisible());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Cannot find current icon image - Unable to proceed"});
  EXPECT_EQ(ui_.script.beeps, 1);
}

// Delete pressed on Done removes the element and its twin without a commit.
TEST_F(PropertiesForm, TheDeleteKeyOnDoneRemovesTheElement) {
  Add(kLineament, {{0, 0}, {0, 5}});
  Element* spot = AddSpot(5, 5);
  Pick(spot);
  f()->ObjectDone->setFocus();
  QTest::keyClick(f()->ObjectDone, Qt::Key_Delete);
  EXPECT_FALSE(f()->isVisible());
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
  EXPECT_EQ(w->Workspace().PresentDayElements.Count(), 1);
  EXPECT_EQ(Labels(), std::vector<std::string>{"#    1"});

  // Any other key does nothing.
  Click(Pixel(0, 2.5));
  ASSERT_TRUE(f()->isVisible());
  QTest::keyClick(f()->ObjectDone, Qt::Key_Backspace);
  EXPECT_TRUE(f()->isVisible());
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
}

}  // namespace
