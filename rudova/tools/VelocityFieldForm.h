#pragma once
// TVelocityFieldForm: the form for the velocity field of a plate at an age;
// shown without being modal, only by the overlay manager. Created once at
// start, owned by the main window.
//
// What the overlay manager relies on: before showing, it sets the overlay
// number (the tag the field's arrows carry in OverlayElements), the edit mode
// (0 a new field, 1 an existing one) and, when editing, the field's
// parameters; when the form closes it signals FieldDone(editMode), on which
// the manager reads the parameters back.
//
// Rows and arrows: data row k of the grid describes the k-th element of
// OverlayElements tagged with the overlay number. Every way of adding or
// deleting a row does the same to the arrows, so the pairing holds.
#include <QDialog>
#include <QString>
#include <cstdint>

#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "rudova/MapWorkspace.h"
#include "rudova/core/OverlayRecords.h"

class Element;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace forms {
class Grid;
}

class TVelocityFieldForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVelocityFieldForm(QWidget* owner);
  ~TVelocityFieldForm() override;

  // The main window's workspace, whose rotation model and overlays the form
  // works on; set once the program has made the window.
  void UseWorkspace(MapWorkspace* workspace) { workspace_ = workspace; }

  void SetOverlayNumber(int32_t number) { overlayNumber = number; }
  void SetEditMode(uint8_t mode) { editMode = mode; }
  void SetFieldParams(const OvVelFld* params) { fieldParams = *params; }
  void GetFieldParams(OvVelFld* params) const { *params = fieldParams; }
  // True while the field has a location: one arrow per location lies in
  // OverlayElements under the overlay number.
  bool HasLocations() const;

  // A click on the map in velocity placement: the arrow's anchor is the
  // clicked point. Accepted (true): the arrow joins OverlayElements, which
  // owns it, and gets a row. Refused (false, after a beep): the arrow stays
  // the caller's.
  bool AddLocation(Element* arrow);

  // Handlers.
  void FormShow();
  // Hands the field over to the overlay manager, leaves placement mode and
  // empties the grid and the stage tree.
  void FormClose();
  void CloseButtonClick();
  void FieldParamsChange(QLineEdit* sender);
  void MagnSpinBoxChange();
  void VelLocationsGridCanDeleteRow(int row, bool& allowed);
  void VelLocationsGridCellEditDone(int col, int row);
  // Recomputes every row and arrow with the current angular velocity.
  void UpdateVelocities();
  void ShowEulerPole();

  OvVelFld fieldParams;
  int32_t overlayNumber = -1;
  uint8_t editMode = 0;
  double angularVelocity[3] = {0, 0, 0};
  XTree<FiniteRotation> stageTree;

  QLineEdit *PlateIdEdit, *RefPlateIdEdit, *AgeEdit;
  QDoubleSpinBox* MagnSpinBox;
  forms::Grid* VelLocationsGrid;
  QLineEdit *EulerLatEdit, *EulerLonEdit, *AngVelEdit;
  QPushButton* CloseButton;

  // Closing by any way (its window's close box, Escape, code) ends in done().
  void done(int result) override;

 signals:
  // The map shows the arrows anew.
  void MapChanged();
  // Clicks on the map place locations while on.
  void PlacementChanged(bool on);
  // The form closed; the grid still holds the field's locations.
  void FieldDone(int editMode);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MapWorkspace* workspace_ = nullptr;
  // ω of the field from the stage tree; false, ω unchanged, when a plate is
  // not in it.
  bool ComputeOmega();
  bool ParamsComplete() const;
  bool RebuildStageTree(double age);
  // The row-th arrow of the field (1 = first), null when there is none.
  Element* ArrowOfRow(int row) const;
  // Writes a row's speed and direction from the surface velocity there.
  void SetSpeedCells(int row, double lat, double lon, bool singleLocation);
  void SetCell(int col, int row, const std::string& text);
  void ClearStageTree();

  QString lastText_[3];  // the texts FieldParamsChange last saw, to run on a change only
  bool writing_ = false;  // the form itself writes cells: no edit-done handling
};
