#pragma once
// Rotation trees read straight from an open rotation-model file (".rot"), for
// the modelling windows that need the rotations of all plates at one age.
//
// The file is 8-bit text, one finite rotation a line: moving plate id, age
// (Ma), pole latitude, pole longitude, angle (degrees), fixed plate id,
// separated by blanks or TABs; anything after the sixth field is a comment.
// A sequence is a run of consecutive lines (plate 999 lines not counted) with
// one moving plate. The data end at the first line of fewer than 3 characters
// (an empty line, say) or at the end of the file.
#include <cstdint>

#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"

namespace io {
class File;
}

// Line buffer of the reader; a line keeps its first kRotationLineSize - 1 bytes.
inline constexpr int kRotationLineSize = 200;

// Reads one line into buf (kRotationLineSize bytes, NUL-terminated). A line
// ends at CR (the byte after it is consumed) or a lone LF; a longer line is
// read whole and cut. True with a line of at least 3 characters; false at the
// end of the data or on a read error (file.Failed() tells which).
bool ReadRotationLine(io::File& file, char* buf);

// Field n (0-based) of a line whose fields are separated by blanks and TABs,
// converted as the C library does with a decimal point: 0 for a missing field
// or text that is no number.
int32_t ScanIntField(const char* line, int32_t n);
double ScanFloatField(const char* line, int32_t n);

// Rewinds the file and builds in the empty `tree` the rotation of every plate
// at age t: within its sequence, the interpolation between the last record at
// or before t and the next one; before the first record, the interpolation
// from the identity at age 0; past the last record, the last record itself.
// Lines of plate 999 are skipped. The rotations are linked under the anchor
// plate. False when a rotation cannot be made (a moving plate id below 1 that
// needs an interpolation, no memory), when the file cannot be read, or when
// linking fails (no rotation, no anchor plate); the tree may then hold a
// part, and the caller clears it. Shows no message.
bool LoadRotationsAt(io::File& file, double t, XTree<FiniteRotation>* tree);

// The rotation of `plate` relative to the anchor plate of the tree. The
// anchor plate (the tree's root, which holds no rotation) has the identity,
// so a two-plate model serves as well as one with a separate anchor. False
// only for a plate the tree does not hold.
bool PlateRotation(XTree<FiniteRotation>* tree, int32_t plate, FiniteRotation* out);

// The rotation of plate a relative to plate b at age t: the tree at t from the
// file, a's rotation followed by b's undone. Writes pole and angle of `out`.
// False when the tree cannot be built or either plate is not in it.
bool RelativeRotationAt(io::File& file, double t, int32_t a, int32_t b, FiniteRotation* out);
