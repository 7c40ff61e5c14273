/*
 * Writes project files into a temporary folder, opens them through LayerData and checks the
 * fields, global parameters and global lists that result. A project is a text file of "key =
 * value" lines. Its companions carry the same file name with fl, an, pr or md in front, and hold
 * the flow line, the ship track, the projected data and the spreading model. The lists and
 * parameters are shared by the whole program, so the fixture empties them before a test and again
 * before each Open. Messages to the user go to a script, where tests compare their exact text.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProjectNames.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" as given on every platform. The stream is a temporary, so the file is
// flushed and closed when the statement ends and can be opened right after the call.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The result of ReadWholeFile is dropped, so a caller that expects empty text must first check
// that the file exists, as EmptyListsDeleteTheirCompanions does for "md".
std::string ReadBytes(const fs::path& p) {
  std::string bytes;
  io::ReadWholeFile(p.string(), bytes);
  return bytes;
}

// The arguments are what the tests vary; the rest is fixed so that a round trip can be checked
// against known numbers. The braces zero the fields not set here, the gap flag among them.
ShipTrackDatum Datum(double distance, double lon, double lat, double anomaly) {
  ShipTrackDatum d{};
  d.distance = distance;
  d.longitude = lon;
  d.latitude = lat;
  d.depth = 4250;
  d.totalField = 41234.5;
  d.anomaly = anomaly;
  d.kp = 37;
  d.year = 1982;
  d.month = 7;
  d.day = 14;
  d.hour = 21;
  return d;
}

// The keys of a complete Version 3 project without time scale or companions.
std::vector<std::pair<std::string, std::string>> BaseKeys() {
  // An empty path means that the project has no such file. Project_Folder is empty only until
  // WriteKeys fills it in, and there is no Geomag_Params key, so tests of the reference field add
  // one. First_ChronL and First_ChronR differ, which lets a test tell whether they were used.
  std::vector<std::pair<std::string, std::string>> k = {
      {"Velocity", "40.000000"},     {"Magnetization", "5.000000"}, {"Axial_Magnetization", "12.000000"},
      {"Thickness", "0.500000"},     {"Dip", "90.000000"},          {"Altitude", "0.000000"},
      {"Cutoff", "50.000000"},       {"D", "0.000000"},             {"I", "90.000000"},
      {"Mod_Res", "1.000000"},       {"Obliquity", "70.000000"},    {"Asymmetry", "4.000000"},
      {"PosOffsetPlateId", "201"},   {"NegOffsetPlateId", "701"},   {"Data_Sorting", "2"},
      {"Version", "3"},              {"Last_Chron", "C1n"},         {"First_ChronL", "C5n"},
      {"First_ChronR", "C6n"},       {"RotModel", ""},              {"Background_Image", "bg.bmp"},
      {"Project_Folder", ""},        {"Basement_Grid", ""},         {"Time_Scale", ""},
      {"Origin", "-1"},              {"Selected", "-1"},            {"Background_Color", "13158600"},
      {"Spr1_X", "0.000000"},        {"Spr1_Y", "0.000000"},        {"Spr2_X", "0.000000"},
      {"Spr2_Y", "0.000000"},        {"Projection_Distance", "111.198496"},
      {"BmpOverlaid", "true"},       {"ShipTrackPoints", "false"},  {"ProjectedPoints", "false"},
      {"Aeromag", "true"}};
  // Nine pens, numbered 0 to 8, each with a size key and a colour key.
  for (int i = 0; i < 9; ++i) k.push_back({"Pen__Size_#" + std::to_string(i), "2"});
  for (int i = 0; i < 9; ++i) k.push_back({"Pen_Color_#" + std::to_string(i), "0"});
  return k;
}

// Keeps the order of the keys. An empty value still gives a line, "RotModel = ", which is not the
// same as a missing key: without that line the project is refused.
std::string KeyText(const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string s;
  for (const auto& [k, v] : keys) s += k + " = " + v + "\r\n";
  return s;
}

class ProjectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempDir("ondri_project");
    // Files left by a run that was cut short would otherwise be picked up as companions of this
    // test's project.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Ends in a slash because file names are appended to it directly, both by the tests and for
    // companion paths.
    folder = dir.string() + "/";
    path = folder + "ridge.txt";
    ClearProjectLists();
    ResetGlobalParameters();
    // A global of its own beside GlobalParameters, so it is cleared by name.
    Basement_Grid.clear();
  }
  void TearDown() override {
    ClearProjectLists();
    fs::remove_all(dir);
  }

  // Opens the project as the window does: fields as a fresh window has them.
  std::unique_ptr<LayerData> Open() {
    // Clearing before the window is built means that what a test finds afterwards came from the
    // files. The caller must keep the returned window while it looks at the lists, because they
    // are emptied when the window goes away.
    ClearProjectLists();
    ResetGlobalParameters();
    // The flag is false for a project that is then read from its file, and true where a test
    // builds a new project in memory.
    auto w = std::make_unique<LayerData>(path, false);
    w->ReadProject();
    return w;
  }
  // Writes a key file whose Project_Folder is this test's folder.
  void WriteKeys(std::vector<std::pair<std::string, std::string>> keys) {
    // The keys come by value, so filling in the folder leaves the caller's own copy alone. A list
    // from which Project_Folder was removed stays without it.
    for (auto& kv : keys)
      if (kv.first == "Project_Folder") kv.second = folder;
    WriteBytes(path, KeyText(keys));
  }

  // The same folder three ways: dir for file operations, folder as text with a closing slash for
  // keys and messages, and path for the project file in it.
  fs::path dir;
  std::string folder;
  std::string path;
  // Collects the messages shown during the test. They add up over several calls of Open, so the
  // tests that loop over cases reset it in each round.
  ui::ScopedScript ui;
};

// Sizes of the eight data lists.
std::vector<int> ListCounts() {
  // The order is that of FillLists, so the position of a wrong count in a failure names the list.
  return {FlowLineList.Count(),      TrackDataList.Count(), TrackPointList.Count(), ProjDataList.Count(),
          ProjPointList.Count(),     TimeScaleList.Count(), VelocityModelList.Count(), RefFieldList.Count()};
}

// Data as an earlier project leaves them in every list.
void FillLists() {
  // One entry for each list, enough for a leftover to show as a count of 1. The objects are made
  // with new and handed to the list; no test deletes them.
  FlowLineList.Append(new LonLatPoint{150.5, 80.25});
  TrackDataList.Append(new ShipTrackDatum(Datum(0, -29.5, -9.75, -120.5)));
  TrackPointList.Append(new LonLatPoint{-29.5, -9.75});
  ProjDataList.Append(new ShipTrackDatum(Datum(0, -29.5, -9.75, -120.5)));
  ProjPointList.Append(new LonLatPoint{-29.5, -9.75});
  TimeScaleList.Append(new TimeScaleChron{});
  VelocityModelList.Append(new ChronParams{});
  RefFieldList.Append(new ReferenceFieldPoint{-29.5, -9.75, -12.5, 35.25});
}

// Two ways to empty the lists are checked: destroying a window, and reading a project that has no
// companions.
TEST_F(ProjectFiles, ListsDoNotOutliveTheirProject) {
  // A second project opened in the same run inherited the first one's flow
  // line, ship tracks and time scale: the window left its lists behind, and
  // reading skipped the lists whose companion file was absent.
  const std::vector<int> empty(8, 0);
  {
    LayerData first(path, true);
    FillLists();
  }
  EXPECT_EQ(ListCounts(), empty);

  WriteKeys(BaseKeys());  // no companions, no time scale, no reference field
  // Filled again so that the second window starts with leftovers. The window is built by hand here
  // because Open would clear the lists itself and hide a failure to do so.
  FillLists();
  LayerData second(path, false);
  second.ReadProject();
  EXPECT_EQ(second.LoadFailed, 0);
  EXPECT_EQ(ListCounts(), empty);
}

// Sets values unlike those taken for missing keys, such as Obliquity 80 against 90 and
// Data_Sorting 1 against 0, so a key lost in writing or reading shows up. The project is saved,
// opened in a second window, compared field by field, then saved again and compared as text.
TEST_F(ProjectFiles, RoundTripKeepsEveryValueAndCompanion) {
  WriteBytes(dir / "scale.txt", "0 0.781 C1n\r\n0.781 0.988 C1r.1r\r\n0.988 1.072 C1r.1n\r\n");
  LayerData w(path, true);
  // A reference to the one global object. Open resets that object and reads into it, so the checks
  // through g further down see the values from the file, not the ones assigned here.
  GlobalParams& g = GlobalParameters;
  g.Velocity = 42.5;
  g.Asymmetry = -3.25;
  g.Magnetization = 4.5;
  g.Axial_Magnetization = 11.75;
  g.Thickness = 0.75;
  g.Dip = 60;
  g.Altitude = 0.25;
  g.Cutoff = 40;
  g.D = -12.5;
  g.I = 35.125;
  g.Mod_Res = 0.5;
  g.Obliquity = 80;
  g.PosOffsetPlateId = 201;
  g.NegOffsetPlateId = 701;
  // The blank shows that a path is taken whole and not cut at its first space.
  g.RotModel = folder + "model with blank.rot";
  g.Last_Chron = "C1n";
  g.First_ChronL = "C1r.1n";
  g.First_ChronR = "C1r.1r";
  Basement_Grid = folder + "basement.flt";
  w.ProjectFolder = folder;
  w.BackgroundImagePath = folder + "Terrainbase.bmp";
  w.TimeScalePath = (dir / "scale.txt").string();
  w.RefFieldPath = folder + "refield.txt";
  w.Data_Sorting = 1;
  w.ProjectionDistance = 0.5;
  w.OriginIndex = 1;
  w.SelectedIndex = 2;
  w.BackgroundColor = 0x123456;
  w.Spr1 = {10.5, -20.25};
  w.Spr2 = {30.75, 40.125};
  w.ShowBackground = 0;
  w.ShowShipTrackPoints = 1;
  w.ShowProjectedPoints = 1;
  w.Aeromag = 1;
  // Sizes and colours differ from pen to pen, so a shifted index would be noticed.
  for (int i = 0; i < 9; ++i) {
    w.PenSizes[i] = i + 1;
    w.PenColors[i] = 0x10101 * i;
  }
  // Set so that the save has something to clear: WriteProject must put it back to 0 when it
  // succeeds.
  w.Modified = 1;
  // The flow line is in map units while the window is open: with this frame
  // map units are degrees east of -180 and north of -90.
  w.XllCorner = -180;
  w.YOffset = -90;
  FlowLineList.Append(new LonLatPoint{150.5, 80.25});
  FlowLineList.Append(new LonLatPoint{151.5, 81.25});
  FlowLineList.Append(new LonLatPoint{152.5, 82.25});
  const ShipTrackDatum track[] = {Datum(0, -29.5, -9.75, -120.5), Datum(5.5, -29.45, -9.7, 80.5),
                                  Datum(11, -29.4, -9.65, 150)};
  // Ship track and projected data get the same three records, so one loop can check both after
  // reading.
  for (const ShipTrackDatum& d : track) {
    TrackDataList.Append(new ShipTrackDatum(d));
    TrackPointList.Append(new LonLatPoint{d.longitude, d.latitude});
    ProjDataList.Append(new ShipTrackDatum(d));
    ProjPointList.Append(new LonLatPoint{d.longitude, d.latitude});
  }
  // The order matters: the model is built from the chrons of TimeScaleList, one entry for each,
  // and from the global parameters set above. Three chrons give three entries, of which the first
  // takes Axial_Magnetization, 11.75, and the last keeps Obliquity 80.
  io::File ts;
  ASSERT_TRUE(ts.OpenRead(w.TimeScalePath));
  ASSERT_TRUE(w.ReadTimeScale(ts));
  w.BuildDefaultVelocityModel();
  // These edits differ from what BuildDefaultVelocityModel produced, so finding them after Open
  // proves that the "md" file was read and the model was not just built again.
  VelocityModelList.GetAt(1)->magnetization = -6.25;
  VelocityModelList.GetAt(1)->followsDefaults = 0;
  VelocityModelList.GetAt(2)->ridgeJump = 2;
  RefFieldList.Append(new ReferenceFieldPoint{-29.5, -9.75, -12.5, 35.25});

  ASSERT_TRUE(w.WriteProject());
  EXPECT_EQ(w.Modified, 0);
  EXPECT_TRUE(ui.script.shown.empty());
  for (const char* p : {"fl", "an", "pr", "md"})
    EXPECT_TRUE(fs::exists(dir / (std::string(p) + "ridge.txt"))) << p;
  // The frame is taken off on writing: 150.5 - 180 = -29.5 and 80.25 - 90 = -9.75.
  EXPECT_EQ(ReadBytes(dir / "flridge.txt"), "-29.5000\t-9.7500\r\n-28.5000\t-8.7500\r\n-27.5000\t-7.7500\r\n");
  // Only the first line is pinned, with its line end, which the + 2 includes. The columns run
  // distance, longitude, latitude, depth, anomaly, total field, kp, year, month, day, hour; the
  // anomaly comes before the total field.
  std::string an = ReadBytes(dir / "anridge.txt");
  EXPECT_EQ(an.substr(0, an.find("\r\n") + 2),
            "   0.000\t -29.5000\t -9.7500\t4250\t-120.5\t 41234.5\t37\t1982\t 7\t14\t21\r\n");

  // w is still alive, but both windows share the global lists, so from here on the lists hold what
  // r has read.
  auto r = Open();
  EXPECT_EQ(r->LoadFailed, 0);
  EXPECT_TRUE(ui.script.shown.empty());
  EXPECT_EQ(r->Version, 3);
  EXPECT_EQ(g.Velocity, 42.5);
  EXPECT_EQ(g.Asymmetry, -3.25);
  EXPECT_EQ(g.Magnetization, 4.5);
  EXPECT_EQ(g.Axial_Magnetization, 11.75);
  EXPECT_EQ(g.Thickness, 0.75);
  EXPECT_EQ(g.Dip, 60);
  EXPECT_EQ(g.Altitude, 0.25);
  EXPECT_EQ(g.Cutoff, 40);
  EXPECT_EQ(g.D, -12.5);
  EXPECT_EQ(g.I, 35.125);
  EXPECT_EQ(g.Mod_Res, 0.5);
  EXPECT_EQ(g.Obliquity, 80);
  EXPECT_EQ(g.PosOffsetPlateId, 201);
  EXPECT_EQ(g.NegOffsetPlateId, 701);
  EXPECT_EQ(g.RotModel, folder + "model with blank.rot");
  EXPECT_EQ(g.Last_Chron, "C1n");
  EXPECT_EQ(g.First_ChronL, "C1r.1n");
  EXPECT_EQ(g.First_ChronR, "C1r.1r");
  EXPECT_EQ(Basement_Grid, folder + "basement.flt");
  // The project file's own folder named whole is read as its own folder,
  // which follows it when it is copied or moved.
  EXPECT_EQ(r->ProjectFolder, "./");
  EXPECT_EQ(r->BackgroundImagePath, folder + "Terrainbase.bmp");
  EXPECT_EQ(r->TimeScalePath, (dir / "scale.txt").string());
  EXPECT_EQ(r->RefFieldPath, folder + "refield.txt");
  EXPECT_EQ(r->Data_Sorting, 1);
  EXPECT_NEAR(r->ProjectionDistance, 0.5, 1e-8);  // passes through km with six decimals
  EXPECT_EQ(r->OriginIndex, 1);
  EXPECT_EQ(r->SelectedIndex, 2);
  EXPECT_EQ(r->BackgroundColor, 0x123456);
  EXPECT_EQ(r->Spr1.x, 10.5);
  EXPECT_EQ(r->Spr1.y, -20.25);
  EXPECT_EQ(r->Spr2.x, 30.75);
  EXPECT_EQ(r->Spr2.y, 40.125);
  EXPECT_EQ(r->ShowBackground, 0);
  EXPECT_EQ(r->ShowShipTrackPoints, 1);
  EXPECT_EQ(r->ShowProjectedPoints, 1);
  EXPECT_EQ(r->Aeromag, 1);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(r->PenSizes[i], i + 1);
    EXPECT_EQ(r->PenColors[i], 0x10101 * i);
    // Reading also fills the global ProjectPens, which must agree with the window's own sizes and
    // colours.
    EXPECT_EQ(ProjectPens[i].width, i + 1);
    EXPECT_EQ(ProjectPens[i].color, 0x10101 * i);
  }

  // Companions come back in degrees.
  ASSERT_EQ(FlowLineList.Count(), 3);
  // Still -29.5 and not 150.5: reading leaves the flow line in degrees, and bringing it into map
  // units is a separate step, done below with GeoToScreenList.
  EXPECT_EQ(FlowLineList.GetAt(0)->x, -29.5);
  EXPECT_EQ(FlowLineList.GetAt(2)->y, -7.75);
  for (List<ShipTrackDatum>* data : {&TrackDataList, &ProjDataList}) {
    ASSERT_EQ(data->Count(), 3);
    for (int i = 0; i < 3; ++i) {
      ShipTrackDatum* d = data->GetAt(i);
      EXPECT_EQ(double{d->distance}, double{track[i].distance});
      EXPECT_EQ(double{d->longitude}, double{track[i].longitude});
      EXPECT_EQ(double{d->latitude}, double{track[i].latitude});
      EXPECT_EQ(double{d->depth}, double{track[i].depth});
      EXPECT_EQ(double{d->totalField}, double{track[i].totalField});
      EXPECT_EQ(double{d->anomaly}, double{track[i].anomaly});
      EXPECT_EQ(d->kp, 37);
      EXPECT_EQ(d->year, 1982);
      EXPECT_EQ(d->hour, 21);
      // The steps are 5.5 km, while the gap threshold for three points ending at 11 km would be 10
      // x 11 / 3 = 36.7 km.
      EXPECT_EQ(d->gap, 0);
    }
  }
  ASSERT_EQ(TrackPointList.Count(), 3);
  EXPECT_EQ(TrackPointList.GetAt(1)->x, -29.45);
  ASSERT_EQ(ProjPointList.Count(), 3);
  ASSERT_EQ(TimeScaleList.Count(), 3);
  ASSERT_EQ(VelocityModelList.Count(), 3);
  EXPECT_EQ(double{VelocityModelList.GetAt(0)->magnetization}, 11.75);
  EXPECT_EQ(double{VelocityModelList.GetAt(1)->magnetization}, -6.25);
  EXPECT_EQ(VelocityModelList.GetAt(1)->followsDefaults, 0);
  EXPECT_EQ(int32_t{VelocityModelList.GetAt(2)->ridgeJump}, 2);
  EXPECT_EQ(double{VelocityModelList.GetAt(2)->obliquity}, 80);
  ASSERT_EQ(RefFieldList.Count(), 1);
  EXPECT_EQ(RefFieldList.First()->declination, -12.5);
  EXPECT_EQ(RefFieldList.First()->inclination, 35.25);

  // Writing the read project again gives the same key file, the folder
  // written as its own.
  std::string first = ReadBytes(path);
  // The one line in which the two saves differ: w held the folder as a whole path, while r holds
  // "./".
  const std::string pinned = "Project_Folder = " + folder + "\r\n";
  // Must stop the test when the line is absent, because replace throws when given npos as its
  // position.
  ASSERT_NE(first.find(pinned), std::string::npos);
  first.replace(first.find(pinned), pinned.size(), "Project_Folder = ./\r\n");
  // Saving takes the frame off the flow line, so the degrees just read must first be turned into
  // map units with the same frame. Without this, -29.5 would be moved by another 180 degrees in
  // the companion.
  r->XllCorner = -180;
  r->YOffset = -90;
  r->GeoToScreenList(FlowLineList);
  ASSERT_TRUE(r->WriteProject());
  EXPECT_EQ(ReadBytes(path), first);
}

// One key left out of an otherwise complete project. For a rejected key check is empty and must
// not be called.
struct MissingKeyCase {
  const char* key;
  bool rejected;
  std::function<bool(const LayerData&)> check;  // the default taken when not rejected
};

// Covers keys with a default and keys the project cannot do without. A missing Version reads as
// version 1, and the project is accepted although it has no First_Chron either.
TEST_F(ProjectFiles, MissingKeysTakeDefaultsOrRejectTheProject) {
  const MissingKeyCase cases[] = {
      {"Axial_Magnetization", false, [](const LayerData&) { return GlobalParameters.Axial_Magnetization == 15; }},
      {"Obliquity", false, [](const LayerData&) { return GlobalParameters.Obliquity == 90; }},
      {"Asymmetry", false, [](const LayerData&) { return GlobalParameters.Asymmetry == 0; }},
      {"Data_Sorting", false, [](const LayerData& w) { return w.Data_Sorting == 0; }},
      {"Projection_Distance", false, [](const LayerData& w) { return w.ProjectionDistance == 0; }},
      {"Aeromag", false, [](const LayerData& w) { return w.Aeromag == 0; }},
      {"First_ChronL", false, [](const LayerData&) { return GlobalParameters.First_ChronL.empty(); }},
      {"Version", false, [](const LayerData& w) { return w.Version == 1; }},
      {"Velocity", true, nullptr},
      {"Mod_Res", true, nullptr},
      {"RotModel", true, nullptr},
      {"NegOffsetPlateId", true, nullptr},
      {"Last_Chron", true, nullptr},
      {"Time_Scale", true, nullptr},
      {"Origin", true, nullptr},
      {"Spr2_Y", true, nullptr},
      {"ProjectedPoints", true, nullptr},
      {"Pen__Size_#4", true, nullptr},
      {"Pen_Color_#8", true, nullptr},
  };
  // Each round starts again from the complete key list, so exactly one key is missing. The checks
  // look at GlobalParameters as well as the window, so they have to run before the next Open
  // resets them.
  for (const MissingKeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    auto keys = BaseKeys();
    std::erase_if(keys, [&](const auto& kv) { return kv.first == c.key; });
    WriteKeys(keys);
    ui.script.Reset();
    auto w = Open();
    if (c.rejected) {
      EXPECT_EQ(w->LoadFailed, 1);
      // Comparing the whole list also proves that a single message was shown.
      EXPECT_EQ(ui.script.Messages(),
                std::vector<std::string>{"Error: Project configuration file is corrupted"});
      EXPECT_EQ(ui.script.shown.at(0).caption, "Ondri");
      EXPECT_EQ(ui.script.shown.at(0).icon, ui::Icon::None);
    } else {
      EXPECT_EQ(w->LoadFailed, 0);
      EXPECT_TRUE(ui.script.shown.empty());
      EXPECT_TRUE(c.check(*w));
    }
  }
}

// Each case is the complete Version 3 project with a few keys changed or added, and expects either
// the corrupted-file message or a value to check.
TEST_F(ProjectFiles, KeyValuesReadAsTheFileHasThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
    bool rejected;
    std::function<bool(const LayerData&)> check;
  };
  const Case cases[] = {
      {"Version 1 copies First_Chron to both sides", {{"Version", "1"}, {"First_Chron", "C5n"}}, false,
       [](const LayerData&) {
         // BaseKeys still supplies C5n for the left side and C6n for the right. Finding C5n on
         // both shows that version 1 takes First_Chron and passes over the other two keys.
         return GlobalParameters.First_ChronL == "C5n" && GlobalParameters.First_ChronR == "C5n";
       }},
      {"Version 2 without First_Chron has no first chrons", {{"Version", "2"}}, false,
       [](const LayerData&) {
         // The same two keys are present here as well and must be ignored, even though nothing
         // takes their place.
         return GlobalParameters.First_ChronL.empty() && GlobalParameters.First_ChronR.empty();
       }},
      {"flags are case-sensitive", {{"Aeromag", "TRUE"}, {"BmpOverlaid", "true "}}, false,
       [](const LayerData& w) { return w.Aeromag == 0 && w.ShowBackground == 0; }},
      // A name that does not fit the records' 11 characters is refused, not cut.
      {"chron name of 12 characters", {{"Last_Chron", "C2An.1n.abcd"}}, true, nullptr},
      {"old first chron of 12 characters", {{"Version", "1"}, {"First_Chron", "C2An.1n.abcd"}}, true, nullptr},
      {"chron name of 11 characters", {{"First_ChronR", "C2An.1n.abc"}}, false,
       [](const LayerData&) { return GlobalParameters.First_ChronR == "C2An.1n.abc"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto keys = BaseKeys();
    for (const auto& [k, v] : c.changes) {
      // A key already in the project is changed in place so that it does not occur twice. A key
      // that BaseKeys lacks, such as First_Chron, is appended.
      bool found = false;
      for (auto& kv : keys)
        if (kv.first == k) kv.second = v, found = true;
      if (!found) keys.push_back({k, v});
    }
    WriteKeys(keys);
    ui.script.Reset();
    auto w = Open();
    EXPECT_EQ(w->LoadFailed, c.rejected ? 1 : 0);
    if (c.rejected) {
      EXPECT_EQ(ui.script.LastText(), "Error: Project configuration file is corrupted");
    } else {
      EXPECT_TRUE(c.check(*w));
    }
  }
}

// With Version taken out the project reads as version 1, whose model lines end after six fields,
// without the obliquity that closes a line of seven.
TEST_F(ProjectFiles, Version1ProjectReadsSixFieldModelLines) {
  auto keys = BaseKeys();
  std::erase_if(keys, [](const auto& kv) {
    return kv.first == "Version" || kv.first == "First_ChronL" || kv.first == "First_ChronR";
  });
  // The old single key; version 1 copies it to both sides, so it comes back in First_ChronL.
  keys.push_back({"First_Chron", "C1r"});
  for (auto& kv : keys)
    if (kv.first == "Time_Scale") kv.second = (dir / "scale.txt").string();
  WriteKeys(keys);
  WriteBytes(dir / "scale.txt", "0 0.78 C1n\r\n0.78 0.99 C1r\r\n");
  WriteBytes(dir / "mdridge.txt", "C1n 40.00 0.00 15 1 0\r\nC1r 40.00 0.00 5 1 0\r\n");
  auto w = Open();
  EXPECT_EQ(w->LoadFailed, 0);
  EXPECT_EQ(w->Version, 1);
  EXPECT_EQ(GlobalParameters.First_ChronL, "C1r");
  ASSERT_EQ(VelocityModelList.Count(), 2);
  // The project's own Obliquity is 70, so the 90 is a fixed value for old model lines and not the
  // project's setting.
  EXPECT_EQ(double{VelocityModelList.GetAt(0)->obliquity}, 90);
  EXPECT_EQ(double{VelocityModelList.GetAt(1)->obliquity}, 90);
}

// The time scale is read before the model. A failure in the model therefore leaves the chrons
// already read, while a failure in the time scale leaves none, not even the good ones before the
// bad line.
TEST_F(ProjectFiles, TimeScaleAndModelFailuresRejectTheProject) {
  struct Case {
    const char* what;
    const char* scale;  // null: no time-scale file
    const char* model;  // null: no "md" file
    std::string message;
    // Entries expected in TimeScaleList after the refused Open.
    int chronsLeft;
  };
  const std::string md = folder + "mdridge.txt";
  const std::string ts = folder + "scale.txt";
  // Fields are counted from 1 with the chron name as the first: in "C1r 40 0 15 2 0 90" the flag 2
  // is field 5, and "C1n 40 0 15 1" ends before field 6.
  const Case cases[] = {
      // A missing or garbled "md" was told with no reason and no line.
      {"missing md", "0 1 C1n\r\n", nullptr,
       "Error: Unable to read file " + md + "\nThe project expects the spreading model (its \"md\" file) at " + md +
           ": No such file or directory",
       1},
      {"md flag 2", "0 1 C1n\r\n", "C1n 40 0 15 1 0 90\r\nC1r 40 0 15 2 0 90\r\n",
       "Error: Unable to read file " + md + "\nline 2, field 5: '2' is out of range (0 to 1)", 1},
      {"md line short of a field", "0 1 C1n\r\n", "C1n 40 0 15 1\r\n",
       "Error: Unable to read file " + md + "\nline 1, field 6: no number", 1},
      {"missing time scale", nullptr, "C1n 40 0 15 1 0 90\r\n", "Error: Unable to read file " + ts, 0},
      {"bad time scale", "0 1 C1n\r\n1 2 C2n\r\n", "",
       "Error: Bad Time Scale or Basement Grid\nline 2: chron C2n is normal, as is the chron before it, C1n: the "
       "chrons of a time scale alternate between normal (a name ending in n) and reversed (a name ending in r).",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null in the table means that the file is absent, so the files of the previous round have
    // to go first. Removing a file that does not exist is no error.
    fs::remove(dir / "scale.txt");
    fs::remove(dir / "mdridge.txt");
    if (c.scale) WriteBytes(dir / "scale.txt", c.scale);
    if (c.model) WriteBytes(dir / "mdridge.txt", c.model);
    auto keys = BaseKeys();
    for (auto& kv : keys)
      if (kv.first == "Time_Scale") kv.second = ts;
    WriteKeys(keys);
    ui.script.Reset();
    auto w = Open();
    EXPECT_EQ(w->LoadFailed, 1);
    // One message in all: the first failure ends the matter, and nothing is reported on top of it.
    EXPECT_EQ(ui.script.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(TimeScaleList.Count(), c.chronsLeft);
  }
}

// The threshold is ten times the mean spacing, taken as the last distance divided by the number of
// points. A step must be longer than that to count, and the flag goes on the point before the gap.
TEST_F(ProjectFiles, ProjectedDataGetGapFlagsFromTheMeanSpacing) {
  WriteKeys(BaseKeys());
  // Projected data are read only when there is a flow line or a ship track, so the project needs
  // this file.
  WriteBytes(dir / "flridge.txt", "10 20\r\n11 21\r\n");
  // Gives one "pr" line of eleven fields in which only the distance varies, so the spacing alone
  // decides the flags.
  auto line = [](double km) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.3f 10 20 999999 1.5 0 90 2001 1 2 3\r\n", km);
    return std::string(buf);
  };
  struct Case {
    std::vector<double> km;
    std::vector<int> gaps;
  };
  const Case cases[] = {
      // Threshold 10 x 200 / 12 = 166.7 km: only the step from 10 to 200 km is a gap.
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      // Threshold 75 km: no gap.
      {{0, 1, 2, 30}, {0, 0, 0, 0}},
      // Threshold 10 x 100 / 10 = 100 km: a step of exactly 100 km is no gap.
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::string bytes;
    for (double km : c.km) bytes += line(km);
    WriteBytes(dir / "prridge.txt", bytes);
    auto w = Open();
    ASSERT_EQ(w->LoadFailed, 0);
    // Stops the test on a wrong count, since the loop below asks the list for every index of the
    // case.
    ASSERT_EQ(ProjDataList.Count(), static_cast<int>(c.km.size()));
    for (size_t i = 0; i < c.km.size(); ++i) EXPECT_EQ(ProjDataList.GetAt(int(i))->gap, c.gaps[i]) << i;
  }

  // Without a flow line or ship-track points the projected data are not read.
  fs::remove(dir / "flridge.txt");
  // The "pr" file of the last case is still in the folder, so the empty list shows that it was
  // skipped, not that it was missing.
  auto w = Open();
  EXPECT_EQ(w->LoadFailed, 0);
  EXPECT_EQ(ProjDataList.Count(), 0);
}

// A bad companion marks the load as failed, but the next companion is still tried, so the user is
// told of both files at once.
TEST_F(ProjectFiles, MalformedCompanionsAreReportedAndReadingGoesOn) {
  WriteKeys(BaseKeys());
  // The second line has one number where two are needed. The good first line is not kept: a
  // companion with a bad line leaves its list empty.
  WriteBytes(dir / "flridge.txt", "10 20\r\n11\r\n");
  // The second line starts with a decimal comma and also ends before the hour. The valid first
  // line is dropped here too, from the data and from the points.
  WriteBytes(dir / "anridge.txt", "0 10 20 999999 1.5 0 90 2001 1 2 3\r\n5,5 10.1 20.1 999999 2 0 90 2001 1 2\r\n");
  WriteBytes(dir / "prridge.txt", "0 10 20 999999 1.5 0 90 2001 1 2 3\r\n");
  auto w = Open();
  EXPECT_EQ(w->LoadFailed, 1);
  EXPECT_EQ(FlowLineList.Count(), 0);
  EXPECT_EQ(TrackDataList.Count(), 0);
  EXPECT_EQ(TrackPointList.Count(), 0);
  // Both lists empty afterwards: "pr" is not read.
  EXPECT_EQ(ProjDataList.Count(), 0);
  // The refused ship track is not reported a second time as a track without data.
  const std::vector<std::string> expected = {"Error: Unable to read file " + folder + "flridge.txt",
                                             "Error: Unable to read file " + folder + "anridge.txt"};
  // The order is part of the check: the flow line is read before the ship track.
  EXPECT_EQ(ui.script.Messages(), expected);
}

TEST_F(ProjectFiles, DataLinesAcceptCommasAndShortReferenceFieldLines) {
  auto keys = BaseKeys();
  keys.push_back({"Geomag_Params", folder + "ref.txt"});
  WriteKeys(keys);
  // The first line stops after longitude and latitude, so its declination and inclination become
  // 0. The second gives all four numbers, separated by commas alone.
  WriteBytes(dir / "ref.txt", "10.5 20.25\r\n11,21,-3.5,60\r\n");
  // After the first number a comma separates; the first number's own comma stays with it.
  WriteBytes(dir / "anridge.txt", "0 ,10.5,20.5,100, 1.5,2.5,90 2001,1,2,3 trailing text\r\n");
  auto w = Open();
  EXPECT_EQ(w->LoadFailed, 0);
  ASSERT_EQ(RefFieldList.Count(), 2);
  EXPECT_EQ(RefFieldList.First()->longitude, 10.5);
  EXPECT_EQ(RefFieldList.First()->declination, 0);
  EXPECT_EQ(RefFieldList.First()->inclination, 0);
  EXPECT_EQ(RefFieldList.Last()->declination, -3.5);
  ASSERT_EQ(TrackDataList.Count(), 1);
  // The eleven fields are 0, 10.5, 20.5, 100, 1.5, 2.5, 90, 2001, 1, 2 and 3, so the hour is 3 and
  // the text behind it is ignored. The fifth is the anomaly and the sixth the total field.
  ShipTrackDatum* d = TrackDataList.First();
  EXPECT_EQ(d->longitude, 10.5);
  EXPECT_EQ(d->depth, 100);
  EXPECT_EQ(d->anomaly, 1.5);
  EXPECT_EQ(d->totalField, 2.5);
  EXPECT_EQ(d->hour, 3);
}

// A project without a Geomag_Params key opens with an empty reference field, but once a file is
// named it has to be there.
TEST_F(ProjectFiles, MissingReferenceFieldFileRejectsTheProject) {
  auto keys = BaseKeys();
  keys.push_back({"Geomag_Params", folder + "nothere.txt"});
  WriteKeys(keys);
  auto w = Open();
  EXPECT_EQ(w->LoadFailed, 1);
  EXPECT_EQ(ui.script.LastText(), "Error: Unable to read file " + folder + "nothere.txt");
}

// A save must also remove companions of an earlier save whose lists have become empty, or the next
// Open would bring the old data back.
TEST_F(ProjectFiles, EmptyListsDeleteTheirCompanions) {
  WriteBytes(dir / "scale.txt", "0 0.78 C1n\r\n");
  LayerData w(path, true);
  w.ProjectFolder = folder;
  w.TimeScalePath = (dir / "scale.txt").string();
  FlowLineList.Append(new LonLatPoint{1, 2});
  TrackDataList.Append(new ShipTrackDatum(Datum(0, 1, 2, 3)));
  TrackPointList.Append(new LonLatPoint{1, 2});
  VelocityModelList.Append(new ChronParams{"C1n", 40, 0, 15, 90, 1, 0});
  ASSERT_TRUE(w.WriteProject());
  ASSERT_TRUE(fs::exists(dir / "flridge.txt"));
  ASSERT_TRUE(fs::exists(dir / "anridge.txt"));
  // Nothing was put into ProjDataList, so no "pr" file is made in the first place.
  EXPECT_FALSE(fs::exists(dir / "prridge.txt"));

  // Only the lists change here; the files of the first save stay in the folder until the second
  // save deals with them.
  FlowLineList.Clear();
  TrackDataList.Clear();
  TrackPointList.Clear();
  VelocityModelList.Clear();
  ASSERT_TRUE(w.WriteProject());
  EXPECT_FALSE(fs::exists(dir / "flridge.txt"));
  EXPECT_FALSE(fs::exists(dir / "anridge.txt"));
  // An empty model with a time scale set used to delete "md", and the next
  // Open then refused the project: it is written empty instead.
  ASSERT_TRUE(fs::exists(dir / "mdridge.txt"));
  EXPECT_EQ(ReadBytes(dir / "mdridge.txt"), "");
  // w stays alive and is saved once more below. Opening r replaces the contents of the shared
  // lists, but not w's own paths.
  auto r = Open();
  EXPECT_EQ(r->LoadFailed, 0);
  EXPECT_EQ(TimeScaleList.Count(), 1);
  EXPECT_EQ(VelocityModelList.Count(), 0);

  // Without a time scale an empty model deletes "md".
  w.TimeScalePath.clear();
  // TimeScaleList still holds the chron that r read, so it is the empty path of w, not an empty
  // list, that lets the "md" file go.
  ASSERT_TRUE(w.WriteProject());
  EXPECT_FALSE(fs::exists(dir / "mdridge.txt"));
}

// A save whose files failed one by one used to write the others, and the
// project file without its reference-field line: now nothing is written,
// one message names every file that failed and why, and the project stays
// modified.
TEST_F(ProjectFiles, FailedWritesKeepTheProjectModified) {
  // Two files are made to fail for different reasons, while the project file itself could be
  // written.
  LayerData w(path, true);
  w.ProjectFolder = folder;
  TrackDataList.Append(new ShipTrackDatum(Datum(0, 1, 2, 3)));
  TrackPointList.Append(new LonLatPoint{1, 2});
  RefFieldList.Append(new ReferenceFieldPoint{1, 2, 3, 4});
  // The folder does not exist, so creating this file fails with ENOENT.
  w.RefFieldPath = folder + "no such folder/ref.txt";
  w.Modified = 1;
  {
    // Makes writing anridge.txt fail as on a full disk. The fault lasts only for this block, so
    // later saves in the test meet the real file system.
    WriteFaults full({"anridge.txt"}, ENOSPC);
    EXPECT_FALSE(w.WriteProject());
  }
  EXPECT_EQ(w.Modified, 1);
  // The first line names the project file, and each failed file follows on a line of its own. The
  // reference field is named by its whole path, the companion by its bare file name. The reasons
  // come from SystemReason because their wording depends on the platform.
  EXPECT_EQ(ui.script.Messages(),
            std::vector<std::string>{"Error: Unable to save file " + path + "\n" + folder + "no such folder/ref.txt: " +
                                     io::SystemReason(ENOENT) + "\nanridge.txt: " + io::SystemReason(ENOSPC)});
  // ridge.txt could have been written but is absent as well, and no temporary file is left behind.
  EXPECT_TRUE(fs::is_empty(dir));

  // A project file that cannot be created: nothing else is written either.
  ui.script.Reset();
  // This time the project file is the one that fails, since its folder is missing. ProjectFolder
  // and RefFieldPath point to a folder that exists.
  LayerData elsewhere(folder + "missing/ridge.txt", true);
  elsewhere.ProjectFolder = folder;
  elsewhere.RefFieldPath = folder + "ref.txt";
  elsewhere.Modified = 1;
  EXPECT_FALSE(elsewhere.WriteProject());
  EXPECT_EQ(elsewhere.Modified, 1);
  EXPECT_EQ(ui.script.Messages(), std::vector<std::string>{"Error: Unable to save file " + folder +
                                                           "missing/ridge.txt\nridge.txt: " + io::SystemReason(ENOENT)});
  // ref.txt could have been created here, so the empty folder shows that one failure holds back
  // the other files.
  EXPECT_TRUE(fs::is_empty(dir));
}

// Both kinds of slash end a folder name, whatever the platform, and a bare name is returned as it
// is. A companion's path is the folder value, the two letters and the project's file name, joined
// without adding a slash, so the folder value must end in one.
TEST_F(ProjectFiles, CompanionNamesFollowTheFolderValue) {
  EXPECT_EQ(LayerData::FileNameOfPath("D:\\proj\\ridge.txt"), "ridge.txt");
  EXPECT_EQ(LayerData::FileNameOfPath("/home/p/ridge.txt"), "ridge.txt");
  EXPECT_EQ(LayerData::FileNameOfPath("ridge.txt"), "ridge.txt");
  LayerData w("D:\\proj\\ridge.txt", true);
  w.ProjectFolder = "D:\\proj\\";
  EXPECT_EQ(w.CompanionPath("md"), "D:\\proj\\mdridge.txt");
}

// The name Save as writes for a name of the project, from where the project
// file goes. A name kept as typed must find the same file from there
// wherever the program starts; any other is written as it is found from there.
TEST_F(ProjectFiles, SaveAsNamesWhatTheProjectFoundAsFoundFromItsNewFolder) {
  // The files must exist because the result depends on what is found on disk. GTS.txt is in two
  // folders on purpose: a short name that reaches the wrong one must not be kept.
  for (const char* f : {"data/GTS.txt", "data/examples/grid.flt", "out/GTS.txt"}) {
    fs::create_directories((dir / f).parent_path());
    WriteBytes((dir / f).string(), "x");
  }
  // Left empty, so a short name finds nothing from there.
  fs::create_directories(dir / "other");
  const std::string data = folder + "data/", out = folder + "out/", other = folder + "other/";
  // name is the text the project holds, file is what it was found to mean, project and
  // projectFolder say where the project is being saved, and saved is the name expected in the new
  // file.
  struct Row {
    const char* what;
    std::string name, file, project, projectFolder, saved;
  } rows[] = {
      {"absolute: itself", data + "GTS.txt", data + "GTS.txt", other + "P.txt", other, data + "GTS.txt"},
      {"found from the new folder", "examples/grid.flt", data + "examples/grid.flt", data + "P.txt", data,
       "examples/grid.flt"},
      {"typed with a backslash, found there", "examples\\grid.flt", data + "examples/grid.flt", data + "P.txt",
       data, "examples\\grid.flt"},
      {"found from where a relative Project_Folder was taken", "GTS.txt", data + "GTS.txt",
       data + "examples/P.txt", "examples/", "GTS.txt"},
      {"below the new folder", "examples/grid.flt", data + "examples/grid.flt", data + "examples/P.txt",
       data + "examples/", "grid.flt"},
      {"elsewhere: whole", "GTS.txt", data + "GTS.txt", other + "P.txt", other, data + "GTS.txt"},
      // The new folder's own GTS.txt would be found instead.
      {"another file of that name there", "GTS.txt", data + "GTS.txt", out + "P.txt", out, data + "GTS.txt"},
      // A reference field not written yet goes where ProjectFilePath puts its name.
      {"not there yet: whole", "ref.txt", out + "ref.txt", out + "P.txt", out, out + "ref.txt"},
  };
  // For example, examples/grid.flt stays as typed when the project goes to data, shrinks to
  // grid.flt when it goes to data/examples, and GTS.txt becomes a whole path when it goes to out,
  // which has a GTS.txt of its own.
  for (const Row& r : rows)
    EXPECT_EQ(NameFoundFrom(r.name, r.file, r.project, r.projectFolder), r.saved) << r.what;
}

// The companions' folder Save as writes: one that still holds the new
// project file from where its names were taken stays, any other becomes the
// project file's own folder, which goes with it when copied or moved.
TEST_F(ProjectFiles, TheCompanionsFolderFollowsTheProjectFile) {
  // None of these paths is created, so the answer has to come from the text alone. "examples/"
  // stays for /d/data/examples/S.txt because the project's folder ends in that whole name;
  // /d/myexamples only ends in the same letters and gets "./".
  const struct {
    const char* what;
    std::string project, folder, written;
  } rows[] = {
      {"the sample onto its own name", "/d/data/examples/S.txt", "examples/", "examples/"},
      {"a relative folder with a backslash", "/d/data/examples/S.txt", "examples\\", "examples\\"},
      {"its own folder", "/d/out/P.txt", "./", "./"},
      {"a new project", "/d/out/P.txt", "", "./"},
      {"a whole path: pinned to a folder", "/d/out/P.txt", "/d/out/", "./"},
      {"a relative folder that does not hold it", "/d/out/P.txt", "examples/", "./"},
      {"only the end of a folder's name", "/d/myexamples/P.txt", "examples/", "./"},
  };
  for (const auto& r : rows) EXPECT_EQ(FolderFollowing(r.project, r.folder), r.written) << r.what;
  // The name for the project's own folder turns into the folder part of the project path, with its
  // closing slash, so that file names can be appended. Written with a backslash it means the same.
  EXPECT_EQ(ProjectFolderPath(kOwnFolderName, "/d/out/P.txt"), "/d/out/");
  EXPECT_EQ(ProjectFolderPath(".\\", "/d/out/P.txt"), "/d/out/");
}

}  // namespace
