// The Euler-pole grid form as the user meets it: fields typed and chosen,
// Generate pressed, the lines it leaves in OverlayElements and the messages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/PenTypeBox.h"
#include "rudova/tools/EulerGridForm.h"
#include "tests/support/FailingAllocations.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/tools/ModalForm.h"

namespace {

class EulerGrid : public FormsFixture {
 protected:
  // Shows the form for grid `id` with `record`, runs the steps while it is open.
  void Show(int32_t id, uint8_t replace, const OvEulerGrid& record, const std::function<void()>& steps) {
    EulerGridForm->SetGridId(id);
    EulerGridForm->SetReplaceMode(replace);
    EulerGridForm->Grid = record;
    WhileModal(EulerGridForm, steps, [] { EulerGridForm->exec(); });
  }
  static void Generate() { QTest::mouseClick(EulerGridForm->OKButton, Qt::LeftButton); }
  static OvEulerGrid Pole(double lat, double lon, int32_t spacingIndex = 22) {
    OvEulerGrid g;
    g.poleLat = lat;
    g.poleLon = lon;
    g.spacingIndex = spacingIndex;
    return g;
  }
  // Tags of OverlayElements in list order.
  static std::vector<int> Tags() {
    std::vector<int> tags;
    for (Node<Element>* n = MainWin->Workspace().OverlayElements.head; n; n = n->next) tags.push_back(n->tag);
    return tags;
  }
};

TEST_F(EulerGrid, ShowingFillsTheFieldsFromTheRecord) {
  OvEulerGrid g = Pole(-12.5, 170.25, 15);
  g.north = 60;
  g.south = -30;
  g.west = -20;
  g.east = 40;
  g.meridians = 1;
  g.penWidth = 3;
  g.penType = 2;
  g.penColor = 0xFF0000FF;
  Show(0, 0, g, [] {
    EXPECT_EQ(EulerGridForm->windowTitle(), "Euler Pole Grid");
    EXPECT_EQ(EulerGridForm->LatEdit->text(), "-12.5000");
    EXPECT_EQ(EulerGridForm->LonEdit->text(), "170.2500");
    EXPECT_EQ(EulerGridForm->NEdit->text(), "60.0000");
    EXPECT_EQ(EulerGridForm->SEdit->text(), "-30.0000");
    EXPECT_EQ(EulerGridForm->WEdit->text(), "-20.0000");
    EXPECT_EQ(EulerGridForm->EEdit->text(), "40.0000");
    EXPECT_EQ(EulerGridForm->SpacingBox->currentText(), "3.0");
    EXPECT_TRUE(EulerGridForm->PoleMeridiansCheck->isChecked());
    EXPECT_EQ(EulerGridForm->PenSizeCtrl->value(), 3);
    EXPECT_EQ(EulerGridForm->PenType->PenType(), 2);
    EXPECT_EQ(EulerGridForm->PenColorBox->Color(), 0xFF0000FFu);
    EXPECT_EQ(EulerGridForm->OKButton->text(), "Generate");
    // The widest value a field shows, "-180.0000", is read whole, and no
    // edit reaches past the box it stands in.
    for (QLineEdit* edit : {EulerGridForm->LatEdit, EulerGridForm->LonEdit, EulerGridForm->NEdit,
                            EulerGridForm->SEdit, EulerGridForm->WEdit, EulerGridForm->EEdit}) {
      SCOPED_TRACE(edit->objectName().toStdString());
      EXPECT_TRUE(edit->parentWidget()->rect().contains(edit->geometry()));
      EXPECT_LT(edit->fontMetrics().horizontalAdvance("-180.0000"), edit->width() - 8);
    }
  });
  EXPECT_EQ(EulerGridForm->IsAccepted(), 0);  // cancelled
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 0);
}

TEST_F(EulerGrid, GenerateMakesTaggedLineamentsWithThePenChosen) {
  Show(3, 0, Pole(0, 0, 0), [] {
    QTest::keyClick(EulerGridForm->SpacingBox, Qt::Key_End);  // 10.0
    forms::PenTypeBox* type = EulerGridForm->PenType;
    QTest::mouseClick(type->viewport(), Qt::LeftButton, {}, type->visualItemRect(type->item(1)).center());
    EulerGridForm->PenSizeCtrl->setValue(2);
    EulerGridForm->PenColorBox->SetColor(0xFFFF0000);
    Type(EulerGridForm->LonEdit, "360");  // the same pole, as 0
    Generate();
    EXPECT_FALSE(EulerGridForm->isVisible());
  });
  ASSERT_EQ(EulerGridForm->IsAccepted(), 1);
  EXPECT_TRUE(ui_.script.Messages().empty());
  // Pole (0, 0) every 10 degrees over the globe: c = 90, 80, ..., -80.
  ASSERT_EQ(MainWin->Workspace().OverlayElements.Count(), 18);
  for (Node<Element>* n = MainWin->Workspace().OverlayElements.head; n; n = n->next) {
    EXPECT_EQ(n->tag, 3);
    EXPECT_EQ(n->data->kind, kLineament);
    EXPECT_EQ(n->data->anchorLat, 0);
    EXPECT_EQ(n->data->penWidth, 2);
    EXPECT_EQ(n->data->penType, 1);
    EXPECT_EQ(n->data->penColor, 0xFFFF0000u);
  }
  EXPECT_EQ(MainWin->Workspace().OverlayElements.head->data->points.Count(), 361);  // the pole itself, 361 times
  // The record comes back checked and normalised.
  EXPECT_EQ(EulerGridForm->Grid.poleLon, 0);
  EXPECT_EQ(EulerGridForm->Grid.spacingIndex, 22);
  EXPECT_EQ(EulerGridForm->Grid.penType, 1);
  EXPECT_EQ(EulerGridForm->Grid.penWidth, 2);
}

TEST_F(EulerGrid, ABadFieldShowsItsMessageAndGeneratesNothing) {
  struct Case {
    QLineEdit* TEulerGridForm::*edit;
    const char* typed;
    const char* message;
  } cases[] = {
      {&TEulerGridForm::LatEdit, "90", "Bad Euler pole latitude value - Unable to proceed"},
      {&TEulerGridForm::LonEdit, "abc", "Bad Euler pole longitude value - Unable to proceed"},
      {&TEulerGridForm::NEdit, "95", "Bad region northernmost latitude value - Unable to proceed"},
      {&TEulerGridForm::SEdit, "-90.5", "Bad region southernmost latitude value - Unable to proceed"},
      {&TEulerGridForm::SEdit, "90", "Bad region boundaries - Unable to proceed"},
      {&TEulerGridForm::EEdit, "541", "Bad region easternmost longitude value - Unable to proceed"},
      {&TEulerGridForm::WEdit, "-180.5", "Bad region westernmost longitude value - Unable to proceed"},
      // West at or east of east kept no point and called the empty grid a success.
      {&TEulerGridForm::EEdit, "-180", "Bad region boundaries - Unable to proceed"},
  };
  // Another grid's lines, which a refused generation leaves alone.
  MainWin->Workspace().OverlayElements.Append(new Element);
  MainWin->Workspace().OverlayElements.SetTag(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui_.script.Reset();
    Show(1, 1, Pole(0, 0), [&] {
      Type(EulerGridForm->*c.edit, c.typed);
      Generate();
      EXPECT_TRUE(EulerGridForm->isVisible());  // stays open for a correction
    });
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_EQ(EulerGridForm->IsAccepted(), 0);
    EXPECT_EQ(Tags(), std::vector<int>{0});
  }
}

TEST_F(EulerGrid, ReplaceModeRenewsOnlyItsOwnGrid) {
  Show(0, 0, Pole(0, 0), [] { Generate(); });
  Show(1, 0, Pole(30, 30), [] { Generate(); });
  Show(2, 0, Pole(-30, 60), [] { Generate(); });
  ASSERT_EQ(MainWin->Workspace().OverlayElements.Count(), 54);
  Node<Element>* firstOfGrid2 = MainWin->Workspace().OverlayElements.Seek(36);
  // Grid 1 again, twice, with meridians the second time.
  Show(1, 1, Pole(30, 30), [] { Generate(); });
  Show(1, 1, Pole(30, 30), [] {
    EulerGridForm->PoleMeridiansCheck->click();
    Generate();
  });
  std::vector<int> want(18, 0);
  want.insert(want.end(), 18, 2);
  want.insert(want.end(), 18 + 36, 1);  // only the second generation, at the end
  EXPECT_EQ(Tags(), want);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Seek(18), firstOfGrid2);  // grid 2's lines kept their elements
}

TEST_F(EulerGrid, RunningOutOfMemoryKeepsTheFinishedLinesOnly) {
  Show(4, 0, Pole(0, 0), [] {
    // The first circle takes 724 allocations (element, node, 361 points with
    // their nodes); the second runs out half way.
    MemoryRunsOutAfter budget(1000);
    Generate();
    EXPECT_TRUE(EulerGridForm->isVisible());
  });
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Memory allocation error - Unable to proceed"});
  EXPECT_EQ(EulerGridForm->IsAccepted(), 0);
  ASSERT_EQ(MainWin->Workspace().OverlayElements.Count(), 1);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.head->tag, 4);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.head->data->points.Count(), 361);
}

}  // namespace
