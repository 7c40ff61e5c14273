// The geomagnetic data commands as the user runs them: Kp indices and
// IGRF/DGRF anomalies rewrite every ship-track datum or none, the reference
// field along the profile, and the profile out for filtering and back.
#include <QLineEdit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <QPushButton>

#include "ondri/app/dialogs/ImportDoIoDlg.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "tests/ondri/app/commands/CommandTestSupport.h"
#include "tests/ondri/app/e2e/SampleProject.h"
#include "tests/support/FailingAllocations.h"

namespace {

const std::string kKpHeader =
    "Kp index\r\n\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\nline 7\r\nYYYY MM DD hhmmss x Kp\r\n";

class Geomag : public DataCommands {
 protected:
  void SetUp() override {
    DataCommands::SetUp();
    // Three data of 15 March 2001 at 01:00, 05:00 and 23:00.
    const int hours[3] = {1, 5, 23};
    for (int i = 0; i < 3; ++i) {
      TrackDataList.Append(new ShipTrackDatum{10.0 * i, 10 + 0.5 * i, 40, 3000, 41000 + 100.0 * i, 7, 90,
                                              2001, 3, 15, hours[i], 0});
      TrackPointList.Append(new LonLatPoint(Units(10 + 0.5 * i, 40)));
    }
    TrackDataList.tail->data->totalField = kMissingValue;
    win->Modified = 0;
  }
  std::vector<int32_t> Kp() const {
    std::vector<int32_t> out;
    for (const Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) out.push_back(n->data->kp);
    return out;
  }
  std::vector<double> Anomalies(List<ShipTrackDatum>& list) const {
    std::vector<double> out;
    for (const Node<ShipTrackDatum>* n = list.head; n; n = n->next) out.push_back(n->data->anomaly);
    return out;
  }
};

TEST_F(Geomag, KpIndicesAreGivenToEveryDatumOrToNone) {
  struct Case {
    const char* what;
    std::string records;
    std::vector<int32_t> kp;
    const char* message;  // null: taken
  };
  const Case cases[] = {
      {"records out of time order hide the 03:00 record",
       "2001 3 15 000000 x 7\r\n2001 3 15 210000 x 37\r\n2001 3 15 030000 x 13\r\n", {90, 90, 90},
       "Error: Kp index file does not cover the ship track time range"},
      {"an empty data part", "", {90, 90, 90}, "Error: Kp index file does not cover the ship track time range"},
      {"a malformed line", "2001 3 15 000000 x\r\n", {90, 90, 90},
       "Error: Bad import of external data\nline 9, field 6: no number"},
      {"every slot listed", "2001 3 15 000000 x 7\r\n2001 3 15 030000 x 13\r\n2001 3 15 210000 x 37\r\n",
       {7, 13, 37}, nullptr},
  };
  for (const Case& c : cases) {
    seam.script.shown.clear();
    Type(Write("kp.txt", kKpHeader + c.records));
    Run(kCmImportKp);
    EXPECT_EQ(Kp(), c.kp) << c.what;
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(win->Modified, c.message ? 0 : 1) << c.what;
    EXPECT_EQ(seam.script.shown.front().text, "Kp Index UKSSDC ASCII File Selection") << c.what;
  }
}

// A Kp file with CR alone at its line ends lost the first character of
// every line (the year 2001 read 001), one with a byte order mark or a
// header line longer than 1023 characters shifted its records: each reads
// as its twin with CR LF.
TEST_F(Geomag, KpFilesReadAsTheirTwinWithCrLf) {
  const std::string records = "2001 3 15 000000 x 7\r\n2001 3 15 030000 x 13\r\n2001 3 15 210000 x 37\r\n";
  auto lineEnds = [](std::string text, const std::string& end) {
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += end.size()) text.replace(at, 2, end);
    return text;
  };
  std::string longHeader = kKpHeader;
  longHeader.replace(0, 8, "Kp index" + std::string(1500, ' ') + "(UKSSDC)");
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"CR LF", kKpHeader + records},
      {"CR", lineEnds(kKpHeader + records, "\r")},
      {"LF", lineEnds(kKpHeader + records, "\n")},
      {"byte order mark", "\xEF\xBB\xBF" + kKpHeader + records},
      {"a long header line", longHeader + records},
  };
  for (const auto& c : cases) {
    seam.script.shown.clear();
    for (Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) n->data->kp = 90;
    Type(Write("kp.txt", c.text));
    Run(kCmImportKp);
    EXPECT_EQ(Kp(), (std::vector<int32_t>{7, 13, 37})) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{}) << c.what;
  }
}

TEST_F(Geomag, IgrfAnomaliesAreRecomputedForEveryDatumOrForNone) {
  auto line = [](double lon, double lat, double f) {
    return "2001.2 D M " + std::to_string(lat) + " " + std::to_string(lon) + " 6 7 8 9 10 11 12 13 " +
           std::to_string(f) + "\r\n";
  };
  const std::string all = line(10, 40, 40000) + line(10.5, 40, 40500) + line(11, 40, 1);
  seam.script.shown.clear();
  Type(Write("igrf-short.txt", line(10, 40, 40000)));
  Run(kCmIgrfAnomalies);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Missing IGRF datum: (10.5000 40.0000)"});
  EXPECT_EQ(Anomalies(TrackDataList), (std::vector<double>{7, 7, 7}));
  EXPECT_EQ(win->Modified, 0);

  seam.script.shown.clear();
  Type(Write("igrf.txt", all));
  Run(kCmIgrfAnomalies);
  EXPECT_TRUE(Messages().empty());
  // The third datum has no total field: its anomaly stays.
  EXPECT_EQ(Anomalies(TrackDataList), (std::vector<double>{1000, 600, 7}));
  EXPECT_EQ(win->Modified, 1);

  win->Modified = 0;
  TrackDataList.tail->data->totalField = 0;
  seam.script.shown.clear();
  Type(Write("igrf.txt", all));
  Run(kCmIgrfAnomalies);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Error: Total field is zero (T = 0) for some ship-track records - Unable to proceed"});
  EXPECT_EQ(Anomalies(TrackDataList), (std::vector<double>{1000, 600, 7}));
  EXPECT_EQ(win->Modified, 0);
}

// The projected profile of the three data, along the parallel 40 N.
class Profile : public Geomag {
 protected:
  void SetUp() override {
    Geomag::SetUp();
    for (const Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) {
      ProjDataList.Append(new ShipTrackDatum(*n->data));
      ProjPointList.Append(new LonLatPoint(Units(n->data->longitude, n->data->latitude)));
    }
    ProjDataList.GetAt(1)->anomaly = -12.34;
    ProjDataList.GetAt(2)->distance = 1234.56789;
  }
  void DoIoFiles(const std::string& input, const std::string& output) {
    seam.script.dialogs.push_back([=](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<ImportDoIoDlg&>(d);
      dialog.InputEdit->setText(QString::fromStdString(input));
      dialog.OutputEdit->setText(QString::fromStdString(output));
      QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
  }
};

TEST_F(Profile, ReferenceFieldTakesTheNearestEntryForEveryProjectedPoint) {
  const std::string declInc =
      "Date Coord Alt Lat Lon D Dm I Im\r\n"
      "2001 D M 40 10.25 1 0 50 0\r\n"
      "2001 D M 40 10.25 2 0 51 0\r\n"  // as near as the entry before it
      "2001 D M 40.1 11 3 0 52 0\r\n";
  DoIoFiles(Write("decinc.txt", declInc), temp.File("field.txt"));
  Run(kCmImportDoIo);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(RefFieldList.Count(), 3);
  EXPECT_EQ(RefFieldList.GetAt(0)->declination, 1);  // the tie goes to the earlier entry
  EXPECT_EQ(RefFieldList.GetAt(1)->declination, 1);
  EXPECT_EQ(RefFieldList.GetAt(2)->declination, 3);
  EXPECT_EQ(RefFieldList.GetAt(2)->inclination, 52);
  EXPECT_EQ(win->RefFieldPath, temp.File("field.txt"));
  EXPECT_TRUE(win->Modified);

  // A file without a data line has no entry to give: nothing changes.
  win->Modified = 0;
  DoIoFiles(Write("title-only.txt", "Date Coord Alt Lat Lon D Dm I Im\r\n"), temp.File("other.txt"));
  Run(kCmImportDoIo);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Bad import of external data"});
  EXPECT_EQ(RefFieldList.Count(), 3);
  EXPECT_EQ(win->RefFieldPath, temp.File("field.txt"));
  EXPECT_EQ(win->Modified, 0);
}

// The output is written over at the next save: an existing file is taken
// only when the user agrees, the question naming it; No keeps the dialog.
TEST_F(Profile, AnExistingOutputFileIsTakenOnlyWhenTheUserAgrees) {
  const std::string declInc = Write("decinc.txt", "Date Coord Alt Lat Lon D Dm I Im\r\n2001 D M 40 10.25 1 0 50 0\r\n");
  const std::string output = Write("field.txt", "someone's notes\r\n");
  bool stayedOpen = false;
  for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    seam.script.Reset();
    seam.script.answers.push_back(answer);
    seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<ImportDoIoDlg&>(d);
      dialog.InputEdit->setText(QString::fromStdString(declInc));
      dialog.OutputEdit->setText(QString::fromStdString(output));
      QTest::mouseClick(dialog.okButton, Qt::LeftButton);
      stayedOpen = d.IsOpen();
    });
    Run(kCmImportDoIo);
    ASSERT_EQ(seam.script.shown.size(), 2u);
    EXPECT_EQ(seam.script.shown[1].kind, "yesno");
    EXPECT_EQ(seam.script.shown[1].text, "File already exists. Save Anyway?\n" + output);
    EXPECT_EQ(stayedOpen, answer == ui::Answer::No);
    EXPECT_EQ(RefFieldList.Count(), answer == ui::Answer::No ? 0 : 3);
    EXPECT_EQ(win->RefFieldPath, answer == ui::Answer::No ? "" : output);
  }
  EXPECT_EQ(ReadAll(output), "someone's notes\r\n");  // until the project is saved

  // Agreed to once: Save replaces it without asking again about a file changed on disk.
  win->IsNew = 0;
  win->ProjectPath = temp.File("p.txt");
  win->ProjectFolder = temp.path.string() + "/";
  seam.script.Reset();
  Run(kCmSave);
  EXPECT_TRUE(seam.script.shown.empty());
  EXPECT_NE(ReadAll(output), "someone's notes\r\n");
}

// Memory that runs out while the file is read or the field is built fails
// the command as a bad file does: the message, and no part of a field.
TEST_F(Profile, AReferenceFieldWithoutMemoryIsABadImport) {
  const std::string declInc = Write("decinc.txt", "Date Coord Alt Lat Lon D Dm I Im\r\n2001 D M 40 10.25 1 0 50 0\r\n");
  const int failed = RunOutAtEveryStep([&] {
    seam.script.shown.clear();
    DoIoFiles(declInc, temp.File("field.txt"));
    Run(kCmImportDoIo);
    if (Messages().empty()) return RefFieldList.Count() == 3;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Bad import of external data"});
    EXPECT_EQ(RefFieldList.Count(), 0);
    EXPECT_EQ(win->Modified, 0);
    return false;
  });
  EXPECT_GE(failed, 6);  // a point and a node for each of the three projected points
}

TEST_F(Profile, ExportedProfileComesBackFilteredWhenItsDistancesStillMatch) {
  const std::string exported = temp.File("profile.txt");
  std::filesystem::create_directories(temp.path);
  // An older file is replaced only when the user agrees, the question naming
  // it: it used to be replaced without a word.
  Write("profile.txt", "an older file\r\n");
  for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    Choose(exported);
    seam.script.answers.push_back(answer);
    Run(kCmExportProfile);
    ASSERT_EQ(seam.script.shown.back().kind, "yesno");
    EXPECT_EQ(seam.script.LastText(), "File already exists. Save Anyway?\n" + exported);
    if (answer == ui::Answer::No) {
      EXPECT_EQ(ReadAll(exported), "an older file\r\n");
    }
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ReadAll(exported), "   0.000    7.0\r\n  10.000  -12.3\r\n1234.568    7.0\r\n");
  EXPECT_EQ(win->Modified, 0);

  // Read back unchanged: the anomalies rounded to 0.1 nT.
  Type(exported);
  Run(kCmImportFilteredProfile);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Anomalies(ProjDataList), (std::vector<double>{7, -12.3, 7}));
  EXPECT_TRUE(win->Modified);

  struct Case {
    const char* what;
    std::string text;
    std::vector<double> anomalies;
    const char* message;
  };
  const Case cases[] = {
      {"distances within 0.001 km", "0 1\r\n10.0009 2\r\n1234.5676 3\r\n", {1, 2, 3}, nullptr},
      {"a distance off by 0.001 km", "0 5\r\n10.0011 5\r\n1234.568 5\r\n", {1, 2, 3},
       "Error: Filtered data do not match existing profile"},
      {"more lines than data", "0 5\r\n10 5\r\n1234.568 5\r\n2000 5\r\n", {1, 2, 3},
       "Error: Filtered data do not match existing profile"},
      // It replaced the first anomalies and left the others unfiltered.
      {"fewer lines than data", "0 5\r\n10 5\r\n", {1, 2, 3}, "Error: Filtered data do not match existing profile"},
  };
  for (const Case& c : cases) {
    seam.script.shown.clear();
    win->Modified = 0;
    Type(Write("filtered.txt", c.text));
    Run(kCmImportFilteredProfile);
    EXPECT_EQ(Anomalies(ProjDataList), c.anomalies) << c.what;
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(win->Modified, c.message ? 0 : 1) << c.what;
  }

  // A file that cannot be written is reported, and the project stays as it was.
  seam.script.shown.clear();
  const std::string nowhere = temp.File("no-such-folder/profile.txt");
  Choose(nowhere);
  Run(kCmExportProfile);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Unable to save file " + nowhere + "\nprofile.txt: " +
                                                 io::SystemReason(ENOENT)});
}

// The sample project's profile sent out for filtering and taken back, as a
// user does it: a file cut short, or run on, is refused with the project as
// it was; the whole profile filtered replaces every anomaly.
class SampleFilteredProfile : public Geomag {
 protected:
  void SetUp() override {
    Geomag::SetUp();
    win.reset();
    std::filesystem::current_path(SUITE_DATA);  // the sample's names are relative to data/
    win = std::make_unique<LayerWin>(sample::kProject, false);
    ASSERT_EQ(win->LoadFailed, 0);
    ASSERT_GT(ProjDataList.Count(), 400);
  }
  void TearDown() override {
    Geomag::TearDown();
    std::filesystem::current_path(before_);
  }
  // The sample's own files, as they lie on the disk.
  static std::vector<std::string> ProjectFiles() {
    std::vector<std::string> bytes;
    for (const std::string& f : sample::kWrittenFiles) bytes.push_back(ReadAll(f));
    return bytes;
  }
  const std::filesystem::path before_ = std::filesystem::current_path();
};

TEST_F(SampleFilteredProfile, AFileThatDoesNotEndWithTheProfileIsRefused) {
  const std::vector<std::string> files = ProjectFiles();
  const std::string exported = temp.File("profile.txt");
  std::filesystem::create_directories(temp.path);
  Choose(exported);
  Run(kCmExportProfile);
  ASSERT_TRUE(Messages().empty());
  std::vector<std::string> lines;
  std::istringstream text(ReadAll(exported));
  for (std::string line; std::getline(text, line);) lines.push_back(line + "\n");
  ASSERT_EQ(lines.size(), size_t(ProjDataList.Count()));
  // Each line's anomaly 10 nT up, the distance as exported.
  auto filtered = [&](size_t from, size_t to) {
    std::string out;
    for (size_t k = from; k < to; ++k) {
      double distance = 0, anomaly = 0;
      std::sscanf(lines[k].c_str(), "%lf %lf", &distance, &anomaly);
      out += io::Format("%8.3f %6.1f", distance, anomaly + 10) + "\r\n";
    }
    return out;
  };
  const std::vector<double> anomalies = Anomalies(ProjDataList);
  const size_t n = lines.size();
  struct Case {
    const char* what;
    std::string text;
  } refused[] = {
      {"the first 100 lines", filtered(0, 100)},
      {"all but the last line", filtered(0, n - 1)},
      {"the lines from the second on", filtered(1, n)},
      {"one line more than the profile", filtered(0, n) + lines[n - 1]},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    seam.script.shown.clear();
    Type(Write("filtered.txt", c.text));
    Run(kCmImportFilteredProfile);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Filtered data do not match existing profile"});
    EXPECT_EQ(Anomalies(ProjDataList), anomalies);
    EXPECT_EQ(win->Modified, 0);
  }
  // The whole profile filtered: every anomaly replaced.
  seam.script.shown.clear();
  Type(Write("filtered.txt", filtered(0, n)));
  Run(kCmImportFilteredProfile);
  EXPECT_TRUE(Messages().empty());
  const std::vector<double> after = Anomalies(ProjDataList);
  ASSERT_EQ(after.size(), anomalies.size());
  for (size_t k = 0; k < n; ++k) EXPECT_NEAR(after[k], anomalies[k] + 10, 0.05 + 1e-9) << "datum " << k;
  EXPECT_EQ(win->Modified, 1);
  EXPECT_EQ(ProjectFiles(), files);  // nothing is written until the project is saved
}

}  // namespace
