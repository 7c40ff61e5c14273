#pragma once
// SetThresholdDlg: the modal dialog "Set Filter Size" that asks the spike
// filter for the size of its moving window. OK reads the field as a decimal
// integer (MagProfile::ParseWindowSize: "5.9" is 5) and stays open with
// kIdsBadFilterSize (or, for a size too large to hold, the largest allowed)
// under the product caption and the stop icon unless the size is positive and
// odd. After Execute returned kIdOk, windowSize holds the size.
#include <cstdint>

#include "platform/windows/Dialog.h"

class QLineEdit;
class QPushButton;

class SetThresholdDlg : public Dialog {
 public:
  explicit SetThresholdDlg(QWidget* parent);
  ~SetThresholdDlg() override;

  bool CanClose() override;

  QLineEdit* sizeEdit = nullptr;  // control 138
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  int32_t windowSize = 0;  // the accepted size
};
