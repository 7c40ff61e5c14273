#pragma once
// The in-memory rotation model: a list of ModelNode, one per run of
// consecutive lines (or grid rows) with the same moving plate, each holding
// its ModelItem records in file order. Plate id 999 marks a sequence that the
// rotation trees leave out (it is still kept, shown and written).
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "kinematics/FiniteRotation.h"

// One finite rotation of a sequence. Its first four values are those of a
// RotationRecord, and it converts to one for the interpolation routines.
class ModelItem {
 public:
  double age = 0.0;    // Ma
  double lat = 0.0;    // Euler pole latitude, degrees
  double lon = 0.0;    // Euler pole longitude, degrees
  double angle = 0.0;  // degrees
  int32_t fixedPlateId = 0;
  std::string comment;  // the line's comment, beginning with "!"

  operator RotationRecord() const { return {age, lat, lon, angle}; }
};

// One plate sequence. Its destructor frees the item list's nodes only; the
// items themselves go with items.Clear() (see ClearRotationModel).
class ModelNode {
 public:
  int32_t plateId = 0;    // moving plate of every rotation of the sequence
  XList<ModelItem> items;  // owning

  ModelNode() = default;
  explicit ModelNode(int32_t plate) : plateId(plate) {}
  ModelNode(const ModelNode&) = delete;  // the item list would be shared
  ModelNode& operator=(const ModelNode&) = delete;
};

// Frees every item of every node, then every node; the model is empty (and
// still owning) afterwards.
void ClearRotationModel(XList<ModelNode>* model);
