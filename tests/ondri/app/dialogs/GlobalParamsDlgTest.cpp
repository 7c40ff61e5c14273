/*
 * Drives the project parameters dialog through scripted runs and checks what it shows, refuses and
 * stores. Each scripted test fills a record, hands it to the fixture's runner with a lambda that
 * types and clicks, then reads the returned id, the recorded message boxes and the record copied
 * out of the dialog. The recorder belongs to the fixture, so tests that run the dialog repeatedly
 * must reset it between runs. The time scale is global instead: the test that fills it has to
 * empty it again. One test only builds the dialog and reads its labels.
 */
#include "ondri/app/dialogs/GlobalParamsDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/Interaction.h"
#include "tests/ondri/app/dialogs/DialogDriving.h"
#include "tests/support/TempDir.h"

namespace {

// A rotation model that exists, in a folder of the test's own.
struct RotationModelFile {
  // Needs dir set before path, because path is built from it. Members are initialized in the order
  // they are declared, so swapping the two declarations below would read dir before it exists.
  RotationModelFile() : dir(TestTempDir("globalparams")), path((dir / "apwp.rot").string()) {
    // The stream is a temporary: it is closed, and the line written out, at the end of this
    // statement, before any dialog looks for the file.
    std::ofstream(path) << "701 0.0 90.0 0.0 0.0 000\n";
  }
  // Removes the folder with whatever a test has put beside the model.
  ~RotationModelFile() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

// Fixture that joins the scripted interaction with a rotation model on disk. GoogleTest builds a
// new one for each test, so neither recorded boxes nor the model folder carry over from one test
// to the next.
class GlobalParamsDialog : public ::testing::Test {
 protected:
  // Runs the dialog on `params` with `script` working it; the id it ended with.
  int Run(const GlobalParams& params, std::function<void(GlobalParamsDlg&)> script, GlobalParams* result = nullptr) {
    // The dialog lives on this stack frame, so a script may use its edits only while Execute runs.
    // Whatever a test wants to know afterwards must be copied out, through result or a captured
    // variable.
    GlobalParamsDlg dialog(nullptr, params);
    // Queued before Execute, which hands the open dialog to it. The captures by reference hold
    // because Execute returns before this frame ends. The cast is to a reference, so a dialog of
    // another type throws instead of giving a null pointer.
    seam.script.dialogs.push_back([&](ui::ModalDialog& d) { script(dynamic_cast<GlobalParamsDlg&>(d)); });
    const int id = dialog.Execute();
    // Copied whatever the id is: after a cancel the caller gets the dialog's Params too, so a test
    // must look at the id to know that OK went through.
    if (result) *result = dialog.Params;
    return id;
  }
  // The recorder also keeps entries that are no message boxes, such as the file choosers opened by
  // Browse. Counting shown directly would therefore count too many.
  std::vector<ui::ScriptedInteraction::Shown> Boxes() const {
    std::vector<ui::ScriptedInteraction::Shown> out;
    for (const auto& s : seam.script.shown)
      if (s.kind == "message") out.push_back(s);
    return out;
  }

  // Records what the dialog shows and supplies the scripted answers. Run and Boxes both work on
  // it.
  ui::ScopedScript seam;
  RotationModelFile model;
};

// One run of the dialog for each row, with a single field changed from a record that is otherwise
// accepted. The message can then come from that field alone, whatever the order of the checks.
TEST_F(GlobalParamsDialog, EachFieldIsCheckedAtItsBoundsWithItsOwnMessage) {
  struct Row {
    const char* what;
    // A pointer to member, because the table is written before any dialog exists. It is bound to
    // the running dialog with d.*row.edit.
    QLineEdit* GlobalParamsDlg::*edit;
    const char* typed;
    const char* message;  // null: accepted
  };
  // Bounds are tried from both sides where they matter: obliquity 150 is taken and 150.5 refused,
  // declination 359.999 is taken and 360 refused. Asymmetry includes 0 but not 100, while dip
  // includes 90 but not 0.
  const Row rows[] = {
      {"rotation model missing", &GlobalParamsDlg::RotModelEdit, "/no/such/folder/apwp.rot",
       "Error: The selected rotation file cannot be found"},
      {"plate 0", &GlobalParamsDlg::PosPlateEdit, "0", "Error: Plate number must be positive"},
      {"negative plate", &GlobalParamsDlg::NegPlateEdit, "-3", "Error: Plate number must be positive"},
      {"plate not a number", &GlobalParamsDlg::PosPlateEdit, "east", "Error: Plate number must be positive"},
      // A number with text after it was read as the number: 701 for "701x".
      {"plate with text after", &GlobalParamsDlg::NegPlateEdit, "701x", "Error: Plate number must be positive"},
      {"dip with text after", &GlobalParamsDlg::DipEdit, "45deg", "Error: Dip must be a positive real number not greater than 90°"},
      {"rate 0", &GlobalParamsDlg::VelocityEdit, "0",
       "Error: Full spreading rate must be a positive real number"},
      {"rate not a number", &GlobalParamsDlg::VelocityEdit, "fast",
       "Error: Full spreading rate must be a positive real number"},
      {"asymmetry 0", &GlobalParamsDlg::AsymmetryEdit, "0", nullptr},
      {"asymmetry 100", &GlobalParamsDlg::AsymmetryEdit, "100",
       "Error: Spreading Asymmetry must be in the interval [0,100)"},
      {"magnetization", &GlobalParamsDlg::MagnetizationEdit, "-1",
       "Error: Magnetization must be a positive real number"},
      {"axial magnetization", &GlobalParamsDlg::AxialMagnetizationEdit, "0",
       "Error: Magnetization must be a positive real number"},
      {"thickness", &GlobalParamsDlg::ThicknessEdit, "0", "Error: Thickness must be a positive real number"},
      {"dip 90", &GlobalParamsDlg::DipEdit, "90", nullptr},
      {"dip 0", &GlobalParamsDlg::DipEdit, "0", "Error: Dip must be a positive real number not greater than 90°"},
      {"altitude below the sea", &GlobalParamsDlg::AltitudeEdit, "-2.5", nullptr},
      // Text that strtod reads but that is no finite number passed: "nan" gave a
      // flat anomaly and was saved, "inf" failed only at the model.
      {"altitude nan", &GlobalParamsDlg::AltitudeEdit, "nan", "Error: Survey altitude must be a real number"},
      {"altitude beyond the range", &GlobalParamsDlg::AltitudeEdit, "1e999",
       "Error: Survey altitude must be a real number"},
      {"rate inf", &GlobalParamsDlg::VelocityEdit, "inf",
       "Error: Full spreading rate must be a positive real number"},
      {"cutoff infinity", &GlobalParamsDlg::CutoffEdit, "INFINITY", "Error:  Cutoff distance must be a positive number"},
      {"obliquity nan", &GlobalParamsDlg::ObliquityEdit, "NaN", "Error: Obliquity must be in the [30° - 150°] interval"},
      {"cutoff", &GlobalParamsDlg::CutoffEdit, "0", "Error:  Cutoff distance must be a positive number"},
      // The rule is the message's: -10 was accepted, -181 refused.
      {"declination 0", &GlobalParamsDlg::DeclinationEdit, "0", nullptr},
      {"declination 359.999", &GlobalParamsDlg::DeclinationEdit, "359.999", nullptr},
      {"declination -10", &GlobalParamsDlg::DeclinationEdit, "-10",
       "Error: Reference field declination must be in the interval [0,360)"},
      {"declination -180", &GlobalParamsDlg::DeclinationEdit, "-180",
       "Error: Reference field declination must be in the interval [0,360)"},
      {"declination 360", &GlobalParamsDlg::DeclinationEdit, "360",
       "Error: Reference field declination must be in the interval [0,360)"},
      {"inclination -90", &GlobalParamsDlg::InclinationEdit, "-90", nullptr},
      {"inclination 90", &GlobalParamsDlg::InclinationEdit, "90", nullptr},
      {"inclination 90.5", &GlobalParamsDlg::InclinationEdit, "90.5",
       "Error: Reference field inclination must be in the interval [-90,+90]"},
      {"resolution", &GlobalParamsDlg::ModResEdit, "0", "Error: Model resolution must be a positive number"},
      {"obliquity 30", &GlobalParamsDlg::ObliquityEdit, "30", nullptr},
      {"obliquity 150", &GlobalParamsDlg::ObliquityEdit, "150", nullptr},
      {"obliquity 150.5", &GlobalParamsDlg::ObliquityEdit, "150.5",
       "Error: Obliquity must be in the [30° - 150°] interval"},
      // Values that no window could show were accepted: a rate whose first
      // block reaches round the Earth, a magnetization whose anomaly the plot
      // squeezed into one pixel row, a layer or an altitude whose squared
      // distances overflow, a cutoff beyond any profile. The bounds, and
      // their field's own message.
      {"rate 1000", &GlobalParamsDlg::VelocityEdit, "1000", nullptr},
      {"rate 1e300", &GlobalParamsDlg::VelocityEdit, "1e300",
       "Error: Full spreading rate must not be greater than 1000 mm/yr"},
      {"magnetization 1000", &GlobalParamsDlg::MagnetizationEdit, "1000", nullptr},
      {"magnetization 1e300", &GlobalParamsDlg::MagnetizationEdit, "1e300",
       "Error: Magnetization must not be greater than 1000 A/m"},
      {"axial magnetization 1000.5", &GlobalParamsDlg::AxialMagnetizationEdit, "1000.5",
       "Error: Magnetization must not be greater than 1000 A/m"},
      {"thickness 100", &GlobalParamsDlg::ThicknessEdit, "100", nullptr},
      {"thickness 1e200", &GlobalParamsDlg::ThicknessEdit, "1e200",
       "Error: Thickness must not be greater than 100 km"},
      {"altitude -1000", &GlobalParamsDlg::AltitudeEdit, "-1000", nullptr},
      {"altitude 1e300", &GlobalParamsDlg::AltitudeEdit, "1e300",
       "Error: Survey altitude must be between -1000 and 1000 km"},
      {"cutoff 40000", &GlobalParamsDlg::CutoffEdit, "40000", nullptr},
      {"cutoff 1e308", &GlobalParamsDlg::CutoffEdit, "1e308",
       "Error: Cutoff distance must not be greater than 40000 km"},
  };
  // The model must exist and both plates must be positive. Without a model the plate edits are
  // disabled and mean nothing, so the plate rows could not fail as they should.
  GlobalParams start;
  start.RotModel = model.path;
  start.PosOffsetPlateId = 701;
  start.NegOffsetPlateId = 201;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Clears the boxes of the row before, so that the count of one below is this row's own.
    seam.script.Reset();
    bool openAfterOk = false;
    const int id = Run(start, [&](GlobalParamsDlg& d) {
      TypeInto(d.*row.edit, row.typed);
      QTest::mouseClick(d.OkButton, Qt::LeftButton);
      // Must be read inside the script: the dialog is gone once Run returns.
      openAfterOk = d.IsOpen();
    });
    const auto boxes = Boxes();
    if (!row.message) {
      EXPECT_EQ(id, ui::kIdOk);
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    // A refused OK leaves the dialog open. The script then ends without closing it, and such a run
    // comes back as kIdCancel.
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(id, ui::kIdCancel);
    // An assertion and not an expectation, since boxes[0] is read next and an empty vector has no
    // such element.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, row.message);
    EXPECT_EQ(boxes[0].caption, "Ondri");
    EXPECT_EQ(boxes[0].icon, ui::Icon::Stop);
  }
}

// A single run with four clicks on OK. Three faults are set at once and mended one at a time, so
// the messages give the order of the checks: rotation model, then spreading rate, then dip. The
// values typed earlier have to survive each refusal, or the dip fault would not still be there at
// the third click.
TEST_F(GlobalParamsDialog, TheFirstFailingFieldSpeaksAndOkTriesAgainAfterTheFix) {
  GlobalParams result;
  const int id = Run(GlobalParams{}, [&](GlobalParamsDlg& d) {
    TypeInto(d.DipEdit, "0");
    TypeInto(d.VelocityEdit, "0");
    // A missing rotation model is checked before everything else.
    TypeInto(d.RotModelEdit, (model.dir / "other.rot").string().c_str());
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    // An empty path means no model and is accepted, unlike a path to a file that is not there. The
    // check moves on to the rate.
    TypeInto(d.RotModelEdit, "");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    TypeInto(d.VelocityEdit, "32.5");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    TypeInto(d.DipEdit, "45");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  }, &result);
  // The fourth click succeeds, so the fields not touched here hold acceptable values in a default
  // record.
  EXPECT_EQ(id, ui::kIdOk);
  EXPECT_EQ(seam.script.Messages(),
            (std::vector<std::string>{"Error: The selected rotation file cannot be found",
                                      "Error: Full spreading rate must be a positive real number",
                                      "Error: Dip must be a positive real number not greater than 90°"}));
  EXPECT_EQ(result.Velocity, 32.5);
  EXPECT_EQ(result.Dip, 45);
}

// A Last Chron that the time scale does not hold ("C99n") was taken here and
// refused only by Forward Modelling; a First Chron of either side was taken
// and the model ran to its full extent. Each is refused where it is typed,
// with the scale's first and last chron below the message, or the chrons
// named like it where there are some ("C1": C1n and C1r), as the theoretical
// profile tells its chrons. A side may have no first chron. A name of 11
// characters, as the scale holds them, was cut to 10 and refused.
TEST_F(GlobalParamsDialog, AChronThatTheTimeScaleDoesNotHoldIsRefusedInEachField) {
  // The order matters: the messages name the first and the last chron of the list as its range,
  // here C1n to ABCDEFGHIJr. The last name has 11 characters, to show that the full length is
  // compared.
  for (const char* name : {"C1n", "C1r", "C2n", "ABCDEFGHIJr"}) {
    auto* chron = new TimeScaleChron{};
    std::snprintf(chron->name, sizeof chron->name, "%s", name);
    TimeScaleList.Append(chron);
  }
  const std::string lead = "Error: You should specify a valid chron name\n";
  // Each row pairs an edit with the record field it fills, so one loop can type into the first and
  // read the second. C2r is answered with C2n, so names differing just in the final n or r count
  // as alike; C5n and C99n have no such neighbour and get the range.
  const struct {
    QLineEdit* GlobalParamsDlg::*edit;
    std::string GlobalParams::*value;
    const char* typed;
    const char* below;  // null: accepted
  } rows[] = {
      {&GlobalParamsDlg::LastChronEdit, &GlobalParams::Last_Chron, "C99n",
       "Last Chron: C99n is not a chron of the time scale (C1n to ABCDEFGHIJr)."},
      {&GlobalParamsDlg::LastChronEdit, &GlobalParams::Last_Chron, "C1",
       "Last Chron: C1 is not a chron of the time scale, which holds C1n, C1r."},
      {&GlobalParamsDlg::LastChronEdit, &GlobalParams::Last_Chron, "C1r", nullptr},
      {&GlobalParamsDlg::LastChronEdit, &GlobalParams::Last_Chron, "ABCDEFGHIJr", nullptr},
      {&GlobalParamsDlg::FirstChronLEdit, &GlobalParams::First_ChronL, "C5n",
       "First Chron - Left Side: C5n is not a chron of the time scale (C1n to ABCDEFGHIJr)."},
      {&GlobalParamsDlg::FirstChronLEdit, &GlobalParams::First_ChronL, "C2n", nullptr},
      {&GlobalParamsDlg::FirstChronLEdit, &GlobalParams::First_ChronL, "", nullptr},
      {&GlobalParamsDlg::FirstChronREdit, &GlobalParams::First_ChronR, "C2r",
       "First Chron - Right Side: C2r is not a chron of the time scale, which holds C2n."},
      {&GlobalParamsDlg::FirstChronREdit, &GlobalParams::First_ChronR, "ABCDEFGHIJr", nullptr},
      {&GlobalParamsDlg::FirstChronREdit, &GlobalParams::First_ChronR, "", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    seam.script.Reset();
    GlobalParams result;
    const int id = Run(GlobalParams{}, [&](GlobalParamsDlg& d) {
      TypeInto(d.*row.edit, row.typed);
      QTest::mouseClick(d.OkButton, Qt::LeftButton);
      // After an accepted name the dialog has already closed, and only a refused one still needs
      // Cancel to end the run.
      if (d.IsOpen()) QTest::mouseClick(d.CancelButton, Qt::LeftButton);
    }, &result);
    if (!row.below) {
      EXPECT_EQ(id, ui::kIdOk);
      EXPECT_TRUE(seam.script.Messages().empty());
      EXPECT_EQ(result.*row.value, row.typed);
      continue;
    }
    EXPECT_EQ(id, ui::kIdCancel);
    // Compares the whole list, so a second box or a missing one fails as well as a wrong text.
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{lead + row.below});
  }
  // The list outlives the fixture. Left filled, it would make later tests in the same process
  // refuse names such as C5Dn and C34n, which they expect to be stored. The loop above uses
  // expectations only, so a failed row still gets here.
  TimeScaleList.Clear();
}

// The labels of angles read "(°deg)", the unit twice.
TEST_F(GlobalParamsDialog, AngleLabelsNameTheirUnitOnce) {
  // Built but never executed: the labels exist from construction on, and no script is needed.
  GlobalParamsDlg dialog(nullptr, GlobalParams{});
  QStringList angles;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->text().contains(QChar(0xB0))) angles << label->text();
  // The lists are compared item by item, so the order of the labels counts, and an angle label
  // added to the dialog has to be added here.
  EXPECT_EQ(angles, (QStringList{"Default Profile Obliquity (°):", "Block Walls Dip (°):",
                                 "Mean declination of reference field (°):",
                                 "Mean inclination of reference field (°):"}));
}

// Covers both directions: record to text when the dialog opens, text to record on OK. No chrons
// are loaded here, and with an empty time scale the names typed are stored without being looked
// up.
TEST_F(GlobalParamsDialog, ShowsTheRecordInItsFormatsAndStoresWhatWasTyped) {
  GlobalParams start;
  start.Velocity = 12.34;
  // Shown as 360 - 7.12345 = 352.87655.
  start.D = -7.12345;
  start.Mod_Res = 0.25;
  start.First_ChronL = "C5Dn";
  GlobalParams result;
  Run(start, [&](GlobalParamsDlg& d) {
    // Every value with the digits it has, at least those of its format.
    EXPECT_EQ(d.VelocityEdit->text(), "12.34");
    // A west declination stored as a negative number: the same direction in [0,360).
    EXPECT_EQ(d.DeclinationEdit->text(), "352.87655");
    // The format asks for three decimals at least, so 0.25 gains a zero. The rate 12.34 above
    // keeps both of its decimals.
    EXPECT_EQ(d.ModResEdit->text(), "0.250");
    EXPECT_EQ(d.AsymmetryEdit->text(), "0.0");
    EXPECT_EQ(d.LastChronEdit->text(), "C1n");
    EXPECT_EQ(d.FirstChronLEdit->text(), "C5Dn");
    EXPECT_EQ(d.PosPlateEdit->text(), "0");
    TypeInto(d.AltitudeEdit, "-0.75");
    TypeInto(d.ThicknessEdit, "1.5e0");
    // Chron names keep their first 11 characters.
    TypeInto(d.LastChronEdit, "C2An.1n-extended");
    TypeInto(d.FirstChronREdit, "C34n");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  }, &result);
  EXPECT_EQ(result.Altitude, -0.75);
  EXPECT_EQ(result.Thickness, 1.5);
  // "C2An.1n-extended" has 16 characters; the first 11 end after "ext".
  EXPECT_EQ(result.Last_Chron, "C2An.1n-ext");
  EXPECT_EQ(result.First_ChronL, "C5Dn");
  EXPECT_EQ(result.First_ChronR, "C34n");
  EXPECT_EQ(result.Velocity, 12.34);
  // Written as the sum, because the comparison is exact and the literal 352.87655 might round to a
  // neighbouring double.
  EXPECT_EQ(result.D, 360 + -7.12345);
}

// A value shown with fewer digits than it has was changed, or refused, by
// OK on the untouched dialog: Mod_Res 0.0001 showed "0.000" and was refused.
TEST_F(GlobalParamsDialog, OkOnTheUntouchedDialogKeepsEveryValue) {
  // Values that a short fixed format would spoil: 1e-7 would show as zero and be refused as a
  // thickness, -0.05 would be rounded at one decimal, and 1.0 / 3 has no short decimal form at
  // all. The cutoff lies just below its bound of 40000.
  GlobalParams start;
  start.Mod_Res = 0.0001;
  start.Velocity = 1.0 / 3;
  start.Cutoff = 39999.123456789;
  start.Thickness = 1e-7;
  start.I = -12.3456789;
  start.Altitude = -0.05;
  GlobalParams result;
  const int id = Run(start, [&](GlobalParamsDlg& d) {
    EXPECT_EQ(d.ModResEdit->text(), "0.0001");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  }, &result);
  EXPECT_EQ(id, ui::kIdOk);
  EXPECT_TRUE(Boxes().empty());
  // Exact equality, with no tolerance: opening the dialog and pressing OK must not move a value by
  // even its last bit.
  for (double GlobalParams::*field : {&GlobalParams::Mod_Res, &GlobalParams::Velocity, &GlobalParams::Cutoff,
                                      &GlobalParams::Thickness, &GlobalParams::I, &GlobalParams::Altitude})
    EXPECT_EQ(result.*field, start.*field);
}

TEST_F(GlobalParamsDialog, PlateEditsFollowTheRotationModelAndMeanNothingWithoutOne) {
  GlobalParams start;
  start.RotModel = model.path;
  start.PosOffsetPlateId = 701;
  start.NegOffsetPlateId = 201;
  GlobalParams result;
  const int id = Run(start, [&](GlobalParamsDlg& d) {
    EXPECT_TRUE(d.PosPlateEdit->isEnabled());
    EXPECT_TRUE(d.NegPlateEdit->isEnabled());
    TypeInto(d.RotModelEdit, "");
    EXPECT_FALSE(d.PosPlateEdit->isEnabled());
    EXPECT_FALSE(d.NegPlateEdit->isEnabled());
    // Emptying the model only disables the plate edits; their text stays. The numbers are dropped
    // when OK stores the record, as the zeros below show.
    EXPECT_EQ(d.PosPlateEdit->text(), "701");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  }, &result);
  EXPECT_EQ(id, ui::kIdOk);
  EXPECT_EQ(result.RotModel, "");
  // Zero stands for no plate. It cannot be mistaken for a typed one, since 0 is refused while a
  // model is given.
  EXPECT_EQ(result.PosOffsetPlateId, 0);
  EXPECT_EQ(result.NegOffsetPlateId, 0);
}

TEST_F(GlobalParamsDialog, BrowseTakesTheChosenModelAndCancelLeavesTheEditAlone) {
  GlobalParams result;
  // One answer for two clicks on Browse: the first takes it, and the second finds none left and
  // ends like a cancelled chooser.
  seam.script.files.push_back({true, model.path, 1});
  const int id = Run(GlobalParams{}, [&](GlobalParamsDlg& d) {
    EXPECT_FALSE(d.PosPlateEdit->isEnabled());
    QTest::mouseClick(d.BrowseButton, Qt::LeftButton);
    EXPECT_EQ(d.RotModelEdit->text().toStdString(), model.path);
    // The path set by Browse enables the plates just as a typed one does.
    EXPECT_TRUE(d.PosPlateEdit->isEnabled());
    EXPECT_TRUE(d.NegPlateEdit->isEnabled());
    QTest::mouseClick(d.BrowseButton, Qt::LeftButton);  // no file chosen
    EXPECT_EQ(d.RotModelEdit->text().toStdString(), model.path);
    // Needed for OK to succeed: with a model given, the default plate number 0 would be refused.
    TypeInto(d.PosPlateEdit, "701");
    TypeInto(d.NegPlateEdit, "201");
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
  }, &result);
  EXPECT_EQ(id, ui::kIdOk);
  // Checked before indexing. The two choosers account for two of the three entries; the first
  // chooser is at index 1, behind an entry recorded before any click.
  ASSERT_EQ(seam.script.shown.size(), 3u);
  EXPECT_EQ(seam.script.shown[1].kind, "open");
  EXPECT_EQ(seam.script.shown[1].filter, "Standard Rotation Model (*.rot)|*.rot|");
  EXPECT_EQ(result.RotModel, model.path);
  EXPECT_EQ(result.PosOffsetPlateId, 701);
  EXPECT_EQ(result.NegOffsetPlateId, 201);
}

}  // namespace
