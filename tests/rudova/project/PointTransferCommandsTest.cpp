// File > Import... and File > Export... as the user meets them: by tab, the
// dialogs and questions answered by the script, the messages, the element
// chooser's entries, the modified flag and the files written.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTimer>
#include <cerrno>
#include <filesystem>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Picture.h"
#include "platform/io/File.h"
#include "rudova/tools/ImportItems.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace {

constexpr const char* kModel = "0701 0 90 0 0 000 !\r\n0701 10 90 0 10 000 !\r\n";

class PointTransfer : public FormsFixture {
 protected:
  static Element* Add(ElementKind kind, std::vector<GeoPoint> points, uint8_t visible = 1) {
    auto* e = new Element;
    e->kind = kind;
    e->visible = visible;
    for (const GeoPoint& p : points) e->points.Append(new GeoPoint(p));
    if (!points.empty()) {
      e->anchorLat = points[0].lat;
      e->anchorLon = points[0].lon;
    }
    MainWin->Workspace().DisplayedElements.Append(e);
    EXPECT_TRUE(MainWin->ModelView().AddPresentDayCopy(e));
    return e;
  }
  static std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int i = 0; i < MainWin->ItemComboBox->count(); ++i)
      out.push_back(MainWin->ItemComboBox->itemText(i).toStdString());
    return out;
  }
  // Runs the Import command while `user` acts in the modal form.
  static bool ImportWith(const std::function<void(TImportItems*)>& user) {
    bool shown = false;
    // Bound to the form, so that a timer the command never waited for dies
    // with the forms instead of firing in a later test.
    QTimer::singleShot(0, ImportItems, [&] {
      shown = ImportItems->isVisible();
      user(ImportItems);
      if (ImportItems->isVisible()) ImportItems->ImportCancel->click();
    });
    MainWin->Project().ImportDataClick();
    return shown;
  }
};

TEST_F(PointTransfer, EditorImportAddsChooserEntriesAndMarksTheProject) {
  MainWin->ControlTab->setCurrentWidget(MainWin->EditorTab);
  Add(kSpot, {{1, 1}});
  Add(kSpot, {{2, 2}});
  MainWin->ItemComboBox->addItems({"#    1", "#    2"});
  MainWin->ItemComboBox->setCurrentIndex(-1);
  const std::string file = Write("spots.txt", "10 20\r\n11 21\r\n12 22\r\n");

  EXPECT_TRUE(ImportWith([&](TImportItems* form) {
    form->FileEdit->setText(QString::fromStdString(file));
    form->ImportOK->click();
  }));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"#    1", "#    2", "#    3", "#    4", "#    5"}));
  EXPECT_EQ(MainWin->ItemComboBox->currentIndex(), -1);  // nothing selected by the import
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 5);
  EXPECT_EQ(MainWin->Workspace().PresentDayElements.Count(), 5);
  EXPECT_EQ(MainWin->Project().modified, 1);

  // Cancelled, or refused and then cancelled: nothing imported and nothing
  // to save. The project used to be marked, and New asked to save it.
  const std::string noPoints = Write("none.txt", "north 20\r\n");
  for (const bool refusedFirst : {false, true}) {
    SCOPED_TRACE(refusedFirst);
    MainWin->Project().modified = 0;
    ui_.script.Reset();
    EXPECT_TRUE(ImportWith([&](TImportItems* form) {
      if (!refusedFirst) return;
      form->FileEdit->setText(QString::fromStdString(noPoints));
      form->ImportOK->click();
    }));
    EXPECT_EQ(Entries().size(), 5u);
    EXPECT_EQ(MainWin->Project().modified, 0);
    EXPECT_EQ(ui_.script.Messages().size(), refusedFirst ? 1u : 0u);
  }
  ui_.script.Reset();
  MainWin->NewProject->trigger();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
}

TEST_F(PointTransfer, ImportedLineamentIsDrawnOnTheMap) {
  MainWin->resize(1200, 800);
  MainWin->show();
  QCoreApplication::processEvents();
  MainWin->ControlTab->setCurrentWidget(MainWin->EditorTab);
  // A red line along latitude 85 near the map's top-left corner, which the
  // viewport shows at the default scroll.
  const std::string file = Write("line.txt", "85 -179\r\n85 -170\r\n");
  EXPECT_TRUE(ImportWith([&](TImportItems* form) {
    form->FileEdit->setText(QString::fromStdString(file));
    form->ElementKind->setCurrentIndex(ElementKindNumber(kLineament));
    form->PenSizeCtrl->setValue(3);
    form->PenColorBox->SetColor(0xFFFF0000u);
    form->ImportOK->click();
  }));
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
  const CanvasPosition mid = MainWin->Painter().GeoToCanvas({85, -175});
  const CanvasPoint v = MainWin->Painter().ViewportOffset();
  const QImage& layer = MainWin->Painter().DrawLayer->Bitmap();
  const int x = int(mid.x - v.x), y = int(mid.y - v.y);
  ASSERT_TRUE(layer.rect().contains(x, y));
  EXPECT_EQ(layer.pixel(x, y), 0xFFFF0000u);
}

TEST_F(PointTransfer, EditorImportOnlyWhenTheEditorIsIdle) {
  MainWin->ControlTab->setCurrentWidget(MainWin->EditorTab);
  MainWin->Editor().EditorMode = 3;
  EXPECT_FALSE(ImportWith([](TImportItems*) {}));
  EXPECT_EQ(MainWin->Project().modified, 0);
  MainWin->Editor().EditorMode = 0;
}

// A point list with a line that is no point: a header line, "nan", "inf", a
// number beyond the f64 range, a letter in a number. Its fields used to come
// in as 0, NaN or infinity (a header gave a point at (0, 0) that joined the
// line). File > Import... now refuses the whole file with the line and the
// field, the form stays open, and the project is as it was.
TEST_F(PointTransfer, APointListWithALineThatIsNoPointIsRefusedWhole) {
  MainWin->ControlTab->setCurrentWidget(MainWin->EditorTab);
  ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(Write("model.rot", kModel)));
  Add(kLineament, {{1, 1}, {2, 2}});
  MainWin->ItemComboBox->addItem("#    1");
  const std::string before = SavedProject();
  const std::string notReal = "' is not a valid floating point value";
  struct Case {
    const char* what;
    const char* text;
    ElementKind kind;
    bool lonFirst;
    std::string detail;
  } cases[] = {
      {"a header line", "lon lat\r\n-20 10\r\n-21 11\r\n", kLineament, true,
       "line 1, longitude: 'lon" + notReal},
      {"nan after a good segment", "10 20\r\n11 21\r\n\r\n-86.7 nan\r\n", kBlock, false,
       "line 4, longitude: 'nan" + notReal},
      {"inf", "10 20\r\ninf 10\r\n", kSpot, false, "line 2, latitude: 'inf" + notReal},
      {"beyond the f64 range", "-86.6 1e999\r\n", kSpot, true, "line 1, latitude: '1e999" + notReal},
      {"a letter in a number", "10 20\r\n12.5 3O\r\n", kLineament, false, "line 2, longitude: '3O" + notReal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.script.Reset();
    const std::string file = Write("points.txt", c.text);
    bool stayedOpen = false;
    EXPECT_TRUE(ImportWith([&](TImportItems* form) {
      form->FileEdit->setText(QString::fromStdString(file));
      form->ElementKind->setCurrentIndex(ElementKindNumber(c.kind));
      form->LongitudeFirst->setChecked(c.lonFirst);
      form->ImportOK->click();
      stayedOpen = form->isVisible();
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ui_.script.Messages(),
              std::vector<std::string>{"Error while importing external data - Unable to proceed\n" + c.detail});
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_EQ(SavedProject(), before);
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"#    1"});
  }
}

// A rotation model with a field that is no number is refused with its line
// and field, and the model, the grid and the elements stay as they were.
TEST_F(PointTransfer, ARotationModelWithAFieldThatIsNoNumberIsRefused) {
  Element* spot = Add(kSpot, {{0, 20}});
  spot->plateId = MainWin->Workspace().PresentDayElements.GetAt(0)->plateId = 701;
  ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(Write("model.rot", kModel)));
  MainWin->MapAgeSpinBox->setValue(10);
  MainWin->Project().modified = 0;
  const std::string before = SavedProject();
  const std::string notReal = "' is not a valid floating point value";
  const std::string good = "0701 0 90 0 0 000 !\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::string detail;
  } cases[] = {
      {"a header line", "Pid Age Lat Lon Ang Ref Comment\r\n" + good,
       "line 1, moving plate identifier: 'Pid' is not a valid integer value"},
      {"nan", good + "0701 10 nan 0 10 000 !\r\n", "line 2, pole latitude: 'nan" + notReal},
      {"inf", good + "0701 10 90 0 inf 000 !\r\n", "line 2, angle: 'inf" + notReal},
      {"beyond the f64 range", good + "0701 1e999 90 0 10 000 !\r\n", "line 2, age: '1e999" + notReal},
      {"a letter in a number", good + "0701 10 90 22.9x 10 000 !\r\n", "line 2, pole longitude: '22.9x" + notReal},
  };
  MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = Write("bad.rot", c.text);
    ui_.script.Reset();
    ui_.script.files = {{true, file, 1}};
    ui_.script.answers = {ui::Answer::Yes};
    MainWin->Project().ImportDataClick();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to read " + file + " - " + c.detail});
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_EQ(SavedProject(), before);
    EXPECT_EQ(MainWin->Project().modified, 0);
    EXPECT_FALSE(MainWin->ModelView().HasUnappliedRotationEdits());
    EXPECT_NEAR(spot->anchorLon, 30, 1e-9);  // still where the model turns it at 10 Ma
  }
}

// Import on the Reconstructions tab does nothing; it used to mark the
// project, and New then asked to save an empty New_Project.
TEST_F(PointTransfer, ImportOnAnotherTabDoesNothing) {
  MainWin->ControlTab->setCurrentWidget(MainWin->ReconstructionTab);
  EXPECT_FALSE(ImportWith([](TImportItems*) {}));
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_EQ(MainWin->Project().modified, 0);
  MainWin->NewProject->trigger();
  EXPECT_TRUE(ui_.script.shown.empty());
}

TEST_F(PointTransfer, RotationModelImport) {
  Write("model.rot", kModel);
  Write("broken.rot", "0701 0 90 0 zero 000 !\r\n");
  struct Case {
    const char* what;
    std::vector<ui::FileChoice> files;
    std::vector<ui::Answer> answers;
    bool loadedFirst;  // a model in the grid before the command
    std::vector<std::string> messages;
    int beeps;
    int modified;
    int rows;  // grid rows afterwards, header included
  } cases[] = {
      {"cancelled", {}, {}, false, {}, 0, 0, 2},
      {"typed without extension", {{true, PathOf("model"), 1}}, {}, false, {}, 0, 1, 3},
      {"missing file", {{true, PathOf("none.rot"), 1}}, {}, false,
       {"Selected file does not exist - Unable to proceed\n" + PathOf("none.rot") + ": " + io::SystemReason(ENOENT)},
       0, 0, 2},
      // The file chosen is there, but a name without extension is looked for
      // as a .rot file: both are named.
      {"a file without extension", {{true, Write("rotnoext", kModel), 1}}, {}, false,
       {"Selected file does not exist - Unable to proceed\nrotnoext has no extension and is looked for as " +
        PathOf("rotnoext.rot") + ": " + io::SystemReason(ENOENT)},
       0, 0, 2},
      {"replacing a model, No", {{true, PathOf("broken.rot"), 1}}, {ui::Answer::No}, true, {}, 0, 0, 3},
      {"replacing a model, Yes", {{true, PathOf("model.rot"), 1}}, {ui::Answer::Yes}, true, {}, 0, 1, 3},
      {"unreadable model", {{true, PathOf("broken.rot"), 1}}, {}, false, {"?"}, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainWin->Project().modified = 0;
    MainWin->Project().NewProjectClick();
    MainWin->RotationGrid->SetRowCount(2);  // New Project leaves the grid's rows
    if (c.loadedFirst) {
      ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(PathOf("model.rot")));
    }
    MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
    ui_.script.Reset();
    ui_.script.files.assign(c.files.begin(), c.files.end());
    ui_.script.answers.assign(c.answers.begin(), c.answers.end());
    MainWin->Project().ImportDataClick();

    ASSERT_FALSE(ui_.script.shown.empty());
    EXPECT_EQ(ui_.script.shown[0].kind, "open");
    EXPECT_EQ(ui_.script.shown[0].filter, "Rotation Model (*.rot)|*.rot|");
    std::vector<std::string> messages = ui_.script.Messages();
    if (c.messages == std::vector<std::string>{"?"}) {
      ASSERT_EQ(messages.size(), 1u);
      // The loader's own text, which it gives again for the same file.
      std::string error;
      EXPECT_FALSE(MainWin->ModelView().LoadRotationModel(c.files[0].path, &error));
      EXPECT_EQ(messages[0], error);
    } else {
      EXPECT_EQ(messages, c.messages);
    }
    EXPECT_EQ(ui_.script.beeps, c.beeps);
    EXPECT_EQ(MainWin->Project().modified, c.modified);
    EXPECT_EQ(MainWin->RotationGrid->RowCount(), c.rows);
    const bool asked = c.loadedFirst && !c.files.empty();
    EXPECT_EQ(ui_.script.shown.size() > 1 && ui_.script.shown[1].kind == "yesno", asked);
    if (asked) {
      EXPECT_EQ(ui_.script.shown[1].text, "Current rotation model will be destroyed - Are you sure?");
    }
  }
}

TEST_F(PointTransfer, RotationModelImportMovesTheDisplayedElements) {
  // At map age 10 a spot of plate 701 stands where no model has moved it;
  // the imported model turns plate 701 by 10 degrees east about the pole.
  MainWin->MapAgeSpinBox->setValue(10);
  Element* spot = Add(kSpot, {{0, 20}});
  spot->plateId = MainWin->Workspace().PresentDayElements.GetAt(0)->plateId = 701;
  Write("model.rot", kModel);
  MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
  ui_.script.files.push_back({true, PathOf("model.rot"), 1});
  MainWin->Project().ImportDataClick();
  EXPECT_NEAR(spot->anchorLon, 30, 1e-9);
  EXPECT_NEAR(MainWin->Workspace().PresentDayElements.GetAt(0)->anchorLon, 20, 1e-9);
}

// A model the rules refuse moves nothing and leaves the grid as it was: the
// model in use stays, at every age, with its rows. The next age change used
// to build the tree from the refused rows and move the elements with them,
// without a word; then the grid held the refused file, and every save and
// Exit > Yes refused it until the user put the file right or left without
// saving.
TEST_F(PointTransfer, ARefusedModelImportMovesNoElement) {
  Element* spot = Add(kSpot, {{0, 20}});
  spot->plateId = MainWin->Workspace().PresentDayElements.GetAt(0)->plateId = 701;
  ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(Write("model.rot", kModel)));
  MainWin->MapAgeSpinBox->setValue(10);
  ASSERT_NEAR(spot->anchorLon, 30, 1e-9);
  const std::string tree = MainWin->ModelView().TreeRoot->child(0)->text(0).toStdString();
  const std::string grid = MainWin->RotationGrid->ExportedText();

  // 701 turned the other way, and a plate whose angle is out of range.
  const std::string refused = Write("refused.rot", "0701 0 90 0 0 000 !\r\n0701 10 90 0 -10 000 !\r\n"
                                                   "16111 0 90 0 0 000 !\r\n16111 10 42.09 125.23 186.12 000 !\r\n");
  MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
  ui_.script.Reset();
  ui_.script.files = {{true, refused, 1}};
  ui_.script.answers = {ui::Answer::Yes};
  MainWin->Project().ImportDataClick();
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Corrupted rotation model - Bad Euler pole (42.09,125.23,186.12) for pid 16111\n"
                                     "line 4 of " + refused});
  EXPECT_EQ(MainWin->RotationGrid->ExportedText(), grid);
  EXPECT_FALSE(MainWin->ModelView().HasUnappliedRotationEdits());

  for (const double age : {5.0, 10.0, 20.0}) {
    SCOPED_TRACE(age);
    ui_.script.Reset();
    MainWin->MapAgeSpinBox->setValue(age);
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
    EXPECT_NEAR(spot->anchorLon, 20 + std::min(age, 10.0), 1e-9);  // as the accepted model turns 701
  }
  MainWin->MapAgeSpinBox->setValue(10);
  EXPECT_EQ(MainWin->ModelView().TreeRoot->child(0)->text(0).toStdString(), tree);

  // Update Rotation Model takes the grid, still the model in use.
  ui_.script.Reset();
  MainWin->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  EXPECT_NEAR(spot->anchorLon, 30, 1e-9);
}

// After a refused import the project is as it was, on disk and in the
// window: the element edited before is saved by Save, Save As and Exit > Yes
// with the model in use, byte for byte what was saved before the import.
// Each refused the refused rows in the grid, and only Exit > No left,
// losing the edit. An unmodified project stays so; rows typed into the grid
// after a refused import are the user's, and leaving asks about them.
TEST_F(PointTransfer, AfterARefusedModelImportTheProjectSavesAndLeaves) {
  const std::string refused = Write("refused.rot", "0701 0 90 0 0 000 !\r\n0701 10 90 0 10 000 !\r\n"
                                                   "0701 5 90 0 12 000 !\r\n");
  const std::string refusal = "Corrupted rotation model - younger age 5.0 for pid 701\nline 3 of " + refused;
  auto importRefused = [&] {
    ui_.script.Reset();
    MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
    ui_.script.files = {{true, refused, 1}};
    ui_.script.answers = {ui::Answer::Yes};
    MainWin->ImportData->trigger();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{refusal});
  };

  ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(Write("model.rot", kModel)));
  MainWin->Project().modified = 0;
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "a row typed afterwards" : "nothing typed");
    importRefused();
    EXPECT_EQ(MainWin->Project().modified, 0);
    if (typed) MainWin->RotationGrid->SetCell(6, 1, "! typed");
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::Cancel};
    MainWin->OpenProject->trigger();  // cancelled at its question or its file dialog
    ASSERT_FALSE(ui_.script.shown.empty());
    EXPECT_EQ(ui_.script.shown[0].kind, typed ? "yesnocancel" : "open");
  }

  ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(PathOf("model.rot")));
  Element* spot = Add(kSpot, {{0, 20}});
  spot->plateId = MainWin->Workspace().PresentDayElements.GetAt(0)->plateId = 701;
  MainWin->MapAgeSpinBox->setValue(10);
  ui_.script.Reset();
  ui_.script.files = {{true, PathOf("Atlas.txt"), 1}};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const std::string rot = Read(PathOf("Atlas.rot"));
  const struct {
    const char* what;
    std::function<void()> command;
    std::vector<ui::FileChoice> files;
    std::vector<ui::Answer> answers;
  } ways[] = {
      {"Save", [] { MainWin->SaveProject->trigger(); }, {}, {}},
      {"Save As", [] { MainWin->SaveProjectAs->trigger(); }, {{true, PathOf("Atlas.txt"), 1}}, {ui::Answer::Yes}},
      {"Exit, Yes", [] { MainWin->Exit->trigger(); }, {}, {ui::Answer::Yes}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    MainWin->Project().modified = 1;  // an edit since, as Done after a move makes it
    importRefused();
    EXPECT_EQ(MainWin->Project().modified, 1);
    EXPECT_NEAR(spot->anchorLon, 30, 1e-9);  // where the model in use turns it at 10 Ma

    ui_.script.Reset();
    ui_.script.files.assign(way.files.begin(), way.files.end());
    ui_.script.answers.assign(way.answers.begin(), way.answers.end());
    way.command();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
    EXPECT_EQ(ui_.script.beeps, 0);
    EXPECT_EQ(Read(PathOf("Atlas.rot")), rot);
    if (MainWin->Terminated()) break;
    EXPECT_EQ(MainWin->Project().modified, 0);
  }
  EXPECT_TRUE(MainWin->Terminated());
}

class PointExport : public PointTransfer {
 protected:
  // A lineament of three points, a spot, a scalar field and a hidden block.
  void BuildProject() {
    Add(kLineament, {{1, 2}, {-3.25, 179.99999}, {45.5, -100}});
    Add(kSpot, {{10, -20.5}});
    Element* field = Add(kScalarField, {});
    field->anchorLat = 30;
    field->anchorLon = 40;
    Add(kBlock, {{-60, 70}}, 0);
  }
};

TEST_F(PointExport, WritesEveryDisplayedElementInTheChosenOrder) {
  BuildProject();
  struct Case {
    const char* chosen;
    int filter;
    const char* file;
    const char* bytes;
  } cases[] = {
      {"latlon.txt", 1, "latlon.txt",
       "  1.0000\t   2.0000\r\n -3.2500\t 180.0000\r\n 45.5000\t-100.0000\r\n 10.0000\t -20.5000\r\n"
       "-60.0000\t  70.0000\r\n"},
      {"lonlat", 2, "lonlat.txt",
       "   2.0000\t  1.0000\r\n 180.0000\t -3.2500\r\n-100.0000\t 45.5000\r\n -20.5000\t 10.0000\r\n"
       "  70.0000\t-60.0000\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    ui_.script.Reset();
    ui_.script.files.push_back({true, PathOf(c.chosen), c.filter});
    MainWin->Project().ExportDataClick();
    ASSERT_EQ(ui_.script.shown.size(), 1u);
    EXPECT_EQ(ui_.script.shown[0].kind, "save");
    EXPECT_EQ(ui_.script.shown[0].filter, "Lat-Lon ASCII file (*.txt)|*.txt|Lon-Lat ASCII file (*.txt)|*.txt");
    EXPECT_EQ(Read(PathOf(c.file)), c.bytes);
  }
  EXPECT_EQ(MainWin->Project().modified, 0);
}

TEST_F(PointExport, NothingToExportShowsNoDialog) {
  MainWin->Project().ExportDataClick();
  EXPECT_TRUE(ui_.script.shown.empty());
}

TEST_F(PointExport, FileThatCannotBeCreated) {
  BuildProject();
  ui_.script.files.push_back({true, PathOf("no/such/folder/out.txt"), 1});
  MainWin->Project().ExportDataClick();
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Unable to create export file\nout.txt: " + io::SystemReason(ENOENT)});
  EXPECT_EQ(ui_.script.beeps, 1);
}

TEST_F(PointExport, WriteFailureIsReportedAndKeepsTheEarlierFile) {
  BuildProject();
  const std::string earlier = Write("out.txt", "earlier export\r\n");
  // A file-size limit below the export's size fails its writes as a full
  // disk would.
  ui_.script.files.push_back({true, earlier, 1});
  ui_.script.answers = {ui::Answer::Yes};  // to "Overwrite selected file?"
  {
    const FileSizeLimit limit(20);
    MainWin->Project().ExportDataClick();
  }

  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Unable to create export file\nout.txt: " + io::SystemReason(EFBIG)});
  EXPECT_EQ(Read(earlier), "earlier export\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);  // no temporary left
}

}  // namespace
namespace {

// A rotation file without a rotation (empty, or blank lines) builds no tree
// and is refused; it used to empty the grid first, so that the next save
// wrote an empty model while the map still moved by the one before.
TEST_F(PointTransfer, ARotationFileWithoutARotationLeavesTheGridAsItWas) {
  ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(Write("model.rot", kModel)));
  MainWin->Project().modified = 0;
  const std::string before = SavedProject();
  const int rows = MainWin->RotationGrid->RowCount();
  for (const char* text : {"", "\r\n", " \t\r\n\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    ui_.script.Reset();
    Write("empty.rot", text);
    MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
    ui_.script.files.push_back({true, PathOf("empty.rot"), 1});
    ui_.script.answers.push_back(ui::Answer::Yes);  // the current model may go
    MainWin->Project().ImportDataClick();
    EXPECT_EQ(ui_.script.Messages(),
              std::vector<std::string>{"Unable to create rotation tree\n" + PathOf("empty.rot") + " holds no rotation"});
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_EQ(MainWin->RotationGrid->RowCount(), rows);
    EXPECT_EQ(MainWin->Project().modified, 0);
    EXPECT_EQ(SavedProject(), before);
  }
}

}  // namespace
