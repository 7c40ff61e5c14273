#pragma once
// TVelocityFieldForm: the form for the velocity field of a plate at an age;
// shown without being modal, only by the overlay manager. Created once at
// start, owned by the main window.
//
// What the overlay manager relies on: before showing, it sets the overlay
// number (the tag the field's arrows carry in OverlayElements), the edit mode
// (0 a new field, 1 an existing one) and, when editing, the field's
// parameters; when the form closes it calls
// OverlayManager->VelocityFieldDone(editMode) and reads the parameters back.
#include <QDialog>
#include <cstdint>

#include "rudova/core/OverlayRecords.h"

class Element;

class TVelocityFieldForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVelocityFieldForm(QWidget* owner);

  void SetOverlayNumber(int32_t number) { overlayNumber = number; }
  void SetEditMode(uint8_t mode) { editMode = mode; }
  void SetFieldParams(const OvVelFld* params) { fieldParams = *params; }
  void GetFieldParams(OvVelFld* params) const { *params = fieldParams; }
  // True while the field has a location: one arrow per location lies in
  // OverlayElements under the overlay number.
  bool HasLocations() const;

  // Hands the field over to the overlay manager.
  void FormClose();

  OvVelFld fieldParams;
  int32_t overlayNumber = -1;
  uint8_t editMode = 0;

  // Closing by any way (its window's close box, Escape, code) ends in done().
  void done(int result) override;

  // A location pressed on the map, as a new arrow element at the point. True
  // when the form took it (it then owns the element); a refused one stays the
  // caller's. The form takes no location yet: every one is refused.
  bool AddLocation(Element* arrow);
};
