#pragma once
// The consistency rules of a rotation model, checked before a model is used
// (read from a file or made from the grid's rows). Along each sequence (plate
// 999's exempt) every rotation keeps the rules of one rotation after the one
// before it (CheckRotation); no plate has two sequences. The first broken
// rule gives its message, "Corrupted rotation model - ...".
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "kinematics/RotationModel.h"

// The rule of one rotation's pole and angle: -90 <= lat <= 90,
// -180 <= lon < 360 and -180 < angle < 180 (degrees). False, with the rule's
// message naming the plate in *error (when given), when it is broken.
bool ValidateRotationPole(int32_t plateId, double lat, double lon, double angle, std::string* error = nullptr);

// The rules one rotation of plate `plateId` keeps after `previous`, the
// rotation before it in its sequence (null for the first):
// - its fixed plate is not the plate itself;
// - its age is not younger than the previous one's (the first's not below 0);
// - a change of fixed plate repeats the previous rotation's age;
// - its pole and angle keep ValidateRotationPole.
// False with the message of the first rule broken in *error (when given).
bool CheckRotation(int32_t plateId, const ModelItem* previous, const ModelItem& item, std::string* error);

// Where the rotations of a model were read, for the messages: one number for
// each rotation in model order (a file's line, a grid's row), `unit` naming
// it ("line", "row") and `of` what it belongs to (" of Atlas.rot").
struct RotationPlaces {
  std::string unit;
  std::string of;
  std::vector<int64_t> numbers;
};

// Checks every rotation of `model` and that no plate has two sequences.
// False with the message of the first rule broken in *error (when given),
// and below it, when `places` is given, where the rotation at fault stands:
// "line 144 of Atlas.rot" (for a plate's second sequence, where it begins).
bool CheckRotationModel(const XList<ModelNode>& model, const RotationPlaces* places, std::string* error);
