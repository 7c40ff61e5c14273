#pragma once
// SetRotDlg: the modeless "Generate Flow Line from Rotation Model" dialog.
// Set checks the rotation file, the plates on both sides of the ridge and the
// age interval, then reduces the relative motion of the two plates to
// half-stage rotations for each side of the flow line (the lists it inherits
// from FlowLineStages), which the project window applies to the clicked
// point. However it closes, it tells the project window first, then deletes
// itself.
#include "ondri/app/dialogs/FlowLineSource.h"
#include "platform/windows/Dialog.h"

class QLineEdit;
class QPushButton;
class Window;

class SetRotDlg : public Dialog, public FlowLineStages, public RotationModelSource {
 public:
  static constexpr int kIdBrowse = 102;
  static constexpr int kIdSet = 106;

  explicit SetRotDlg(Window* parent);
  ~SetRotDlg() override;

  // A rotation file chosen in the file-open dialog goes into the path field.
  void CmBrowse();
  // Checks the fields in order, stopping at the first bad one with its
  // message and, below it, what to change (a folder given as the file, a
  // plate field that is no whole number, a Start Time not 1 Myr older than
  // End Time); the two plates must differ. Then it reads the rotation file
  // once and builds the stage rotations of both sides; a beep and a message
  // saying to click the ridge axis on the map say it worked. A file with a
  // bad line gets "Error: Bad Rotation File" with the line and field; a
  // sound file without the motion asked for (a plate it does not hold, an
  // age it does not reach) says so with the plate or age. Valid is set only
  // when everything succeeded.
  void CmSet();

  // ---- RotationModelSource ----
  bool IsValid() const override { return Valid != 0; }
  const FlowLineStages& Stages() const override { return *this; }

  QLineEdit* fileEdit = nullptr;           // control 101
  QLineEdit* negativePlateEdit = nullptr;  // control 108
  QLineEdit* positivePlateEdit = nullptr;  // control 109
  QLineEdit* startTimeEdit = nullptr;      // control 110
  QLineEdit* endTimeEdit = nullptr;        // control 111
  QPushButton* browseButton = nullptr;
  QPushButton* setButton = nullptr;
  QPushButton* closeButton = nullptr;

  uint8_t Valid = 0;

 protected:
  void done(int result) override;

 private:
  Window* owner_;
};
