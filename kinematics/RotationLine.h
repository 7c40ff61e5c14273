#pragma once
// One line of a rotation-model file (".rot"), read the same way by both
// programs: six fields separated by runs of blanks and TABs, leading ones
// skipped, so that "  101\t10.9  80.7" has the fields "101", "10.9" and
// "80.7". By position (0-based): moving plate id, age (Ma), pole latitude,
// pole longitude, angle (degrees), fixed plate id. What follows the sixth
// field is the line's comment, which this reader does not look at.
//
// Each field is one finite decimal number (the plate ids whole ones) read as
// kinematics/NumberFields.h reads a field. The fields are read in the order
// moving plate, fixed plate, age, latitude, longitude, angle, so that the
// first fault reported is that of the first field read in that order. The
// first field that fails refuses the line; no field is read as 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "kinematics/FiniteRotation.h"
#include "kinematics/NumberFields.h"

inline constexpr int32_t kRotationFields = 6;

// The fields of one line.
struct RotationLine {
  int32_t movingPlateId = 0;
  int32_t fixedPlateId = 0;
  RotationRecord rotation;  // age, pole latitude, pole longitude, angle
};

// How a program reads the fields: the names its messages give them, the
// range each must lie in (NumberRange::Any for the plate ids), and whether a
// line of plate 999 is taken whatever its other fields hold (they are then
// not read).
struct RotationLineForm {
  FieldName names[kRotationFields];
  NumberRange ranges[kRotationFields];
  bool plate999Unread = false;
};

// Reads the fields of `line`, line `number` (1-based) of its file, into
// `out`. `cut` tells that the line went on past `line` (a reader that keeps
// only a line's first characters): a field that reaches the end of `line`,
// or one that `line` lacks, is then refused as lying past what a line may
// hold. False, with `out` partly written and the fault in *error (when
// given) as FieldErrorText puts it: "line 3, field 2 (age): 'nan' is not a
// valid floating point value", "line 4, fixed plate identifier: no number".
bool ParseRotationLine(std::string_view line, int64_t number, const RotationLineForm& form, RotationLine* out,
                       std::string* error, bool cut = false);
