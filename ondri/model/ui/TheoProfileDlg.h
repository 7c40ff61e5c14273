#pragma once
// TheoProfileDlg: the modal dialog of the theoretical profile's parameters.
// It opens with the defaults every time; OK reads the fourteen fields in a
// fixed order (ReadTheoParams) and stays open with the message of the first
// bad field, under the product caption with the stop icon. After Execute
// returned kIdOk, `params` holds the accepted parameters.
#include <QString>

#include "ondri/model/TheoParams.h"
#include "platform/windows/Dialog.h"

class QLineEdit;
class QPushButton;

class TheoProfileDlg : public Dialog {
 public:
  explicit TheoProfileDlg(QWidget* parent);
  ~TheoProfileDlg() override;

  // The defaults into the fields.
  void SetupWindow() override;
  // Reads and checks the fields against TimeScaleList.
  bool CanClose() override;

  // Left column.
  QLineEdit* depthEdit = nullptr;
  QLineEdit* rateEdit = nullptr;
  QLineEdit* magnetizationEdit = nullptr;
  QLineEdit* thicknessEdit = nullptr;
  QLineEdit* altitudeEdit = nullptr;
  QLineEdit* paleoStrikeEdit = nullptr;
  QLineEdit* paleoLatitudeEdit = nullptr;
  // Right column.
  QLineEdit* presentStrikeEdit = nullptr;
  QLineEdit* declinationEdit = nullptr;
  QLineEdit* inclinationEdit = nullptr;
  QLineEdit* lastChronEdit = nullptr;
  QLineEdit* oldestChronEdit = nullptr;
  QLineEdit* resolutionEdit = nullptr;
  QLineEdit* obliquityEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

  // Filled by CanClose as far as the fields passed.
  TheoParams params;

 private:
  QLineEdit* AddRow(int x, int y, const QString& label);
};
