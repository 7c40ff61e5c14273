// Ship-track imports as the user runs them: the file chosen in the dialog,
// the track drawn on the map, the converted copy beside the file, and a bad
// file that leaves the project as it was.

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/commands/CommandTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WriteFaults.h"

#include "kinematics/TextLines.h"
#include "ondri/app/Client.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

// NGDC records of the hand-written samples, moved north (MGD77) or south
// (MAG88T) by 0.1 degree a record, so that the track is long enough to see.
std::string Mgd77Track(int n) {
  std::string line = ReadAll(Fixture("mgd77_sample.a77")).substr(0, 120);
  const size_t lat = line.find("+2120030"), lon = line.find("-15798750");
  std::string text;
  char field[16];
  for (int i = 0; i < n; ++i) {
    std::snprintf(field, sizeof field, "+%07d", 2120030 + i * 10000);
    line.replace(lat, 8, field);
    line.replace(lon, 9, "-15798750");
    text += line + "\r\n";
  }
  return text;
}

std::string Mag88tTrack(int n) {
  const std::string first = ReadAll(Fixture("mag88t_sample.m88t"));
  const std::string line = first.substr(0, first.find('\r'));
  const size_t latAt = line.find("\t-12.5\t") + 1;
  std::string text;
  char lat[16];
  for (int i = 0; i < n; ++i) {
    std::snprintf(lat, sizeof lat, "%.1f", -12.5 - 0.1 * i);
    text += line.substr(0, latAt) + lat + line.substr(latAt + 5) + "\r\n";
  }
  return text;
}

// An MGD77 header as other tools write it before the data records: 24
// records of `width` characters (80, or 120 in older files), the first of
// type 4, the others text, each ending with its sequence number.
std::string Mgd77Header(size_t width, const std::string& lineEnd) {
  std::string text;
  char number[3];
  for (int k = 1; k <= 24; ++k) {
    std::string record = k == 1 ? "4RC2308  Lamont-Doherty Geological Observatory" : "Header text of the cruise";
    record.resize(width - 2, ' ');
    std::snprintf(number, sizeof number, "%02d", k);
    text += record + number + lineEnd;
  }
  return text;
}

std::string WithLineEnds(std::string text, const std::string& lineEnd) {
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += lineEnd.size())
    text.replace(at, 2, lineEnd);
  return text;
}

// What an NGDC file type reads, said when a file does not open as it.
const std::string kNotMgd77 =
    "Error: Bad import of external data\n\nThe file is not of the type chosen in the list, MGD77 (data records of "
    "120 characters, after header records of 80 or 120 characters if there are any). The type chosen, not the "
    "file's extension, selects the reader.";
const std::string kNotMgd77t =
    "Error: Bad import of external data\n\nThe file is not of the type chosen in the list, MGD77T (TAB-separated "
    "records under a line of field names that begins with SURVEY_ID). The type chosen, not the file's extension, "
    "selects the reader.";

// What a converted copy that cannot be written says: the copy, why, and that
// the import was not done because the copy goes beside the source.
std::string CopyFault(const std::string& copy, int error) {
  const std::filesystem::path p(copy);
  return "Error: Unable to save file " + copy + "\n" + p.filename().string() + ": " + io::SystemReason(error) +
         "\nThe track was not imported: its converted copy is written beside the source file, into " +
         p.parent_path().string() + "/.";
}

// The converted copies, and anything written on the way to one, in a folder.
std::vector<std::string> CopiesIn(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("a77_") || name.starts_with("m77t_") || name.starts_with("m88t_") ||
        name.find(".tmp") != std::string::npos || name.ends_with(".part"))
      out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(Shell, ToolsImportOfAnMgd77tCruiseDrawsItsTrack) {
  TempFolder temp;
  const std::string cruise = temp.File("78123006_galapagos86w.m77t");
  std::filesystem::copy_file(Fixture("78123006_galapagos86w.m77t"), cruise);
  frame->ExecuteCommand(kCmNewProject);
  LayerWin* project = client->ProjectWindow();
  ASSERT_NE(project, nullptr);
  seam.script.files.push_back({true, cruise, 2});

  ASSERT_TRUE(Enabled(kCmImportNgdc));
  frame->Action(kCmImportNgdc)->trigger();

  EXPECT_EQ(TrackDataList.Count(), 1669);  // the rows with a residual anomaly
  ASSERT_EQ(TrackPointList.Count(), 1669);
  EXPECT_EQ(project->Aeromag, 0);
  EXPECT_TRUE(project->Modified);
  EXPECT_EQ(seam.script.shown.front().filter, LoadStringUtf8(kIdsTracklineFilter));
  EXPECT_TRUE(std::filesystem::exists(temp.File("m77t_78123006_galapagos86w.txt")));
  EXPECT_TRUE(Enabled(kCmViewShipTrackPoints));
  EXPECT_TRUE(Enabled(kCmViewNgdcMagnetics));

  // The track crosses the equator at 86.6 W: drawn in the ship-track pen
  // where the view shows it.
  project->UpdateWindow();
  const QImage shown = project->Surface();
  const DrawPoint scroll = project->ScrollPosition();
  int visible = 0, red = 0;
  for (const Node<LonLatPoint>* p = TrackPointList.head; p; p = p->next) {
    const DrawPoint s = project->MapToScrolled(*p->data);
    const QPoint at(s.x - scroll.x, s.y - scroll.y);
    if (!project->viewport()->rect().contains(at)) continue;
    ++visible;
    if (shown.pixel(at) == kTrackRed) ++red;
  }
  ASSERT_GT(visible, 1000);
  EXPECT_EQ(red, visible);
}

TEST_F(DataCommands, EveryFormatDrawsItsTrackAndLeavesItsCopy) {
  struct Case {
    const char* format;
    std::string file;
    int filterIndex;  // 0: XYZ through the file-name dialog
    const char* copy;
    int data;
    uint8_t aeromag;
  };
  const Case cases[] = {
      {"MGD77", Write("leg1.a77", Mgd77Track(30)), 1, "a77_leg1.txt", 30, 0},
      {"MGD77T", Write("leg2.m77t", ReadAll(Fixture("78123006_galapagos86w.m77t"))), 2, "m77t_leg2.txt", 1669, 0},
      {"MAG88T", Write("leg3.m88t", Mag88tTrack(30)), 3, "m88t_leg3.txt", 30, 1},
      {"XYZ", XyzTrack("leg4.xyz", 30, 10, 40), 0, nullptr, 30, 1},  // XYZ leaves Aeromag alone
  };
  for (const Case& c : cases) {
    if (c.filterIndex) {
      Choose(c.file, c.filterIndex);
      Run(kCmImportNgdc);
    } else {
      Type(c.file);
      Run(kCmImportXyz);
    }
    EXPECT_TRUE(Messages().empty()) << c.format;
    ASSERT_EQ(TrackDataList.Count(), c.data) << c.format;
    EXPECT_GE(PointsShownIn(TrackPointList, kTrackRed), c.data * 9 / 10) << c.format;
    EXPECT_EQ(win->Aeromag, c.aeromag) << c.format;
    if (c.copy) {
      EXPECT_TRUE(std::filesystem::exists(temp.File(c.copy))) << c.format;
    }
  }
}

TEST_F(DataCommands, NgdcPathIsOpenedAsChosenAndOnlyTheCopysNameLowerCased) {
  // On a case-sensitive file system the lower-cased path names no file.
  const std::string file = Write("Cruise/LEG1.A77", Mgd77Track(5));
  Choose(file, 1);
  Run(kCmImportNgdc);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(TrackDataList.Count(), 5);
  EXPECT_TRUE(std::filesystem::exists(temp.File("Cruise/a77_leg1.txt")));

  // The entry of the filter chooses the importer, and the copy's name counts
  // characters: the MAG88T entry reads this MGD77 file as MAG88T and names its
  // copy with the last four characters replaced.
  const std::string mag88 = Write("Cruise/LEG2.M88T", Mag88tTrack(4));
  Choose(mag88, 3);
  Run(kCmImportNgdc);
  EXPECT_EQ(TrackDataList.Count(), 4);
  EXPECT_TRUE(std::filesystem::exists(temp.File("Cruise/m88t_leg2.txt")));
  const std::string odd = Write("Cruise/LEG3.A77", Mag88tTrack(3));
  Choose(odd, 3);
  Run(kCmImportNgdc);
  EXPECT_EQ(TrackDataList.Count(), 3);
  EXPECT_TRUE(std::filesystem::exists(temp.File("Cruise/m88t_leg3txt")));
}

// MGD77 files open with their header as other tools write them; the import
// used to refuse them whole ("Bad import") because the first line was not a
// data record of 120 characters, although the importer skips header records.
TEST_F(DataCommands, AnMgd77FileWithItsHeaderImportsItsData) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a header of 80 characters, CR LF", Mgd77Header(80, "\r\n") + Mgd77Track(12)},
      {"a header of 80 characters, LF", Mgd77Header(80, "\n") + WithLineEnds(Mgd77Track(12), "\n")},
      {"a header of 120 characters", Mgd77Header(120, "\r\n") + Mgd77Track(12)},
      {"a header before records without a residual",
       Mgd77Header(80, "\r\n") + ReadAll(Fixture("rc2308_excerpt.a77")) + Mgd77Track(12)},
  };
  for (const auto& c : cases) {
    seam.script.shown.clear();
    const std::string file = Write("headed.a77", c.text);
    std::filesystem::remove(temp.File("a77_headed.txt"));
    Choose(file, 1);
    Run(kCmImportNgdc);
    EXPECT_TRUE(Messages().empty()) << c.what;
    ASSERT_EQ(TrackDataList.Count(), 12) << c.what;
    EXPECT_NEAR(TrackDataList.tail->data->latitude, 21.2003 + 11 * 0.1, 1e-9) << c.what;
    EXPECT_GE(PointsShownIn(TrackPointList, kTrackRed), 10) << c.what;
    // The copy holds one line a data record (type 5), none of the header.
    size_t records = 0;
    for (size_t at = 0; (at = c.text.find("\n5", at)) != std::string::npos; ++at) ++records;
    const std::string copy = ReadAll(temp.File("a77_headed.txt"));
    EXPECT_EQ(static_cast<size_t>(std::count(copy.begin(), copy.end(), '\n')), records) << c.what;
    EXPECT_EQ(copy.find("Header text"), std::string::npos) << c.what;
  }
}

// A project with a track, a flow line along it and its projected profile.
class ImportOverProject : public DataCommands {
 protected:
  void SetUp() override {
    DataCommands::SetUp();
    MakeTrackAndProfile();
    win->Modified = 0;
    seam.script.shown.clear();
    before = Shown();
  }
  // The track, the profile and the flow line as they were, and the map too.
  void ExpectUnchanged(const char* what) {
    EXPECT_EQ(TrackDataList.Count(), 20) << what;
    EXPECT_EQ(TrackDataList.head->data->latitude, 40) << what;
    EXPECT_EQ(ProjDataList.Count(), 20) << what;
    EXPECT_EQ(FlowLineList.Count(), 2) << what;
    EXPECT_EQ(win->ShowProjectedPoints, 1) << what;
    EXPECT_EQ(win->Modified, 0) << what;
    EXPECT_TRUE(Shown() == before) << what;
  }
  QImage before;
};

TEST_F(ImportOverProject, ABadFileGivesItsMessageAndLeavesTheProjectAsItWas) {
  Choose(temp.File("missing.m77t"), 2);
  Run(kCmImportNgdc);
  // The dialog takes only a file that exists; one gone meanwhile is said so.
  EXPECT_TRUE(seam.script.shown.front().mustExist);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Unable to read file " + temp.File("missing.m77t")});
  ExpectUnchanged("a file that cannot be opened");

  // The copy cannot be written whole: the import fails after reading part of
  // the cruise into the lists.
  seam.script.shown.clear();
  const std::string cruise = Write("big.m77t", ReadAll(Fixture("78123006_galapagos86w.m77t")));
  Choose(cruise, 2);
  {
    const FileSizeLimit limit(4096);
    Run(kCmImportNgdc);
  }
  // It used to say "Bad import of external data" of a sound file.
  EXPECT_EQ(Messages(), std::vector<std::string>{CopyFault(temp.File("m77t_big.txt"), EFBIG)});
  ExpectUnchanged("a copy that cannot be written");
  EXPECT_FALSE(std::filesystem::exists(temp.File("m77t_big.txt")));
  EXPECT_EQ(CopiesIn(temp.path), std::vector<std::string>{});
}

// An earlier copy of the same file stays whole when the new one cannot be
// written.
TEST_F(ImportOverProject, ACopyThatCannotBeWrittenKeepsTheEarlierCopy) {
  const std::string cruise = Write("big.m77t", ReadAll(Fixture("78123006_galapagos86w.m77t")));
  const std::string earlier = Write("m77t_big.txt", std::string(8000, 'e') + "\r\n");
  Choose(cruise, 2);
  seam.script.answers.push_back(ui::Answer::Yes);  // to replace the earlier copy
  {
    const FileSizeLimit limit(4096);
    Run(kCmImportNgdc);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{CopyFault(earlier, EFBIG)});
  ExpectUnchanged("a copy that cannot be written");
  EXPECT_EQ(ReadAll(earlier), std::string(8000, 'e') + "\r\n");
  EXPECT_EQ(CopiesIn(temp.path), std::vector<std::string>{"m77t_big.txt"});
}

// A long cruise whose copy fails part of the way through, after some of it
// was written and appended, fails the same way.
TEST_F(ImportOverProject, ACopyFailingPartOfTheWayThroughALongCruiseLeavesTheProjectAsItWas) {
  std::string text = ReadAll(Fixture("78123006_galapagos86w.m77t"));
  const std::string records = text.substr(text.find('\n') + 1);
  for (int k = 0; k < 4; ++k) text += records;
  Choose(Write("long.m77t", text), 2);
  {
    const FileSizeLimit limit(1500000);  // of a copy of 2.8 MB
    Run(kCmImportNgdc);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{CopyFault(temp.File("m77t_long.txt"), EFBIG)});
  ExpectUnchanged("a copy that fails part of the way");
  EXPECT_EQ(CopiesIn(temp.path), std::vector<std::string>{});
}

// A cruise in a folder that takes no new file (read-only): the import is not
// done, and the message says why and where its copy goes, not only that the
// copy could not be saved.
TEST_F(ImportOverProject, ACopyThatCannotBeCreatedBesideTheSourceSaysWhereItGoes) {
  const std::string cruise = Write("cruise/leg.m77t", ReadAll(Fixture("78123006_galapagos86w.m77t")));
  for (io::WriteStep step : {io::WriteStep::Create, io::WriteStep::Place}) {
    seam.script.shown.clear();
    Choose(cruise, 2);
    {
      const WriteFaults readOnly({"m77t_leg.txt"}, EACCES, step);
      Run(kCmImportNgdc);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{CopyFault(temp.File("cruise/m77t_leg.txt"), EACCES)});
    ExpectUnchanged("a copy that cannot be created");
    EXPECT_EQ(CopiesIn(temp.path / "cruise"), std::vector<std::string>{});
  }
}

// A file that yields no datum, or that is not of the format its filter entry
// chose, used to empty the track and the profile, mark the project modified
// and leave a copy of junk beside it (an MGD77T file read as MGD77 gave nine
// records at longitude 0.0001 in the year 9790, with no message at all).
TEST_F(ImportOverProject, AFileWithoutUsableRecordsLeavesTheProjectAsItWas) {
  const std::string none = "No magnetic data in this track";
  const struct {
    const char* what;
    std::string file;
    int filterIndex;
    std::string message;
  } cases[] = {
      {"an empty file", Write("empty.a77", ""), 1, none},
      {"a CSV file as MGD77", Write("table.a77", "lon,lat,anomaly\r\n10,40,100\r\n10,41,120\r\n"), 1, kNotMgd77},
      {"an MGD77 file cut in its first record", Write("cut.a77", Mgd77Track(5).substr(0, 60)), 1, kNotMgd77},
      // The type list, not the extension, chooses the reader: the refusal
      // used to give only the generic "Bad import".
      {"an MGD77T file as MGD77", Write("leg.m77t", ReadAll(Fixture("78123006_galapagos86w.m77t"))), 1, kNotMgd77},
      {"an MGD77 file as MGD77T", Write("leg.a77", Mgd77Track(5)), 2, kNotMgd77t},
      // A file of header records only was "not of the type chosen": it is, and holds no data.
      {"an MGD77 header without a data record", Write("header.a77", Mgd77Header(80, "\r\n")), 1,
       "Error: Bad import of external data\n\nThe file holds 24 header records and no data record."},
      {"two MGD77 header records", Write("header2.a77", Mgd77Header(120, "\n").substr(0, 242)), 1,
       "Error: Bad import of external data\n\nThe file holds 2 header records and no data record."},
      {"an MGD77 header, then a record cut short",
       Write("headcut.a77", Mgd77Header(80, "\r\n") + Mgd77Track(3).substr(0, 100) + "\r\n"), 1, kNotMgd77},
      {"more header records than a header holds", Write("long.a77", Mgd77Header(80, "\r\n") +
       Mgd77Header(80, "\r\n").substr(0, 82) + Mgd77Track(3)), 1, kNotMgd77},
      {"MGD77 records without a residual", Write("nomag.a77", ReadAll(Fixture("rc2308_excerpt.a77"))), 1, none},
      {"an MGD77 file as MAG88T", Write("leg77.m88t", Mgd77Track(5)), 3, none},
  };
  for (const auto& c : cases) {
    seam.script.shown.clear();
    Choose(c.file, c.filterIndex);
    Run(kCmImportNgdc);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
    ExpectUnchanged(c.what);
    EXPECT_EQ(CopiesIn(temp.path), std::vector<std::string>{}) << c.what;
  }
}

// The text imports took a file without a datum (an empty file, blank lines)
// as done: the XYZ imports emptied the track, the profile and the flow line
// behind their warning, and the flow-line import emptied the flow line with
// no message at all; an empty filtered profile changed nothing, silently,
// and marked the project modified.
TEST_F(ImportOverProject, ATextFileWithoutADatumLeavesTheProjectAsItWas) {
  const std::string none = "No magnetic data in this track", bad = "Error: Bad import of external data";
  const struct {
    const char* what;
    int command;
    std::string text;
    std::string message;
  } cases[] = {
      {"an empty XYZ file", kCmImportXyz, "", none},
      {"an XYZ file of a blank line", kCmImportXyz, "\r\n", none},
      {"an empty projected XYZ file", kCmImportProjectedXyz, "", none},
      {"an empty flow-line file", kCmImportXyFlowLine, "", bad},
      {"a flow-line file of a blank line", kCmImportXyFlowLine, "\r\n", bad},
      {"an empty filtered profile", kCmImportFilteredProfile, "", bad},
  };
  for (const auto& c : cases) {
    seam.script.shown.clear();
    Type(Write("empty.txt", c.text));
    Run(c.command);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
    ExpectUnchanged(c.what);
  }
}

TEST_F(ImportOverProject, FlowLineImportsReplaceTheFlowLineAndTheProfile) {
  Type(Write("flow.txt", "9.5 39\r\n10.5 44\r\n11 45\r\n"));
  Run(kCmImportXyFlowLine);
  EXPECT_EQ(FlowLineList.Count(), 3);
  EXPECT_EQ(TrackDataList.Count(), 20);  // the track stays
  EXPECT_EQ(ProjDataList.Count(), 0);
  EXPECT_EQ(win->OriginIndex, -1);
  EXPECT_EQ(win->ShowProjectedPoints, 0);
  EXPECT_TRUE(win->Modified);

  // A profile whose data are the flow line: the projected data copy the track.
  Type(XyzTrack("profile.xyz", 8, 20, -10));
  Run(kCmImportProjectedXyz);
  EXPECT_EQ(FlowLineList.Count(), 8);
  EXPECT_EQ(TrackDataList.Count(), 8);
  ASSERT_EQ(ProjDataList.Count(), 8);
  EXPECT_NEAR(ProjDataList.tail->data->distance, 0.7 * 111.19849, 0.01);
  EXPECT_EQ(win->ShowProjectedPoints, 1);
  EXPECT_EQ(PointsShownIn(ProjPointList, MarkerOutline(), kMarkerEdge), 8);
}

TEST_F(DataCommands, ViewTogglesShowTheTrackPointsAndMarkTheProjectModified) {
  Type(XyzTrack("track.xyz", 5, 0, 0));
  Run(kCmImportXyz);
  win->Modified = 0;
  EXPECT_EQ(PointsShownIn(TrackPointList, kMarkerGrey), 0);
  Run(kCmViewShipTrackPoints);
  EXPECT_EQ(win->ShowShipTrackPoints, 1);
  EXPECT_TRUE(win->Modified);
  EXPECT_EQ(PointsShownIn(TrackPointList, kMarkerGrey), 5);
  Run(kCmViewShipTrackPoints);
  EXPECT_EQ(PointsShownIn(TrackPointList, kMarkerGrey), 0);

  win->Modified = 0;
  Run(kCmViewProjectedPoints);
  EXPECT_EQ(win->ShowProjectedPoints, 1);
  EXPECT_TRUE(win->Modified);
}

// ---- the lines of a text file ----

// What an import left: every datum of the ship track, the flow line's nodes,
// the converted copy (NGDC) and the messages.
struct Imported {
  std::vector<std::string> data;
  std::vector<std::string> flowLine;
  std::string copy;
  std::vector<std::string> messages;
  bool operator==(const Imported&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Imported& i) {
  return out << i.data.size() << " data, " << i.flowLine.size() << " nodes, copy of " << i.copy.size()
             << " bytes, " << i.messages.size() << " messages";
}

// The import commands a text file goes through.
struct Format {
  const char* name;
  int command;
  int filterIndex;  // NGDC only
};
const Format kXyz{"XYZ", kCmImportXyz, 0};
const Format kProjectedXyz{"projected XYZ", kCmImportProjectedXyz, 0};
const Format kXyFlowLine{"XY flow line", kCmImportXyFlowLine, 0};
const Format kMgd77{"MGD77", kCmImportNgdc, 1};
const Format kMgd77t{"MGD77T", kCmImportNgdc, 2};
const Format kMag88t{"MAG88T", kCmImportNgdc, 3};

// Lines of longitude, latitude and anomaly west of Greenwich, where a lost
// first character turned -87.2 into 87.2.
std::string XyzText(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += io::Format("%.4f %.4f %.1f\r\n", -87.2 - 0.01 * i, -0.8 + 0.01 * i, 10.0 * i - 200);
  return text;
}

std::string XyText(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += io::Format("%.4f\t%.4f\r\n", -87.2 - 0.01 * i, -0.8 + 0.1 * i);
  return text;
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

class TextLines : public DataCommands {
 protected:
  // Runs the format's import of a file holding `bytes` and tells what it left.
  Imported Import(const Format& f, const std::string& bytes) {
    const std::string path = Write(std::string("lines.") + (f.filterIndex == 2 ? "m77t" : f.filterIndex ? "a77" : "txt"), bytes);
    std::string copyPath;
    if (f.filterIndex) {
      copyPath = LayerData::NgdcCopyPath(path, f.filterIndex);
      std::filesystem::remove(copyPath);
      Choose(path, f.filterIndex);
    } else {
      Type(path);
    }
    seam.script.shown.clear();
    seam.script.beeps = 0;
    Run(f.command);
    Imported i;
    for (const Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) {
      const ShipTrackDatum& d = *n->data;
      i.data.push_back(io::Format("%.17g %.17g %.17g %.17g %.17g %.17g %d %d %d %d %d %d", d.distance, d.longitude,
                                  d.latitude, d.depth, d.totalField, d.anomaly, d.kp, d.year, d.month, d.day, d.hour,
                                  d.gap));
    }
    for (const Node<LonLatPoint>* n = FlowLineList.head; n; n = n->next)
      i.flowLine.push_back(io::Format("%.17g %.17g", n->data->x, n->data->y));
    if (!copyPath.empty()) i.copy = ReadAll(copyPath);
    i.messages = Messages();
    return i;
  }
  // A project with nothing in it, so that every import starts alike.
  void Empty() {
    TrackDataList.Clear();
    TrackPointList.Clear();
    ProjDataList.Clear();
    ProjPointList.Clear();
    FlowLineList.Clear();
  }
};

// Each text format with its test file, and the data its CR LF file gives.
struct FormatFile {
  Format format;
  std::string text;  // with CR LF
  int data;          // ship-track data (or flow-line nodes)
};

std::vector<FormatFile> FormatFiles() {
  return {{kXyz, XyzText(40), 40},
          {kProjectedXyz, XyzText(40), 40},
          {kXyFlowLine, XyText(30), 30},
          {kMgd77, Mgd77Header(80, "\r\n") + Mgd77Track(12), 12},
          {kMgd77t, ReadAll(Fixture("78123006_galapagos86w.m77t")), 1669},
          {kMag88t, Mag88tTrack(10), 10}};
}

int Count(const Imported& i, const Format& f) {
  return static_cast<int>(f.command == kCmImportXyFlowLine ? i.flowLine.size() : i.data.size());
}

// Old Mac files end their lines with a CR alone: the byte after every CR was
// dropped, so that an XYZ track went to +87.2 E, an MGD77T copy lost the
// first digit of every SURVEY_ID and MGD77 was refused as another type. A
// UTF-8 byte order mark before the first line read as part of its first
// field. Every file reads as its twin with CR LF.
TEST_F(TextLines, EveryLineEndAndAByteOrderMarkReadAsCrLf) {
  const std::vector<std::pair<const char*, std::pair<std::string, std::string>>> variants = {
      {"LF", {"", "\n"}},
      {"CR", {"", "\r"}},
      {"byte order mark, CR LF", {kByteOrderMark, "\r\n"}},
      {"byte order mark, CR", {kByteOrderMark, "\r"}},
  };
  for (const FormatFile& f : FormatFiles()) {
    Empty();
    const Imported twin = Import(f.format, f.text);
    ASSERT_EQ(Count(twin, f.format), f.data) << f.format.name;
    EXPECT_EQ(twin.messages, std::vector<std::string>{}) << f.format.name;
    for (const auto& [what, form] : variants) {
      Empty();
      EXPECT_EQ(Import(f.format, form.first + WithLineEnds(f.text, form.second)), twin) << f.format.name << ", " << what;
    }
  }
}

// A line longer than 1023 characters was read as several lines: an XYZ file
// with 400 more columns gave twice its points, the tails at (10, 10) and
// (0, 10); an MGD77T file with 600 more TAB fields gave records at (1 E,
// 1 N). The fields these formats need stand at the start of the line: it is
// read whole, and what follows them is not read.
TEST_F(TextLines, LongLinesAreReadWhole) {
  // Each line given all `fields` of its format (TAB formats: a line may end
  // before its last fields, which then read as empty), and `tail` after them.
  auto longer = [](const std::string& text, size_t fields, const std::string& tail) {
    std::string out;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
      std::string line = text.substr(at, end - at);
      if (fields > 0) line.append(fields - 1 - std::count(line.begin(), line.end(), '\t'), '\t');
      out += line + tail + "\r\n";
    }
    return out;
  };
  std::string columns, fields;
  for (int k = 0; k < 200; ++k) columns += " 10 10";
  for (int k = 0; k < 600; ++k) fields += "\t1";
  const struct {
    Format format;
    std::string text;
    size_t fields;  // 0: not TAB-separated
    std::string tail;
  } cases[] = {
      {kXyz, XyzText(40), 0, columns},
      {kXyFlowLine, XyText(30), 0, columns},
      {kMgd77t, ReadAll(Fixture("78123006_galapagos86w.m77t")), 26, fields},
      {kMag88t, Mag88tTrack(10), 25, fields},
  };
  for (const auto& c : cases) {
    Empty();
    const Imported twin = Import(c.format, longer(c.text, c.fields, ""));
    Empty();
    const Imported long_ = Import(c.format, longer(c.text, c.fields, c.tail));
    EXPECT_EQ(long_, twin) << c.format.name;
    EXPECT_GT(long_.data.size() + long_.flowLine.size(), 0u) << c.format.name;
  }
}

// An empty line ends the data (a file may carry notes after it), but the
// lines after it are no longer dropped without a word: the import says
// where the data ended and how many lines were not read.
TEST_F(TextLines, LinesAfterTheEmptyLineThatEndsTheDataAreTold) {
  for (const FormatFile& f : FormatFiles()) {
    // The file without its last lines of data, and the same with an empty
    // line before those lines.
    const int64_t lines = std::count(f.text.begin(), f.text.end(), '\n'), kept = lines - f.data / 2;
    size_t cut = 0;
    for (int64_t k = 0; k < kept; ++k) cut = f.text.find("\r\n", cut) + 2;
    const std::string head = f.text.substr(0, cut), tail = f.text.substr(cut);
    const int64_t after = lines - kept;
    Empty();
    const Imported twin = Import(f.format, head);
    Empty();
    Imported told = Import(f.format, head + "\r\n" + tail + "\r\n\r\n");
    EXPECT_EQ(told.messages,
              std::vector<std::string>{io::Format("The data end at the empty line %lld. Lines after it that were not read: %lld.",
                                                  static_cast<long long>(kept + 1), static_cast<long long>(after))})
        << f.format.name;
    EXPECT_EQ(seam.script.beeps, 1) << f.format.name;
    told.messages.clear();
    EXPECT_EQ(told, twin) << f.format.name;
    EXPECT_GT(Count(twin, f.format), 0) << f.format.name;

    // Empty lines and blank ones after the data are nothing to tell.
    Empty();
    EXPECT_EQ(Import(f.format, head + "\r\n\r\n \t\r\n"), twin) << f.format.name;
  }
}

TEST_F(ImportOverProject, DataAfterAnEmptyFirstLineAreToldBesideTheEmptyTrack) {
  Type(Write("late.xyz", "\r\n" + XyzText(3)));
  Run(kCmImportXyz);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"No magnetic data in this track",
                                                  "The data end at the empty line 1. Lines after it that were not read: 3."}));
  ExpectUnchanged("a track after an empty first line");
}

// A line that no format holds (a binary file without line ends, say) is
// refused with its line, and the project stays as it was.
TEST_F(ImportOverProject, ALineTooLongIsRefusedWithItsLine) {
  const std::string tooLong = "Error: Bad import of external data\nline 3 is longer than " +
                              std::to_string(kLongestTextLine) + " characters";
  const std::string big(kLongestTextLine + 1, '1');
  Type(Write("big.xyz", "1 2 3\r\n4 5 6\r\n" + big + "\r\n7 8 9\r\n"));
  Run(kCmImportXyz);
  EXPECT_EQ(Messages(), std::vector<std::string>{tooLong});
  ExpectUnchanged("an XYZ line too long");

  seam.script.shown.clear();
  const std::string cruise = ReadAll(Fixture("78123006_galapagos86w.m77t"));
  const size_t third = cruise.find("\r\n", cruise.find("\r\n") + 2) + 2;
  Choose(Write("big.m77t", cruise.substr(0, third) + big + "\r\n" + cruise.substr(third)), 2);
  Run(kCmImportNgdc);
  EXPECT_EQ(Messages(), std::vector<std::string>{tooLong});
  ExpectUnchanged("an MGD77T line too long");
  EXPECT_EQ(CopiesIn(temp.path), std::vector<std::string>{});
}

}  // namespace
