// Files that hold something else where a number should stand, brought in
// through the commands a user runs: a header line, "nan", "inf", "1e999", a
// letter in a number, a latitude of 91, a longitude beyond its range. Each
// reader refuses the whole file with its message, the line and the field on
// a line below it, and the project saves to the same bytes as before.
//
// These used to go in as data: text read as 0 (a header line gave a datum at
// (0, 0) 9,652 km from the next), "nan" and "inf" as such, a longitude of
// 400 as it was; Save wrote "nan" and "inf" into the project, and the
// profile windows then painted nothing.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "ondri/app/dialogs/ImportDoIoDlg.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/commands/CommandTestSupport.h"
#include "tests/ondri/app/e2e/SampleProject.h"

namespace {

namespace fs = std::filesystem;

struct Refusal {
  const char* what;
  std::string file;   // its text
  std::string fault;  // shown below the message
};

// The text with field `n` (1-based) of a TAB-separated line replaced.
std::string WithTabField(const std::string& line, int n, const std::string& value) {
  size_t begin = 0;
  for (int k = 1; k < n; ++k) begin = line.find('\t', begin) + 1;
  const size_t end = line.find('\t', begin);
  return line.substr(0, begin) + value + (end == std::string::npos ? "" : line.substr(end));
}

// The line with columns a..b (1-based) replaced by `text`, right-aligned.
std::string WithColumns(std::string line, int a, int b, const std::string& text) {
  const size_t width = static_cast<size_t>(b - a + 1);
  line.replace(static_cast<size_t>(a - 1), width, std::string(width - text.size(), ' ') + text);
  return line;
}

// The first line of a file, without its line end.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

const std::string kGridHeader =
    "ncols 4\r\nnrows 3\r\nxllcorner 8\r\nyllcorner 38\r\ncellsize 1\r\nNODATA_value -9999\r\n";

class RefusedNumbers : public DataCommands {
 protected:
  void SetUp() override {
    DataCommands::SetUp();
    // A project with a ship track, a flow line along it and the profile
    // projected onto it, a time scale with its spreading model, a basement
    // grid and a reference field.
    MakeTrackAndProfile();
    Type(Write("scale.txt", "0 0.781 C1n\r\n0.781 0.988 C1r.1r\r\n"));
    Run(kCmTimeScale);
    Write("grid.hdr", kGridHeader);
    Type(Write("grid.flt", std::string(4 * 4 * 3, '\0')));
    Run(kCmBathymetryGrid);
    RefFieldList.Append(new ReferenceFieldPoint{10, 40, 1, 50});
    win->RefFieldPath = temp.File("field.txt");
    ASSERT_EQ(TimeScaleList.Count(), 2);
    ASSERT_TRUE(Messages().empty());
    win->Modified = 0;
    before = Saved();
    // The project file, its four companions and the reference field.
    ASSERT_EQ(before.size(), 6u);
  }

  // The project as Save writes it, file by file. The save goes to a folder of
  // its own, and what it does to the window is undone.
  std::map<std::string, std::string> Saved() {
    const fs::path folder = temp.path / "saved";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = win->ProjectPath, projectFolder = win->ProjectFolder, field = win->RefFieldPath;
    const uint8_t modified = win->Modified;
    const bool isNew = win->IsNew;
    win->ProjectPath = (folder / "project.txt").string();
    win->ProjectFolder = folder.string() + "/";
    win->RefFieldPath = (folder / "field.txt").string();
    EXPECT_TRUE(win->WriteProject());
    win->ProjectPath = path;
    win->ProjectFolder = projectFolder;
    win->RefFieldPath = field;
    win->Modified = modified;
    win->IsNew = isNew;
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
      files[entry.path().filename().string()] = ReadAll(entry.path().string());
    return files;
  }

  // Runs the command on each case's file (written as name): its message with
  // the fault below, and the project as it was.
  void ExpectRefused(const std::string& message, const std::vector<Refusal>& cases, const std::string& name,
                     const std::function<void(const std::string&)>& run) {
    for (const Refusal& c : cases) {
      seam.script.shown.clear();
      run(Write(name, c.file));
      EXPECT_EQ(Messages(), std::vector<std::string>{message + "\n" + c.fault}) << name << ": " << c.what;
      EXPECT_EQ(win->Modified, 0) << name << ": " << c.what;
      EXPECT_TRUE(Saved() == before) << name << ": " << c.what << ": the project changed";
    }
  }
  // Through a file-name dialog.
  std::function<void(const std::string&)> Typed(int command) {
    return [this, command](const std::string& path) {
      Type(path);
      Run(command);
    };
  }
  // Through the NGDC file dialog with the format's filter entry; the
  // converted copy of a refused file is not left behind.
  std::function<void(const std::string&)> Chosen(int filterIndex) {
    return [this, filterIndex](const std::string& path) {
      Choose(path, filterIndex);
      Run(kCmImportNgdc);
      EXPECT_FALSE(fs::exists(LayerData::NgdcCopyPath(path, filterIndex))) << path;
    };
  }

  std::map<std::string, std::string> before;
};

const std::string kBadImport = "Error: Bad import of external data";

TEST_F(RefusedNumbers, AsciiTracksProfilesAndFlowLines) {
  const std::string good = "10.5 40.0 100\r\n";
  ExpectRefused(kBadImport,
                {
                    {"a header line", "lon lat mag\r\n" + good,
                     "line 1, field 1: 'lon' is not a valid floating point value"},
                    {"nan", good + "-86.7 nan 130\r\n", "line 2, field 2: 'nan' is not a valid floating point value"},
                    {"inf", good + "10.6 40.1 inf\r\n", "line 2, field 3: 'inf' is not a valid floating point value"},
                    {"1e999", good + "-86.6 1e999 5\r\n",
                     "line 2, field 2: '1e999' is not a valid floating point value"},
                    {"a letter", good + "10.6 4O.1 100\r\n",
                     "line 2, field 2: '4O.1' is not a valid floating point value"},
                    {"latitude 91", good + "10.6 91 100\r\n",
                     "line 2, field 2: '91' is out of range (-90 to 90)"},
                    {"longitude 400", good + "400 -0.8 abc\r\n",
                     "line 2, field 1: '400' is out of range (-360 to 360)"},
                    // A leading comma stood for a longitude of 0.
                    {"an empty longitude", ",10.5,-20.25\r\n", "line 1, field 1: no number"},
                    {"a latitude the line lacks", good + "10.6\r\n", "line 2, field 2: no number"},
                },
                "track.xyz", Typed(kCmImportXyz));
  ExpectRefused(kBadImport,
                {
                    {"a header line", "lon lat mag\r\n" + good,
                     "line 1, field 1: 'lon' is not a valid floating point value"},
                    {"latitude 91", good + good + "10.6 -91 100\r\n",
                     "line 3, field 2: '-91' is out of range (-90 to 90)"},
                },
                "profile.xyz", Typed(kCmImportProjectedXyz));
  ExpectRefused(kBadImport,
                {
                    {"a header line", "lon lat\r\n10 40\r\n",
                     "line 1, field 1: 'lon' is not a valid floating point value"},
                    {"nan", "10 40\r\n10 nan\r\n", "line 2, field 2: 'nan' is not a valid floating point value"},
                    {"longitude 361", "10 40\r\n361 41\r\n",
                     "line 2, field 1: '361' is out of range (-360 to 360)"},
                },
                "flow.txt", Typed(kCmImportXyFlowLine));
}

// A picture chosen as an XYZ file showed its raw bytes below the message,
// and a long run of digits filled the box: the field is shown escaped and cut.
TEST_F(RefusedNumbers, FieldsAreShownEscapedAndCut) {
  ExpectRefused(kBadImport,
                {
                    {"a PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                     "line 1, field 1: '\\x89PNG' is not a valid floating point value"},
                    {"a long run of digits", "10.5 40.0 100\r\n10.6 " + std::string(300, '4') + "x 100\r\n",
                     "line 2, field 2: '" + std::string(40, '4') + "...' is not a valid floating point value"},
                },
                "track.xyz", Typed(kCmImportXyz));
}

TEST_F(RefusedNumbers, NgdcTracklines) {
  // MGD77: the sample's first record twice, the second one changed.
  const std::string record = FirstLine(ReadAll(Fixture("mgd77_sample.a77")));
  ASSERT_EQ(record.size(), 120u);
  auto mgd77 = [&](int a, int b, const std::string& text) {
    return record + "\r\n" + WithColumns(record, a, b, text) + "\r\n";
  };
  ExpectRefused(kBadImport,
                {
                    {"nan", mgd77(61, 66, "nan"), "line 2, columns 61-66: 'nan' is not a valid integer value"},
                    {"inf", mgd77(52, 57, "inf"), "line 2, columns 52-57: 'inf' is not a valid integer value"},
                    {"1e999", mgd77(91, 97, "1e999"), "line 2, columns 91-97: '1e999' is not a valid integer value"},
                    {"a letter", mgd77(73, 78, "+012a4"),
                     "line 2, columns 73-78: '+012a4' is not a valid integer value"},
                    {"blanks", mgd77(28, 35, ""), "line 2, columns 28-35: no number"},
                    {"latitude 91", mgd77(28, 35, "+9100000"),
                     "line 2, columns 28-35: 91 is out of range (-90 to 90)"},
                    {"longitude 181", mgd77(36, 44, "+18100000"),
                     "line 2, columns 36-44: 181 is out of range (-180 to 180)"},
                    // The date and the hour were read as far as they were
                    // digits, a letter as 0; letters as the hour passed the
                    // record over as an hour beyond 23.
                    {"a letter in the year", mgd77(13, 16, "19B2"),
                     "line 2, columns 13-16: '19B2' is not a valid integer value"},
                    {"a letter in the month", mgd77(17, 18, "O8"),
                     "line 2, columns 17-18: 'O8' is not a valid integer value"},
                    {"a fraction as the day", mgd77(19, 20, "1."),
                     "line 2, columns 19-20: '1.' is not a valid integer value"},
                    {"letters as the hour", mgd77(21, 22, "ab"),
                     "line 2, columns 21-22: 'ab' is not a valid integer value"},
                },
                "leg.a77", Chosen(1));

  // MGD77T: the cruise's header and first two records, the second changed.
  const std::string cruise = ReadAll(Fixture("78123006_galapagos86w.m77t"));
  std::istringstream rows(cruise);
  std::string header, first, second;
  std::getline(rows, header);
  std::getline(rows, first);
  std::getline(rows, second);
  auto mgd77t = [&](int field, const std::string& value) {
    return header + "\n" + first + "\n" + WithTabField(second.substr(0, second.size() - 1), field, value) + "\r\n";
  };
  ExpectRefused(kBadImport,
                {
                    {"nan", mgd77t(14, "nan"), "line 3, field 14 (MAG_TOT): 'nan' is not a valid floating point value"},
                    {"inf", mgd77t(16, "inf"), "line 3, field 16 (MAG_RES): 'inf' is not a valid floating point value"},
                    {"1e999", mgd77t(10, "1e999"),
                     "line 3, field 10 (CORR_DEPTH): '1e999' is not a valid floating point value"},
                    {"a letter", mgd77t(14, "31527x"),
                     "line 3, field 14 (MAG_TOT): '31527x' is not a valid floating point value"},
                    {"latitude 91", mgd77t(5, "91"), "line 3, field 5 (LAT): '91' is out of range (-90 to 90)"},
                    {"longitude 400", mgd77t(6, "400"),
                     "line 3, field 6 (LON): '400' is out of range (-180 to 180)"},
                    {"a letter in the date", mgd77t(3, "1979O601"),
                     "line 3, field 3 (DATE): '1979O601' is not a valid integer value"},
                    {"a time with a colon", mgd77t(4, "03:10"),
                     "line 3, field 4 (TIME): '03:10' is not a valid floating point value"},
                },
                "leg.m77t", Chosen(2));

  // MAG88T: the sample's first record twice, the second changed; a header
  // line of names is no record of the format.
  const std::string aero = FirstLine(ReadAll(Fixture("mag88t_sample.m88t")));
  auto mag88t = [&](int field, const std::string& value) {
    return aero + "\r\n" + WithTabField(aero, field, value) + "\r\n";
  };
  ExpectRefused(kBadImport,
                {
                    {"a header line", "NAME\tDATE\tTIME\tLAT\tLON\r\n" + aero + "\r\n",
                     "line 1, field 2: 'DATE' is not a valid integer value"},
                    {"nan", mag88t(16, "nan"), "line 2, field 16: 'nan' is not a valid floating point value"},
                    {"inf", mag88t(15, "inf"), "line 2, field 15: 'inf' is not a valid floating point value"},
                    {"1e999", mag88t(12, "1e999"), "line 2, field 12: '1e999' is not a valid floating point value"},
                    {"a letter", mag88t(14, "4500O"), "line 2, field 14: '4500O' is not a valid floating point value"},
                    {"latitude 91", mag88t(4, "91"), "line 2, field 4: '91' is out of range (-90 to 90)"},
                    {"longitude 181", mag88t(5, "-181"),
                     "line 2, field 5: '-181' is out of range (-180 to 180)"},
                    {"a letter in the date", mag88t(2, "1991O502"),
                     "line 2, field 2: '1991O502' is not a valid integer value"},
                    {"nan as the time", mag88t(3, "nan"), "line 2, field 3: 'nan' is not a valid floating point value"},
                },
                "leg.m88t", Chosen(3));
}

TEST_F(RefusedNumbers, GeomagneticFiles) {
  const std::string kpHeader = "Kp index\r\n\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n";
  const std::string kp = "2001 3 15 000000 x 7\r\n";
  ExpectRefused(kBadImport,
                {
                    {"a header line", kpHeader + "YYYY MM DD hhmmss x Kp\r\n" + kp,
                     "line 9, field 1: 'YYYY' is not a valid integer value"},
                    {"nan", kpHeader + kp + "2001 3 15 030000 x nan\r\n",
                     "line 10, field 6: 'nan' is not a valid integer value"},
                    {"inf", kpHeader + kp + "2001 inf 15 030000 x 7\r\n",
                     "line 10, field 2: 'inf' is not a valid integer value"},
                    {"1e999", kpHeader + kp + "2001 3 15 1e999 x 7\r\n",
                     "line 10, field 4: '1e999' is not a valid integer value"},
                    {"a letter", kpHeader + kp + "2OO1 3 15 030000 x 7\r\n",
                     "line 10, field 1: '2OO1' is not a valid integer value"},
                },
                "kp.txt", Typed(kCmImportKp));

  // A field calculator's output: latitude, longitude and total field in
  // fields 4, 5 and 14.
  auto igrf = [](const std::string& lat, const std::string& lon, const std::string& f) {
    return "2001.2 D M " + lat + " " + lon + " 6 7 8 9 10 11 12 13 " + f + "\r\n";
  };
  const std::string igrfGood = igrf("40", "10", "45000");
  ExpectRefused(kBadImport,
                {
                    {"a header line", igrf("Lat", "Lon", "F") + igrfGood,
                     "line 1, field 4: 'Lat' is not a valid floating point value"},
                    {"nan", igrfGood + igrf("40", "10", "nan"),
                     "line 2, field 14: 'nan' is not a valid floating point value"},
                    {"inf", igrfGood + igrf("inf", "10", "45000"),
                     "line 2, field 4: 'inf' is not a valid floating point value"},
                    {"1e999", igrfGood + igrf("40", "1e999", "45000"),
                     "line 2, field 5: '1e999' is not a valid floating point value"},
                    {"a letter", igrfGood + igrf("40", "10", "4500O"),
                     "line 2, field 14: '4500O' is not a valid floating point value"},
                    {"latitude 91", igrfGood + igrf("91", "10", "45000"),
                     "line 2, field 4: '91' is out of range (-90 to 90)"},
                    {"longitude 400", igrfGood + igrf("40", "400", "45000"),
                     "line 2, field 5: '400' is out of range (-360 to 360)"},
                },
                "igrf.txt", Typed(kCmIgrfAnomalies));

  // The same output with declination and inclination in degrees and
  // minutes (fields 6 to 9), after a title line.
  auto doio = [](const std::string& lat, const std::string& lon, const std::string& decMinutes) {
    return "2001.2 D M " + lat + " " + lon + " 6 " + decMinutes + " 22 30\r\n";
  };
  const std::string title = "IGRF output\r\n", doioGood = doio("40", "10", "7");
  ExpectRefused(kBadImport,
                {
                    {"a header line", title + "Date Coord Alt Lat Lon D Dm I Im\r\n" + doioGood,
                     "line 2, field 4: 'Lat' is not a valid floating point value"},
                    {"nan", title + doioGood + doio("40", "10", "nan"),
                     "line 3, field 7: 'nan' is not a valid floating point value"},
                    {"inf", title + doioGood + doio("40", "inf", "7"),
                     "line 3, field 5: 'inf' is not a valid floating point value"},
                    {"1e999", title + doioGood + doio("40", "10", "1e999"),
                     "line 3, field 7: '1e999' is not a valid floating point value"},
                    {"a letter", title + doioGood + doio("4O", "10", "7"),
                     "line 3, field 4: '4O' is not a valid floating point value"},
                    {"latitude 91", title + doioGood + doio("91", "10", "7"),
                     "line 3, field 4: '91' is out of range (-90 to 90)"},
                    {"longitude 400", title + doioGood + doio("40", "400", "7"),
                     "line 3, field 5: '400' is out of range (-360 to 360)"},
                },
                "doio.txt", [this](const std::string& path) {
                  seam.script.dialogs.push_back([this, path](ui::ModalDialog& d) {
                    auto& dialog = dynamic_cast<ImportDoIoDlg&>(d);
                    dialog.InputEdit->setText(QString::fromStdString(path));
                    dialog.OutputEdit->setText(QString::fromStdString(temp.File("doio-field.txt")));
                    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
                  });
                  Run(kCmImportDoIo);
                });

  // The filtered profile: distance and anomaly; a line of one number keeps
  // its anomaly 0 by design, but text is no number.
  const std::string pair = "0.000 -120.5\r\n";
  ExpectRefused(kBadImport,
                {
                    {"a header line", "distance anomaly\r\n" + pair,
                     "line 1, field 1: 'distance' is not a valid floating point value"},
                    {"nan", pair + "11.120 nan\r\n", "line 2, field 2: 'nan' is not a valid floating point value"},
                    {"inf", pair + "inf 5\r\n", "line 2, field 1: 'inf' is not a valid floating point value"},
                    {"1e999", pair + "11.120,1e999\r\n",
                     "line 2, field 2: '1e999' is not a valid floating point value"},
                    {"a letter", pair + "11.12O 5\r\n",
                     "line 2, field 1: '11.12O' is not a valid floating point value"},
                },
                "filtered.txt", Typed(kCmImportFilteredProfile));
}

TEST_F(RefusedNumbers, TimeScales) {
  const std::string chron = "0 0.781 C1n\r\n";
  ExpectRefused("Error: Bad Time Scale or Basement Grid",
                {
                    {"a header line", "young old chron\r\n" + chron,
                     "line 1, field 1: 'young' is not a valid floating point value"},
                    {"nan", chron + "0.781 nan C1r\r\n", "line 2, field 2: 'nan' is not a valid floating point value"},
                    {"inf", chron + "inf 0.988 C1r\r\n", "line 2, field 1: 'inf' is not a valid floating point value"},
                    {"1e999", chron + "0.781 1e999 C1r\r\n",
                     "line 2, field 2: '1e999' is not a valid floating point value"},
                    {"a letter", chron + "0.7B1 0.988 C1r\r\n",
                     "line 2, field 1: '0.7B1' is not a valid floating point value"},
                },
                "scale2.txt", [this](const std::string& path) {
                  Type(path);
                  seam.script.answers.push_back(ui::Answer::Yes);  // the loaded scale may go
                  Run(kCmTimeScale);
                });
}

TEST_F(RefusedNumbers, GridHeaders) {
  // The header beside the grid, one value replaced.
  auto header = [](const std::string& key, const std::string& value) {
    std::string text = kGridHeader;
    const size_t at = text.find(key + " ") + key.size() + 1;
    return text.replace(at, text.find('\r', at) - at, value);
  };
  const std::string grid = Write("other.flt", std::string(4 * 4 * 3, '\0'));
  std::vector<Refusal> cases = {
      {"nan", header("xllcorner", "nan"), "line 3, xllcorner: 'nan' is not a valid floating point value"},
      {"inf", header("cellsize", "inf"), "line 5, cellsize: 'inf' is not a valid floating point value"},
      {"1e999", header("NODATA_value", "1e999"), "line 6, NODATA_value: '1e999' is not a valid floating point value"},
      {"a letter", header("ncols", "1O"), "line 1, ncols: '1O' is not a valid integer value"},
      {"latitude 91", header("yllcorner", "91"), "line 4, yllcorner: '91' is out of range (-90 to 90)"},
      {"longitude 400", header("xllcorner", "400"),
       "line 3, xllcorner: '400' is out of range (-360 to 360)"},
  };
  auto onGrid = [&](int command) {
    return [&, command](const std::string& headerPath) {
      ASSERT_EQ(headerPath, temp.File("other.hdr"));
      Type(grid);
      Run(command);
    };
  };
  ExpectRefused("Error: Bad header file", cases, "other.hdr", onGrid(kCmBathymetryGrid));
  ExpectRefused("Error: Bad header file", {cases[0]}, "other.hdr", onGrid(kCmSetLayerDepths));
}

// Files that break a rule of their format other than a number's said only
// their message: a time scale with two normal chrons in a row, or without a
// chron, "Bad Time Scale or Basement Grid"; a Kp or field-calculator line
// cut short "Bad import of external data"; a header with a negative cell
// size "Bad header file". Each names the line and the rule below the
// message, and the project stays as it was.
TEST_F(RefusedNumbers, LinesThatBreakARuleNameTheLineAndTheRule) {
  const std::string chron = "0 0.781 C1n\r\n";
  ExpectRefused("Error: Bad Time Scale or Basement Grid",
                {
                    {"two normal chrons", chron + "0.781 0.988 C2n\r\n",
                     "line 2: chron C2n is normal, as is the chron before it, C1n: the chrons of a time scale "
                     "alternate between normal (a name ending in n) and reversed (a name ending in r)."},
                    {"no polarity", chron + "0.781 0.988 C1r.1\r\n",
                     "line 2: the chron name C1r.1 ends neither in n (normal) nor in r (reversed)."},
                    {"no name", chron + "0.781 0.988\r\n", "line 2: no chron name after the two ages."},
                    {"one age", chron + "0.781\r\n", "line 2, field 2: no number"},
                    {"empty", "", "The file holds no chron."},
                },
                "scale2.txt", [this](const std::string& path) {
                  Type(path);
                  seam.script.answers.push_back(ui::Answer::Yes);
                  Run(kCmTimeScale);
                });

  const std::string kpHeader = "Kp index\r\n\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n";
  const std::string kp = "2001 3 15 000000 x 7\r\n";
  ExpectRefused(kBadImport,
                {
                    {"no Kp", kpHeader + kp + "2001 3 15 030000 x\r\n", "line 10, field 6: no number"},
                    {"no time", kpHeader + kp + "2001 3 15\r\n", "line 10, field 4: no number"},
                },
                "kp.txt", Typed(kCmImportKp));
  const std::string igrf = "2001.2 D M 40 10 6 7 8 9 10 11 12 13 45000\r\n";
  ExpectRefused(kBadImport,
                {
                    {"no total field", igrf + "2001.2 D M 40 10 6 7 8 9 10 11 12 13\r\n",
                     "line 2, field 14: no number"},
                    {"no longitude", igrf + "2001.2 D M 40\r\n", "line 2, field 5: no number"},
                },
                "igrf.txt", Typed(kCmIgrfAnomalies));

  auto header = [](const std::string& key, const std::string& value) {
    std::string text = kGridHeader;
    const size_t at = text.find(key + " ") + key.size() + 1;
    return text.replace(at, text.find('\r', at) - at, value);
  };
  const std::string grid = Write("other.flt", std::string(4 * 4 * 3, '\0'));
  ExpectRefused("Error: Bad header file",
                {
                    {"negative cell size", header("cellsize", "-0.5"),
                     "line 5, cellsize: '-0.5' is not greater than 0"},
                    {"no rows", header("nrows", "0"), "line 2, nrows: '0' is not greater than 0"},
                },
                "other.hdr", [&](const std::string&) {
                  Type(grid);
                  Run(kCmBathymetryGrid);
                });
}

// ---- Open Project ----

// The text with its line `n` (1-based; lines end with CR LF) replaced.
std::string WithLine(const std::string& text, int n, const std::string& line) {
  size_t begin = 0;
  for (int k = 1; k < n; ++k) begin = text.find("\r\n", begin) + 2;
  return text.substr(0, begin) + line + text.substr(text.find("\r\n", begin));
}

// The 1-based line of a project file that holds `key`.
int LineOfKey(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n)
    if (line.rfind(key + " = ", 0) == 0) return n;
  return 0;
}

// The sample project in a data folder of its own, opened as the user opens it.
class RefusedProject : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    const fs::path data = SUITE_DATA;
    fs::create_directories(root / "examples");
    for (const char* f : {"GTS2012.txt", "Terrainbase.bmp", "Terrainbase.hdr"}) files.push_back(f);
    for (const std::string& f : sample::kWrittenFiles) files.push_back(f);
    for (const std::string& f : files) fs::copy_file(data / f, root / f);
    StartupFolder.clear();
  }
  void TearDown() override {
    Shell::TearDown();
    fs::remove_all(root);
  }
  std::string Read(const std::string& name) { return ReadAll((root / name).string()); }
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) out[entry.path().string()] = ReadAll(entry.path().string());
    return out;
  }

  const fs::path root = TestTempDir("refused_project") / "data";
  std::vector<std::string> files;
};

TEST_F(RefusedProject, AFileOfTheProjectThatHoldsNoNumberRefusesTheProject) {
  const std::string project = Read(sample::kProject);
  const std::string fl = Read("examples/flGalapagos86W.txt"), an = Read("examples/anGalapagos86W.txt");
  const std::string pr = Read("examples/prGalapagos86W.txt"), md = Read("examples/mdGalapagos86W.txt");
  auto key = [&](const std::string& name, const std::string& value) {
    return WithLine(project, LineOfKey(project, name), name + " = " + value);
  };
  auto field = [](const std::string& text, int line, int n, const std::string& value) {
    std::istringstream lines(text);
    std::string row;
    for (int k = 0; k < line; ++k) std::getline(lines, row);
    return WithLine(text, line, WithTabField(row.substr(0, row.size() - 1), n, value));
  };
  const std::string corrupted = "Error: Project configuration file is corrupted\n";
  auto at = [&](const std::string& name) { return "line " + std::to_string(LineOfKey(project, name)) + ", " + name; };
  struct Case {
    const char* what;
    std::string file;  // relative to data/
    std::string text;
    std::string message;  // the one message shown
  };
  const Case cases[] = {
      {"nan", sample::kProject, key("Velocity", "nan"),
       corrupted + at("Velocity") + ": 'nan' is not a valid floating point value"},
      {"inf", sample::kProject, key("Spr1_X", "inf"),
       corrupted + at("Spr1_X") + ": 'inf' is not a valid floating point value"},
      {"1e999", sample::kProject, key("Projection_Distance", "1e999"),
       corrupted + at("Projection_Distance") + ": '1e999' is not a valid floating point value"},
      {"a letter", sample::kProject, key("Origin", "5O"),
       corrupted + at("Origin") + ": '5O' is not a valid integer value"},
      {"a flow-line latitude of 91", "examples/flGalapagos86W.txt", WithLine(fl, 3, "-86.6000\t91.0000"),
       "Error: Unable to read file examples/flGalapagos86W.txt\n"
       "line 3, field 2: '91.0000' is out of range (-90 to 90)"},
      {"a track longitude of 400", "examples/anGalapagos86W.txt", field(an, 2, 2, "400"),
       "Error: Unable to read file examples/anGalapagos86W.txt\n"
       "line 2, field 2: '400' is out of range (-360 to 360)"},
      {"a track anomaly of nan", "examples/anGalapagos86W.txt", field(an, 5, 5, "nan"),
       "Error: Unable to read file examples/anGalapagos86W.txt\n"
       "line 5, field 5: 'nan' is not a valid floating point value"},
      {"a projected depth of inf", "examples/prGalapagos86W.txt", field(pr, 4, 4, "inf"),
       "Error: Unable to read file examples/prGalapagos86W.txt\n"
       "line 4, field 4: 'inf' is not a valid floating point value"},
      {"a spreading rate of 1e999", "examples/mdGalapagos86W.txt", field(md, 1, 2, "1e999"),
       "Error: Unable to read file examples/mdGalapagos86W.txt\n"
       "line 1, field 2: '1e999' is not a valid floating point value"},
      {"a time scale with a header line", "GTS2012.txt", "young old chron\r\n" + Read("GTS2012.txt"),
       "Error: Bad Time Scale or Basement Grid\nline 1, field 1: 'young' is not a valid floating point value"},
      {"a background header with a letter", "Terrainbase.hdr",
       [&] {
         std::string h = Read("Terrainbase.hdr");
         return h.replace(h.find("cellsize") + 9, 4, "0.2S");
       }(),
       "Error: Bad header file\nline " + [&] {
         std::istringstream lines(Read("Terrainbase.hdr"));
         std::string line;
         int n = 1;
         while (std::getline(lines, line) && line.rfind("cellsize", 0) != 0) ++n;
         return std::to_string(n);
       }() + ", cellsize: '0.2S' is not a valid floating point value"},
  };
  sample::ScopedCurrentFolder here(root);
  for (const Case& c : cases) {
    const std::string original = Read(c.file);
    std::ofstream(root / c.file, std::ios::binary) << c.text;
    const auto before = Files();
    seam.script.Reset();
    seam.script.files.push_back({true, sample::kProject, 1});
    frame->ExecuteCommand(kCmOpenProject);
    // A refused ship track said "No magnetic data in this track" after its
    // refusal as well.
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{c.message}) << c.what;
    QPointer<LayerWin> win = client->ProjectWindow();
    ASSERT_TRUE(win) << c.what;
    EXPECT_TRUE(win->LoadFailed) << c.what;
    // The window goes once it has the focus; the files stay as they were.
    win->EvSetFocus();
    Pump();
    EXPECT_EQ(client->ProjectWindow(), nullptr) << c.what;
    EXPECT_TRUE(Files() == before) << c.what;
    std::ofstream(root / c.file, std::ios::binary) << original;
  }

  // A reference field named by the project, with a latitude of 91.
  std::ofstream(root / "examples/field.txt", std::ios::binary) << "-86.7000 0.5000 6.0000 22.0000\r\n-86.7 91 6 22\r\n";
  std::ofstream(root / sample::kProject, std::ios::binary) << project + "Geomag_Params = examples/field.txt\r\n";
  seam.script.Reset();
  seam.script.files.push_back({true, sample::kProject, 1});
  frame->ExecuteCommand(kCmOpenProject);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Bad import of external data\n"
                                                             "line 2, field 2: '91' is out of range (-90 to 90)"});
  ASSERT_NE(client->ProjectWindow(), nullptr);
  EXPECT_TRUE(client->ProjectWindow()->LoadFailed);
}

}  // namespace
