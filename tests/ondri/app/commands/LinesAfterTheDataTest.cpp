// The commands that read a file whose data end at its first empty line (a
// file may carry notes after it): the lines of text after that line used to
// be dropped without a word. Each command now tells them, after it has taken
// the file, or below its refusal where the records it missed may stand there.
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "ondri/app/dialogs/ImportDoIoDlg.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/commands/CommandTestSupport.h"
#include "tests/ondri/app/e2e/SampleProject.h"

namespace {

const std::string kKpHeader =
    "Kp index\r\n\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\nline 7\r\nYYYY MM DD hhmmss x Kp\r\n";
const std::string kKpRecords[3] = {"2001 3 15 000000 x 7\r\n", "2001 3 15 030000 x 13\r\n",
                                   "2001 3 15 210000 x 37\r\n"};
// A field calculator's line of total field F at (lon, lat).
std::string IgrfLine(const char* lon, const char* lat, const char* f) {
  return std::string("2001.2 D M ") + lat + " " + lon + " 6 7 8 9 10 11 12 13 " + f + "\r\n";
}
const std::string kIgrf[3] = {IgrfLine("10", "40", "40000"), IgrfLine("10.5", "40", "40500"),
                              IgrfLine("11", "40", "1")};
const std::string kDeclIncTitle = "Date Coord Alt Lat Lon D Dm I Im\r\n";
const std::string kDeclInc[2] = {"2001 D M 40 10.25 1 0 50 0\r\n", "2001 D M 40.1 11 3 0 52 0\r\n"};
const std::string kChrons = "0 0.781 C1n\r\n0.781 0.988 C1r.1r\r\n";

// The notice of `count` lines of text after the empty line `line`.
std::string NotRead(int line, int count) {
  return "The data end at the empty line " + std::to_string(line) +
         ". Lines after it that were not read: " + std::to_string(count) + ".";
}

// Three ship-track data of 15 March 2001 along the parallel 40 N, and their
// projected profile.
class LinesAfterTheData : public DataCommands {
 protected:
  void SetUp() override {
    DataCommands::SetUp();
    const int hours[3] = {1, 5, 23};
    for (int i = 0; i < 3; ++i) {
      TrackDataList.Append(new ShipTrackDatum{10.0 * i, 10 + 0.5 * i, 40, 3000, 41000 + 100.0 * i, 7, 90, 2001, 3,
                                              15, hours[i], 0});
      TrackPointList.Append(new LonLatPoint(Units(10 + 0.5 * i, 40)));
      ProjDataList.Append(new ShipTrackDatum(*TrackDataList.tail->data));
      ProjPointList.Append(new LonLatPoint(*TrackPointList.tail->data));
    }
    TrackDataList.tail->data->totalField = kMissingValue;
    ProjDataList.GetAt(2)->distance = 1234.568;
    win->Modified = 0;
  }
  // What the commands may change: Kp and anomalies of the track, the
  // profile's anomalies, the reference field and the time scale.
  std::string State() const {
    std::ostringstream s;
    for (const Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next)
      s << n->data->kp << ' ' << n->data->anomaly << ' ';
    for (const Node<ShipTrackDatum>* n = ProjDataList.head; n; n = n->next) s << n->data->anomaly << ' ';
    s << RefFieldList.Count() << ' ' << TimeScaleList.Count() << ' ' << VelocityModelList.Count();
    return s.str();
  }
};

TEST_F(LinesAfterTheData, EachCommandTellsTheLinesAfterTheEmptyLineThatEndedItsFile) {
  const struct {
    int command;
    std::string text;
    std::vector<std::string> messages;
    bool taken;
  } rows[] = {
      // Kp indices: the records of a later slot stand after the empty line.
      {kCmImportKp, kKpHeader + kKpRecords[0] + "\r\n" + kKpRecords[1] + kKpRecords[2],
       {"Error: Kp index file does not cover the ship track time range\n" + NotRead(10, 2)},
       false},
      {kCmImportKp, kKpHeader + kKpRecords[0] + kKpRecords[1] + kKpRecords[2] + "\r\nSource: UKSSDC\r\n",
       {NotRead(12, 1)},
       true},
      // IGRF/DGRF anomalies: a datum's entry stands after the empty line.
      {kCmIgrfAnomalies, kIgrf[0] + "\r\n" + kIgrf[1] + kIgrf[2],
       {"Error: Missing IGRF datum: (10.5000 40.0000)\n" + NotRead(2, 2)},
       false},
      {kCmIgrfAnomalies, kIgrf[0] + kIgrf[1] + kIgrf[2] + "\r\n" + kIgrf[2], {NotRead(4, 1)}, true},
      // Geomagnetic field parameters: every entry stands after it.
      {kCmImportDoIo, kDeclIncTitle + "\r\n" + kDeclInc[0] + kDeclInc[1],
       {"Error: Bad import of external data\n" + NotRead(2, 2)},
       false},
      {kCmImportDoIo, kDeclIncTitle + kDeclInc[0] + "\n\n" + kDeclInc[1], {NotRead(3, 1)}, true},
      // Filtered magnetic profile.
      {kCmImportFilteredProfile, "\r\n0 1\r\n10 2\r\n1234.568 3\r\n",
       {"Error: Bad import of external data\n" + NotRead(1, 3)},
       false},
      {kCmImportFilteredProfile, "0 1\r\n10.5 2\r\n\r\n1234.568 3\r\n",
       {"Error: Filtered data do not match existing profile\n" + NotRead(3, 1)},
       false},
      {kCmImportFilteredProfile, "0 1\r10 2\r1234.568 3\r\rFiltered with a 5 km window\r", {NotRead(4, 1)}, true},
      // Time scale.
      {kCmTimeScale, "\r\n" + kChrons,
       {"Error: Bad Time Scale or Basement Grid\nThe file holds no chron.\n" + NotRead(1, 2)},
       false},
      {kCmTimeScale, kChrons + "\r\nGTS2012, two chrons of it\r\n", {NotRead(3, 1)}, true},
      // Empty and blank lines after the data are nothing to tell.
      {kCmImportFilteredProfile, "0 4\r\n10 5\r\n1234.568 6\r\n\r\n \t\r\n\r\n", {}, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    seam.script.Reset();
    win->Modified = 0;
    const std::string before = State();
    const std::string path = Write("input.txt", r.text);
    if (r.command == kCmImportDoIo) {
      seam.script.dialogs.push_back([path, this](ui::ModalDialog& d) {
        auto& dialog = dynamic_cast<ImportDoIoDlg&>(d);
        dialog.InputEdit->setText(QString::fromStdString(path));
        dialog.OutputEdit->setText(QString::fromStdString(temp.File("field.txt")));
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
      });
    } else {
      Type(path);
    }
    Run(r.command);
    EXPECT_EQ(Messages(), r.messages);
    EXPECT_EQ(win->Modified, r.taken ? 1 : 0);
    if (r.taken) {
      EXPECT_NE(State(), before);
      // A notice after a command taken comes with a beep, as an import's.
      EXPECT_EQ(seam.script.beeps, r.messages.empty() ? 0 : 1);
    } else {
      EXPECT_EQ(State(), before);
    }
  }
}

// A binary file (a grid renamed, bytes 0 to 255) used to read as a file
// whose data end at its first line: a NUL byte is no text, and each command
// refuses the file at the line that holds one, taking nothing.
TEST_F(LinesAfterTheData, EachCommandRefusesABinaryFileAtItsNulByte) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string nul = "line 1 holds a NUL byte: the file is not text";
  for (const int command : {kCmImportKp, kCmIgrfAnomalies, kCmImportFilteredProfile, kCmTimeScale}) {
    SCOPED_TRACE(command);
    seam.script.Reset();
    win->Modified = 0;
    const std::string before = State();
    Type(Write("input.txt", bytes));
    Run(command);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(nul), std::string::npos) << Messages()[0];
    EXPECT_EQ(win->Modified, 0);
    EXPECT_EQ(State(), before);
  }
}

// The sample project in a data folder of its own, opened as the user opens it.
class LinesAfterTheDataOfAProject : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    std::filesystem::create_directories(root / "examples");
    std::vector<std::string> files{"GTS2012.txt", "Terrainbase.bmp", "Terrainbase.hdr"};
    files.insert(files.end(), sample::kWrittenFiles.begin(), sample::kWrittenFiles.end());
    for (const std::string& f : files) std::filesystem::copy_file(std::filesystem::path(SUITE_DATA) / f, root / f);
    StartupFolder.clear();
  }
  void TearDown() override {
    Shell::TearDown();
    std::filesystem::remove_all(root);
  }
  const std::filesystem::path root = TestTempDir("lines_after_the_data") / "data";
};

// The project's companions are written whole by Save, with no empty line;
// one that a hand edit left in the middle of a file used to drop what
// followed it when the project opened, and the next Save then deleted it.
// Opening now says so, file by file, and reads what it read before.
TEST_F(LinesAfterTheDataOfAProject, OpeningTellsEachFileWhoseDataEndBeforeItsLastLines) {
  const struct {
    std::string file;  // relative to data/
    int kept;          // lines kept before the empty line
    std::function<int32_t()> count;
  } rows[] = {
      {"examples/flGalapagos86W.txt", 40, [] { return FlowLineList.Count(); }},
      {"examples/anGalapagos86W.txt", 300, [] { return TrackDataList.Count(); }},
      {"examples/prGalapagos86W.txt", 100, [] { return ProjDataList.Count(); }},
      {"examples/mdGalapagos86W.txt", 20, [] { return VelocityModelList.Count(); }},
      {"GTS2012.txt", 30, [] { return TimeScaleList.Count(); }},
  };
  sample::ScopedCurrentFolder here(root);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    const std::string original = ReadAll((root / r.file).string());
    const int lines = static_cast<int>(std::count(original.begin(), original.end(), '\n'));
    ASSERT_GT(lines, r.kept + 1);
    size_t cut = 0;
    for (int k = 0; k < r.kept; ++k) cut = original.find('\n', cut) + 1;
    const std::string edited = original.substr(0, cut) + "\r\n" + original.substr(cut);
    std::ofstream((root / r.file).string(), std::ios::binary) << edited;

    seam.script.Reset();
    seam.script.files.push_back({true, sample::kProject, 1});
    frame->ExecuteCommand(kCmOpenProject);
    EXPECT_EQ(seam.script.Messages(),
              std::vector<std::string>{"The data of " + r.file + " end at the empty line " +
                                       std::to_string(r.kept + 1) +
                                       ". Lines after it that were not read: " + std::to_string(lines - r.kept) + "."});
    EXPECT_EQ(seam.script.beeps, 1);
    QPointer<LayerWin> win = client->ProjectWindow();
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->LoadFailed);
    EXPECT_EQ(r.count(), r.kept);
    EXPECT_EQ(ReadAll((root / r.file).string()), edited);  // opening writes nothing

    frame->ExecuteCommand(kCmClose);
    Pump();
    ASSERT_EQ(client->ProjectWindow(), nullptr);
    std::ofstream((root / r.file).string(), std::ios::binary) << original;
  }
  // The project as saved tells nothing.
  seam.script.Reset();
  seam.script.files.push_back({true, sample::kProject, 1});
  frame->ExecuteCommand(kCmOpenProject);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{});
  ASSERT_NE(client->ProjectWindow(), nullptr);
  EXPECT_FALSE(client->ProjectWindow()->LoadFailed);
  frame->ExecuteCommand(kCmClose);
  Pump();

  // A reference field that the project names is read the same way.
  std::ofstream((root / "examples/field.txt").string(), std::ios::binary)
      << "-86.7000 0.5000 6.0000 22.0000\r\n-86.7000 0.6000 6.0000 22.0000\r\n\r\n-86.7000 0.7000 6.0000 22.0000\r\n";
  std::ofstream((root / sample::kProject).string(), std::ios::app | std::ios::binary)
      << "Geomag_Params = examples/field.txt\r\n";
  seam.script.Reset();
  seam.script.files.push_back({true, sample::kProject, 1});
  frame->ExecuteCommand(kCmOpenProject);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{
                "The data of examples/field.txt end at the empty line 3. Lines after it that were not read: 1."});
  ASSERT_NE(client->ProjectWindow(), nullptr);
  EXPECT_FALSE(client->ProjectWindow()->LoadFailed);
  EXPECT_EQ(RefFieldList.Count(), 2);
}

}  // namespace
