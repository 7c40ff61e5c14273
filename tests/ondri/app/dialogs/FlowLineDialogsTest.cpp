// The flow-line dialogs as the user works them: fields typed, Set and Close
// pressed, and the project window's generate commands waiting for the click.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "kinematics/TextLines.h"
#include "ondri/app/dialogs/SetEulerDlg.h"
#include "ondri/app/dialogs/SetRotDlg.h"
#include "ondri/model/ui/CommandIds.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

namespace {

void Type(QLineEdit* edit, const char* text) {
  edit->clear();
  QTest::keyClicks(edit, text);
}

// 0.8 degrees per Myr about one pole for 10 Myr: plate 101 relative to 201.
const char* kOnePole = "101 0.0 90.0 0.0 0.0 201\r\n101 10.0 30.0 -40.0 8.0 201\r\n";

// What a successful Set says.
const char* kClickTheRidge =
    "Click the ridge axis on the map: the flow line is built through the point clicked, which becomes its origin.";

class FlowLineDialogs : public MapWindow {
 protected:
  // Opens a generator through its command, as the menu does.
  template <class D>
  D* Open(int command) {
    EXPECT_TRUE(win->RunCommand(command));
    QCoreApplication::processEvents();
    QObject* open = command == kCmFlowLineFromEulerPole ? static_cast<QObject*>(dynamic_cast<SetEulerDlg*>(win->EulerDlg))
                                                        : static_cast<QObject*>(dynamic_cast<SetRotDlg*>(win->RotDlg));
    D* dialog = dynamic_cast<D*>(open);
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  bool Enabled(int id) { return ResolveCommandState({win.get()}, id).Enabled(); }
  // Fills the rotation-model dialog's fields as the user types them.
  static void TypeRotationFields(SetRotDlg* dlg, const std::string& file, const char* negative,
                                 const char* positive, const char* start, const char* end) {
    dlg->fileEdit->setText(QString::fromStdString(file));
    Type(dlg->negativePlateEdit, negative);
    Type(dlg->positivePlateEdit, positive);
    Type(dlg->startTimeEdit, start);
    Type(dlg->endTimeEdit, end);
  }
  std::string WriteRotationFile(const char* text) {
    const std::string path = folder.File("model.rot");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  TempFolder folder;
};

TEST_F(FlowLineDialogs, EulerPoleFieldsAreCheckedInOrderWithABeepAndTheFirstFaultsMessage) {
  SetEulerDlg* dlg = Open<SetEulerDlg>(kCmFlowLineFromEulerPole);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(win->Mode, kModeEulerClick);
  EXPECT_EQ(dlg->windowTitle(), "Euler Pole");
  ASSERT_EQ(dlg->spacingList->count(), 10);
  EXPECT_EQ(dlg->spacingList->itemText(0), "0.1");
  EXPECT_EQ(dlg->spacingList->itemText(9), "1.0");
  EXPECT_TRUE(dlg->counterclockwise->isChecked());

  struct Row {
    const char *lat, *lon, *angle;
    const char* message;  // empty: accepted
  };
  const Row rows[] = {
      {"", "", "", "Error: Opening angle must be positive and less than 90\u00B0"},
      {"90", "-180", "89.9", ""},
      {"90.0001", "0", "10", "Error: Bad Latitude Value"},
      {"-90.5", "200", "0", "Error: Bad Latitude Value"},
      {"10", "180.01", "10", "Error: Bad Longitude Value"},
      // Text that is no number was read as 0, and a number with text after it
      // as the number: a pole at longitude 0 that nobody typed.
      {"10", "abc", "10", "Error: Bad Longitude Value"},
      {"10", "20x", "10", "Error: Bad Longitude Value"},
      {"10", "20", "90", "Error: Opening angle must be positive and less than 90\u00B0"},
      {"10", "20", "-1", "Error: Opening angle must be positive and less than 90\u00B0"},
      {"nan", "20", "10", "Error: Bad Latitude Value"},
  };
  int beeps = 0;
  for (const Row& r : rows) {
    Type(dlg->latitudeEdit, r.lat);
    Type(dlg->longitudeEdit, r.lon);
    Type(dlg->angleEdit, r.angle);
    const size_t shown = seam.script.shown.size();
    QTest::mouseClick(dlg->setButton, Qt::LeftButton);
    if (*r.message) {
      ++beeps;
      ASSERT_EQ(seam.script.shown.size(), shown + 1) << r.lat;
      EXPECT_EQ(seam.script.shown.back().text, r.message);
      EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
      EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Stop);
      EXPECT_FALSE(dlg->IsValid()) << r.lat;
    } else {
      // Accepted: where the flow line goes next is told.
      ASSERT_EQ(seam.script.shown.size(), shown + 1) << r.lat;
      EXPECT_EQ(seam.script.shown.back().text, kClickTheRidge) << r.lat;
      EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Information) << r.lat;
      EXPECT_TRUE(dlg->IsValid()) << r.lat;
    }
    EXPECT_EQ(seam.script.beeps, beeps) << r.lat;
  }

  // The order and the spacing chosen go with the values.
  Type(dlg->latitudeEdit, "60");
  Type(dlg->longitudeEdit, "-30.5");
  Type(dlg->angleEdit, "10");
  dlg->clockwise->setChecked(true);
  dlg->spacingList->setCurrentIndex(2);
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  const EulerPoleParams p = dlg->Parameters();
  EXPECT_EQ(p.PoleLatitude, 60);
  EXPECT_EQ(p.PoleLongitude, -30.5);
  EXPECT_EQ(p.OpeningAngle, 10);
  EXPECT_EQ(p.NodeSpacing, 3 * 0.1);
  EXPECT_EQ(p.Clockwise, 1);
}

TEST_F(FlowLineDialogs, EulerPoleFlowLineIsBuiltByTheClickAndClosingReturnsToPicking) {
  EXPECT_TRUE(Enabled(kCmFlowLineFromEulerPole));
  QPointer<SetEulerDlg> dlg = Open<SetEulerDlg>(kCmFlowLineFromEulerPole);
  ASSERT_TRUE(dlg);
  EXPECT_TRUE(dlg->isVisible());
  // One generator at a time.
  EXPECT_FALSE(Enabled(kCmFlowLineFromEulerPole));
  EXPECT_FALSE(Enabled(kCmFlowLineFromRotationModel));

  Click({300, 200});  // before Set
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(FlowLineList.Count(), 0);

  Type(dlg->latitudeEdit, "50");
  Type(dlg->longitudeEdit, "-20");
  Type(dlg->angleEdit, "10");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  Click({300, 200});
  ASSERT_EQ(FlowLineList.Count(), 101);
  EXPECT_EQ(win->OriginIndex, 50);
  EXPECT_TRUE(win->Modified);
  // The line is drawn where it was built.
  const QImage shown = Shown();
  const QPoint end = At(*FlowLineList.GetAt(100));
  EXPECT_NE(shown.pixelColor(end), Shown().pixelColor(end + QPoint(40, 40)));

  QTest::mouseClick(dlg->closeButton, Qt::LeftButton);
  EXPECT_EQ(win->Mode, kModePick);
  EXPECT_EQ(win->EulerDlg, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dlg.isNull());
  EXPECT_TRUE(Enabled(kCmFlowLineFromEulerPole));
  // The flow line stays.
  EXPECT_EQ(FlowLineList.Count(), 101);
}

TEST_F(FlowLineDialogs, EscapeClosesTheDialogLikeClose) {
  QPointer<SetRotDlg> dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(win->Mode, kModeRotationClick);
  QTest::keyClick(dlg.data(), Qt::Key_Escape);
  EXPECT_EQ(win->Mode, kModePick);
  EXPECT_EQ(win->RotDlg, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dlg.isNull());
}

TEST_F(FlowLineDialogs, RotationModelFieldsAreCheckedInOrder) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->windowTitle(), "Generate Flow Line from Rotation Model");
  const std::string model = WriteRotationFile(kOnePole);
  struct Row {
    std::string file;
    const char *negative, *positive, *start, *end;
    std::string message;  // empty: accepted
  };
  const Row rows[] = {
      {"", "101", "201", "10", "0", "Error: The selected rotation file cannot be found"},
      {folder.File("none.rot"), "101", "201", "10", "0", "Error: The selected rotation file cannot be found"},
      {model, "0", "201", "10", "0", "Error: Plate number must be positive"},
      {model, "101", "-3", "10", "0", "Error: Plate number must be positive"},
      {model, "101", "201", "-1", "0", "Error: Age must be a positive real number or zero"},
      {model, "101", "201", "10", "-0.5", "Error: Age must be a positive real number or zero"},
      // Start Time is the older age: 0 to 10 says which way round the ages go.
      {model, "101", "201", "10", "9.5",
       "Error: Low age must be less than high age\nStart Time is the older age: it must exceed End Time by at least "
       "1 Myr (Start Time 10, End Time 9.5)."},
      {model, "101", "201", "0", "10",
       "Error: Low age must be less than high age\nStart Time is the older age: it must exceed End Time by at least "
       "1 Myr (Start Time 0, End Time 10)."},
      // "701x" was read as 701; text read as 0 said only that a plate must be positive.
      {model, "701x", "201", "10", "0",
       "Error: Plate number must be positive\nPlate Identifier at Negative Offsets: '701x' is not a valid integer "
       "value"},
      {model, "101", "2O1", "10", "0",
       "Error: Plate number must be positive\nPlate Identifier at Positive Offsets: '2O1' is not a valid integer "
       "value"},
      // One plate on both sides was taken, and every click then failed.
      {model, "201", "201", "10", "0", "Error: The plates at negative and positive offsets must differ"},
      // A folder "could not be found".
      {folder.path.string(), "101", "201", "10", "0",
       "Error: The selected rotation file cannot be found\n" + folder.path.string() +
           " is a folder: give the path of a rotation file."},
      // Ages that strtod reads but that are no finite number: "inf" passed.
      {model, "101", "201", "inf", "0", "Error: Age must be a positive real number or zero"},
      {model, "101", "201", "1e999", "0", "Error: Age must be a positive real number or zero"},
      {model, "101", "201", "10", "9", ""},
      // A sound file without the plate is no bad file.
      {model, "101", "999", "10", "0",
       "Error: The rotation file does not give the motion of these plates between End Time and Start Time\n\nThe "
       "rotation file holds no rotation of plate 999."},
      {model, "101", "201", "10", "0", ""},
  };
  for (const Row& r : rows) {
    TypeRotationFields(dlg, r.file, r.negative, r.positive, r.start, r.end);
    const size_t shown = seam.script.shown.size();
    const int beeps = seam.script.beeps;
    QTest::mouseClick(dlg->setButton, Qt::LeftButton);
    const std::string what = std::string(r.negative) + "/" + r.positive + " " + r.start + "-" + r.end;
    if (!r.message.empty()) {
      ASSERT_EQ(seam.script.shown.size(), shown + 1) << what;
      EXPECT_EQ(seam.script.shown.back().text, r.message) << what;
      EXPECT_EQ(seam.script.beeps, beeps) << what;
      EXPECT_FALSE(dlg->IsValid()) << what;
    } else {
      ASSERT_EQ(seam.script.shown.size(), shown + 1) << what;
      EXPECT_EQ(seam.script.shown.back().text, kClickTheRidge) << what;
      EXPECT_EQ(seam.script.beeps, beeps + 1) << what;
      EXPECT_TRUE(dlg->IsValid()) << what;
    }
  }
  // The last Set: one stage a side over the whole interval.
  EXPECT_EQ(dlg->PositiveSideStages.Count(), 1);
  EXPECT_EQ(dlg->NegativeSideAges.Count(), 2);
  EXPECT_EQ(dlg->StartTime, 10);
  EXPECT_EQ(dlg->EndTime, 0);

  // A later Set with the file gone is refused and no longer counts.
  std::filesystem::remove(model);
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  EXPECT_EQ(seam.script.LastText(), "Error: The selected rotation file cannot be found");
  EXPECT_FALSE(dlg->IsValid());
  Click({300, 200});
  EXPECT_EQ(FlowLineList.Count(), 0);
}

TEST_F(FlowLineDialogs, RotationModelFlowLineFromABrowsedFile) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  const std::string model = WriteRotationFile(kOnePole);
  seam.script.files.push_back({true, model, 1});
  QTest::mouseClick(dlg->browseButton, Qt::LeftButton);
  EXPECT_TRUE(seam.script.shown.back().mustExist);
  EXPECT_EQ(dlg->fileEdit->text().toStdString(), model);
  EXPECT_EQ(seam.script.shown.back().filter, "Standard Rotation Model (*.rot)|*.rot|");
  Type(dlg->negativePlateEdit, "101");
  Type(dlg->positivePlateEdit, "201");
  Type(dlg->startTimeEdit, "10");
  Type(dlg->endTimeEdit, "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  ASSERT_TRUE(dlg->IsValid());

  Click({300, 200});
  // One node per Ma on each side of the clicked point.
  ASSERT_EQ(FlowLineList.Count(), 21);
  EXPECT_EQ(win->OriginIndex, 10);
  const LonLatPoint clicked = win->ClientToMap({300, 200});
  EXPECT_NEAR(FlowLineList.GetAt(10)->x, clicked.x, 1e-9);
  EXPECT_NEAR(FlowLineList.GetAt(10)->y, clicked.y, 1e-9);
  EXPECT_EQ(win->Mode, kModeRotationClick);
}

// A click whose flow line has no direction at the point clicked (an opening
// angle smaller than the node spacing, two plates that move together) said
// "Error: Unable to set the origin" after the flow line and its projected
// data had been replaced by that one node. It says what to change, and the
// flow line and the projected data stay as they were.
TEST_F(FlowLineDialogs, AClickThatGivesTheFlowLineNoDirectionLeavesItAsItWas) {
  QPointer<SetEulerDlg> euler = Open<SetEulerDlg>(kCmFlowLineFromEulerPole);
  ASSERT_TRUE(euler);
  Type(euler->latitudeEdit, "50");
  Type(euler->longitudeEdit, "-20");
  Type(euler->angleEdit, "10");
  QTest::mouseClick(euler->setButton, Qt::LeftButton);
  Click({300, 200});
  ASSERT_EQ(FlowLineList.Count(), 101);
  std::vector<LonLatPoint> kept;
  for (auto* n = FlowLineList.head; n; n = n->next) kept.push_back(*n->data);
  ProjDataList.Append(new ShipTrackDatum{});
  ProjPointList.Append(new LonLatPoint{300, 200});
  win->Modified = 0;
  auto expectKept = [&] {
    ASSERT_EQ(FlowLineList.Count(), static_cast<int32_t>(kept.size()));
    for (size_t k = 0; k < kept.size(); ++k) {
      EXPECT_EQ(FlowLineList.GetAt(static_cast<int32_t>(k))->x, kept[k].x);
      EXPECT_EQ(FlowLineList.GetAt(static_cast<int32_t>(k))->y, kept[k].y);
    }
    EXPECT_EQ(win->OriginIndex, 50);
    EXPECT_EQ(ProjDataList.Count(), 1);
    EXPECT_EQ(ProjPointList.Count(), 1);
    EXPECT_EQ(win->Modified, 0);
  };

  Type(euler->angleEdit, "0.01");
  QTest::mouseClick(euler->setButton, Qt::LeftButton);
  ASSERT_TRUE(euler->IsValid());
  seam.script.Reset();
  Click({100, 300});
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Unable to set the origin\nThe flow line about this pole through the "
                                     "point clicked has no direction there: click farther from the pole, or give an "
                                     "opening angle larger than the node spacing. The flow line is left as it was."});
  expectKept();
  QTest::mouseClick(euler->closeButton, Qt::LeftButton);

  // Plate 102 rides on 101: no motion between them.
  SetRotDlg* rot = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(rot);
  TypeRotationFields(rot, WriteRotationFile((std::string(kOnePole) + "102 0.0 90.0 0.0 0.0 101\r\n"
                                                                     "102 10.0 90.0 0.0 0.0 101\r\n")
                                                .c_str()),
                     "101", "102", "10", "0");
  QTest::mouseClick(rot->setButton, Qt::LeftButton);
  ASSERT_TRUE(rot->IsValid()) << seam.script.LastText();
  seam.script.Reset();
  Click({100, 300});
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Unable to set the origin\nThe flow line through the point clicked has no "
                                     "direction there: the two plates do not move apart between End Time and Start "
                                     "Time, or the point is the pole of their motion. Choose other plates, ages or a "
                                     "point. The flow line is left as it was."});
  expectKept();
}

// A Start Time older than the file's rotations of the two plates was sampled
// every 0.1 Myr up to it: with a global model, Start 5000 held the window for
// minutes and then built a flow line from the oldest rotation repeated. It is
// refused at once, with the oldest age the file holds for the pair.
TEST_F(FlowLineDialogs, RotationModelStartOlderThanTheFileIsRefusedAtOnce) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  TypeRotationFields(dlg, WriteRotationFile(kOnePole), "101", "201", "5000", "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: The rotation file does not give the motion of these plates between End "
                                     "Time and Start Time\n\nThe rotation file holds the motion of plates 101 and "
                                     "201 back to 10 Ma only: Start Time 5000 is older."});
  EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::None);
  EXPECT_FALSE(dlg->IsValid());
  EXPECT_EQ(dlg->PositiveSideAges.Count(), 0);
  Click({300, 200});
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(FlowLineList.Count(), 0);
}

// Text where a number should stand read as 0 and "nan", "inf" or "1e999"
// went into the rotations: a header line gave a rotation of plate 0, and a
// flow line of NaN nodes replaced the project's. Each refuses the file with
// its line and field; the flow line and the project stay as they were.
TEST_F(FlowLineDialogs, RotationFileWithABadFieldIsRefusedAndTheFlowLineStays) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  TypeRotationFields(dlg, WriteRotationFile(kOnePole), "101", "201", "10", "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  ASSERT_TRUE(dlg->IsValid());
  Click({300, 200});
  ASSERT_EQ(FlowLineList.Count(), 21);
  std::vector<LonLatPoint> kept;
  for (auto* n = FlowLineList.head; n; n = n->next) kept.push_back(*n->data);
  win->Modified = 0;

  struct Row {
    const char* line;  // the file's first line, before the model
    const char* error;
  };
  const Row rows[] = {
      {"plate age lat lon angle fixed", "line 1, field 1 (moving plate): 'plate' is not a valid integer value"},
      {"101 nan 30.0 -40.0 8.0 201", "line 1, field 2 (age): 'nan' is not a valid floating point value"},
      {"101 10.0 inf -40.0 8.0 201", "line 1, field 3 (pole latitude): 'inf' is not a valid floating point value"},
      {"101 10.0 30.0 -40.0 1e999 201", "line 1, field 5 (angle): '1e999' is not a valid floating point value"},
      {"101 10.0 30.0 -4O.0 8.0 201", "line 1, field 4 (pole longitude): '-4O.0' is not a valid floating point value"},
      {"101 10.0 91 -40.0 8.0 201", "line 1, field 3 (pole latitude): '91' is out of range (-90 to 90)"},
      {"101 10.0 30.0 400 8.0 201", "line 1, field 4 (pole longitude): '400' is out of range (-360 to 360)"},
      // The plates are read first, as Rudova reads them: the fixed plate's
      // fault is named before the age's (it used to be the age's).
      {"101 nan 30.0 -40.0 8.0 2O1", "line 1, field 6 (fixed plate): '2O1' is not a valid integer value"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    WriteRotationFile((std::string(r.line) + "\r\n" + kOnePole).c_str());
    seam.script.Reset();
    QTest::mouseClick(dlg->setButton, Qt::LeftButton);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{std::string("Error: Bad Rotation File\n\n") + r.error});
    EXPECT_FALSE(dlg->IsValid());
    Click({100, 300});  // answered with a beep: the flow line stays
    EXPECT_EQ(seam.script.beeps, 1);
    ASSERT_EQ(FlowLineList.Count(), static_cast<int32_t>(kept.size()));
    for (size_t k = 0; k < kept.size(); ++k) {
      EXPECT_EQ(FlowLineList.GetAt(static_cast<int32_t>(k))->x, kept[k].x);
      EXPECT_EQ(FlowLineList.GetAt(static_cast<int32_t>(k))->y, kept[k].y);
    }
    EXPECT_EQ(win->OriginIndex, 10);
    EXPECT_EQ(win->Modified, 0);
  }
}

// Fields past the 199 characters a line holds used to read as missing:
// "field 5 (angle): no number". The refusal says the line is too long.
TEST_F(FlowLineDialogs, RotationFieldsPastWhatALineHoldsSayTheLineIsTooLong) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  const std::string wide = "101 0.0 90.0 0.0" + std::string(190, ' ') + "0.0 201";
  TypeRotationFields(dlg, WriteRotationFile((wide + "\r\n" + kOnePole).c_str()), "101", "201", "10", "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Bad Rotation File\n\nline 1, field 6 (fixed plate): the line is too "
                                     "long: only its first 199 characters are read"});
  EXPECT_FALSE(dlg->IsValid());
  // A long comment is no fault: the fields stand within the line.
  TypeRotationFields(dlg, WriteRotationFile(("101 0.0 90.0 0.0 0.0 201 !" + std::string(300, 'c') + "\r\n" +
                                             "101 10.0 30.0 -40.0 8.0 201\r\n").c_str()),
                     "101", "201", "10", "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  EXPECT_TRUE(dlg->IsValid());
}

// The same model with a byte-order mark in front, or lines ending at CR LF,
// CR or LF, gives the same flow line. The mark used to be read as part of
// the first plate: "line 1, field 1 (moving plate): '\u00EF\u00BB\u00BF101'
// is not a valid integer value".
TEST_F(FlowLineDialogs, RotationFileLineEndsAndByteOrderMark) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  const std::string lines[] = {"101 0.0 90.0 0.0 0.0 201", "101 10.0 30.0 -40.0 8.0 201"};
  std::vector<LonLatPoint> first;
  for (const std::string& text :
       {lines[0] + "\r\n" + lines[1] + "\r\n", "\xEF\xBB\xBF" + lines[0] + "\r\n" + lines[1] + "\r\n",
        lines[0] + "\r" + lines[1] + "\r", lines[0] + "\n" + lines[1], "\xEF\xBB\xBF" + lines[0] + "\n" + lines[1]}) {
    SCOPED_TRACE(testing::PrintToString(text));
    seam.script.Reset();
    TypeRotationFields(dlg, WriteRotationFile(text.c_str()), "101", "201", "10", "0");
    QTest::mouseClick(dlg->setButton, Qt::LeftButton);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{kClickTheRidge});
    ASSERT_TRUE(dlg->IsValid());
    Click({300, 200});
    ASSERT_EQ(FlowLineList.Count(), 21);
    std::vector<LonLatPoint> nodes;
    for (auto* n = FlowLineList.head; n; n = n->next) nodes.push_back(*n->data);
    if (first.empty()) first = nodes;
    for (size_t k = 0; k < nodes.size(); ++k) {
      EXPECT_EQ(nodes[k].x, first[k].x) << k;
      EXPECT_EQ(nodes[k].y, first[k].y) << k;
    }
  }
}

// A plate listed in two runs of lines (a global model listing its plates in
// a Mesozoic block and again in a Paleozoic one): the flow line is computed
// from the plate's first run, and Start Time is checked against that run
// too. It used to be checked against both: Start 15 was taken, and the flow
// line stood still from 10 Ma on without a word.
TEST_F(FlowLineDialogs, RotationModelWithAPlateInTwoRunsIsCheckedAgainstTheRunUsed) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  const std::string file = WriteRotationFile(
      "101 0.0 90.0 0.0 0.0 201\r\n101 10.0 30.0 -40.0 8.0 201\r\n301 0.0 90.0 0.0 0.0 201\r\n"
      "101 15.0 30.0 -40.0 12.0 201\r\n101 20.0 30.0 -40.0 16.0 201\r\n");
  TypeRotationFields(dlg, file, "101", "201", "15", "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: The rotation file does not give the motion of these plates between End "
                                     "Time and Start Time\n\nThe rotation file holds the motion of plates 101 and "
                                     "201 back to 10 Ma only: Start Time 15 is older.\nThe older rotations of plate "
                                     "101, from line 4, form a second run of its lines, which is not used: the "
                                     "rotations of a plate must stand on consecutive lines."});
  EXPECT_FALSE(dlg->IsValid());
  Click({300, 200});
  EXPECT_EQ(FlowLineList.Count(), 0);

  // Within the first run the file gives what it gives without the second.
  seam.script.Reset();
  TypeRotationFields(dlg, file, "101", "201", "10", "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{kClickTheRidge});
  ASSERT_TRUE(dlg->IsValid());
  Click({300, 200});
  std::vector<LonLatPoint> withSecondRun;
  for (auto* n = FlowLineList.head; n; n = n->next) withSecondRun.push_back(*n->data);
  TypeRotationFields(dlg, WriteRotationFile(kOnePole), "101", "201", "10", "0");
  QTest::mouseClick(dlg->setButton, Qt::LeftButton);
  Click({300, 200});
  ASSERT_EQ(FlowLineList.Count(), static_cast<int32_t>(withSecondRun.size()));
  for (size_t k = 0; k < withSecondRun.size(); ++k) {
    EXPECT_EQ(FlowLineList.GetAt(static_cast<int32_t>(k))->x, withSecondRun[k].x);
    EXPECT_EQ(FlowLineList.GetAt(static_cast<int32_t>(k))->y, withSecondRun[k].y);
  }
}

// An empty line ends a rotation file's data (a file may carry notes after
// it), and every rotation after it used to be dropped without a word: Set
// said "The rotation file holds no rotation of plate 301" with plate 301 a
// few lines further on. What Set answers now says where the data ended and
// how many lines of text after it were not read.
TEST_F(FlowLineDialogs, RotationLinesAfterTheLineThatEndsTheDataAreTold) {
  SetRotDlg* dlg = Open<SetRotDlg>(kCmFlowLineFromRotationModel);
  ASSERT_TRUE(dlg);
  const std::string noMotion =
      "Error: The rotation file does not give the motion of these plates between End Time and Start Time\n\n";
  const std::string plate301 = "301 0.0 90.0 0.0 0.0 201\r\n301 10.0 20.0 -30.0 6.0 201\r\n";
  const std::string older101 = "101 15.0 30.0 -40.0 12.0 201\r\n101 20.0 30.0 -40.0 16.0 201\r\n";
  const std::string big(kLongestTextLine + 1, '1');
  const struct {
    std::string text;
    const char *negative, *start;
    std::string message;
  } rows[] = {
      {kOnePole + std::string("\r\n") + plate301, "301", "10",
       noMotion + "The rotation file holds no rotation of plate 301.\nThe data end at the empty line 3. Lines after "
                  "it that were not read: 2."},
      {"\r\n" + std::string(kOnePole), "101", "10",
       noMotion + "The rotation file holds no rotation of plate 101.\nThe data end at the empty line 1. Lines after "
                  "it that were not read: 2."},
      {kOnePole + std::string("\r\n! older rotations\r\n\r\n") + older101, "101", "15",
       noMotion + "The rotation file holds the motion of plates 101 and 201 back to 10 Ma only: Start Time 15 is "
                  "older.\nThe data end at the empty line 3. Lines after it that were not read: 3."},
      // A line of fewer than 3 characters ends the data as well.
      {kOnePole + std::string("--\r\n") + plate301, "301", "10",
       noMotion + "The rotation file holds no rotation of plate 301.\nThe data end at line 3, which holds fewer than "
                  "3 characters. Lines after it that were not read: 2."},
      // Lines ending at CR or LF alone count the same.
      {"101 0.0 90.0 0.0 0.0 201\r101 10.0 30.0 -40.0 8.0 201\r\r \t\r301 0.0 90.0 0.0 0.0 201\r", "301", "10",
       noMotion + "The rotation file holds no rotation of plate 301.\nThe data end at the empty line 3. Lines after "
                  "it that were not read: 1."},
      // A flow line built from the lines read says so too, once.
      {kOnePole + std::string("\n! notes\n") + plate301, "101", "10",
       std::string(kClickTheRidge) + "\nThe data end at the empty line 3. Lines after it that were not read: 3."},
      // Empty and blank lines after the data are nothing to tell.
      {kOnePole + std::string("\r\n \t\r\n\r\n"), "101", "10", kClickTheRidge},
      // A line no rotation file holds (a binary file without line ends) is
      // refused with its line, never split into lines of its own.
      {kOnePole + big + "\r\n", "101", "10",
       "Error: Bad Rotation File\n\nline 3 is longer than " + std::to_string(kLongestTextLine) + " characters"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    seam.script.Reset();
    TypeRotationFields(dlg, WriteRotationFile(r.text.c_str()), r.negative, "201", r.start, "0");
    QTest::mouseClick(dlg->setButton, Qt::LeftButton);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{r.message});
    const bool built = r.message.rfind(kClickTheRidge, 0) == 0;
    EXPECT_EQ(dlg->IsValid(), built);
    EXPECT_EQ(seam.script.beeps, built ? 1 : 0);
  }
}
}  // namespace
