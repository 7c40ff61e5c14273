#pragma once
// DistanceDlg: the small modeless read-out of Tools > Measure Distance. It
// holds the start point of the measurement and shows the great-circle
// distance from it to the point under the mouse, in degrees of arc (control
// 112) and in km (control 113). It has no close box: the project window
// closes it with the second click.
#include "kinematics/GeoPoint.h"
#include "ondri/data/Records.h"
#include "platform/windows/Dialog.h"

class QLabel;

class DistanceDlg : public Dialog {
 public:
  // start: longitude and latitude in degrees.
  DistanceDlg(QWidget* parent, const LonLatPoint& start);
  ~DistanceDlg() override;

  void SetupWindow() override;
  // The distance from the start to `point` (degrees), both read-outs "%.2f".
  void ShowDistance(const LonLatPoint& point);

  QLabel* angle = nullptr;     // control 112
  QLabel* distance = nullptr;  // control 113
  // The start point.
  GeoPoint origin;
};
