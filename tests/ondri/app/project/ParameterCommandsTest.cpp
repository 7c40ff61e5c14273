// The Parameters commands of the project window: what their dialogs change
// in the project, what they leave alone, and what a save then writes.
#include <QPushButton>
#include <ostream>
#include <cstring>
#include <filesystem>
#include <string>

#include "ondri/app/dialogs/BkColorDlg.h"
#include "ondri/app/dialogs/GlobalParamsDlg.h"
#include "ondri/app/dialogs/PenColorsDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "platform/io/File.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/dialogs/DialogDriving.h"
#include "tests/support/TempDir.h"

namespace {

// Makes a record whose asymmetry 3 and obliquity 70 differ from the project's defaults 0 and 90,
// so a rewrite from the defaults shows in those fields too.
ChronParams* Chron(const char* name, double rate, double magnetization, uint8_t followsDefaults, int32_t jump) {
  auto* c = new ChronParams{};
  // The braces above zeroed the record and the last byte is never written, so the name stays
  // terminated even when it is cut.
  std::strncpy(c->name, name, sizeof c->name - 1);
  c->velocity = rate;
  c->asymmetry = 3;
  c->magnetization = magnetization;
  c->obliquity = 70;
  c->followsDefaults = followsDefaults;
  c->ridgeJump = jump;
  return c;
}

// A spreading-model record's values, copied out of the packed record.
struct ChronValues {
  std::string name;
  double rate, asymmetry, magnetization, obliquity;
  int32_t jump;
  bool operator==(const ChronValues&) const = default;
  // GoogleTest finds this by name and prints the values when a comparison fails, instead of raw
  // bytes.
  friend void PrintTo(const ChronValues& c, std::ostream* os) {
    *os << c.name << " " << c.rate << " " << c.asymmetry << " " << c.magnetization << " " << c.obliquity << " "
        << c.jump;
  }
};

// Returns copies because the test macros take their arguments by reference, which is unsuitable
// for fields of a packed record. The index must name an existing record.
ChronValues At(int index) {
  const ChronParams* c = VelocityModelList.GetAt(index);
  return {c->name, c->velocity, c->asymmetry, c->magnetization, c->obliquity, c->ridgeJump};
}

// Opens a project through the frame's own command and gives it three chron records, so each test
// works on a real window with known values.
class ParameterCommands : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    frame->ExecuteCommand(kCmNewProject);
    project = client->ProjectWindow();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
    // pointer without checking it.
    ASSERT_NE(project, nullptr);
    // The axial chron and an older one follow the defaults; the one between
    // was edited in the modelling window.
    VelocityModelList.Append(Chron("C1n", 20, 9, 1, 2));
    VelocityModelList.Append(Chron("C1r.1r", 33, 4, 0, 0));
    VelocityModelList.Append(Chron("C2n", 20, 9, 1, -1));
  }

  // Runs a Parameters command through the menu with `script` working its dialog.
  template <class D>
  void Command(int id, std::function<void(D&)> script) {
    // Queued before the command is triggered, because the modal dialog runs inside the trigger and
    // takes its script from there. The cast to a reference throws if another kind of dialog opens.
    seam.script.dialogs.push_back([script](ui::ModalDialog& d) { script(dynamic_cast<D&>(d)); });
    frame->UpdateCommands();
    // Triggering a disabled action does nothing in Qt, and the script would wait unused; this
    // reports it at once. The macro needs a function returning void and leaves just this function,
    // not the test that called it.
    ASSERT_TRUE(frame->Action(id)->isEnabled());
    frame->Action(id)->trigger();
  }

  LayerWin* project = nullptr;
};

TEST_F(ParameterCommands, GlobalParametersRewriteOnlyTheChronsThatFollowTheDefaults) {
  Command<GlobalParamsDlg>(kCmGlobalParameters, [](GlobalParamsDlg& d) {
    TypeInto(d.VelocityEdit, "55");
    TypeInto(d.AsymmetryEdit, "10");
    TypeInto(d.MagnetizationEdit, "7");
    TypeInto(d.AxialMagnetizationEdit, "21");
    TypeInto(d.ObliquityEdit, "80");
    TypeInto(d.FirstChronLEdit, "C2n");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  });
  EXPECT_EQ(GlobalParameters.Velocity, 55);
  EXPECT_EQ(GlobalParameters.First_ChronL, "C2n");
  EXPECT_TRUE(project->Modified);
  // The axis takes the axial magnetization; names and ridge jumps stay; the
  // chron edited by hand keeps its values.
  EXPECT_EQ(At(0), (ChronValues{"C1n", 55, 10, 21, 80, 2}));
  EXPECT_EQ(At(1), (ChronValues{"C1r.1r", 33, 3, 4, 70, 0}));
  // Same flag as the first record, but off the axis: it takes the ordinary magnetization 7 where
  // the first took 21.
  EXPECT_EQ(At(2), (ChronValues{"C2n", 55, 10, 7, 80, -1}));
}

TEST_F(ParameterCommands, GlobalParametersOkWithNothingChangedStillMarksAndRewrites) {
  Command<GlobalParamsDlg>(kCmGlobalParameters,
                           [](GlobalParamsDlg& d) { QTest::mouseClick(d.OkButton, Qt::LeftButton); });
  EXPECT_TRUE(project->Modified);
  // The values come from the untouched fields: rate 40, asymmetry 0, axial magnetization 15,
  // ordinary 5 and obliquity 90. The record held 20, 3, 9 and 70, so OK rewrites without first
  // asking whether a field was edited.
  EXPECT_EQ(At(0), (ChronValues{"C1n", 40, 0, 15, 90, 2}));
  EXPECT_EQ(At(1), (ChronValues{"C1r.1r", 33, 3, 4, 70, 0}));
  EXPECT_EQ(At(2), (ChronValues{"C2n", 40, 0, 5, 90, -1}));
}

// A First Chron that the time scale does not hold was taken, and Forward
// Modelling ran that side to its full extent: refused as the Last Chron is,
// with nothing stored.
TEST_F(ParameterCommands, AFirstChronThatTheTimeScaleDoesNotHoldIsRefused) {
  // The order matters: the refusal quotes the first and last names of the scale as its range, C1n
  // to C2n.
  for (const char* name : {"C1n", "C1r.1r", "C2n"}) {
    auto* chron = new TimeScaleChron{};
    std::strncpy(chron->name, name, sizeof chron->name - 1);
    TimeScaleList.Append(chron);
  }
  Command<GlobalParamsDlg>(kCmGlobalParameters, [](GlobalParamsDlg& d) {
    // One dialog run holds two refused attempts. A refused OK leaves the dialog open, so the
    // script corrects the left side, fails on the right side and then cancels.
    TypeInto(d.FirstChronLEdit, "C5n");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    TypeInto(d.FirstChronLEdit, "C2n");
    TypeInto(d.FirstChronREdit, "C1r");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  });
  const std::string lead = "Error: You should specify a valid chron name\n";
  EXPECT_EQ(seam.script.Messages(),
            (std::vector<std::string>{
                lead + "First Chron - Left Side: C5n is not a chron of the time scale (C1n to C2n).",
                lead + "First Chron - Right Side: C1r is not a chron of the time scale, which holds C1r.1r."}));
  // The left side was valid at the second OK, yet it was not stored: a refusal on one field holds
  // back the others.
  EXPECT_EQ(GlobalParameters.First_ChronL, "");
  EXPECT_EQ(GlobalParameters.First_ChronR, "");
  EXPECT_FALSE(project->Modified);

  Command<GlobalParamsDlg>(kCmGlobalParameters, [](GlobalParamsDlg& d) {
    TypeInto(d.FirstChronLEdit, "C2n");
    TypeInto(d.FirstChronREdit, "C1r.1r");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  });
  EXPECT_EQ(GlobalParameters.First_ChronL, "C2n");
  EXPECT_EQ(GlobalParameters.First_ChronR, "C1r.1r");
  EXPECT_TRUE(project->Modified);
}

TEST_F(ParameterCommands, CancelStoresNothingEvenAfterARefusedOk) {
  // A full copy, since the dialog works on the global itself.
  const GlobalParams before = GlobalParameters;
  Command<GlobalParamsDlg>(kCmGlobalParameters, [](GlobalParamsDlg& d) {
    TypeInto(d.VelocityEdit, "55");
    TypeInto(d.CutoffEdit, "-1");
    // The rate 55 passes before the cutoff fails, which is the case that would leave a half-stored
    // set if fields were written as they are read.
    QTest::mouseClick(d.OkButton, Qt::LeftButton);  // refused at the cutoff, rate already read
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  });
  Command<PenColorsDlg>(kCmPenStyles, [](PenColorsDlg& d) {
    ChooseByKeys(d.SizeBox, 3);
    QTest::keyClick(d.Picker.Bars[1], Qt::Key_Home);
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  });
  Command<BkColorDlg>(kCmBackgroundColor, [](BkColorDlg& d) {
    DragThumbPastEnd(d.Picker.Bars[0]);
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error:  Cutoff distance must be a positive number"});
  EXPECT_EQ(GlobalParameters.Velocity, before.Velocity);
  EXPECT_EQ(GlobalParameters.Cutoff, before.Cutoff);
  EXPECT_EQ(At(0), (ChronValues{"C1n", 20, 3, 9, 70, 2}));
  EXPECT_EQ(project->PenSizes[0], 2);
  EXPECT_EQ(project->PenColors[0], 0xFFFFFF);
  // The pens used for drawing are checked besides the project's own numbers, since a dialog could
  // change either.
  EXPECT_EQ(ProjectPens[0].width, 2);
  EXPECT_EQ(project->BackgroundColor, 0xC8C8C8);
  EXPECT_FALSE(project->Modified);
}

// Edits to one curve must survive switching to another before OK. The size box counts from 0, so
// entry 3 is width 4 and entry 0 is width 1.
TEST_F(ParameterCommands, PenStylesRemakeTheProjectPens) {
  Command<PenColorsDlg>(kCmPenStyles, [](PenColorsDlg& d) {
    ChooseByKeys(d.SizeBox, 3);
    QTest::keyClick(d.Picker.Bars[1], Qt::Key_Home);  // the flow line loses its green
    ChooseByKeys(d.CurveBox, 1);
    ChooseByKeys(d.SizeBox, 0);
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  });
  EXPECT_TRUE(project->Modified);
  EXPECT_EQ(project->PenSizes[0], 4);
  // White 0xFFFFFF with the middle byte, green, at zero. Curve 1 had just its size changed and
  // keeps its colour.
  EXPECT_EQ(project->PenColors[0], 0xFF00FF);
  EXPECT_EQ(project->PenSizes[1], 1);
  EXPECT_EQ(ProjectPens[0].width, 4);
  EXPECT_EQ(ProjectPens[0].color, 0xFF00FF);
  EXPECT_EQ(ProjectPens[1].width, 1);
  EXPECT_EQ(ProjectPens[1].color, 0xF8);
}

TEST_F(ParameterCommands, BackgroundColorIsWhatTheWindowShowsWithoutItsImage) {
  project->ShowBackground = 0;
  Command<BkColorDlg>(kCmBackgroundColor, [](BkColorDlg& d) {
    // The first bar is red, which is the low byte of the colour: 0xC8C8C8 becomes 0xC8C8FF.
    DragThumbPastEnd(d.Picker.Bars[0]);
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  });
  EXPECT_EQ(project->BackgroundColor, 0xC8C8FF);
  EXPECT_TRUE(project->Modified);
  // Has the window painted before its surface is read. The pixel then holds red 255 and green and
  // blue 200, the bytes of 0xC8C8FF in Qt's order.
  project->UpdateWindow();
  EXPECT_EQ(project->Surface().pixel(3, 3), qRgb(255, 200, 200));

  // The same colour again is still a change of the project.
  project->Modified = 0;
  Command<BkColorDlg>(kCmBackgroundColor, [](BkColorDlg& d) { QTest::mouseClick(d.OkButton, Qt::LeftButton); });
  EXPECT_EQ(project->BackgroundColor, 0xC8C8FF);
  EXPECT_TRUE(project->Modified);
}

TEST_F(ParameterCommands, ASaveWritesWhatTheDialogsSet) {
  const std::filesystem::path dir = TestTempDir("parameters");
  project->ProjectPath = (dir / "ridge.txt").string();
  // The folder is kept with its closing slash, unlike the path object it is made from.
  project->ProjectFolder = dir.string() + "/";
  Command<GlobalParamsDlg>(kCmGlobalParameters, [](GlobalParamsDlg& d) {
    TypeInto(d.InclinationEdit, "-62.5");
    // Twelve characters, one more than is kept: the file must hold the first eleven, C1n.extende.
    TypeInto(d.LastChronEdit, "C1n.extended");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  });
  Command<PenColorsDlg>(kCmPenStyles, [](PenColorsDlg& d) {
    ChooseByKeys(d.CurveBox, 7);
    // Entry 2 of the size box is width 3, and the curve's position in its box, 7, is the number in
    // the key written to the file.
    ChooseByKeys(d.SizeBox, 2);
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  });
  Command<BkColorDlg>(kCmBackgroundColor, [](BkColorDlg& d) {
    // Home takes the third bar, blue, to zero: 0xC8C8C8 becomes 0x00C8C8, written in decimal as
    // 200 * 256 + 200 = 51400.
    QTest::keyClick(d.Picker.Bars[2], Qt::Key_Home);
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  });
  ASSERT_TRUE(project->WriteProject());
  std::string text;
  ASSERT_TRUE(io::ReadWholeFile(project->ProjectPath, text));
  // The text is already in memory, so the folder can go before the checks, and a failed check
  // leaves nothing on disk.
  std::filesystem::remove_all(dir);
  // Each search includes the line end, so a longer value that merely begins the same way does not
  // match.
  EXPECT_NE(text.find("I = -62.500000\r\n"), std::string::npos);
  EXPECT_NE(text.find("Last_Chron = C1n.extende\r\n"), std::string::npos);
  EXPECT_NE(text.find("Pen__Size_#7 = 3\r\n"), std::string::npos);
  EXPECT_NE(text.find("Background_Color = 51400\r\n"), std::string::npos);  // 0x00C8C8
}

}  // namespace
