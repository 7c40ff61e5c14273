#pragma once
// SetEulerDlg: the modeless "Euler Pole" dialog of Edit > Flow Line >
// Generate from Euler pole. It holds the pole, the total opening angle, the
// node order and spacing while the project window waits for the click that
// gives the flow line's start point. Set checks the fields and keeps them;
// until a Set succeeds the map answers clicks with a beep. However it closes,
// it tells the project window first, then deletes itself.
#include "ondri/app/dialogs/FlowLineSource.h"
#include "platform/windows/Dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Window;

class SetEulerDlg : public Dialog, public EulerPoleSource {
 public:
  // The control ids of the dialog's push buttons.
  static constexpr int kIdSet = 106;

  explicit SetEulerDlg(Window* parent);
  ~SetEulerDlg() override;

  // Fills the node-spacing list "0.1" to "1.0"; counterclockwise, 0.1 selected.
  void SetupWindow() override;
  // Reads and checks the fields; on the first bad one beeps, shows its
  // message and clears Valid. Accepted, it tells the user to click the ridge
  // axis on the map.
  void CmSet();

  // ---- EulerPoleSource ----
  bool IsValid() const override { return Valid != 0; }
  EulerPoleParams Parameters() const override;

  QLineEdit* latitudeEdit = nullptr;   // control 103
  QLineEdit* longitudeEdit = nullptr;  // control 104
  QLineEdit* angleEdit = nullptr;      // control 107
  QComboBox* spacingList = nullptr;    // control 105
  QRadioButton* counterclockwise = nullptr;  // control 115
  QRadioButton* clockwise = nullptr;         // control 116
  QPushButton* setButton = nullptr;
  QPushButton* closeButton = nullptr;

  uint8_t Valid = 0;
  double PoleLatitude = 0;
  double PoleLongitude = 0;
  double OpeningAngle = 0;
  double NodeSpacing = 0.1;
  int32_t Clockwise = 0;

 protected:
  // Every way of closing ends here: the project window leaves its mode.
  void done(int result) override;

 private:
  Window* owner_;
};
