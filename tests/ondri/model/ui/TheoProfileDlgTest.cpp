// The theoretical-profile parameters dialog: its defaults, and OK refusing
// the first bad field with its message while the dialog stays open.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "ondri/data/ProcessData.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/ui/TheoProfileDlg.h"
#include "platform/ui/Interaction.h"

namespace {

// Drives the parameters dialog as a user would, with real key presses and button clicks, against a
// time scale of three chrons. Each test that runs the dialog first queues a handler on the
// scripted interaction seam; Execute then calls it with the open dialog, and the handler types,
// clicks and copies out what has to be seen before the dialog closes. The tests then compare
// Execute's result, the recorded messages and the accepted parameters. The time scale is a global
// list, so the fixture fills it before a test and clears it afterwards.
void LoadTimeScale() {
  struct Row {
    const char* name;
    double young, old;
  };
  // The ages adjoin, ending at 1.2 Ma. The expected messages depend on these rows: C1n to C2n are
  // the scale's ends, and C1r.1r is the near match offered for c1r.
  for (const Row& r : {Row{"C1n", 0, 0.781}, {"C1r.1r", 0.781, 0.988}, {"C2n", 0.988, 1.2}}) {
    auto* c = new TimeScaleChron{};
    CopyChronName(c->name, r.name);
    c->youngAge = r.young;
    c->oldAge = r.old;
    TimeScaleList.Append(c);
  }
}

// Selects the old text first so that the keys replace it; the fields open with defaults, and the
// typed text would otherwise be added to them.
void Type(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class TheoDialog : public ::testing::Test {
 protected:
  void SetUp() override { LoadTimeScale(); }
  void TearDown() override { ClearProjectLists(); }
  ui::ScopedScript seam;
};

// The labels of angles read "(°deg)", the unit twice.
TEST_F(TheoDialog, AngleLabelsNameTheirUnitOnce) {
  TheoProfileDlg dialog(nullptr);
  int angles = 0;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->text().contains(QChar(0xB0))) continue;
    ++angles;
    EXPECT_TRUE(label->text().endsWith(QString::fromUtf8("(°):"))) << label->text().toStdString();
  }
  // The count keeps the loop from passing without having checked a label.
  EXPECT_EQ(angles, 6);
}

TEST_F(TheoDialog, OpensWithTheDefaultsEveryTime) {
  // The second run builds a new dialog after the first was changed and cancelled, so a value kept
  // between dialogs would show up in its texts.
  for (int run = 0; run < 2; ++run) {
    std::vector<std::string> texts;
    seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
      auto& g = dynamic_cast<TheoProfileDlg&>(d);
      for (QLineEdit* e : {g.depthEdit, g.rateEdit, g.magnetizationEdit, g.thicknessEdit, g.altitudeEdit,
                           g.paleoStrikeEdit, g.paleoLatitudeEdit, g.presentStrikeEdit, g.declinationEdit,
                           g.inclinationEdit, g.lastChronEdit, g.oldestChronEdit, g.resolutionEdit,
                           g.obliquityEdit})
        texts.push_back(e->text().toStdString());
      Type(g.rateEdit, "55");  // forgotten by the next run
      QTest::mouseClick(g.cancelButton, Qt::LeftButton);
    });
    TheoProfileDlg dialog(nullptr);
    EXPECT_EQ(dialog.Execute(), ui::kIdCancel);
    EXPECT_EQ(texts, (std::vector<std::string>{"4000", "20.0", "5.0", "0.5", "0.0", "0.0", "90.0", "0.0", "0.0",
                                               "90.0", "C1n", "C1n", "1.0", "90.0"}));
  }
  // The record holds dialogs as well as messages; entry 0 is the first run's dialog, with its
  // title as the text.
  EXPECT_EQ(seam.script.shown[0].text, "Set Theoretical Model Parameters");
}

TEST_F(TheoDialog, RefusesTheFirstBadFieldAndStaysOpen) {
  struct Case {
    const char* what;
    std::function<void(TheoProfileDlg&)> type;
    const char* message;  // empty: accepted
  };
  // Untouched fields keep their defaults, which fix the resolution limits: C1n to C1n reaches
  // 0.781 Ma, and at 20 mm/yr half of that spreading is 0.781 * 20 / 2 = 7.81 km. One sample of
  // the whole length is the coarsest step, so 7.81 passes and 7.82 does not; a million samples
  // give the finest, 7.81E-6 km.
  const Case cases[] = {
      {"defaults", [](TheoProfileDlg&) {}, ""},
      {"strike 360", [](TheoProfileDlg& g) { Type(g.paleoStrikeEdit, "360"); },
       "Error: Strike must be in the interval [0,360)"},
      {"latitude 90", [](TheoProfileDlg& g) { Type(g.paleoLatitudeEdit, "90"); }, ""},
      {"latitude -90", [](TheoProfileDlg& g) { Type(g.paleoLatitudeEdit, "-90"); }, ""},
      {"obliquity 30", [](TheoProfileDlg& g) { Type(g.obliquityEdit, "30"); }, ""},
      {"obliquity 150", [](TheoProfileDlg& g) { Type(g.obliquityEdit, "150"); }, ""},
      {"obliquity 150.5", [](TheoProfileDlg& g) { Type(g.obliquityEdit, "150.5"); },
       "Error: Obliquity must be in the [30\u00B0 - 150\u00B0] interval"},
      // A chron refused names its field and what the scale holds around it.
      {"oldest younger than the last", [](TheoProfileDlg& g) { Type(g.lastChronEdit, "C2n"); },
       "Error: You should specify a valid chron name\nOldest Chron: C1n is younger than the Last Chron, C2n."},
      {"last chron not in the scale", [](TheoProfileDlg& g) { Type(g.lastChronEdit, "c1r"); },
       "Error: You should specify a valid chron name\nLast Chron: c1r is not a chron of the time scale, which "
       "holds C1r.1r."},
      {"oldest chron like none", [](TheoProfileDlg& g) { Type(g.oldestChronEdit, "X1n"); },
       "Error: You should specify a valid chron name\nOldest Chron: X1n is not a chron of the time scale (C1n to "
       "C2n)."},
      {"same chron twice",
       [](TheoProfileDlg& g) {
         // Both fields are needed: with only the last chron changed, the oldest would still be
         // C1n, which is younger, and the dialog would refuse the pair.
         Type(g.lastChronEdit, "C1r.1r");
         Type(g.oldestChronEdit, "C1r.1r");
       },
       ""},
      // A resolution too fine to sample the profile (7.81 km) would hang the
      // window; one longer than the profile samples it once.
      {"resolution 1e-300", [](TheoProfileDlg& g) { Type(g.resolutionEdit, "1e-300"); },
       "Error: Model resolution is too fine for this profile: the finest it allows is 7.81E-6 km"},
      {"resolution 7.82", [](TheoProfileDlg& g) { Type(g.resolutionEdit, "7.82"); },
       "Error: Model resolution is too coarse for this profile: the coarsest it allows is 7.81 km"},
      {"resolution 7.81", [](TheoProfileDlg& g) { Type(g.resolutionEdit, "7.81"); }, ""},
      // Two bad fields: the first in reading order speaks.
      {"depth and rate",
       [](TheoProfileDlg& g) {
         // The rate is typed before the depth, so the expected depth message shows that field
         // order decides, not typing order.
         Type(g.rateEdit, "fast");
         Type(g.depthEdit, "-1");
       },
       "Error: Depth must be a positive number"},
  };
  for (const Case& c : cases) {
    seam.script.Reset();
    bool openAfterOk = false;
    std::string typed;
    seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
      auto& g = dynamic_cast<TheoProfileDlg&>(d);
      c.type(g);
      QTest::mouseClick(g.okButton, Qt::LeftButton);
      // Has to be read inside the handler, because the dialog is closed once Execute returns. A
      // refused dialog is left open here and Execute then gives kIdCancel, although OK was
      // clicked.
      openAfterOk = d.IsOpen();
      typed = g.obliquityEdit->text().toStdString();
    });
    TheoProfileDlg dialog(nullptr);
    const int result = dialog.Execute();
    const std::string message = c.message;
    EXPECT_EQ(result, message.empty() ? ui::kIdOk : ui::kIdCancel) << c.what;
    EXPECT_EQ(openAfterOk, !message.empty()) << c.what;
    if (message.empty()) {
      EXPECT_TRUE(seam.script.Messages().empty()) << c.what;
      // With no message shown, the last record would be the dialog itself, so the caption and icon
      // checks below apply to refusals only.
      continue;
    }
    // Comparing the whole list also fails when a second message follows the first.
    ASSERT_EQ(seam.script.Messages(), std::vector<std::string>{message}) << c.what;
    EXPECT_EQ(seam.script.shown.back().caption, "Ondri") << c.what;
    EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Stop) << c.what;
    EXPECT_NE(typed, "") << c.what;  // the user's text stays
  }

  // The accepted block carries the typed values.
  seam.script.Reset();
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& g = dynamic_cast<TheoProfileDlg&>(d);
    Type(g.rateEdit, "32.5");
    Type(g.oldestChronEdit, "C2n");
    Type(g.obliquityEdit, "150");
    QTest::mouseClick(g.okButton, Qt::LeftButton);
  });
  TheoProfileDlg dialog(nullptr);
  ASSERT_EQ(dialog.Execute(), ui::kIdOk);
  // Rate, oldest chron and obliquity were typed; last chron and depth were not, so their checks
  // show that untouched defaults reach the parameters too.
  EXPECT_EQ(dialog.params.rate, 32.5);
  EXPECT_STREQ(dialog.params.lastChron, "C1n");
  EXPECT_STREQ(dialog.params.oldestChron, "C2n");
  EXPECT_EQ(dialog.params.obliquity, 150);
  EXPECT_EQ(dialog.params.depth, 4000);
}

}  // namespace
