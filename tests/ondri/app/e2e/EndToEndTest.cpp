// Ondri from a new project to a saved and reopened model on the real ridge
// crossing of the sample: the frame's commands as the menus send them, the
// dialogs answered by the script, the map worked with the mouse; the model
// fits the measured anomalies near the axis as a user would judge it.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ondri/app/Child.h"
#include "ondri/app/dialogs/GlobalParamsDlg.h"
#include "ondri/app/dialogs/ProjectDlg.h"
#include "ondri/app/dialogs/SetEulerDlg.h"
#include "ondri/app/dialogs/SetFilenameDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/model/ui/ModelWin.h"
#include "platform/io/Numbers.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/dialogs/DialogDriving.h"
#include "tests/ondri/app/e2e/SampleProject.h"
#include "tests/ondri/model/BlockOutline.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The packed records compared field by field (they cannot be bound by reference).
std::vector<std::vector<double>> Rows(const List<ShipTrackDatum>& list) {
  std::vector<std::vector<double>> out;
  for (const Node<ShipTrackDatum>* n = list.head; n; n = n->next) {
    const ShipTrackDatum d = *n->data;
    out.push_back({d.distance, d.longitude, d.latitude, d.depth, d.anomaly, double(d.gap)});
  }
  return out;
}
std::vector<std::vector<double>> Rows(const List<ChronParams>& list) {
  std::vector<std::vector<double>> out;
  for (const Node<ChronParams>* n = list.head; n; n = n->next) {
    const ChronParams c = *n->data;
    out.push_back({c.velocity, c.asymmetry, c.magnetization, c.obliquity, double(c.followsDefaults)});
  }
  return out;
}
std::vector<std::vector<double>> Rows(const List<LonLatPoint>& list, const LayerData& layer) {
  std::vector<std::vector<double>> out;
  for (const Node<LonLatPoint>* n = list.head; n; n = n->next) {
    LonLatPoint p = *n->data;
    layer.ScreenToGeo(&p);
    out.push_back({p.x, p.y});
  }
  return out;
}
void ExpectNear(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b, double tol) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t k = 0; k < a[i].size(); ++k) ASSERT_NEAR(a[i][k], b[i][k], tol) << "row " << i << " field " << k;
}

class OndriEndToEnd : public Shell {
 protected:
  // Global parameters with `typed` in Model Res., then OK.
  void TypeModelResolution(const std::string& typed) {
    seam.script.dialogs.push_back([typed](ui::ModalDialog& d) {
      auto& dlg = dynamic_cast<GlobalParamsDlg&>(d);
      TypeInto(dlg.ModResEdit, typed.c_str());
      QTest::mouseClick(dlg.OkButton, Qt::LeftButton);
    });
    frame->ExecuteCommand(kCmGlobalParameters);
  }
  // Tools > Forward Modelling from the project window: the modelling window
  // it opened, or null.
  ModelWin* ForwardModelling(LayerWin* win) {
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmForwardModelling);
    Pump();
    auto* child = dynamic_cast<Child*>(client->ActiveChild());
    return child ? dynamic_cast<ModelWin*>(child->ClientWindow()) : nullptr;
  }
  // File > Open Project of `path`, what was shown before forgotten: the
  // project window, or null.
  LayerWin* OpenProject(const std::string& path) {
    seam.script.shown.clear();
    seam.script.files = {{true, path, 1}};
    frame->ExecuteCommand(kCmOpenProject);
    Pump();
    return client->ProjectWindow();
  }
  // The client pixel of a point in degrees on the project window's map.
  static QPoint At(LayerWin* win, double lon, double lat) {
    LonLatPoint p{lon, lat};
    win->GeoToScreen(&p);
    const DrawPoint s = win->MapToScrolled(p);
    const DrawPoint o = win->ScrollPosition();
    return {s.x - o.x, s.y - o.y};
  }
};

TEST_F(OndriEndToEnd, ANewProjectOnTheRidgeCrossingIsModelledSavedAndOpenedAgain) {
  // The project's time scale and grid are named relative to data/, where the program starts.
  sample::ScopedCurrentFolder here(SUITE_DATA);
  const std::filesystem::path folder = TestTempDir("ondri_e2e");

  frame->ExecuteCommand(kCmNewProject);
  LayerWin* win = client->ProjectWindow();
  ASSERT_NE(win, nullptr);
  win->Frame()->resize(900, 700);
  Pump();

  // Tools > Import NGDC data: the MGD77T line (filter 2); its converted copy
  // goes beside it, so the file is copied into the scratch folder first.
  const std::string cruise = (folder / "78123006_galapagos86w.m77t").string();
  std::filesystem::copy_file(sample::kTrack, cruise);
  seam.script.files.push_back({true, cruise, 2});
  ASSERT_TRUE(Enabled(kCmImportNgdc));
  frame->ExecuteCommand(kCmImportNgdc);
  EXPECT_TRUE(seam.script.Messages().empty());
  ASSERT_EQ(TrackDataList.Count(), 1669);

  // Zoom in on the axis crossing with a zoom box, then click the flow line's
  // origin there with the Euler-pole dialog's parameters set.
  frame->ExecuteCommand(kCmZoomIn);
  QWidget* map = win->viewport();
  const QPoint from = At(win, sample::kAxisLongitude - 1, sample::kAxisLatitude + 1);
  const QPoint to = At(win, sample::kAxisLongitude + 1, sample::kAxisLatitude - 1);
  QTest::mousePress(map, Qt::LeftButton, {}, from);
  QTest::mouseMove(map, (from + to) / 2);
  QTest::mouseMove(map, to);
  QTest::mouseRelease(map, Qt::LeftButton, {}, to);
  ASSERT_GT(win->Zoom, 50);
  // Edit > Flow Line > from Euler pole: the pole typed into the dialog, Set,
  // the click at the axis, then the dialog closed.
  frame->ExecuteCommand(kCmFlowLineFromEulerPole);
  QCoreApplication::processEvents();
  QPointer<SetEulerDlg> euler = dynamic_cast<SetEulerDlg*>(win->EulerDlg);
  ASSERT_TRUE(euler);
  const EulerPoleParams pole = sample::FlowLinePole();
  TypeInto(euler->latitudeEdit, QString::number(pole.PoleLatitude, 'f', 4));
  TypeInto(euler->longitudeEdit, QString::number(pole.PoleLongitude, 'f', 4));
  TypeInto(euler->angleEdit, QString::number(pole.OpeningAngle, 'f', 4));
  ChooseByKeys(euler->spacingList, int(std::lround(pole.NodeSpacing / 0.1)) - 1);
  QTest::mouseClick(pole.Clockwise ? euler->clockwise : euler->counterclockwise, Qt::LeftButton);
  QTest::mouseClick(euler->setButton, Qt::LeftButton);
  ASSERT_TRUE(euler->IsValid());
  // Set says where the flow line goes next.
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Click the ridge axis on the map: the flow line is "
                                                             "built through the point clicked, which becomes its "
                                                             "origin."});
  seam.script.shown.clear();
  QTest::mouseClick(map, Qt::LeftButton, {}, At(win, sample::kAxisLongitude, sample::kAxisLatitude));
  QTest::mouseClick(euler->closeButton, Qt::LeftButton);
  Pump();
  EXPECT_TRUE(euler.isNull());
  EXPECT_EQ(win->Mode, kModePick);
  ASSERT_EQ(FlowLineList.Count(), 101);
  ASSERT_EQ(win->OriginIndex, 50);
  LonLatPoint origin = *FlowLineList.GetAt(50);
  win->ScreenToGeo(&origin);
  const LonLatPoint axis{sample::kAxisLongitude, sample::kAxisLatitude};
  EXPECT_LT(LayerData::GreatCircleKm(&origin, &axis), 1.0);

  // Project the data onto it; the time scale and the basement grid of the sample.
  // Tools > Project, by latitude within 20 km, one datum a km.
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& dialog = dynamic_cast<ProjectDlg&>(d);
    dialog.LatitudeButton->setChecked(true);
    dialog.DecimationEdit->setText("1");
    dialog.MaxDistanceEdit->setText("20");
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
  });
  client->setActiveSubWindow(win->Frame());
  ASSERT_TRUE(Enabled(kCmProjectShipTrack));
  frame->ExecuteCommand(kCmProjectShipTrack);
  EXPECT_TRUE(seam.script.Messages().empty());
  ASSERT_GT(ProjDataList.Count(), 400);
  // Parameters > Time Scale and Bathymetry/Basement grid: the names typed
  // into the file-name dialog; Parameters > Global parameters: the field and
  // the defaults of the spreading model.
  auto typeName = [this](const std::string& name) {
    seam.script.dialogs.push_back([name](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<SetFilenameDlg&>(d);
      TypeInto(dialog.FileEdit, QString::fromStdString(name));
      QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
  };
  typeName(sample::kTimeScale);
  frame->ExecuteCommand(kCmTimeScale);
  typeName(sample::kGrid);
  frame->ExecuteCommand(kCmBathymetryGrid);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& dialog = dynamic_cast<GlobalParamsDlg&>(d);
    TypeInto(dialog.DeclinationEdit, "6");
    TypeInto(dialog.InclinationEdit, "22");
    TypeInto(dialog.CutoffEdit, "100");
    TypeInto(dialog.VelocityEdit, "61");
    TypeInto(dialog.MagnetizationEdit, "10");
    TypeInto(dialog.AxialMagnetizationEdit, "30.5");
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  frame->ExecuteCommand(kCmGlobalParameters);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(win->TimeScalePath, sample::kTimeScale);
  EXPECT_EQ(Basement_Grid, sample::kGrid);
  EXPECT_EQ(TimeScaleList.Count(), VelocityModelList.Count());
  EXPECT_EQ(GlobalParameters.Velocity, 61);
  EXPECT_EQ(GlobalParameters.Axial_Magnetization, 30.5);
  EXPECT_TRUE(win->Modified);

  // Tools > Forward Modelling: the model fits near the axis; one chron's
  // rate stepped down and sent to the project.
  ModelWin* modelWin = ForwardModelling(win);
  ASSERT_NE(modelWin, nullptr);
  ASSERT_EQ(modelWin->state, ModelEngine::kComplete);
  EXPECT_TRUE(seam.script.Messages().empty());
  int count = 0;
  const double r = sample::AnomalyCorrelation(*win, true, *modelWin, sample::kFitWithinKm, &count);
  std::printf("correlation within %.0f km of the axis: %.3f over %d data\n", sample::kFitWithinKm, r, count);
  EXPECT_GE(r, 0.8);
  int32_t c2a = -1;
  for (int32_t i = 0; i < modelWin->blocks.Count() && c2a < 0; ++i)
    if (std::string(modelWin->blocks.GetAt(i)->chronName) == "C2An.1n") c2a = i;
  ASSERT_GE(c2a, 0);
  modelWin->ClickBlock(c2a, false);
  for (int k = 0; k < 4; ++k) frame->ExecuteCommand(kCmVelMinus1);
  EXPECT_EQ(modelWin->changed, 1);
  frame->ExecuteCommand(kCmUpdateProject);
  EXPECT_EQ(modelWin->changed, 0);
  const ChronParams edited = *modelWin->ParamsOf("C2An.1n");
  EXPECT_EQ(edited.followsDefaults, 0);
  const double editedRate = edited.velocity;  // packed: read by value
  EXPECT_LT(editedRate, 61);
  EXPECT_TRUE(seam.script.Messages().empty());

  // Every plot window of the View menu draws, and no message comes up.
  for (int id : {kCmViewMagneticProfile, kCmViewUnsortedProfile, kCmViewBathymetricProfile, kCmViewKpProfile,
                 kCmViewNgdcMagnetics, kCmViewNgdcBathymetry, kCmViewNgdcKp, kCmViewVelocityModel,
                 kCmViewAgeDistanceModel}) {
    client->setActiveSubWindow(win->Frame());
    ASSERT_TRUE(Enabled(id)) << id;
    frame->ExecuteCommand(id);
    Pump();
    auto* view = dynamic_cast<Child*>(client->ActiveChild());
    ASSERT_NE(view, nullptr) << id;
    ASSERT_NE(view->ClientWindow(), win) << id;
    const QImage shown = view->ClientWindow()->grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 2)
      for (int x = 0; x < shown.width(); x += 2) colours.insert(shown.pixel(x, y));
    EXPECT_GE(colours.size(), 2u) << id << " draws nothing";
    EXPECT_TRUE(seam.script.Messages().empty()) << id;
  }
  client->setActiveSubWindow(win->Frame());

  const auto flowLine = Rows(FlowLineList, *win);
  const auto projected = Rows(ProjDataList);
  const auto track = Rows(TrackDataList);
  const auto spreading = Rows(VelocityModelList);

  // Save (a new project asks for its name), close, open again.
  const std::string path = (folder / "Crossing.txt").string();
  seam.script.files = {{true, path, 1}};
  frame->ExecuteCommand(kCmSave);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(win->Modified, 0);
  frame->ExecuteCommand(kCmClose);
  Pump();
  ASSERT_EQ(client->ProjectWindow(), nullptr);
  EXPECT_EQ(FlowLineList.Count(), 0);

  seam.script.files = {{true, path, 1}};
  frame->ExecuteCommand(kCmOpenProject);
  Pump();
  win = client->ProjectWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(win->LoadFailed, 0);
  EXPECT_EQ(win->OriginIndex, 50);
  ExpectNear(Rows(FlowLineList, *win), flowLine, 1e-4);
  // To the precision of the files: whole metres of depth, tenths of nT,
  // hundredths of mm/yr and of a percent.
  ExpectNear(Rows(ProjDataList), projected, 0.5);
  ExpectNear(Rows(TrackDataList), track, 0.5);
  ExpectNear(Rows(VelocityModelList), spreading, 0.005);
  bool found = false;
  for (const Node<ChronParams>* n = VelocityModelList.head; n; n = n->next) {
    const ChronParams c = *n->data;
    if (std::string(c.name) != "C2An.1n") continue;
    found = true;
    const double rate = c.velocity;
    EXPECT_NEAR(rate, editedRate, 0.005);
    EXPECT_EQ(c.followsDefaults, 0);
  }
  EXPECT_TRUE(found);

  // The model made again from the reopened project still fits.
  auto model = sample::MakeModel(*win);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->state, ModelEngine::kComplete);
  EXPECT_GE(sample::AnomalyCorrelation(*win, true, *model, sample::kFitWithinKm), 0.8);
}

// The sample as the README tells the user to open it, from data/.
TEST_F(OndriEndToEnd, TheSampleProjectOpensWithItsModelFittingNearTheAxis) {
  sample::ScopedCurrentFolder here(SUITE_DATA);
  seam.script.files = {{true, sample::kProject, 1}};
  frame->ExecuteCommand(kCmOpenProject);
  Pump();
  LayerWin* win = client->ProjectWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(win->LoadFailed, 0);
  EXPECT_EQ(TrackDataList.Count(), 1669);
  EXPECT_EQ(FlowLineList.Count(), 101);
  EXPECT_GT(ProjDataList.Count(), 400);
  EXPECT_EQ(VelocityModelList.Count(), TimeScaleList.Count());
  auto model = sample::MakeModel(*win);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->state, ModelEngine::kComplete);
  EXPECT_GE(sample::AnomalyCorrelation(*win, true, *model, sample::kFitWithinKm), 0.8);
}

// The sample started from another folder: its names are relative to data/
// (the time scale "GTS2012.txt", the grid, the background, the companions'
// folder "examples/"), taken against the folder the program started in, and
// it did not open ("Error: Unable to read file GTS2012.txt"). They are found
// against the project file's folder too; saved, it is written back as it was,
// beside itself; a name found nowhere says where it was looked for.
TEST_F(OndriEndToEnd, TheSampleOpensFromAnotherFolder) {
  namespace fs = std::filesystem;
  const fs::path scratch = TestTempDir("ondri_elsewhere");
  const fs::path data = scratch / "data", elsewhere = scratch / "elsewhere";
  sample::CopySampleData(data);
  fs::create_directories(elsewhere);
  sample::ScopedCurrentFolder here(elsewhere);
  StartupFolder = elsewhere.string() + "/";
  const std::string project = (data / sample::kProject).string();
  // File > Open Project; a project that failed goes at its first focus.
  auto open = [&]() {
    seam.script.shown.clear();
    seam.script.files = {{true, project, 1}};
    frame->ExecuteCommand(kCmOpenProject);
    return client->ProjectWindow();
  };

  LayerWin* win = open();
  Pump();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(seam.script.Messages().empty());
  ASSERT_EQ(win->LoadFailed, 0);
  EXPECT_EQ(TrackDataList.Count(), 1669);
  EXPECT_EQ(FlowLineList.Count(), 101);
  EXPECT_GT(ProjDataList.Count(), 400);
  EXPECT_GT(TimeScaleList.Count(), 200);
  EXPECT_EQ(VelocityModelList.Count(), TimeScaleList.Count());
  EXPECT_NE(win->Background, nullptr);
  // Forward Modelling finds the basement grid.
  ModelWin* modelWin = ForwardModelling(win);
  ASSERT_NE(modelWin, nullptr);
  EXPECT_EQ(modelWin->state, ModelEngine::kComplete);
  EXPECT_TRUE(seam.script.Messages().empty());
  modelWin->CloseWindow();
  Pump();
  // Saved, every file is as it was, and nothing lands in the start folder.
  client->setActiveSubWindow(win->Frame());
  win->Modified = 1;
  frame->ExecuteCommand(kCmSave);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(win->Modified, 0);
  for (const std::string& f : sample::kWrittenFiles)
    EXPECT_EQ(ReadBytes(data / f), ReadBytes(fs::path(SUITE_DATA) / f)) << f;
  EXPECT_TRUE(fs::is_empty(elsewhere));
  // A rotation model typed by its name, beside the project, is taken.
  fs::copy_file(fs::path(SUITE_DATA) / "examples/Sample.rot", data / "examples/Plates.rot");
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& dlg = dynamic_cast<GlobalParamsDlg&>(d);
    TypeInto(dlg.RotModelEdit, "Plates.rot");
    TypeInto(dlg.PosPlateEdit, "701");
    TypeInto(dlg.NegPlateEdit, "201");
    QTest::mouseClick(dlg.OkButton, Qt::LeftButton);
  });
  frame->ExecuteCommand(kCmGlobalParameters);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(GlobalParameters.RotModel, "Plates.rot");
  win->Modified = 0;
  frame->ExecuteCommand(kCmClose);
  Pump();

  // The time scale found nowhere: the full paths looked at, and no project.
  fs::rename(data / "GTS2012.txt", scratch / "GTS2012.txt");
  win = open();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->LoadFailed);
  auto full = [](const fs::path& p) { return p.lexically_normal().string(); };
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Unable to read file GTS2012.txt\nLooked for it at:\n" +
                                     full(elsewhere / "GTS2012.txt") + "\n" + full(data / "examples/GTS2012.txt") +
                                     "\n" + full(data / "GTS2012.txt")});
  win->EvSetFocus();
  Pump();
  // Beside the project file, it is found there.
  fs::rename(scratch / "GTS2012.txt", data / "examples/GTS2012.txt");
  win = open();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(win->LoadFailed, 0);
  EXPECT_GT(TimeScaleList.Count(), 200);
  frame->ExecuteCommand(kCmClose);
  Pump();
  fs::remove_all(scratch);
}

// A missing or garbled "md" was told as "Unable to read file X" alone, with
// neither the reason nor the line; an "an" or "fl" deleted by hand opened
// silently as a project without its ship track or flow line. The sample was
// saved with all four (its ship-track points shown, its origin set): a
// missing one is named with the system's reason, and a bad line with its
// line and field. Without its spreading model the project does not open;
// without the others it opens, saying so.
TEST_F(OndriEndToEnd, ACompanionThatIsGoneOrGarbledIsToldWithItsReason) {
  namespace fs = std::filesystem;
  const fs::path scratch = TestTempDir("ondri_companions");
  const std::string md = "examples/mdGalapagos86W.txt";
  const struct {
    const char* what;
    std::string file;       // relative to data/
    const char* lineFive;   // null: the file is deleted; else the md's fifth line becomes this
    std::string message;    // with <path> for the file's path
    bool opens;
  } cases[] = {
      {"md missing", md, nullptr,
       "Error: Unable to read file <path>\nThe project expects the spreading model (its \"md\" file) at <path>: "
       "No such file or directory",
       false},
      {"md line short of a field", md, "C1r.2n\t61.00\t0.00\t10.00\t1\t0\r\n",
       "Error: Unable to read file <path>\nline 5, field 7: no number", false},
      {"md flag 3", md, "C1r.2n\t61.00\t0.00\t10.00\t3\t0\t90.00\r\n",
       "Error: Unable to read file <path>\nline 5, field 5: '3' is out of range (0 to 1)", false},
      {"an missing", "examples/anGalapagos86W.txt", nullptr,
       "The project expects the ship-track data (its \"an\" file) at <path>: No such file or directory. The project "
       "is opened without it.",
       true},
      {"fl missing", "examples/flGalapagos86W.txt", nullptr,
       "The project expects the flow line (its \"fl\" file) at <path>: No such file or directory. The project is "
       "opened without it.",
       true},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = scratch / std::to_string(++round);
    sample::CopySampleData(data);
    const fs::path file = data / c.file;
    if (!c.lineFive) {
      fs::remove(file);
    } else {
      std::istringstream lines(ReadBytes(file));
      std::string edited, line;
      for (int k = 1; std::getline(lines, line); ++k) edited += k == 5 ? std::string(c.lineFive) : line + "\n";
      std::ofstream(file, std::ios::binary) << edited;
    }
    sample::ScopedCurrentFolder here(data);
    StartupFolder = data.string() + "/";
    LayerWin* win = OpenProject(sample::kProject);
    const std::vector<std::string> shown = seam.script.Messages();
    ASSERT_EQ(shown.size(), 1u);
    // The file is named by the path it was looked for at, whatever its form.
    const std::string name = fs::path(c.file).filename().string();
    const size_t end = shown[0].find(name);
    ASSERT_NE(end, std::string::npos) << shown[0];
    const size_t start = shown[0].rfind(' ', end) + 1;
    const std::string path = shown[0].substr(start, end + name.size() - start);
    EXPECT_EQ(fs::weakly_canonical(path), fs::weakly_canonical(file));
    std::string expected = c.message;
    for (size_t at; (at = expected.find("<path>")) != std::string::npos;) expected.replace(at, 6, path);
    EXPECT_EQ(shown[0], expected);
    if (c.opens) {
      ASSERT_NE(win, nullptr);
      EXPECT_EQ(win->LoadFailed, 0);
      EXPECT_GT(VelocityModelList.Count(), 200);
      EXPECT_EQ(TrackDataList.Count() == 0, c.file == "examples/anGalapagos86W.txt");
      EXPECT_EQ(FlowLineList.Count() == 0, c.file == "examples/flGalapagos86W.txt");
      client->CloseChildren();
    } else {
      EXPECT_TRUE(win == nullptr || win->LoadFailed);
    }
    Pump();
    EXPECT_EQ(client->ProjectWindow(), nullptr);
  }
  fs::remove_all(scratch);
}

// The sample saved with Save as, into another folder or onto its own name,
// opened by its full path from another folder or as the README says from
// data/. Project_Folder became the new folder while the time scale, the grid
// and the background stayed names relative to data/: Forward Modelling then
// failed ("Unable to read file examples/Galapagos86W_basement.flt") and the
// saved project opened from nowhere but data/ ("Unable to read file
// GTS2012.txt"). A name that would not be found from the new folder is
// saved as it is found from there: relative where it lies below it, else whole.
// Onto its own name the project keeps its folder and its names as they were.
TEST_F(OndriEndToEnd, AProjectSavedWithSaveAsOpensFromAnyFolder) {
  namespace fs = std::filesystem;
  const fs::path scratch = TestTempDir("ondri_save_as");
  auto full = [](const fs::path& p) { return p.lexically_normal().generic_string(); };
  // Every box shown but the file dialogs: nothing asked, nothing told.
  auto told = [this]() {
    std::vector<std::string> out;
    for (const ui::ScriptedInteraction::Shown& s : seam.script.shown)
      if (s.kind != "open" && s.kind != "save") out.push_back(s.kind + ": " + s.text);
    return out;
  };
  auto modelDraws = [&](LayerWin* win) {
    ModelWin* model = ForwardModelling(win);
    const bool drawn = model && model->state == ModelEngine::kComplete && model->modelCurve.Count() > 0;
    if (model) model->CloseWindow();
    Pump();
    client->setActiveSubWindow(win->Frame());
    return drawn;
  };
  auto keyValue = [](const fs::path& project, const std::string& key) {
    std::ifstream in(project, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    }
    return std::string("(no key)");
  };

  struct Row {
    const char* what;
    bool fromData;       // started in data/ and opened as the README says; else elsewhere, by the full path
    const char* target;  // under the scratch copy: "data/..." or "out/..."
    // The names saved: "data:" and a path for that file's whole path, else as written.
    const char* timeScale;
    const char* grid;
    const char* background;
    const char* folder;  // Project_Folder
  } rows[] = {
      {"elsewhere, into another folder", false, "out/P.txt", "data:GTS2012.txt",
       "data:examples/Galapagos86W_basement.flt", "data:Terrainbase.bmp", "./"},
      {"elsewhere, onto its own name", false, "data/examples/Galapagos86W.txt", "GTS2012.txt",
       "examples/Galapagos86W_basement.flt", "Terrainbase.bmp", "examples/"},
      {"from data/, into another folder", true, "out/P.txt", "data:GTS2012.txt",
       "data:examples/Galapagos86W_basement.flt", "data:Terrainbase.bmp", "./"},
      {"from data/, onto its own name", true, "data/examples/Galapagos86W.txt", "GTS2012.txt",
       "examples/Galapagos86W_basement.flt", "Terrainbase.bmp", "examples/"},
      // Each is found from data/ as it was: kept as typed.
      {"elsewhere, into data/", false, "data/P.txt", "GTS2012.txt", "examples/Galapagos86W_basement.flt",
       "Terrainbase.bmp", "./"},
  };
  int k = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const fs::path root = scratch / std::to_string(k++);
    const fs::path data = root / "data", elsewhere = root / "elsewhere", third = root / "third";
    sample::CopySampleData(data);
    for (const fs::path& f : {elsewhere, third, root / "out"}) fs::create_directories(f);
    const fs::path target = root / r.target;
    const std::string prefix = target.filename().string();
    std::vector<fs::path> saved{target};
    for (const char* companion : {"fl", "an", "pr", "md"}) saved.push_back(target.parent_path() / (companion + prefix));

    {
      const fs::path start = r.fromData ? data : elsewhere;
      sample::ScopedCurrentFolder here(start);
      StartupFolder = start.string() + "/";
      LayerWin* win = OpenProject(r.fromData ? std::string(sample::kProject) : (data / sample::kProject).string());
      ASSERT_NE(win, nullptr);
      ASSERT_EQ(win->LoadFailed, 0);
      EXPECT_EQ(told(), std::vector<std::string>{});
      // File > Save as; onto a file that exists, answered Yes.
      const bool exists = fs::exists(target);
      seam.script.shown.clear();
      seam.script.files = {{true, target.string(), 1}};
      if (exists) seam.script.answers = {ui::Answer::Yes};
      frame->ExecuteCommand(kCmSaveAs);
      EXPECT_EQ(win->ProjectPath, target.string());
      EXPECT_EQ(win->Modified, 0);
      // Forward Modelling with the project still open finds the grid.
      EXPECT_TRUE(modelDraws(win));
      std::string replaced;  // onto its own name: the project file and its companions
      for (const char* prefix : {"fl", "an", "pr", "md", ""})
        replaced += "\n" + (target.parent_path() / (prefix + target.filename().string())).string();
      EXPECT_EQ(told(), exists ? std::vector<std::string>{"yesno: File already exists. Save Anyway?" + replaced}
                               : std::vector<std::string>{});
      frame->ExecuteCommand(kCmClose);
      Pump();
      ASSERT_EQ(client->ProjectWindow(), nullptr);
    }
    auto expected = [&](const char* name) {
      const std::string text = name;
      return text.rfind("data:", 0) == 0 ? full(data / text.substr(5)) : text;
    };
    EXPECT_EQ(keyValue(target, "Time_Scale"), expected(r.timeScale));
    EXPECT_EQ(keyValue(target, "Basement_Grid"), expected(r.grid));
    EXPECT_EQ(keyValue(target, "Background_Image"), expected(r.background));
    EXPECT_EQ(keyValue(target, "Project_Folder"), r.folder);
    std::vector<std::string> written;
    for (const fs::path& f : saved) written.push_back(ReadBytes(f));

    // Opened from a third folder and from data/, it opens with nothing
    // asked, models, and saves back byte for byte.
    for (const fs::path& start : {third, data}) {
      SCOPED_TRACE(start.string());
      sample::ScopedCurrentFolder here(start);
      StartupFolder = start.string() + "/";
      LayerWin* win = OpenProject(target.string());
      ASSERT_NE(win, nullptr);
      EXPECT_EQ(told(), std::vector<std::string>{});
      ASSERT_EQ(win->LoadFailed, 0);
      EXPECT_EQ(TrackDataList.Count(), 1669);
      EXPECT_EQ(FlowLineList.Count(), 101);
      EXPECT_EQ(VelocityModelList.Count(), TimeScaleList.Count());
      EXPECT_NE(win->Background, nullptr);
      EXPECT_TRUE(modelDraws(win));
      win->Modified = 1;
      frame->ExecuteCommand(kCmSave);
      EXPECT_EQ(told(), std::vector<std::string>{});
      EXPECT_EQ(win->Modified, 0);
      for (size_t f = 0; f < saved.size(); ++f) EXPECT_EQ(ReadBytes(saved[f]), written[f]) << saved[f];
      frame->ExecuteCommand(kCmClose);
      Pump();
    }
  }
  fs::remove_all(scratch);
}

TEST_F(OndriEndToEnd, AFineModelResolutionGivesAModelOrItsRefusalBeforeTheWork) {
  // The sample's basement has cells of 2.8 km, so a block's outline keeps a
  // few vertices a cell whatever the resolution: at 5 m the anomaly is some
  // 5e7 edge terms and is computed; finer than some 1.2 m it would be more
  // than the bound, and the window says so before it lays a block. It froze
  // 4 to 7 s first, laying the blocks at every step it tried, and named a
  // step that depended on the one typed (0.00122 km after 0.0008 km).
  sample::ScopedCurrentFolder here(SUITE_DATA);
  LayerWin* win = OpenProject(sample::kProject);
  ASSERT_NE(win, nullptr);
  // The anomaly's work at a step, counted on blocks laid at that step.
  auto workAt = [&](double res) {
    auto engine = sample::MakeEngine(*win);
    const double kept = GlobalParameters.Mod_Res;
    GlobalParameters.Mod_Res = res;
    const double work = engine && engine->GenerateModel() ? engine->AnomalyWork() : std::nan("");
    GlobalParameters.Mod_Res = kept;
    return work;
  };
  const std::string lead = "Error: Model resolution is too fine for this profile: the finest it allows is ";
  std::string refusal;  // the same for every step too fine
  for (const char* typed : {"0.005", "0.0008", "0.000001", "1e-300"}) {
    SCOPED_TRACE(typed);
    seam.script.shown.clear();
    TypeModelResolution(typed);
    ASSERT_EQ(GlobalParameters.Mod_Res, std::atof(typed));
    ModelWin* modelWin = ForwardModelling(win);
    if (std::string(typed) == "0.005") {
      ASSERT_NE(modelWin, nullptr);
      EXPECT_EQ(modelWin->state, ModelEngine::kComplete);
      EXPECT_TRUE(seam.script.Messages().empty());
      EXPECT_GT(modelWin->modelCurve.Count(), 150000);
      EXPECT_LE(modelWin->AnomalyWork(), ModelEngine::kMaxAnomalyWork);
      modelWin->CloseWindow();
      Pump();
      continue;
    }
    // The refused window tells why, once, and goes: the resolution is too
    // fine (it said "must be a positive number"), with the finest step of
    // three digits whose blocks ask no more than the bound.
    ASSERT_EQ(seam.script.Messages().size(), 1u);
    const std::string text = seam.script.Messages()[0];
    ASSERT_EQ(text.substr(0, lead.size()), lead);
    ASSERT_EQ(text.substr(text.size() - 3), " km");
    for (QWidget* w : client->findChildren<QWidget*>()) EXPECT_EQ(dynamic_cast<ModelWin*>(w), nullptr);
    if (!refusal.empty()) {
      EXPECT_EQ(text, refusal);
      continue;
    }
    refusal = text;
    const double finest = std::atof(text.substr(lead.size()).c_str());
    EXPECT_EQ(io::FormatGeneral(finest), text.substr(lead.size(), text.size() - 3 - lead.size()));
    EXPECT_LE(workAt(finest), ModelEngine::kMaxAnomalyWork);
    const int exponent = ThreeDigitExponent(finest);
    const double finer = FromThreeDigits(std::round(ToThreeDigits(finest, exponent)) - 1, exponent);
    EXPECT_GT(workAt(finer), ModelEngine::kMaxAnomalyWork);
  }
}

TEST_F(OndriEndToEnd, ACoarseModelResolutionIsRefusedBeforeTheWorkWithTheCoarsestThatModels) {
  // 100 km (meant as metres) was answered "Bad Time Scale or Basement
  // Grid", though both model at 20 and 50 km: the last blocks read the
  // basement a step from their starts, beyond the grid's end. 51,000,000 km
  // froze the window for seconds and opened a model of one step longer than
  // the Earth. Both are refused with the coarsest step that models, which
  // does.
  sample::ScopedCurrentFolder here(SUITE_DATA);
  LayerWin* win = OpenProject(sample::kProject);
  ASSERT_NE(win, nullptr);
  auto setModRes = [&](const std::string& typed) {
    TypeModelResolution(typed);
    ASSERT_EQ(GlobalParameters.Mod_Res, std::atof(typed.c_str()));
  };
  const std::string lead = "Error: Model resolution is too coarse for this profile: the coarsest it allows is ";
  std::string refusal;  // the same for every step too coarse
  for (const char* typed : {"100", "51000000"}) {
    SCOPED_TRACE(typed);
    seam.script.shown.clear();
    setModRes(typed);
    EXPECT_EQ(ForwardModelling(win), nullptr);
    ASSERT_EQ(seam.script.Messages().size(), 1u);
    const std::string text = seam.script.Messages()[0];
    ASSERT_EQ(text.substr(0, lead.size()), lead);
    ASSERT_EQ(text.substr(text.size() - 3), " km");
    for (QWidget* w : client->findChildren<QWidget*>()) EXPECT_EQ(dynamic_cast<ModelWin*>(w), nullptr);
    if (refusal.empty()) refusal = text;
    EXPECT_EQ(text, refusal);
  }
  // The step named models the sample; the next step of three digits does not.
  const std::string named = refusal.substr(lead.size(), refusal.size() - 3 - lead.size());
  seam.script.shown.clear();
  setModRes(named);
  ModelWin* modelWin = ForwardModelling(win);
  ASSERT_NE(modelWin, nullptr);
  EXPECT_EQ(modelWin->state, ModelEngine::kComplete);
  EXPECT_TRUE(seam.script.Messages().empty());
  modelWin->CloseWindow();
  Pump();
  setModRes(io::FormatGeneral(NextThreeDigits(std::atof(named.c_str()))));
  EXPECT_EQ(ForwardModelling(win), nullptr);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{refusal});
}

// Magnetization and obliquity set by hand in the modelling window outlive
// Global parameters > OK: the project's chron no longer follows the
// defaults. They were rewritten from the defaults (C1n back at its axial
// magnetization) although the rate steps kept theirs.
TEST_F(OndriEndToEnd, HandEditsOfMagnetizationAndObliquityOutliveGlobalParameters) {
  // The sample in a data folder of its own, since it is saved.
  const std::filesystem::path root = TestTempDir("ondri_hand_edits") / "data";
  sample::CopySampleData(root);
  sample::ScopedCurrentFolder here(root);
  LayerWin* win = OpenProject(sample::kProject);
  ASSERT_NE(win, nullptr);
  auto chron = [](const List<ChronParams>& list, const char* name) {
    for (const Node<ChronParams>* n = list.head; n; n = n->next)
      if (std::string(n->data->name) == name) return *n->data;
    ADD_FAILURE() << name;
    return ChronParams{};
  };
  const ChronParams c1n = chron(VelocityModelList, "C1n"), c2n = chron(VelocityModelList, "C2n");
  ASSERT_EQ(c1n.followsDefaults, 1);
  ASSERT_EQ(c2n.followsDefaults, 1);
  auto openModel = [&]() -> ModelWin* {
    ModelWin* model = ForwardModelling(win);
    EXPECT_TRUE(model && model->state == ModelEngine::kComplete);
    return model;
  };
  auto firstBlockOf = [](ModelWin& model, const char* name) {
    for (int32_t i = 0; i < model.blocks.Count(); ++i)
      if (std::string(model.blocks.GetAt(i)->chronName) == name) return i;
    return int32_t(-1);
  };

  // C1n: M +1 five times; C2n: Obl +1 three times; Update Project, Save.
  ModelWin* model = openModel();
  ASSERT_NE(model, nullptr);
  model->ClickBlock(firstBlockOf(*model, "C1n"), false);
  for (int k = 0; k < 5; ++k) frame->ExecuteCommand(kCmMagPlus1);
  model->ClickBlock(firstBlockOf(*model, "C2n"), false);
  for (int k = 0; k < 3; ++k) frame->ExecuteCommand(kCmOblPlus1);
  frame->ExecuteCommand(kCmUpdateProject);
  EXPECT_EQ(model->changed, 0);
  client->setActiveSubWindow(win->Frame());
  frame->ExecuteCommand(kCmSave);
  EXPECT_EQ(win->Modified, 0);
  model->CloseWindow();
  Pump();

  // Global parameters > OK without a change, then with a new default
  // magnetization: the chrons set by hand keep their values, the others
  // follow the defaults.
  for (const char* magnetization : {"", "12"}) {
    SCOPED_TRACE(magnetization);
    seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
      auto& dlg = dynamic_cast<GlobalParamsDlg&>(d);
      if (*magnetization) TypeInto(dlg.MagnetizationEdit, magnetization);
      QTest::mouseClick(dlg.OkButton, Qt::LeftButton);
    });
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmGlobalParameters);
    EXPECT_TRUE(seam.script.Messages().empty());
    model = openModel();
    ASSERT_NE(model, nullptr);
    for (const List<ChronParams>* list : {&VelocityModelList, &model->chronParams}) {
      const ChronParams m = chron(*list, "C1n"), o = chron(*list, "C2n"), other = chron(*list, "C2r.1r");
      // Packed records: their reals read by value.
      EXPECT_EQ(+m.magnetization, c1n.magnetization + 5);
      EXPECT_EQ(m.followsDefaults, 0);
      EXPECT_EQ(+o.obliquity, c2n.obliquity + 3);
      EXPECT_EQ(o.followsDefaults, 0);
      EXPECT_EQ(+other.magnetization, GlobalParameters.Magnetization);
      EXPECT_EQ(other.followsDefaults, 1);
    }
    model->CloseWindow();
    Pump();
  }
  EXPECT_EQ(GlobalParameters.Magnetization, 12);
  // The saved spreading model holds the hand-set chrons as set by hand.
  std::ifstream md(root / "examples/mdGalapagos86W.txt", std::ios::binary);
  std::string line, c1nLine;
  while (std::getline(md, line))
    if (line.find("C1n\t") != std::string::npos) c1nLine = line;
  EXPECT_NE(c1nLine.find("\t0\t0\t"), std::string::npos) << c1nLine;  // follows-defaults 0, no ridge jump
  std::filesystem::remove_all(root.parent_path());
}

// Two modelling windows over the sample, each sending its own edits with
// Update Project in turn: C1n raised in A, C1r.1r in B, saved; C2n in A,
// saved. An update sent the window's whole spreading model, so B's put the
// C1n it had opened with back over A's, and A's second put the old C1r.1r
// back over B's.
TEST_F(OndriEndToEnd, TwoModelWindowsUpdatingInTurnKeepEachOthersEdits) {
  namespace fs = std::filesystem;
  const fs::path root = TestTempDir("ondri_two_models") / "data";
  sample::CopySampleData(root);
  sample::ScopedCurrentFolder here(root);
  LayerWin* win = OpenProject(sample::kProject);
  ASSERT_NE(win, nullptr);
  // The "md" file's lines by chron: name and the numbers after it.
  using Lines = std::map<std::string, std::string>;
  auto mdLines = [&root]() {
    Lines lines;
    std::ifstream in(root / "examples/mdGalapagos86W.txt", std::ios::binary);
    std::string line, name;
    while (std::getline(in, line)) {
      std::istringstream(line) >> name;
      lines[name] = line;
    }
    return lines;
  };
  const Lines before = mdLines();
  ModelWin* a = ForwardModelling(win);
  ModelWin* b = ForwardModelling(win);
  ASSERT_TRUE(a && b && a != b);
  ASSERT_EQ(a->state, ModelEngine::kComplete);
  ASSERT_EQ(b->state, ModelEngine::kComplete);
  // In `model`, the first block of `chron` selected, its rate raised by
  // 5 mm/yr on its side, and Update Project: the record sent.
  auto raiseAndUpdate = [&](ModelWin* model, const char* chron) {
    client->setActiveSubWindow(model->Frame());
    int32_t block = -1;
    for (int32_t i = 0; i < model->blocks.Count() && block < 0; ++i)
      if (std::string(model->blocks.GetAt(i)->chronName) == chron) block = i;
    EXPECT_GE(block, 0) << chron;
    model->ClickBlock(block, false);
    frame->ExecuteCommand(kCmVelPlus5);
    EXPECT_TRUE(Enabled(kCmUpdateProject));
    frame->ExecuteCommand(kCmUpdateProject);
    EXPECT_FALSE(Enabled(kCmUpdateProject));
    return *model->ParamsOf(chron);
  };
  // Saved: each chron edited holds the rate of the window that sent it last,
  // every other line is as it was.
  auto savedHolds = [&](const std::map<std::string, ChronParams>& edited) {
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmSave);
    EXPECT_EQ(win->Modified, 0);
    const Lines after = mdLines();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, line] : after) {
      const auto e = edited.find(name);
      if (e == edited.end()) {
        EXPECT_EQ(line, before.at(name));
        continue;
      }
      std::istringstream fields(line);
      std::string chron;
      double rate = 0, asymmetry = 0;
      fields >> chron >> rate >> asymmetry;
      EXPECT_NE(line, before.at(name));
      EXPECT_NEAR(rate, double(e->second.velocity), 0.005) << name;  // packed: read by value
      EXPECT_NEAR(asymmetry, double(e->second.asymmetry), 0.005) << name;
    }
  };
  const ChronParams c1n = raiseAndUpdate(a, "C1n");
  const ChronParams c1r = raiseAndUpdate(b, "C1r.1r");
  savedHolds({{"C1n", c1n}, {"C1r.1r", c1r}});
  const ChronParams c2n = raiseAndUpdate(a, "C2n");
  savedHolds({{"C1n", c1n}, {"C1r.1r", c1r}, {"C2n", c2n}});
  EXPECT_TRUE(seam.script.Messages().empty());
  a->CloseWindow();
  b->CloseWindow();
  frame->ExecuteCommand(kCmClose);
  Pump();
  fs::remove_all(root.parent_path());
}

// The sample's basement made rough, every cell raised or lowered by up to
// 1.5 km, under walls dipping 5 degrees: a wall runs 6 to 11 km across the
// section, and walls whose ends lay below the basement passed above the
// steps between by up to 2 km. Forward Modelling lays every wall and bottom
// on or below the basement at each sample they pass, and keeps a dip where
// one fits.
TEST_F(OndriEndToEnd, BlockWallsOnARoughBasementStayBelowItAlongTheirLength) {
  sample::ScopedCurrentFolder here(SUITE_DATA);
  seam.script.files = {{true, sample::kProject, 1}};
  frame->ExecuteCommand(kCmOpenProject);
  Pump();
  ASSERT_NE(client->ProjectWindow(), nullptr);
  std::vector<float> cells(size_t(sample::kGridColumns) * sample::kGridRows);
  std::ifstream in(sample::kGrid, std::ios::binary);
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(cells.data()), std::streamsize(cells.size() * 4)));
  std::mt19937 random(53);  // its numbers are the same everywhere
  for (float& c : cells) c += float(int(random() % 3001) - 1500);
  const std::filesystem::path folder = TestTempDir("ondri_rough");
  const std::string grid = (folder / "rough.flt").string();
  std::ofstream(grid, std::ios::binary).write(reinterpret_cast<const char*>(cells.data()), std::streamsize(cells.size() * 4));
  std::filesystem::copy_file(sample::kGridHeader, folder / "rough.hdr");
  Basement_Grid = grid;
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& dlg = dynamic_cast<GlobalParamsDlg&>(d);
    TypeInto(dlg.DipEdit, "5");
    QTest::mouseClick(dlg.OkButton, Qt::LeftButton);
  });
  frame->ExecuteCommand(kCmGlobalParameters);
  ASSERT_EQ(GlobalParameters.Dip, 5);

  frame->ExecuteCommand(kCmForwardModelling);
  Pump();
  auto* child = dynamic_cast<Child*>(client->ActiveChild());
  ASSERT_NE(child, nullptr);
  auto* model = dynamic_cast<ModelWin*>(child->ClientWindow());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->state, ModelEngine::kComplete);
  const modeltest::BlockOutlines outlines = modeltest::CheckBlockOutlines(model->blocks);
  EXPECT_TRUE(outlines.above.empty()) << outlines.above.size() << " samples, first " << outlines.above.front();
  EXPECT_GT(outlines.dippingWalls, 0);
  // Where no dip fits, the walls are vertical, and the window says how often.
  const long long blocks = model->blocks.Count(), vertical = blocks - outlines.dippingWalls;
  ASSERT_GT(vertical, 0);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Block walls are laid vertical instead of at the Dip of 5\u00B0 in " +
                                     std::to_string(vertical) + " of the " + std::to_string(blocks) +
                                     " blocks: walls at that dip would rise above the basement or reach beyond "
                                     "the grid."});
}

}  // namespace
