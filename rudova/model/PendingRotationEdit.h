#pragma once
// A finite rotation typed or dragged by the user and not yet written into the
// rotation model: the new rotation of one plate relative to its fixed plate,
// at the map age at which it was made.
//
// The edits live in TRotationModelView::PendingEdits, an owning list whose
// node tags hold the moving plate's id; there is at most one edit for a pair
// of plate and age (a new edit for the pair overwrites the old one). An edit
// lives from the keystroke or drag that made it until the next Update
// Rotation Model, which writes it into the grid or reports that it cannot, or
// New Project.
//
// Making an edit, for the FRP edits and the rotate tool alike (members of
// TRotationModelView, rudova/model/PendingRotationEdit.cpp):
//   1. With CurrentElement set, write the plate's new rotation into the texts
//      of OLat, OLon and OVel, each "%.2f" (pole latitude, pole longitude,
//      angle, degrees). The rotation the plate has now is
//      RelativePlateRotation(&RotationTree, plate) (kinematics/RotationTree.h);
//      ShowElementFRP shows it there.
//   2. Call StoreEditedRotation(rotation). It records the rotation as the
//      edit of CurrentElement's plate at the map age and gives the plate's
//      node in RotationTree that rotation at once; RotationModel and the grid
//      do not change. At map age 0 it stores nothing. The FRP edits pass the
//      numbers of their texts, once FRPTyping has checked them against the
//      lateral tool bar's pole ranges and the model's rule for a rotation
//      (ValidateRotationPole); the rotate tool passes the rotation it
//      computed, so that the edit keeps every digit and not only the two
//      decimals of the texts.
//   3. Call ReconstructAll() and RedrawMap(), so the map shows the plate moved.
// ApplyPendingRotationEdits (run by Update Rotation Model) writes each edit
// into the grid row of its plate and age; an edit whose plate or age the model
// or the grid lacks is reported and dropped. The grid then carries every edit
// that was kept, and the list is emptied: should the update fail, the user's
// corrections in the grid are not overwritten by the same edits again.
#include <cstdint>

#include "containers/List.h"

struct PendingRotationEdit {
  double age = 0;    // map age at which it was made, Ma
  double lat = 0;    // pole latitude, degrees
  double lon = 0;    // pole longitude, degrees
  double angle = 0;  // degrees
};

// The edit of the plate made at exactly this age, or null.
PendingRotationEdit* FindPendingEdit(XList<PendingRotationEdit>* edits, int32_t plate, double age);
