#pragma once
// StageDetectorDlg: the modeless stage dialog of the time-distance window. It
// fits the window's mean age-distance curve with linear splines
// (StageDetector) and shows the RMS misfit and, for the knot chosen in its
// combo box, the knot's age, the full spreading rate of the stage ending
// there and the nearest chron of TimeScaleList.
//
// The window adds and removes knots as the user clicks and calls AddKnot and
// RemoveKnot with the same distance or index; the dialog refits and sends
// the window its whole knot array (kWmStagesRefitted, lParam a
// const std::vector<AgeDistancePoint>*). However it closes (Close, Esc, the
// caption's close box) it first sends kWmDialogClosed; the window then owns
// the closed dialog's deletion. Deleting the dialog with its window sends
// nothing.
#include <cstdint>

#include "containers/List.h"
#include "ondri/model/StageDetector.h"
#include "platform/windows/Dialog.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Window;

class StageDetectorDlg : public Dialog, public StageDetector {
 public:
  // The window's mean curve and its two starting knots.
  StageDetectorDlg(Window* parent, const List<AgeDistancePoint>& curve, const AgeDistancePoint& first,
                   const AgeDistancePoint& last);
  ~StageDetectorDlg() override;

  // One combo entry per knot after the first; the read-outs.
  void SetupWindow() override;

  // The knot at d (already in the window's list) and the new fit, the new
  // knot selected. False, nothing changed, when d is no new interior knot.
  bool AddKnot(double d);
  // Removes knot i (never the first or the last) and refits, the first stage
  // selected; with two knots left, the single line through the first point.
  bool RemoveKnot(int32_t i);

  // The combo box's choice: that knot's read-out.
  void CbnSelChange();
  // Close: as a cancel.
  void CmClose();
  // Every way of closing passes here: the window hears of it first.
  void done(int result) override;

  // RMS misfit of the fit, "%.2f" Myr.
  void ShowRmsError();
  // Age, rate and nearest chron of knot selectedKnot + 1.
  void ShowKnot();
  // The Anomaly read-out as wide as the longest chron name of TimeScaleList
  // (40 units at least), so that no name shows cut; the knot column and the
  // dialog move right as far as it reaches past its place.
  void FitAnomalyField();

  QLineEdit* rmsEdit = nullptr;       // 145
  QLineEdit* anomalyEdit = nullptr;   // 146
  QLineEdit* timeEdit = nullptr;      // 111
  QLineEdit* velocityEdit = nullptr;  // 124
  QComboBox* knotCombo = nullptr;     // 105
  QPushButton* closeButton = nullptr; // 2

 private:
  // Sends the refitted knots to the window.
  void ReportKnots();
  QLineEdit* AddReadOut(int y, const char* label);

  Window* window_;
  bool closed_ = false;
  QLabel* knotLabel_ = nullptr;
  QFrame* lines_[2] = {nullptr, nullptr};
};
