/*
 * Drives the two colour dialogs with key and mouse events and checks what they show and what they
 * hand back. Each test builds a dialog, queues a lambda on the scripted seam, and then calls
 * Execute, during which the lambda works the controls and ends by clicking OK. Checks inside the
 * lambda see the live controls, while those after Execute see the values taken. Colours are packed
 * with red in the low byte, then green, then blue.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "ondri/app/dialogs/BkColorDlg.h"
#include "ondri/app/dialogs/ColorCtlr.h"
#include "ondri/app/dialogs/PenColorsDlg.h"
#include "platform/ui/Interaction.h"
#include "tests/ondri/app/dialogs/DialogDriving.h"

namespace {

// The sample's pixel at its centre, as drawn.
QRgb SamplePixel(ColorCtlr* sample) {
  sample->UpdateWindow();
  return sample->Surface().pixel(sample->width() / 2, sample->height() / 2);
}

QStringList Values(const ColorPicker& picker) {
  return {picker.Values[0]->text(), picker.Values[1]->text(), picker.Values[2]->text()};
}

TEST(BackgroundColorDialog, DraggingAThumbToItsEndGivesFullIntensity) {
  ui::ScopedScript seam;
  BkColorDlg dialog(nullptr, 0x204060);  // red 0x60, green 0x40, blue 0x20
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    // The cast to a reference throws std::bad_cast if some other kind of dialog reaches this
    // script.
    auto& dlg = dynamic_cast<BkColorDlg&>(d);
    EXPECT_EQ(Values(dlg.Picker), (QStringList{"96", "64", "32"}));
    EXPECT_EQ(SamplePixel(dlg.Picker.Sample), qRgb(96, 64, 32));
    DragThumbPastEnd(dlg.Picker.Bars[0]);
    EXPECT_EQ(dlg.Picker.Bars[0]->value(), 255);
    EXPECT_EQ(Values(dlg.Picker), (QStringList{"255", "64", "32"}));
    EXPECT_EQ(SamplePixel(dlg.Picker.Sample), qRgb(255, 64, 32));
    // The arrow keys step by one, Page Up by five.
    QTest::keyClick(dlg.Picker.Bars[2], Qt::Key_Down);
    // Up lowers the value on these vertical bars: green goes from 64 to 59, while Down above took
    // blue from 32 to 33.
    QTest::keyClick(dlg.Picker.Bars[1], Qt::Key_PageUp);
    EXPECT_EQ(Values(dlg.Picker), (QStringList{"255", "59", "33"}));
    EXPECT_EQ(dlg.Color, 0x204060);  // nothing is taken before OK
    QTest::mouseClick(dlg.OkButton, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.Execute(), ui::kIdOk);
  // Blue 33 is 0x21, green 59 is 0x3B and red 255 is 0xFF, which pack to 0x213BFF.
  EXPECT_EQ(dialog.Color, 0x213BFF);
}

class PenDialog : public ::testing::Test {
 protected:
  ui::ScopedScript seam;
  int32_t colors[9] = {0xFFFFFF, 0xF8, 0xFF, 0, 0x800000, 0xF8, 0xF80000, 0, 0};
  int32_t widths[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
};

TEST_F(PenDialog, EachCurveKeepsItsValuesWhenAnotherIsChosenAndOkTakesTheLast) {
  PenColorsDlg dialog(nullptr, colors, widths);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& dlg = dynamic_cast<PenColorsDlg&>(d);
    EXPECT_EQ(dlg.CurveBox->count(), 9);
    EXPECT_EQ(dlg.CurveBox->itemText(6), "Time-Distance Plot (Conjugate Curve)");
    EXPECT_EQ(dlg.SizeBox->count(), 4);
    EXPECT_EQ(dlg.SizeBox->currentText(), "2");
    // Entry i of the size list is width i + 1, so index 3 gives 4.
    ChooseByKeys(dlg.SizeBox, 3);                  // Flow Line: width 4
    QTest::keyClick(dlg.Picker.Bars[0], Qt::Key_Home);  // and no red
    ChooseByKeys(dlg.CurveBox, 4);                 // Full Spreading Rate Plot
    EXPECT_EQ(Values(dlg.Picker), (QStringList{"0", "0", "128"}));
    EXPECT_EQ(dlg.SizeBox->currentText(), "2");
    ChooseByKeys(dlg.SizeBox, 0);
    DragThumbPastEnd(dlg.Picker.Bars[1]);
    ChooseByKeys(dlg.CurveBox, 0);                 // back to the Flow Line
    EXPECT_EQ(Values(dlg.Picker), (QStringList{"0", "255", "255"}));
    EXPECT_EQ(dlg.SizeBox->currentText(), "4");
    // This curve is never left again, so its edits reach the result only through OK.
    ChooseByKeys(dlg.CurveBox, 8);                 // Bathymetric Plot, changed then OK
    ChooseByKeys(dlg.SizeBox, 2);
    QTest::keyClick(dlg.Picker.Bars[2], Qt::Key_End);
    QTest::mouseClick(dlg.OkButton, Qt::LeftButton);
  });
  ASSERT_EQ(dialog.Execute(), ui::kIdOk);
  // Three entries differ from the fixture: curve 0 lost its red, curve 4 gained full green
  // (0x800000 to 0x80FF00) and curve 8 gained full blue.
  const int32_t wantColors[9] = {0xFFFF00, 0xF8, 0xFF, 0, 0x80FF00, 0xF8, 0xF80000, 0, 0xFF0000};
  const int32_t wantWidths[9] = {4, 2, 2, 2, 1, 2, 2, 2, 3};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(dialog.Colors[i], wantColors[i]) << i;
    EXPECT_EQ(dialog.Widths[i], wantWidths[i]) << i;
  }
}

TEST_F(PenDialog, AWidthTheListDoesNotOfferShowsNoSizeAndIsKeptUnlessOneIsPicked) {
  // Both widths lie outside the offered 1 to 4, and they must be set before the dialog is built
  // from the arrays.
  widths[2] = 7;  // from a project file
  widths[3] = 0;
  PenColorsDlg dialog(nullptr, colors, widths);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& dlg = dynamic_cast<PenColorsDlg&>(d);
    ChooseByKeys(dlg.CurveBox, 2);
    EXPECT_EQ(dlg.SizeBox->currentIndex(), -1);
    EXPECT_EQ(dlg.SizeBox->currentText(), "");
    ChooseByKeys(dlg.CurveBox, 3);  // leaves curve 2 as it was
    ChooseByKeys(dlg.CurveBox, 2);
    EXPECT_EQ(dlg.SizeBox->currentIndex(), -1);
    QTest::mouseClick(dlg.OkButton, Qt::LeftButton);  // and OK on it
  });
  ASSERT_EQ(dialog.Execute(), ui::kIdOk);
  // Curve 2 was both left and confirmed with no size selected, so neither path may write a width
  // derived from index -1.
  EXPECT_EQ(dialog.Widths[2], 7);
  EXPECT_EQ(dialog.Widths[3], 0);
}

}  // namespace
