#pragma once
// TEulerGridForm: the modal form of one Euler-pole grid. The overlay manager
// sets the grid's number and the replace mode, fills the exchange record Grid,
// shows the form modally and, when IsAccepted, takes Grid back. On "Generate"
// the form checks its fields and writes the grid's small circles (and pole
// meridians) as lineaments into OverlayElements, each tagged with the grid's
// number; in replace mode the grid's old lines go first. Created once at start,
// owned by the main window.
#include <QDialog>
#include <cstdint>

#include "rudova/MapWorkspace.h"
#include "rudova/core/OverlayRecords.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace forms {
class ColorComboBox;
class PenTypeBox;
}  // namespace forms

class TEulerGridForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEulerGridForm(QWidget* owner);

  // The main window's workspace, whose overlays the form works on; set once
  // the program has made the window.
  void UseWorkspace(MapWorkspace* workspace) { workspace_ = workspace; }

  // The number that tags the generated lines.
  void SetGridId(int32_t id) { gridId_ = id; }
  // 1: the grid's existing lines are deleted before generating (editing a
  // grid); 0: the lines are added (a new grid).
  void SetReplaceMode(uint8_t flag) { replace_ = flag; }
  // 1 when the last showing ended with a complete generation.
  uint8_t IsAccepted() const { return accepted_; }
  // Removes and disposes of every element of OverlayElements tagged with the
  // grid's number; the others keep their order.
  void DeleteGridElements();

  // Showing: clears the accepted flag and fills the controls from Grid.
  void FormShow();
  // "Generate": checks the fields in order (the first bad one beeps, shows
  // its message and leaves the form open with nothing generated), then
  // generates the lines and closes the form accepted. Running out of memory
  // beeps, shows "Memory allocation error - Unable to proceed" and leaves the
  // form open, not accepted, with the lines finished before.
  void OKButtonClick();
  void CancelButtonClick();

  QLineEdit *LatEdit, *LonEdit;
  QComboBox* SpacingBox;
  QCheckBox* PoleMeridiansCheck;
  QGroupBox* RectangleGroup;
  QLineEdit *NEdit, *SEdit, *WEdit, *EEdit;
  QSpinBox* PenSizeCtrl;
  forms::ColorComboBox* PenColorBox;
  forms::PenTypeBox* PenType;
  QPushButton *OKButton, *CancelButton;

  // The exchange record with the overlay manager; checked and normalised
  // values are written into it while generating, also when a later check
  // fails, so it is read back only after an accepted showing.
  OvEulerGrid Grid;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MapWorkspace* workspace_ = nullptr;
  int32_t gridId_ = -1;
  uint8_t accepted_ = 0;
  uint8_t replace_ = 0;
};
