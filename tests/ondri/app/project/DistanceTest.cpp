/*
 * Drives the map window through distance measurements with simulated clicks and pointer moves. The
 * command arms the mode, the first click fixes the start and opens the read-out, moves update it,
 * and a second click ends the measurement. Mode tells the stage reached, and cases cover
 * restarting midway and interrupting a waiting flow-line dialog.
 */
#include <QLabel>
#include <QPointer>

#include "ondri/app/project/DistanceDlg.h"
#include "ondri/model/ui/CommandIds.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

namespace {

std::string Text(QLabel* label) { return label->text().toStdString(); }

TEST_F(MapWindow, MeasuringReadsTheGreatCircleDistanceToThePointer) {
  win->RunCommand(kCmMeasureDistance);
  EXPECT_EQ(win->Mode, kModeMeasureArmed);
  Click({300, 100});
  ASSERT_EQ(win->Mode, kModeMeasuring);
  QPointer<DistanceDlg> readOut = win->DistanceDialog;
  ASSERT_TRUE(readOut);
  EXPECT_TRUE(readOut->isVisible());
  EXPECT_EQ(readOut->windowTitle().toStdString(), "Distance Form Origin");
  // The opening text has one decimal; the first pointer move replaces it with two-decimal values,
  // so a return to the start reads "0.00".
  EXPECT_EQ(Text(readOut->angle), "0.0\u00B0");
  EXPECT_EQ(Text(readOut->distance), "0.0");

  // Four map units south: one degree along a meridian.
  QTest::mouseMove(View(), {300, 104});
  EXPECT_EQ(Text(readOut->angle), "1.00");
  EXPECT_EQ(Text(readOut->distance), "111.20");
  // The red cross marks the start and the band follows the pointer, also after a repaint.
  QImage shown = Shown();
  // Three pixels right of the start, so it hits the cross and misses the band, which runs south
  // along x = 300.
  EXPECT_EQ(shown.pixel(303, 100), 0xFFFF0000);
  win->Invalidate(true);
  EXPECT_EQ(Shown().pixel(300, 102), shown.pixel(300, 102));

  // Back at the start: zero.
  QTest::mouseMove(View(), {300, 100});
  EXPECT_EQ(Text(readOut->angle), "0.00");
  EXPECT_EQ(Text(readOut->distance), "0.00");

  Click({300, 100});
  EXPECT_EQ(win->Mode, kModePick);
  EXPECT_EQ(win->DistanceDialog, nullptr);
  // The window drops its pointer at once, but the dialog is deleted later, so the deferred deletes
  // must run before the QPointer turns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(readOut.isNull());
  EXPECT_NE(Shown().pixel(303, 100), 0xFFFF0000);  // cross gone
}

// The points are the antipode of (0, 0) and one 1e-12 degrees off it, where rounding matters most.
TEST_F(MapWindow, ReadOutNeverPassesHalfACircle) {
  DistanceDlg dlg(nullptr, {0.0, 0.0});
  dlg.SetupWindow();
  dlg.ShowDistance({180.0, 0.0});
  EXPECT_EQ(Text(dlg.angle), "180.00");
  dlg.ShowDistance({-180.0, -1e-12});
  EXPECT_EQ(Text(dlg.angle), "180.00");
}

TEST_F(MapWindow, MeasuringAgainClosesTheReadOutOfTheMeasurementGivenUp) {
  win->RunCommand(kCmMeasureDistance);
  Click({300, 100});
  QPointer<DistanceDlg> first = win->DistanceDialog;
  win->RunCommand(kCmMeasureDistance);
  EXPECT_EQ(win->Mode, kModeMeasureArmed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  Click({200, 200});
  EXPECT_EQ(win->Mode, kModeMeasuring);
  EXPECT_NE(win->DistanceDialog, nullptr);
}

TEST_F(MapWindow, MeasuringWhileAFlowLineDialogWaitsReturnsToIt) {
  FakeEulerDialog dialog;
  // Cast to the base class first: an integer keeps no type, and a base subobject may have another
  // address than the whole object.
  const auto lParam = reinterpret_cast<intptr_t>(static_cast<EulerPoleSource*>(&dialog));
  struct Row {
    const char* what;
    bool closeWhileMeasuring;
    int32_t modeAfter;
  } rows[] = {{"dialog still open", false, kModeEulerClick}, {"dialog closed meanwhile", true, kModePick}};
  for (const Row& r : rows) {
    // Set anew for each row, since the row before may have changed both.
    win->EulerDlg = &dialog;
    win->Mode = kModeEulerClick;
    win->RunCommand(kCmMeasureDistance);
    Click({300, 100});
    ASSERT_EQ(win->Mode, kModeMeasuring) << r.what;
    if (r.closeWhileMeasuring) {
      win->SendMessage(kWmDialogClosed, 0, lParam);
      EXPECT_EQ(win->EulerDlg, nullptr) << r.what;
      EXPECT_EQ(win->Mode, kModeMeasuring) << r.what;  // the measurement goes on
      QTest::mouseMove(View(), {300, 104});
      EXPECT_EQ(Text(win->DistanceDialog->angle), "1.00");
    }
    Click({300, 104});
    EXPECT_EQ(win->Mode, r.modeAfter) << r.what;
  }
}

}  // namespace
