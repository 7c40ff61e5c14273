#pragma once
// ProjectDlg: the settings of a projection of the ship-track data onto the
// flow line: the sorting of the projected data, the decimation distance and
// the largest distance of a datum from the flow line. It opens with the
// defaults every time (increasing longitudes, 1.0 km, 30.0 km); OK refuses a
// distance that is not above 0 with its message (stop icon) and stays open.
#include <cstdint>

#include "platform/windows/Dialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ProjectDlg : public Dialog {
 public:
  explicit ProjectDlg(QWidget* parent);
  ~ProjectDlg() override;

  void SetupWindow() override;
  // Reads the sorting, then each distance in turn with the C library's
  // conversion (text that is no number reads 0).
  bool CanClose() override;

  QRadioButton* LatitudeButton = nullptr;
  QRadioButton* LongitudeButton = nullptr;
  QGroupBox* SortGroup = nullptr;
  QLineEdit* DecimationEdit = nullptr;
  QLineEdit* MaxDistanceEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

  // After Execute returned kIdOk: the accepted values.
  double DecimationDistance = 0;  // km
  double MaxDistance = 0;         // km
  int32_t Sorting = 1;            // 2 increasing latitudes, 1 increasing longitudes
};
