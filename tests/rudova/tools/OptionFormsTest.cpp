// The arc construction options and the projection parameters as the user
// meets them: what the forms show, what is typed, and what the main window
// keeps afterwards.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "rudova/tools/ArcOptions.h"
#include "rudova/tools/ProjectionParams.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/tools/ModalForm.h"

namespace {

class OptionForms : public FormsFixture {
 protected:
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  static void ShowArcOptions(const std::function<void()>& steps) {
    WhileModal(ArcOptions, steps, [] { MainWin->Editor().PopulateClick(); });
  }
};

TEST_F(OptionForms, ArcOptionsShowTheCurrentSettings) {
  MainWin->Editor().SetAutoFill(1);
  MainWin->Editor().SetMaxGap(2.5);
  ShowArcOptions([] {
    EXPECT_EQ(ArcOptions->MaxGapEdit->text(), "2.50");
    EXPECT_FALSE(ArcOptions->AutoFillCheckBox->isChecked());
    // Checked and cancelled: nothing changes, and the next showing has the gap again.
    Click(ArcOptions->AutoFillCheckBox);
    EXPECT_TRUE(ArcOptions->MaxGapEdit->text().isEmpty());
    EXPECT_FALSE(ArcOptions->MaxGapEdit->isEnabled());
    Click(ArcOptions->CancelButton);
  });
  EXPECT_EQ(MainWin->Editor().GetAutoFill(), 1);
  ShowArcOptions([] {
    EXPECT_EQ(ArcOptions->MaxGapEdit->text(), "2.50");
    Click(ArcOptions->OkButton);
  });
  EXPECT_EQ(MainWin->Editor().GetMaxGap(), 2.5);

  // Off: checked box and an empty, disabled edit; unchecking offers 1.00.
  ShowArcOptions([] {
    Click(ArcOptions->AutoFillCheckBox);
    Type(ArcOptions->MaxGapEdit, "7");  // not read while off
    Click(ArcOptions->OkButton);
  });
  EXPECT_EQ(MainWin->Editor().GetAutoFill(), 0);
  EXPECT_EQ(MainWin->Editor().GetMaxGap(), 0);
  ShowArcOptions([] {
    EXPECT_TRUE(ArcOptions->AutoFillCheckBox->isChecked());
    EXPECT_TRUE(ArcOptions->MaxGapEdit->text().isEmpty());
    EXPECT_FALSE(ArcOptions->MaxGapEdit->isEnabled());
    Click(ArcOptions->AutoFillCheckBox);
    EXPECT_EQ(ArcOptions->MaxGapEdit->text(), "1.00");
  });
}

TEST_F(OptionForms, ArcGapsAboveZeroOnly) {
  MainWin->Editor().SetAutoFill(1);
  MainWin->Editor().SetMaxGap(2.5);
  for (const char* bad : {"0", "-1", "abc", ""}) {
    ui_.script.shown.clear();
    ShowArcOptions([bad] {
      Type(ArcOptions->MaxGapEdit, bad);
      Click(ArcOptions->OkButton);
      EXPECT_TRUE(ArcOptions->isVisible()) << bad;
      EXPECT_EQ(ArcOptions->MaxGapEdit->text().toStdString(), bad);
    });
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Bad gap value - Unable to proceed"}) << bad;
    EXPECT_EQ(MainWin->Editor().GetMaxGap(), 2.5) << bad;
  }
  ShowArcOptions([] {
    Type(ArcOptions->MaxGapEdit, "0.001");
    Click(ArcOptions->OkButton);
    EXPECT_FALSE(ArcOptions->isVisible());
  });
  EXPECT_EQ(MainWin->Editor().GetMaxGap(), 0.001);
  EXPECT_EQ(MainWin->Editor().GetAutoFill(), 1);
}

// Only the geographic kind is drawn: Set closes the form and takes nothing over.
TEST_F(OptionForms, ProjectionParametersSetCloses) {
  WhileModal(
      ProjectionParams,
      [] {
        Type(ProjectionParams->NEdit, "45");
        Click(ProjectionParams->SetOK);
        EXPECT_FALSE(ProjectionParams->isVisible());
      },
      [] { MainWin->ModelView().PrjParametersClick(); });
  EXPECT_EQ(MainWin->ModelView().ProjectionSettings.north, 90);
}

// Every label, button and edit of a form shown as the user sees it has the
// room its text (and, for an edit, its frame) asks for.
void ExpectEverythingFits(QWidget* form) {
  form->show();
  QCoreApplication::processEvents();
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const QString what = w->metaObject()->className() + QString(" ") + w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << what.toStdString() << " " << label->text().toStdString();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_GE(button->width(), button->sizeHint().width()) << what.toStdString();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      EXPECT_GE(edit->height(), edit->minimumSizeHint().height()) << what.toStdString();
      EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8) << what.toStdString();
    }
  }
  form->hide();
}

TEST_F(OptionForms, EveryCaptionLabelAndValueFitsItsForm) {
  // "Maximum gap (°deg):" used to be cut, and the four region edits squeezed
  // to about 12 pixels.
  MainWin->Editor().SetAutoFill(1);
  MainWin->Editor().SetMaxGap(1234.5);
  ArcOptions->AutoFillCheckBox->setChecked(false);
  ArcOptions->MaxGapEdit->setText("1234.50");
  ExpectEverythingFits(ArcOptions);
  ProjectionParams->SetParams(MainWin->ModelView().ProjectionSettings);
  ExpectEverythingFits(ProjectionParams);
}

}  // namespace
