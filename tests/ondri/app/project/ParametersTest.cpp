// The project's external data through their commands: a new background
// image, a time scale, the basement grid and layer depths from a grid. Each
// bad file gives its message and leaves the project as it was.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "ondri/app/dialogs/SetFilenameDlg.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/io/Numbers.h"
#include "tests/ondri/BmpFixture.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

#include <QLineEdit>

namespace {

class ProjectParameters : public MapWindow {
 protected:
  // The next file-name prompt answers `path` with OK.
  void Answer(const std::string& path) {
    seam.script.dialogs.push_back([path](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<SetFilenameDlg&>(d);
      dialog.FileEdit->setText(QString::fromStdString(path));
      dialog.Press(ui::kIdOk);
    });
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A float grid with its header; cells row by row from the north.
  std::string WriteGrid(const std::string& header, const std::vector<float>& cells) {
    Write("grid.hdr", header);
    std::string bytes(cells.size() * 4, '\0');
    if (!cells.empty()) std::memcpy(bytes.data(), cells.data(), bytes.size());
    return Write("grid.flt", bytes);
  }
  void Run(int command) { ASSERT_TRUE(win->RunCommand(command)); }
  bool Enabled(int id) { return ResolveCommandState({win.get()}, id).Enabled(); }
  static void AddDatum(double lon, double lat, double depth, double distance = 0) {
    ShipTrackDatum d{};
    d.distance = distance;
    d.longitude = lon;
    d.latitude = lat;
    d.depth = depth;
    ProjDataList.Append(new ShipTrackDatum(d));
  }
  static std::vector<double> Depths() {
    std::vector<double> v;
    for (Node<ShipTrackDatum>* n = ProjDataList.head; n; n = n->next) v.push_back(n->data->depth);
    return v;
  }
  TempFolder folder;
};

// ---- background image ----

TEST_F(ProjectParameters, ImageAtTwiceTheResolutionDoublesWindowUnitsAndKeepsPlaces) {
  SetFlowLine({{-40, 30}, {-30, 20}, {-20, 10}});
  win->SelectedIndex = 1;
  win->CmSetOrigin();
  const LonLatPoint node = *FlowLineList.GetAt(2);
  const LonLatPoint spr1 = win->Spr1;
  // Zoomed in first: the change returns to the whole image.
  win->RunCommand(kCmZoomIn);
  Drag({100, 100}, {200, 160});
  ASSERT_GT(win->Zoom, 1.0);

  BmpSpec spec;
  spec.width = 2880;
  spec.height = 1440;
  const std::string image = Write("world.bmp", MakeBmp(spec));
  Write("world.hdr", "ncols 2880\r\nnrows 1440\r\nxllcorner -180\r\nyllcorner -90\r\ncellsize 0.125\r\n");
  Answer(image);
  Run(kCmBackgroundImage);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{});
  EXPECT_EQ(seam.script.shown.front().text, "Windows Bitmap Selection");
  EXPECT_EQ(win->Zoom, 1.0);
  EXPECT_EQ(win->ImageWidth, 2880);
  EXPECT_EQ(win->ImageHeight, 1440);
  EXPECT_EQ(win->BackgroundImagePath, image);
  EXPECT_TRUE(win->Modified);
  EXPECT_TRUE(win->ShowBackground);
  EXPECT_NEAR(FlowLineList.GetAt(2)->x, 2 * node.x, 1e-9);
  EXPECT_NEAR(FlowLineList.GetAt(2)->y, 2 * node.y, 1e-9);
  EXPECT_NEAR(win->Spr1.x, 2 * spr1.x, 1e-9);
  EXPECT_NEAR(win->Spr1.y, 2 * spr1.y, 1e-9);
  LonLatPoint back = *FlowLineList.GetAt(2);
  win->ScreenToGeo(&back);
  EXPECT_NEAR(back.x, -20, 1e-9);
  EXPECT_NEAR(back.y, 10, 1e-9);
}

TEST_F(ProjectParameters, BadImageOrHeaderChangesNothing) {
  SetFlowLine({{-40, 30}, {-30, 20}});
  BmpSpec deep;
  deep.bitCount = 24;
  struct Case {
    const char* what;
    std::string header;  // empty: no header file
    std::string bitmap;
    std::string message;  // with the image's path for %s
  };
  const std::string hdr = "ncols 4\r\nnrows 2\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\n";
  const Case cases[] = {
      {"no header", "", MakeBmp({}), "Error: Header file " + folder.File("bad.hdr") + " cannot be found"},
      {"no cellsize", "ncols 4\r\nnrows 2\r\nxllcorner 0\r\nyllcorner 0\r\n", MakeBmp({}), "Error: Bad header file"},
      {"no columns", "ncols 0\r\nnrows 2\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\n", MakeBmp({}),
       "Error: Bad header file\nline 1, ncols: '0' is not greater than 0"},
      // A cell size that was no number read as 0.
      {"a letter in the cell size", "ncols 4\r\nnrows 2\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1O\r\n", MakeBmp({}),
       "Error: Bad header file\nline 5, cellsize: '1O' is not a valid floating point value"},
      {"24-bit picture", hdr, MakeBmp(deep), "Insufficient Memory"},
      {"not a picture", hdr, "plain text", "Insufficient Memory"},
  };
  const LonLatPoint node = *FlowLineList.GetAt(1);
  const double xScale = win->XScale;
  const std::string path = win->BackgroundImagePath;
  const BitmapFile* picture = win->Background;
  for (const Case& c : cases) {
    std::filesystem::remove(folder.File("bad.hdr"));
    if (!c.header.empty()) Write("bad.hdr", c.header);
    Answer(Write("bad.bmp", c.bitmap));
    seam.script.shown.clear();
    Run(kCmBackgroundImage);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(win->BackgroundImagePath, path) << c.what;
    EXPECT_EQ(win->Background, picture) << c.what;
    EXPECT_EQ(win->XScale, xScale) << c.what;
    EXPECT_EQ(FlowLineList.GetAt(1)->x, node.x) << c.what;
    EXPECT_FALSE(win->Modified) << c.what;
    EXPECT_TRUE(Enabled(kCmViewBackgroundImage)) << c.what;
  }
}

TEST_F(ProjectParameters, HidingTheImageShowsTheBackgroundColourAndMarksTheProject) {
  const QColor shownColour = Shown().pixelColor(300, 200);
  Run(kCmViewBackgroundImage);
  EXPECT_FALSE(win->ShowBackground);
  EXPECT_EQ(ResolveCommandState({win.get()}, kCmViewBackgroundImage).Check(), 0);
  const int32_t c = win->BackgroundColor;  // red in the low byte
  EXPECT_EQ(Shown().pixelColor(300, 200), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  Run(kCmViewBackgroundImage);
  EXPECT_TRUE(win->ShowBackground);
  EXPECT_EQ(Shown().pixelColor(300, 200), shownColour);
  EXPECT_TRUE(win->Modified);
}

// ---- time scale ----

TEST_F(ProjectParameters, TimeScaleReplacesTheScaleAndTheDefaultModelOnlyWhenTheFileIsGood) {
  TimeScaleList.Clear();
  VelocityModelList.Clear();
  GlobalParameters.Last_Chron = "C1n";
  const std::string good = Write("scale.txt", "0 0.781 C1n\r\n0.781 0.988 C1r.1r\r\n0.988 1.072 C1r.1n\r\n");
  Answer(good);
  Run(kCmTimeScale);
  // Nothing to lose: no question.
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(TimeScaleList.Count(), 3);
  EXPECT_EQ(VelocityModelList.Count(), 3);
  EXPECT_EQ(GlobalParameters.First_ChronL, "C1r.1n");
  EXPECT_EQ(GlobalParameters.First_ChronR, "C1r.1n");
  EXPECT_EQ(GlobalParameters.Last_Chron, "C1n");
  EXPECT_EQ(win->TimeScalePath, good);
  EXPECT_TRUE(win->Modified);

  // Another scale asks first; No keeps the loaded one.
  win->Modified = 0;
  Answer(Write("other.txt", "0 1 C1n\r\n1 2 C1r\r\n"));
  seam.script.answers.push_back(ui::Answer::No);
  Run(kCmTimeScale);
  EXPECT_EQ(seam.script.LastText(), "Current time scale and velocity model will be deleted. Proceed anyway?");
  EXPECT_EQ(TimeScaleList.Count(), 3);

  // Bad files, after Yes: the message, and the loaded scale and model stay.
  struct Case {
    const char* what;
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"malformed", Write("bad.txt", "0 1 C1n\r\n1 2\r\n"),
       "Error: Bad Time Scale or Basement Grid\nline 2: no chron name after the two ages."},
      {"text for an age", Write("text.txt", "0 1 C1n\r\nrubbish\r\n"),
       "Error: Bad Time Scale or Basement Grid\nline 2, field 1: 'rubbish' is not a valid floating point value"},
      {"empty", Write("empty.txt", ""), "Error: Bad Time Scale or Basement Grid\nThe file holds no chron."},
      {"a folder", folder.path.string(), "Error: Unable to read file " + folder.path.string()},
  };
  for (const Case& c : cases) {
    Answer(c.path);
    seam.script.answers.push_back(ui::Answer::Yes);
    Run(kCmTimeScale);
    EXPECT_EQ(seam.script.LastText(), c.message) << c.what;
    EXPECT_EQ(TimeScaleList.Count(), 3) << c.what;
    EXPECT_STREQ(TimeScaleList.Last()->name, "C1r.1n") << c.what;
    EXPECT_EQ(VelocityModelList.Count(), 3) << c.what;
    EXPECT_EQ(win->TimeScalePath, good) << c.what;
    EXPECT_FALSE(win->Modified) << c.what;
  }
}

// ---- basement grid and layer depths ----


// A time scale with CR alone at its line ends read "1.778 1.945 C2n" as
// 0.778 (the byte after every CR was dropped); one with a byte order mark
// was refused for its first age. Both read as their twin with CR LF.
TEST_F(ProjectParameters, TimeScaleFilesReadAsTheirTwinWithCrLf) {
  const std::string scale = "0 0.781 C1n\r\n0.781 0.988 C1r.1r\r\n0.988 1.072 C1r.1n\r\n1.072 1.778 C1r.2r\r\n"
                            "1.778 1.945 C2n\r\n";
  auto lineEnds = [](std::string text, const std::string& end) {
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += end.size()) text.replace(at, 2, end);
    return text;
  };
  auto chrons = [] {
    std::vector<std::string> out;
    for (const Node<TimeScaleChron>* n = TimeScaleList.head; n; n = n->next)
      out.push_back(io::Format("%.17g %.17g %s %d", n->data->youngAge, n->data->oldAge, n->data->name,
                               n->data->polarity));
    return out;
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"CR LF", scale},
      {"CR", lineEnds(scale, "\r")},
      {"LF", lineEnds(scale, "\n")},
      {"byte order mark", "\xEF\xBB\xBF" + lineEnds(scale, "\r")},
  };
  std::vector<std::string> twin;
  for (const auto& c : cases) {
    TimeScaleList.Clear();
    VelocityModelList.Clear();
    seam.script.shown.clear();
    Answer(Write("scale.txt", c.text));
    Run(kCmTimeScale);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{}) << c.what;
    if (twin.empty()) twin = chrons();
    EXPECT_EQ(chrons(), twin) << c.what;
  }
  ASSERT_EQ(twin.size(), 5u);
  EXPECT_EQ(twin.back(), io::Format("%.17g %.17g C2n 0", 1.778, 1.945));
}
TEST_F(ProjectParameters, BasementGridIsTakenWhenItsHeaderHasEveryKey) {
  Basement_Grid.clear();
  const std::string grid = WriteGrid("ncols 4\r\nnrows 3\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\n", {});
  Answer(grid);
  Run(kCmBathymetryGrid);
  EXPECT_EQ(seam.script.LastText(), "Error: Bad header file");
  EXPECT_EQ(Basement_Grid, "");
  EXPECT_FALSE(win->Modified);

  WriteGrid("ncols 4\r\nnrows 3\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\nNODATA_value -9999\r\n",
            std::vector<float>(12, -4000.0f));
  Answer(grid);
  Run(kCmBathymetryGrid);
  EXPECT_EQ(Basement_Grid, grid);
  EXPECT_TRUE(win->Modified);
  Basement_Grid.clear();
}

// A header of 100,000 x 100,000 cells beside a grid of a few cells was taken,
// and refused only by the next Forward Modelling. The grid file is checked
// against its header where it is chosen; the project keeps its grid.
TEST_F(ProjectParameters, BasementGridShorterThanItsHeaderIsRefusedWhereItIsChosen) {
  const std::string kept = Basement_Grid = folder.File("kept.flt");
  const std::string grid = WriteGrid(
      "ncols 100000\r\nnrows 100000\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 0.001\r\nNODATA_value -9999\r\n",
      std::vector<float>(34000, -4000.0f));
  Answer(grid);
  Run(kCmBathymetryGrid);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Selected basement grid cannot be used for this project\nThe grid file " +
                                     grid + " holds 136000 bytes: 100000 columns by 100000 rows of 4 bytes need "
                                            "40000000000."});
  EXPECT_EQ(Basement_Grid, kept);
  EXPECT_FALSE(win->Modified);
  // A grid file that is not there.
  std::filesystem::remove(grid);
  Answer(grid);
  Run(kCmBathymetryGrid);
  EXPECT_EQ(seam.script.LastText(), "Error: File not found");
  EXPECT_EQ(Basement_Grid, kept);
  Basement_Grid.clear();
}

TEST_F(ProjectParameters, LayerDepthsComeFromTheGridOrNotAtAll) {
  EXPECT_FALSE(Enabled(kCmSetLayerDepths));
  // 4 x 3 cells of 1 degree from (0, 0); row 0 is the northernmost.
  const std::string header = "ncols 4\r\nnrows 3\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\nNODATA_value -9999\r\n";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> cells = {nan, -200, -300, -400,      //
                                    -500, -600, -9999, -800,    //
                                    -900, -1000, -1100, -4500};
  const std::string grid = WriteGrid(header, cells);
  AddDatum(2.5, 1.2, 10);   // column 3 (halves away from zero), row 2
  AddDatum(2.4, 2.9, 20);   // column 2, row 0
  AddDatum(361.0, 2.0, 30); // longitude wrapped to 1: column 1, row 1
  ASSERT_TRUE(Enabled(kCmSetLayerDepths));

  struct Case {
    const char* what;
    double lon, lat;  // a fourth datum
    std::string message;
  };
  // A datum off the grid used to be reported without saying which one: the
  // message adds its distance along the profile and its position, as looked
  // up (longitudes of 180 or more wrapped).
  const std::string offGrid = "Error: Datum out of bathymetric grid range\n\nThe first datum outside the grid lies "
                              "37.125 km along the profile, at longitude ";
  const Case refused[] = {
      {"west of the grid", -0.5, 1, offGrid + "-0.5000, latitude 1.0000."},
      {"on the southern edge", 1, 0, offGrid + "1.0000, latitude 0.0000."},
      {"east of the grid, wrapped", 365, 1.5, offGrid + "5.0000, latitude 1.5000."},
      {"on a missing cell", 2, 2, "Error: Bathymetric datum is missing"},
      // Its depth went in as NaN, was saved as "nan", and the project then
      // could not be opened again.
      {"on a cell that is no number", 0.2, 2.9, "Error: Bathymetric datum is missing"},
  };
  for (const Case& c : refused) {
    AddDatum(c.lon, c.lat, 40, 37.125);
    Answer(grid);
    Run(kCmSetLayerDepths);
    EXPECT_EQ(seam.script.LastText(), c.message) << c.what;
    EXPECT_EQ(Depths(), (std::vector<double>{10, 20, 30, 40})) << c.what;
    EXPECT_EQ(ProjDataList.GetAt(2)->longitude, 361.0) << c.what;  // not wrapped either
    EXPECT_FALSE(win->Modified) << c.what;
    delete ProjDataList.RemoveAt(ProjDataList.Count() - 1);
  }

  // A grid file shorter than its header says.
  const std::string shortGrid = WriteGrid(header, {-1, -2});
  Answer(shortGrid);
  Run(kCmSetLayerDepths);
  EXPECT_EQ(seam.script.LastText(), "Error: Unable to read file " + shortGrid);
  EXPECT_EQ(Depths(), (std::vector<double>{10, 20, 30}));

  WriteGrid(header, cells);
  Answer(grid);
  Run(kCmSetLayerDepths);
  EXPECT_EQ(Depths(), (std::vector<double>{4500, 300, 600}));
  EXPECT_EQ(ProjDataList.GetAt(2)->longitude, 1.0);
  EXPECT_TRUE(win->Modified);
}

}  // namespace
