// The import parameters form as the user meets it: what each showing shows,
// the kind and symbol controls, which reader a file name calls for, the
// messages, and the elements and twins an import leaves behind.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/PenTypeBox.h"
#include "platform/forms/Picture.h"
#include "kinematics/TextLines.h"
#include "platform/io/TextEncoding.h"
#include "rudova/tools/ImportItems.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/WorkspaceAccess.h"
#include "tests/rudova/core/LegacyBytes.h"

namespace {

constexpr const char* kImportFailed = "Error while importing external data - Unable to proceed";
constexpr const char* kSpotsNeedText = "Spot data must be stored in ASCII TXT files - Unable to proceed";
constexpr const char* kNotALegacyMap =
    "Error while importing external data - Unable to proceed\npoints.TXT does not begin with NOLT30: it is no NOLT "
    "map file";

// A legacy map of two elements: two points, then one.
LegacyBytes TwoElementMap() {
  LegacyBytes b;
  b.Signature().I32(2);
  b.I32(2).Point(10, 170).Point(11, 185);
  b.I32(1).Point(-20, 30);
  return b;
}

class ImportForm : public FormsFixture {
 protected:
  TImportItems* f() { return ImportItems; }

  // The form shown as Import shows it (without its modal loop), the file
  // typed and the kind chosen.
  void Prepare(const std::string& path, ElementKind kind) {
    f()->show();
    f()->FileEdit->setText(QString::fromStdString(path));
    f()->ElementKind->setCurrentIndex(ElementKindNumber(kind));
  }
  // Clicks Import; true when the form closed.
  bool ClickImport() {
    f()->ImportOK->click();
    return !f()->isVisible();
  }
  // Both element lists, which must stay parallel.
  static int32_t Count() {
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), MainWin->Workspace().PresentDayElements.Count());
    return MainWin->Workspace().DisplayedElements.Count();
  }
  static Element* Shown(int i) { return MainWin->Workspace().DisplayedElements.GetAt(i); }
  static Element* Twin(int i) { return MainWin->Workspace().PresentDayElements.GetAt(i); }
  static std::vector<GeoPoint> Points(Element* e) {
    std::vector<GeoPoint> out;
    for (Node<GeoPoint>* n = e->points.head; n; n = n->next) out.push_back(*n->data);
    return out;
  }
  // A spot already in the project, with its twin.
  static void AddProjectSpot(double lat, double lon) {
    auto* e = new Element;
    e->anchorLat = lat;
    e->anchorLon = lon;
    MainWin->Workspace().DisplayedElements.Append(e);
    ASSERT_TRUE(MainWin->ModelView().AddPresentDayCopy(e));
  }
};

TEST_F(ImportForm, EveryShowingStartsFromTheDefaults) {
  for (int round = 0; round < 2; ++round) {
    f()->show();
    const Element& t = f()->TemplateElement;
    EXPECT_EQ(f()->windowTitle().toStdString(), "Import Parameters");
    EXPECT_EQ(f()->FileEdit->text().toStdString(), "");
    EXPECT_FALSE(f()->LongitudeFirst->isChecked());
    EXPECT_EQ(f()->ElementKind->currentText().toStdString(), "Spot");
    EXPECT_TRUE(f()->Circle->isChecked());
    for (QRadioButton* b : {f()->Circle, f()->Square, f()->Triangle, f()->Rhombus, f()->Icon})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f()->SymSize->isEnabled());
    EXPECT_EQ(f()->SymSize->value(), 10);
    EXPECT_EQ(f()->PenSizeCtrl->value(), 1);
    EXPECT_EQ(f()->PenType->currentRow(), 0);
    EXPECT_EQ(f()->PenColorBox->Color(), 0xFF000000u);
    EXPECT_EQ(f()->FillColorBox->Color(), 0xFF000000u);
    EXPECT_EQ(f()->IconSym->Bitmap(), f()->Icon4->Bitmap());
    EXPECT_EQ(f()->PlateIdEdit1->text().toStdString(), "0");
    EXPECT_EQ(f()->PlateIdEdit2->text().toStdString(), "0");
    EXPECT_EQ(f()->AppTimeEdit->text().toStdString(), "4600");
    EXPECT_EQ(f()->DisappTimeEdit->text().toStdString(), "0");
    EXPECT_EQ(f()->PlateNameEdit->text().toStdString(), "");
    EXPECT_EQ(f()->RefEdit->text().toStdString(), "");
    EXPECT_EQ(t.kind, kSpot);
    EXPECT_EQ(t.symbolShape, 0);
    EXPECT_EQ(t.symbolSize, 10);
    EXPECT_EQ(t.penWidth, 1);
    EXPECT_EQ(t.penType, 0);
    EXPECT_EQ(t.penColor, 0xFF000000u);
    EXPECT_EQ(t.fillColor, 0xFF000000u);
    EXPECT_EQ(t.plateId, 0);
    EXPECT_EQ(t.appearanceTime, 4600);
    EXPECT_EQ(t.disappearanceTime, 0);
    EXPECT_EQ(t.anchorLat, 999);
    EXPECT_EQ(t.image, nullptr);
    EXPECT_EQ(t.points.Count(), 0);

    // Everything changed before the form goes again without importing.
    f()->FileEdit->setText("somewhere.txt");
    f()->LongitudeFirst->setChecked(true);
    f()->Rhombus->setChecked(true);
    f()->SymSize->setValue(24);
    f()->PenSizeCtrl->setValue(4);
    f()->PenType->setCurrentRow(2);
    f()->PenColorBox->SetColor(0xFFFF0000u);
    f()->FillColorBox->SetColor(0xFF0000FFu);
    f()->PlateIdEdit1->setText("701");
    f()->PlateNameEdit->setText("Nubia");
    f()->ElementKind->setCurrentIndex(ElementKindNumber(kBlock));
    EXPECT_EQ(t.kind, kBlock);
    EXPECT_EQ(t.symbolSize, 24);
    EXPECT_EQ(t.penWidth, 4);
    EXPECT_EQ(t.penType, 2);
    EXPECT_EQ(t.penColor, 0xFFFF0000u);
    EXPECT_EQ(t.fillColor, 0xFF0000FFu);
    f()->ImportCancel->click();
    EXPECT_FALSE(f()->isVisible());
  }
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
}

TEST_F(ImportForm, KindChangeLocksAndResetsTheSymbol) {
  f()->show();
  f()->Rhombus->setChecked(true);
  EXPECT_EQ(f()->TemplateElement.symbolShape, 3);

  f()->ElementKind->setCurrentIndex(ElementKindNumber(kLineament));
  for (QRadioButton* b : {f()->Circle, f()->Square, f()->Triangle, f()->Rhombus, f()->Icon}) {
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_FALSE(f()->SymSize->isEnabled());

  f()->ElementKind->setCurrentIndex(ElementKindNumber(kSpot));
  EXPECT_TRUE(f()->Circle->isChecked());
  EXPECT_EQ(f()->TemplateElement.symbolShape, 0);
  EXPECT_TRUE(f()->Rhombus->isEnabled());
  EXPECT_TRUE(f()->SymSize->isEnabled());

  // Pen-type items beyond the third are dash-dot.
  f()->PenType->setCurrentRow(3);
  EXPECT_EQ(f()->TemplateElement.penType, 3);
}

TEST_F(ImportForm, FileNameChoosesTheReader) {
  const std::string ascii = "10 20\r\n11 21\r\n\r\n";
  const std::string legacy = TwoElementMap().bytes;
  std::filesystem::create_directories(PathOf("data.v2"));
  struct Case {
    const char* name;
    const std::string& bytes;
    ElementKind kind;
    int32_t imported;     // elements, or -1 when refused without reading
    const char* message;  // empty: closed without one
  } cases[] = {
      {"points.txt", ascii, kLineament, 1, ""},
      {"points.TXT", legacy, kLineament, 2, ""},  // the extension's case counts
      {"points.txt.bak", legacy, kBlock, 2, ""},
      {"points", ascii, kLineament, 1, ""},        // no extension: ASCII
      {"points.txt2", ascii, kLineament, 1, ""},   // four characters compared
      {"data.v2/points", ascii, kLineament, 1, ""},  // a dotted folder is no extension
      {"points.TXT", ascii, kLineament, 0, kNotALegacyMap},  // read as a legacy map
      {"points", ascii, kSpot, 2, ""},
      {"points.mpf", legacy, kSpot, -1, kSpotsNeedText},
      {"points.dat", ascii, kSpot, -1, kSpotsNeedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.script.Reset();
    const int32_t before = Count();
    Prepare(Write(c.name, c.bytes), c.kind);
    const bool closed = ClickImport();
    EXPECT_EQ(closed, *c.message == 0);
    EXPECT_EQ(Count() - before, std::max(c.imported, 0));
    if (*c.message) {
      EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(ui_.script.beeps, 1);
    } else {
      EXPECT_TRUE(ui_.script.Messages().empty());
    }
    f()->hide();
  }
}

TEST_F(ImportForm, AsciiLineamentsTakeTheTemplateAndSkipWhatIsOutOfRange) {
  // A point at latitude 90 is dropped from its segment.
  Prepare(Write("track.txt", "170 10\r\n185 11\r\n0 90\r\n200 12\r\n\r\n0 15\r\n1 16\r\n"), kBlock);
  f()->LongitudeFirst->setChecked(true);
  f()->PenColorBox->SetColor(0xFFFF0000u);
  f()->PlateIdEdit1->setText("701");
  f()->AppTimeEdit->setText("83.5");
  f()->PlateNameEdit->setText("Ridge");
  EXPECT_TRUE(ClickImport());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(Count(), 2);
  Element* e = Shown(0);
  EXPECT_EQ(e->kind, kBlock);
  EXPECT_EQ(e->penColor, 0xFFFF0000u);
  EXPECT_EQ(e->plateId, 701);
  EXPECT_EQ(e->appearanceTime, 83.5);
  EXPECT_EQ(e->name, "Ridge");
  EXPECT_EQ(Points(e), (std::vector<GeoPoint>{{10, 170}, {11, -175}, {12, -160}}));
  EXPECT_EQ(e->anchorLat, 10);
  EXPECT_EQ(e->anchorLon, 170);
  EXPECT_EQ(Points(Twin(0)), Points(e));
  EXPECT_EQ(Twin(0)->plateId, 701);
  EXPECT_EQ(Points(Shown(1)), (std::vector<GeoPoint>{{15, 0}, {16, 1}}));
}

// A segment wholly out of range used to fail the import after the segments
// before it had gone in, with no word of where: the form stayed open, and
// Import, tried again, added them a second time. A refused file adds
// nothing, and the message names the segment's lines and the rule.
TEST_F(ImportForm, ASegmentWithoutAPointInRangeRefusesTheFileWhole) {
  AddProjectSpot(5, 6);
  const std::string before = SavedProject();
  const std::string rule =
      ": the segment has no point in range (-90 <= latitude < 90, -180 <= longitude < 180, a longitude of 180 or "
      "more taken 360 less)";
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"10 20\r\n11 21\r\n\r\n90 0\r\n95 10\r\n", "lines 4 to 5"},
      {"10 20\r\n\r\n-91 0\r\n\r\n", "line 3"},
      {"0 540\r\n0 600\r\n0 -181\r\n\r\n10 20\r\n", "lines 1 to 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Prepare(Write("track.txt", c.text), kLineament);
    for (int attempt = 0; attempt < 2; ++attempt) {  // Import again on the form still open
      ui_.script.Reset();
      EXPECT_FALSE(ClickImport());
      EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{std::string(kImportFailed) + "\n" + c.lines + rule});
      EXPECT_EQ(ui_.script.beeps, 1);
      EXPECT_EQ(Count(), 1);
      EXPECT_EQ(SavedProject(), before);
    }
    f()->hide();
  }

  // Put right, the file goes in once.
  Prepare(Write("track.txt", "10 20\r\n11 21\r\n\r\n89 0\r\n95 10\r\n"), kLineament);
  ui_.script.Reset();
  EXPECT_TRUE(ClickImport());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Points(Shown(1)), (std::vector<GeoPoint>{{10, 20}, {11, 21}}));
  EXPECT_EQ(Points(Shown(2)), (std::vector<GeoPoint>{{89, 0}}));
}

// A file that cannot be opened (missing, a folder, a legacy map named
// wrongly) or a Data File box left empty said only "Error while importing
// external data - Unable to proceed": the message names the file and the
// system's reason, and nothing is imported.
TEST_F(ImportForm, AFileThatCannotBeOpenedIsNamedWithItsReason) {
  AddProjectSpot(5, 6);
  const std::string before = SavedProject();
  std::filesystem::create_directories(PathOf("tracks"));
  Write("pacific.rvx", "NOLT30");  // an attribute file without its map file
  // The system's own words, in its language.
  const std::string missing = ": " + std::make_error_code(std::errc::no_such_file_or_directory).message();
  const std::string folder = ": " + std::make_error_code(std::errc::is_a_directory).message();
  const struct {
    std::string path;
    ElementKind kind;
    std::string detail;
  } cases[] = {
      {PathOf("ridges.txt"), kLineament, PathOf("ridges.txt") + missing},
      {PathOf("ridges.txt"), kSpot, PathOf("ridges.txt") + missing},
      {PathOf("ridges"), kBlock, PathOf("ridges") + missing},
      {PathOf("tracks"), kLineament, PathOf("tracks") + folder},
      {PathOf("tracks"), kSpot, PathOf("tracks") + folder},
      {PathOf("pacific.mpf"), kLineament, PathOf("pacific.mpf") + missing},
      {PathOf("nowhere/pacific.mpf"), kBlock, PathOf("nowhere/pacific.mpf") + missing},
      {"", kLineament, "The Data File box is empty"},
      {"", kSpot, "The Data File box is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(ElementKindNumber(c.kind)));
    ui_.script.Reset();
    Prepare(c.path, c.kind);
    EXPECT_FALSE(ClickImport());
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{std::string(kImportFailed) + "\n" + c.detail});
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_EQ(SavedProject(), before);
    f()->hide();
  }
}

// A binary file (bytes 0 to 255, a grid renamed .txt) used to read as an
// empty list: the form closed as if it had imported, telling of lines after
// "the empty line 1". A NUL byte is no text: the file is refused at its line.
TEST_F(ImportForm, ABinaryFileIsRefusedAtItsFirstNulByte) {
  AddProjectSpot(5, 6);
  const std::string before = SavedProject();
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string binary = Write("grid.txt", bytes);
  const std::string late = Write("late.txt", std::string("10 20\r\n11 21\r\n12\0 22\r\n", 21));
  const struct {
    std::string path;
    ElementKind kind;
    int line;
  } cases[] = {{binary, kLineament, 1}, {binary, kSpot, 1}, {binary, kBlock, 1}, {late, kLineament, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(ElementKindNumber(c.kind)));
    ui_.script.Reset();
    Prepare(c.path, c.kind);
    EXPECT_FALSE(ClickImport());
    ASSERT_EQ(ui_.script.Messages().size(), 1u);
    EXPECT_NE(ui_.script.Messages()[0].find("line " + std::to_string(c.line) + " holds a NUL byte: the file is not text"),
              std::string::npos)
        << ui_.script.Messages()[0];
    EXPECT_TRUE(f()->isVisible());
    EXPECT_EQ(SavedProject(), before);
    f()->hide();
  }
}

// NUL bytes alone after the last line end pad the file, whether that line
// held points or was the empty line ending them: after an empty line they
// used to refuse the file ("line 3 holds a NUL byte").
TEST_F(ImportForm, NulPaddingAfterTheLastLineEndIsNoText) {
  const std::string points = "10 20\r\n11 21\r\n12 23\r\n";
  const std::string nuls(5, '\0');
  for (ElementKind kind : {kLineament, kBlock}) {
    for (const std::string& bytes : {points + nuls, points + "\r\n" + nuls, points + "\n" + nuls}) {
      SCOPED_TRACE(std::to_string(ElementKindNumber(kind)) + " " + io::ShownText(bytes));
      ui_.script.Reset();
      Prepare(Write("padded.txt", points), kind);
      ASSERT_TRUE(ClickImport());
      Prepare(Write("padded.txt", bytes), kind);
      EXPECT_TRUE(ClickImport());
      EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
      ASSERT_EQ(Count(), 2);
      EXPECT_EQ(Points(Shown(1)), Points(Shown(0)));
      MainWin->Project().StartNewProject();
    }
  }
}

TEST_F(ImportForm, AsciiSpotsAreDrawnWithTheFormsIcon) {
  // An icon of the user's, chosen with the Icon button.
  QImage icon(8, 8, QImage::Format_ARGB32);
  icon.fill(0xFF12AB34u);
  ASSERT_TRUE(icon.save(QString::fromStdString(PathOf("flag.png"))));
  Prepare(Write("spots.txt", "10 20\r\n95 0\r\n-30 200\r\n\r\n40 40\r\n"), kSpot);
  ui_.script.files.push_back({true, PathOf("flag.png"), 1});
  f()->Icon->click();
  EXPECT_EQ(f()->TemplateElement.symbolShape, 4);
  EXPECT_EQ(f()->IconSym->Bitmap().pixel(3, 3), 0xFF12AB34u);
  EXPECT_TRUE(ClickImport());

  ASSERT_EQ(Count(), 2);  // the point out of range skipped, the second segment unread
  EXPECT_EQ(Shown(1)->anchorLat, -30);
  EXPECT_EQ(Shown(1)->anchorLon, -160);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(Shown(i)->image, nullptr);
    ASSERT_NE(Twin(i)->image, nullptr);
    EXPECT_EQ(Shown(i)->image->Bitmap().pixel(3, 3), 0xFF12AB34u);
    EXPECT_EQ(Twin(i)->image->Bitmap().pixel(3, 3), 0xFF12AB34u);
  }
}

TEST_F(ImportForm, IconFileThatCannotBeDecodedKeepsThePicture) {
  f()->show();
  ui_.script.files.push_back({true, Write("broken.png", "not a picture"), 1});
  f()->Icon->click();
  ASSERT_EQ(ui_.script.shown.size(), 2u);
  EXPECT_EQ(ui_.script.shown[0].filter.rfind("All images (", 0), 0u);
  EXPECT_EQ(ui_.script.shown[1].kind, "error");
  EXPECT_FALSE(ui_.script.shown[1].text.empty());
  EXPECT_EQ(f()->IconSym->Bitmap(), f()->Icon4->Bitmap());
}

TEST_F(ImportForm, BrowseFillsTheFileName) {
  f()->show();
  ui_.script.files.push_back({true, "/data/pacific.mpf", 2});
  f()->Browse->click();
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].filter, "ASCII file (*.txt)|*.txt|NOLT Legacy (*.mpf)|*.mpf|");
  EXPECT_EQ(f()->FileEdit->text().toStdString(), "/data/pacific.mpf");
  f()->Browse->click();  // cancelled: the name stays
  EXPECT_EQ(f()->FileEdit->text().toStdString(), "/data/pacific.mpf");
}

TEST_F(ImportForm, TypedIdentityThatIsNoNumberImportsNothing) {
  Prepare(Write("track.txt", "10 20\r\n"), kLineament);
  f()->PlateIdEdit2->setText("abc");
  EXPECT_FALSE(ClickImport());
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "error");
  EXPECT_EQ(ui_.script.shown[0].text, "'abc' is not a valid integer value");
  EXPECT_EQ(Count(), 0);
}

TEST_F(ImportForm, LegacyMapTakesItsAttributesIntoBothTwins) {
  // Plate 701 turns 10 degrees about the north pole between 0 and 10 Ma: at
  // map age 10 an imported point is a position of that age, so its
  // present-day twin lies 10 degrees west, which it can only do when the
  // attributes are in before the twin is made.
  Write("model.rot", "0701 0 90 0 0 000 !\r\n0701 10 90 0 10 000 !\r\n");
  ASSERT_TRUE(LoadsRotationModel(PathOf("model.rot")));
  MainWin->MapAgeSpinBox->setValue(10);
  AddProjectSpot(0, 0);

  const std::string map = Write("pacific.mpf", TwoElementMap().bytes);
  LegacyBytes attributes;
  attributes.Signature().I32(2);
  attributes.Attributes(701, 801, 0, 120, std::string(40, 'P'), "ref A");
  attributes.Attributes(0, 0, 5, 50, "Second", "ref B");
  Write("pacific.rvx", attributes.bytes);

  Prepare(map, kLineament);
  EXPECT_TRUE(ClickImport());
  ASSERT_EQ(Count(), 3);
  for (Element* e : {Shown(1), Twin(1)}) {
    EXPECT_EQ(e->plateId, 701);
    EXPECT_EQ(e->secondaryPlateId, 801);
    EXPECT_EQ(e->appearanceTime, 120);
    EXPECT_EQ(e->disappearanceTime, 0);
    EXPECT_EQ(e->name, std::string(40, 'P'));
    EXPECT_EQ(e->reference, "ref A");
  }
  EXPECT_EQ(Points(Shown(1)), (std::vector<GeoPoint>{{10, 170}, {11, -175}}));
  EXPECT_NEAR(Twin(1)->points.head->data->lon, 160, 1e-9);
  EXPECT_NEAR(Twin(1)->anchorLon, 160, 1e-9);
  EXPECT_EQ(Twin(2)->name, "Second");
  EXPECT_EQ(Twin(2)->appearanceTime, 50);
  EXPECT_EQ(Points(Twin(2)), (std::vector<GeoPoint>{{-20, 30}}));  // plate 0 does not move
}

// Each refusal says where the map is damaged; it used to say only "Error
// while importing external data - Unable to proceed".
TEST_F(ImportForm, FailedLegacyImportLeavesTheProjectAsItWas) {
  AddProjectSpot(5, 6);
  AddProjectSpot(7, 8);
  const std::string before = SavedProject();
  const std::string good = TwoElementMap().bytes;
  struct Case {
    const char* what;
    std::string bytes;
    const char* detail;  // after the file's name
  } cases[] = {
      {"cut inside the last value", good.substr(0, good.size() - 3),
       ", record 2: the file ends before the last of its points"},
      {"cut after the signature", good.substr(0, 8), " ends before its element count"},
      {"second record without points", [] {
         LegacyBytes b;
         b.Signature().I32(2).I32(1).Point(1, 2).I32(0);
         return b.bytes;
       }(), ", record 2 has no points (point count 0)"},
      {"point count cut short", TwoElementMap().Cut(10 + 4 + 32 + 2),
       ", record 2: the file ends before its point count"},
      {"point at latitude 90", [] {
         LegacyBytes b;
         b.Signature().I32(2).I32(1).Point(1, 2).I32(1).Point(90, 0);
         return b.bytes;
       }(), ", record 2, point 1, latitude: 90 is out of range (-90 to 90, 90 excluded)"},
      {"longitude 540", [] {
         LegacyBytes b;
         b.Signature().I32(1).I32(2).Point(1, 2).Point(3, 540);
         return b.bytes;
       }(), ", record 1, point 2, longitude: 540 is out of range (-180 to 180, 180 excluded; 180 or more taken 360 "
            "less)"},
      {"other signature", "NOLT29" + good.substr(6), " does not begin with NOLT30: it is no NOLT map file"},
      {"latitude NaN", [] {
         LegacyBytes b;
         b.Signature().I32(1).I32(2).Point(1, 2).Point(std::nan(""), 0);
         return b.bytes;
       }(), ", record 1, point 2, latitude: not a finite number"},
      {"longitude infinite", [] {
         LegacyBytes b;
         b.Signature().I32(1).I32(1).Point(1, -HUGE_VAL);
         return b.bytes;
       }(), ", record 1, point 1, longitude: not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.script.Reset();
    Prepare(Write("broken.mpf", c.bytes), kBlock);
    EXPECT_FALSE(ClickImport());
    EXPECT_EQ(ui_.script.Messages(),
              std::vector<std::string>{std::string(kImportFailed) + "\nbroken.mpf" + c.detail});
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(SavedProject(), before);
    f()->hide();
  }
}

// An attribute file whose age is no finite number used to give its elements
// an appearance or disappearance age of NaN or infinity, which no map age
// passes. The import is refused, named by the record and the field, and the
// project is as it was.
TEST_F(ImportForm, AnAttributeAgeThatIsNoFiniteNumberRefusesTheImport) {
  AddProjectSpot(5, 6);
  const std::string before = SavedProject();
  const std::string map = Write("pacific.mpf", TwoElementMap().bytes);
  const struct {
    double disappears, appears;
    const char* detail;
  } cases[] = {
      {0, std::nan(""), "pacific.rvx, record 2, appearance age: not a finite number"},
      {HUGE_VAL, 10, "pacific.rvx, record 2, disappearance age: not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    LegacyBytes attributes;
    attributes.Signature().I32(2);
    attributes.Attributes(701, 0, 0, 120, "First", "");
    attributes.Attributes(702, 0, c.disappears, c.appears, "Second", "");
    Write("pacific.rvx", attributes.bytes);
    ui_.script.Reset();
    Prepare(map, kLineament);
    EXPECT_FALSE(ClickImport());
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{std::string(kImportFailed) + "\n" + c.detail});
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(SavedProject(), before);
    f()->hide();
  }
}

TEST_F(ImportForm, LegacyMapWithoutElementsSucceeds) {
  LegacyBytes b;
  b.Signature().I32(0);
  Prepare(Write("empty.mpf", b.bytes), kLineament);
  EXPECT_TRUE(ClickImport());
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(ui_.script.Messages().empty());
}

TEST_F(ImportForm, SampleFilesOfTheDataFolderImport) {
  const std::string examples = std::string(SUITE_DATA) + "/examples/";
  Prepare(examples + "Ridges.txt", kLineament);
  EXPECT_TRUE(ClickImport());
  Prepare(examples + "Plates.mpf", kBlock);
  EXPECT_TRUE(ClickImport());
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(Shown(2)->name, "Azores block");
  EXPECT_EQ(Twin(3)->plateId, 901);
  EXPECT_EQ(Points(Shown(3)).back(), GeoPoint(-20, -170));
}

// ---- the lines of a point list ----

std::string WithLineEnds(std::string text, const std::string& end) {
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += end.size()) text.replace(at, 2, end);
  return text;
}

// Lineaments of two segments and spots: the points each import leaves, for
// a file of `text`.
class PointListLines : public ImportForm {
 protected:
  std::vector<std::vector<GeoPoint>> Import(ElementKind kind, const std::string& text, bool imported = true) {
    while (Count() > 0) {
      DisposeElement(MainWin->Workspace().DisplayedElements.RemoveAt(0));
      DisposeElement(MainWin->Workspace().PresentDayElements.RemoveAt(0));
    }
    ui_.script.Reset();
    Prepare(Write("points.txt", text), kind);
    EXPECT_EQ(ClickImport(), imported);
    f()->hide();
    std::vector<std::vector<GeoPoint>> out;
    for (int i = 0; i < Count(); ++i)
      out.push_back(kind == kSpot ? std::vector<GeoPoint>{{Shown(i)->anchorLat, Shown(i)->anchorLon}} : Points(Shown(i)));
    return out;
  }
};

const std::string kTwoSegments = "10.5 -20.25\r\n11 -21\r\n\r\n-30 140\r\n-31 141\r\n";

// A point list with CR alone at its line ends lost the first character of
// every line but the first ("-21" read as "21"); one saved with a UTF-8 byte
// order mark was refused: "line 1, latitude: '15' is not a valid floating
// point value", the mark being invisible. Each reads as its twin with CR LF.
TEST_F(PointListLines, EveryLineEndAndAByteOrderMarkReadAsCrLf) {
  for (ElementKind kind : {kLineament, kSpot}) {
    const auto twin = Import(kind, kTwoSegments);
    ASSERT_EQ(twin.size(), 2u) << ElementKindNumber(kind);
    EXPECT_EQ(ui_.script.Messages().size(), kind == kSpot ? 1u : 0u);  // spots: the second segment is told unread
    const std::pair<const char*, std::string> variants[] = {
        {"LF", WithLineEnds(kTwoSegments, "\n")},
        {"CR", WithLineEnds(kTwoSegments, "\r")},
        {"byte order mark", "\xEF\xBB\xBF" + kTwoSegments},
        {"byte order mark, CR", "\xEF\xBB\xBF" + WithLineEnds(kTwoSegments, "\r")},
    };
    for (const auto& [what, text] : variants) {
      EXPECT_EQ(Import(kind, text), twin) << what << ", kind " << ElementKindNumber(kind);
      EXPECT_EQ(ui_.script.Messages().size(), kind == kSpot ? 1u : 0u) << what;
    }
  }
}

// A line longer than 1023 characters (a point with a long note after it)
// was read as two lines, its tail refused as a point of its own. It is read
// whole; a line longer than any point list holds is refused with its line.
TEST_F(PointListLines, LongLinesAreReadWholeOrRefusedWithTheirLine) {
  const std::string note(3000, 'x');
  std::string noted = kTwoSegments;
  noted.insert(noted.find("\r\n"), " " + note);
  EXPECT_EQ(Import(kLineament, noted), Import(kLineament, kTwoSegments));

  std::string tooLong = kTwoSegments;
  tooLong.insert(tooLong.find("\r\n") + 2, std::string(kLongestTextLine + 1, '1') + "\r\n");
  EXPECT_EQ(Import(kLineament, tooLong, false), (std::vector<std::vector<GeoPoint>>{}));
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{std::string(kImportFailed) + "\nline 2 is longer than " +
                                                            std::to_string(kLongestTextLine) + " characters"});
}

// The data of a point list end at the first empty line (spots) or at two
// empty lines in a row (lineaments and blocks): lines of text after that
// were dropped without a word. The import says so once it is done.
TEST_F(PointListLines, LinesAfterTheEndOfTheDataAreTold) {
  const std::string notes = "\r\nNotes of the survey\r\n  \r\n12 13\r\n";
  const struct {
    const char* what;
    ElementKind kind;
    std::string text;
    size_t imported;
    std::vector<std::string> messages;
  } cases[] = {
      {"spots", kSpot, "10 20\r\n11 21\r\n" + notes, 2,
       {"The data end at the empty line 3 - Lines after it that were not imported: 2"}},
      {"lineaments", kLineament, kTwoSegments + "\r\n" + notes, 2,
       {"The data end at the empty line 7 - Lines after it that were not imported: 2"}},
      {"lineaments ending in empty lines", kLineament, kTwoSegments + "\r\n\r\n \t\r\n", 2, {}},
      {"spots ending in an empty line", kSpot, "10 20\r\n11 21\r\n\r\n", 2, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Import(c.kind, c.text).size(), c.imported) << c.what;
    EXPECT_EQ(ui_.script.Messages(), c.messages) << c.what;
    EXPECT_EQ(ui_.script.beeps, static_cast<int>(c.messages.size())) << c.what;
  }
}

// A picture chosen as a point list showed its raw bytes in the message; a
// long run of text without a blank filled the box. The field is shown
// escaped and cut.
TEST_F(PointListLines, AFileThatIsNoPointListShowsItsFieldReadably) {
  const struct {
    const char* what;
    std::string bytes, field;
  } cases[] = {
      {"a PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\x00", 20), "\\x89PNG"},
      {"a long word", "12" + std::string(200, 'e') + " 5\r\n", "12" + std::string(38, 'e') + "..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Import(kLineament, c.bytes, false), (std::vector<std::vector<GeoPoint>>{})) << c.what;
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{std::string(kImportFailed) + "\nline 1, latitude: '" +
                                                              c.field + "' is not a valid floating point value"})
        << c.what;
  }
}

}  // namespace
