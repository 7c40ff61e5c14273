#pragma once
// PenColorsDlg: Parameters > Pen styles. Edits the width and colour of the
// nine project pens, one curve at a time: the curve combo box chooses the
// curve, the size combo box its width (1 to 4) and the colour picker its
// colour. The values of a curve are stored when another curve is chosen and,
// for the curve chosen last, by OK; the caller reads Colors and Widths after OK.
#include <cstdint>

#include "ondri/app/dialogs/ColorPicker.h"
#include "platform/windows/Dialog.h"

class QComboBox;
class QPushButton;

class PenColorsDlg : public Dialog {
 public:
  static constexpr int kPenCount = 9;

  // Copies both arrays (colours 0x00BBGGRR, widths in pixels).
  PenColorsDlg(QWidget* parent, const int32_t colors[kPenCount], const int32_t widths[kPenCount]);
  ~PenColorsDlg() override;

  void SetupWindow() override;
  // Stores the picker's colour and the chosen width for the selected curve.
  bool CanClose() override;
  // A curve was chosen in the curve combo box.
  void CbnSelChange();

  int32_t Colors[kPenCount];
  int32_t Widths[kPenCount];
  int32_t Editing = 0;  // index of the curve whose values the controls show

  ColorPicker Picker;
  QComboBox* CurveBox = nullptr;
  QComboBox* SizeBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // Stores the controls' colour and width as those of `curve`.
  void StoreCurve(int curve);
  // Shows the colour and width of `curve`.
  void ShowCurve(int curve);
};
