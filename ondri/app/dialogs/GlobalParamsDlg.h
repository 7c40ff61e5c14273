#pragma once
// GlobalParamsDlg: Parameters > Global parameters. Edits a copy of the
// project's model defaults (GlobalParams): the rotation model for
// paleomagnetic poles with the plates on both sides of the axis, the default
// spreading values, the layer and field parameters and the chrons that bound
// the model. OK validates the fields in a fixed order (and, with a time
// scale loaded, that the Last Chron is one of its chrons); the first that fails
// shows its message (caption "Ondri", stop icon) and the dialog stays open,
// with the fields read before it stored in the copy. The caller takes Params
// after OK.
#include <string>

#include "ondri/data/ProcessData.h"
#include "platform/windows/Dialog.h"

class QLineEdit;
class QPushButton;

class GlobalParamsDlg : public Dialog {
 public:
  GlobalParamsDlg(QWidget* parent, const GlobalParams& params);
  ~GlobalParamsDlg() override;

  // Fills every edit from the copy; the plate edits are enabled only while
  // a rotation model is named.
  void SetupWindow() override;
  // Validates and stores into Params; see the header comment.
  bool CanClose() override;
  // The rotation-model edit changed: the plate edits follow its emptiness.
  void EnChangeRotFile();
  // Browse...: an existing "*.rot" file into the rotation-model edit.
  void CmBrowse();

  GlobalParams Params;

  QLineEdit* RotModelEdit = nullptr;     // path, whole
  QLineEdit* VelocityEdit = nullptr;     // mm/yr, "%.1f"
  QLineEdit* AsymmetryEdit = nullptr;    // %, "%.1f"
  QLineEdit* MagnetizationEdit = nullptr;
  QLineEdit* AxialMagnetizationEdit = nullptr;
  QLineEdit* ThicknessEdit = nullptr;
  QLineEdit* DipEdit = nullptr;
  QLineEdit* AltitudeEdit = nullptr;
  QLineEdit* CutoffEdit = nullptr;
  QLineEdit* DeclinationEdit = nullptr;  // "%.3f"
  QLineEdit* InclinationEdit = nullptr;  // "%.3f"
  QLineEdit* LastChronEdit = nullptr;
  QLineEdit* FirstChronLEdit = nullptr;
  QLineEdit* FirstChronREdit = nullptr;
  QLineEdit* ModResEdit = nullptr;       // "%.3f"
  QLineEdit* ObliquityEdit = nullptr;
  QLineEdit* PosPlateEdit = nullptr;     // "%d"
  QLineEdit* NegPlateEdit = nullptr;     // "%d"
  QPushButton* BrowseButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // Shows message `id`, with `detail` below it, as the answer to a refused
  // field; returns false.
  bool Refuse(int id, const std::string& detail = std::string());
};
