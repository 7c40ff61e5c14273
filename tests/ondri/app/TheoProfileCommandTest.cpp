// Tools > Theoretical Profile: the parameters dialog, then a window that needs
// no project and outlives the project window.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "ondri/app/Child.h"
#include "ondri/app/project/LayerWin.h"
#include "kinematics/Constants.h"
#include "ondri/model/BlockField.h"
#include "ondri/model/ui/TheoProfWin.h"
#include "ondri/model/ui/TheoProfileDlg.h"
#include "tests/ondri/app/ShellFixture.h"

namespace {

using Chron = std::tuple<const char*, double, double>;  // name, young and old age (Ma)

void LoadTimeScale(std::initializer_list<Chron> chrons = {{"C1n", 0.0, 0.781}, {"C1r.1r", 0.781, 0.988}}) {
  for (auto [name, young, old] : chrons) {
    auto* c = new TimeScaleChron{};
    CopyChronName(c->name, name);
    c->youngAge = young;
    c->oldAge = old;
    c->polarity = name[std::strlen(name) - 1] == 'r' ? 1 : 0;
    TimeScaleList.Append(c);
  }
}

TEST_F(Shell, TheoreticalProfileNeedsNoProjectAndOutlivesIt) {
  LoadTimeScale();
  // Cancel: no window.
  frame->ExecuteCommand(kCmTheoreticalProfile);
  EXPECT_TRUE(client->Children().empty());
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].text, "Set Theoretical Model Parameters");

  frame->ExecuteCommand(kCmNewProject);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& g = dynamic_cast<TheoProfileDlg&>(d);
    g.oldestChronEdit->setText("C1r.1r");
    QTest::mouseClick(g.okButton, Qt::LeftButton);
  });
  frame->ExecuteCommand(kCmTheoreticalProfile);
  auto* active = dynamic_cast<Child*>(client->ActiveChild());
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->windowTitle(), "Magnetization Model");
  QPointer<TheoProfWin> theo = dynamic_cast<TheoProfWin*>(active->ClientWindow());
  ASSERT_TRUE(theo);
  EXPECT_EQ(theo->state, 0);
  EXPECT_DOUBLE_EQ(theo->xMax, 20 * 0.988 * 0.5);
  EXPECT_EQ(theo->blocks.Count(), 2);
  EXPECT_EQ(ChildWindowList.Count(), 0);  // not one of the project's views

  // The project closes and its time scale goes; the window stays and its
  // steps still work from its own copy of the chrons.
  client->setActiveSubWindow(client->ProjectWindow()->Frame());
  frame->ExecuteCommand(kCmClose);
  Pump();
  EXPECT_EQ(client->ProjectWindow(), nullptr);
  ClearProjectLists();
  ASSERT_TRUE(theo);
  client->setActiveSubWindow(theo->Frame());
  EXPECT_TRUE(Enabled(kCmVelPlus10));
  frame->ExecuteCommand(kCmVelPlus10);
  EXPECT_EQ(theo->state, 0);
  EXPECT_EQ(theo->params.rate, 30);
  EXPECT_EQ(theo->blocks.Count(), 2);
  EXPECT_EQ(seam.script.beeps, 0);
  // Without a time scale the command waits for one.
  EXPECT_FALSE(Enabled(kCmTheoreticalProfile));
}

// A chron name refused said only "Error: You should specify a valid chron
// name": neither which field nor what the time scale holds. With GTS2012,
// whose C5n is split into C5n.1n, C5n.1r and C5n.2n, Oldest Chron "C5n" now
// names its field and those chrons, and a corrected name opens the window.
TEST_F(Shell, ARefusedChronNameTellsItsFieldAndTheChronsAroundIt) {
  std::ifstream gts(std::string(SUITE_DATA) + "/GTS2012.txt");
  std::string name;
  for (double young, old; gts >> young >> old >> name;) LoadTimeScale({{name.c_str(), young, old}});
  ASSERT_GT(TimeScaleList.Count(), 200);
  const std::string lead = "Error: You should specify a valid chron name\n";
  const struct {
    const char* last;
    const char* oldest;
    const char* below;
  } cases[] = {
      {"C1n", "C5n", "Oldest Chron: C5n is not a chron of the time scale, which holds C5n.1n, C5n.1r, C5n.2n."},
      {"C3an", "C5n.1n", "Last Chron: C3an is not a chron of the time scale, which holds C3An.1n, C3An.1r, C3An.2n."},
      // Of many, the first and the last.
      {"C1n", "C5x",
       "Oldest Chron: C5x is not a chron of the time scale, which holds C5n.1n, C5n.1r, C5n.2n, C5r.1r, ..., "
       "C5Dr.1n, C5Dr.2r, C5En, C5Er."},
      // A name like none of the scale's: its first and last chron.
      {"C1n", "Q5n", "Oldest Chron: Q5n is not a chron of the time scale (C1n to M18n)."},
      {"C5n.2n", "C5n.1n", "Oldest Chron: C5n.1n is younger than the Last Chron, C5n.2n."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oldest);
    seam.script.Reset();
    seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
      auto& g = dynamic_cast<TheoProfileDlg&>(d);
      g.lastChronEdit->setText(c.last);
      g.oldestChronEdit->setText(c.oldest);
      QTest::mouseClick(g.okButton, Qt::LeftButton);
      g.lastChronEdit->setText("C1n");
      g.oldestChronEdit->setText("C5n.2n");
      QTest::mouseClick(g.okButton, Qt::LeftButton);
    });
    frame->ExecuteCommand(kCmTheoreticalProfile);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{lead + c.below});
    auto* active = dynamic_cast<Child*>(client->ActiveChild());
    ASSERT_NE(active, nullptr);
    auto* theo = dynamic_cast<TheoProfWin*>(active->ClientWindow());
    ASSERT_NE(theo, nullptr);
    EXPECT_STREQ(theo->params.oldestChron, "C5n.2n");
    active->close();
    Pump();
  }
}

// The profile was sampled by adding the resolution again and again, and
// rounding dropped the last sample in about one case of five: at 10 mm/yr to
// an oldest age of 10 Ma every 0.1 km it stopped short of 50 km.
TEST_F(Shell, TheoreticalProfileReachesTheOldestAgeAskedFor) {
  LoadTimeScale({{"C1n", 0.0, 4.0}, {"C2r", 4.0, 10.0}});
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& g = dynamic_cast<TheoProfileDlg&>(d);
    g.rateEdit->setText("10");
    g.oldestChronEdit->setText("C2r");
    g.resolutionEdit->setText("0.1");
    QTest::mouseClick(g.okButton, Qt::LeftButton);
  });
  frame->ExecuteCommand(kCmTheoreticalProfile);
  auto* active = dynamic_cast<Child*>(client->ActiveChild());
  ASSERT_NE(active, nullptr);
  auto* theo = dynamic_cast<TheoProfWin*>(active->ClientWindow());
  ASSERT_NE(theo, nullptr);
  ASSERT_EQ(theo->state, 0);
  const double xMax = 10 * 10.0 * 0.5;  // half the rate times the oldest age
  EXPECT_EQ(theo->xMax, xMax);
  ASSERT_EQ(theo->modelCurve.Count(), 501);  // 0, 0.1, ..., 50 km
  EXPECT_EQ(theo->modelCurve.tail->data->x, xMax);
  int k = 0;
  for (const Node<ProfilePoint>* n = theo->modelCurve.head; n; n = n->next, ++k)
    ASSERT_NEAR(n->data->x, 0.1 * k, 1e-12) << k;
}

// Observed inside the magnetized layer, the profile was summed vertex by
// vertex: its work grew with the square of the profile's length (10 s for
// the sample's scale at 0.03 km). It is summed as above the layer now, and
// gives the vertex-by-vertex anomaly, also after a rate step.
TEST_F(Shell, TheoreticalProfileInsideTheLayerIsTheVertexByVertexSum) {
  LoadTimeScale({{"C1n", 0.0, 0.781}, {"C1r.1r", 0.781, 0.988}, {"C1r.1n", 0.988, 1.072}, {"C1r.2r", 1.072, 1.173}});
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& g = dynamic_cast<TheoProfileDlg&>(d);
    g.altitudeEdit->setText("-4.2");  // the layer runs from 4 to 4.5 km down
    g.oldestChronEdit->setText("C1r.2r");
    g.resolutionEdit->setText("0.25");
    g.paleoLatitudeEdit->setText("30");
    QTest::mouseClick(g.okButton, Qt::LeftButton);
  });
  frame->ExecuteCommand(kCmTheoreticalProfile);
  auto* active = dynamic_cast<Child*>(client->ActiveChild());
  ASSERT_NE(active, nullptr);
  auto* theo = dynamic_cast<TheoProfWin*>(active->ClientWindow());
  ASSERT_NE(theo, nullptr);
  auto expectPlainSum = [theo] {
    ASSERT_EQ(theo->state, 0);
    ASSERT_GT(theo->modelCurve.Count(), 40);
    const double I = 90 * geo::kDegree;  // the dialog's reference field: vertical
    for (const Node<ProfilePoint>* n = theo->modelCurve.head; n; n = n->next) {
      FieldSum f;
      for (const Node<Block>* b = theo->blocks.head; b; b = b->next)
        AddBlockField(*b->data, n->data->x, -4.2, std::numeric_limits<double>::infinity(), f);
      const double plain = std::cos(I) * f.X + std::sin(I) * f.Z;
      ASSERT_NEAR(n->data->value, plain, 1e-9 * std::max(1.0, std::fabs(plain))) << n->data->x;
    }
  };
  expectPlainSum();
  frame->ExecuteCommand(kCmVelPlus10);
  EXPECT_EQ(theo->params.rate, 30);
  expectPlainSum();
}

}  // namespace
