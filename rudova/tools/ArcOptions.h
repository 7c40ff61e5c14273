#pragma once
// TArcOptions: the form for the spacing of arcs built automatically along
// great circles (the map editor's AutoFill and Max_Gap). Created once at
// start, owned by the main window, which hands it the current settings before
// showing it modally; the settings chosen leave only by SettingsChosen, once
// OK succeeds.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TArcOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TArcOptions(QWidget* owner);

  // The settings the next showing starts from.
  void SetSettings(bool autoFill, double maxGap) {
    autoFill_ = autoFill;
    maxGap_ = maxGap;
  }

  // Shows the settings handed over: the box checked when automatic
  // construction is off, the gap as "%.2f" (empty for 0).
  void FormShow();
  // Checked: the gap edit is disabled and emptied; unchecked: enabled with "1.00".
  void AutoFillCheckBoxChange();
  // Checked: construction off, gap 0. Unchecked: the gap must be a number
  // above 0, else "Bad gap value - Unable to proceed" and the form stays open
  // with nothing chosen.
  void OkButtonClick();
  void CancelButtonClick();

  QCheckBox* AutoFillCheckBox;
  QLineEdit* MaxGapEdit;
  QPushButton *OkButton, *CancelButton;

 signals:
  void SettingsChosen(bool autoFill, double maxGap);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool autoFill_ = true;
  double maxGap_ = 1.0;
};
