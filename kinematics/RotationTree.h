#pragma once
// Rotation trees at an age.
//
// A rotation tree is an XTree whose root holds no datum and stands for the
// anchor plate; every other node owns a FiniteRotation, and a node's children
// are the rotations fixed to its moving plate, in the order of the list they
// were linked from. The total rotation of a plate relative to the anchor is
// its own rotation followed by its fixed plate's, and so on up to the root.
//
// Callers clear the tree before building or linking into it; failures are
// reported by the return value, and the builders hand their message text to
// the caller instead of showing it.
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/RotationModel.h"

// Message text of every failure to build a rotation or stage tree.
inline constexpr const char* kRotationTreeError = "Unable to create rotation tree";

// Picks the two records of a sequence that bracket age t: walking the items,
// prev follows each change of fixed plate and each item not older than t; the
// first item strictly older than t is next. When no item is older, prev and
// next are both the last item. So an age before the first item (or before the
// first item of a new fixed plate) gives that item exactly: there is no
// interpolation from zero nor across a change of fixed plate. `fixedPlate` is
// next's fixed plate. False for a sequence without items.
bool SelectSequenceRecords(const ModelNode& node, double t, RotationRecord* prev,
                           RotationRecord* next, int32_t* fixedPlate);

// Builds into the (empty) tree the rotation of every sequence of the model at
// age t (Ma), plate 999 left out. False, with kRotationTreeError in
// *errorText (when given), when a sequence has no items, a rotation cannot be
// made (moving plate below 1, no memory) or the linking fails; an
// interpolation failure leaves the tree untouched. The model is not changed.
bool BuildRotationTree(const XList<ModelNode>* model, double t, XTree<FiniteRotation>* tree,
                       std::string* errorText = nullptr);

// Links copies of the list's rotations into the (empty) tree by a depth-first
// walk from the anchor plate (the fixed plate of FindTreeRoot's rotation),
// marking each linked list record visited. Rotations not reachable from the
// anchor stay unvisited and out of the tree. Each level's plate is kept on a
// stack of 100 levels: a deeper chain fails the linking and leaves the tree
// empty. False when there is no root, the tree was not empty, the chain is too
// deep, or no memory is left (the tree then keeps what was linked so far).
bool LinkRotationTree(List<FiniteRotation>* rotations, XTree<FiniteRotation>* tree);

// Index of the first rotation whose fixed plate is no rotation's moving plate,
// or -1 (an empty list, or a closed circuit of plates).
int32_t FindTreeRoot(const List<FiniteRotation>* rotations);

// The node's rotation of the plate, found depth first, with the tree's cursor
// left on its node; null for plate id 0, the anchor plate (the root holds no
// rotation) and absent plates.
FiniteRotation* FindPlateInTree(XTree<FiniteRotation>* tree, int32_t plate);

// Writes into out's pole and angle (nothing else) the rotation of the plate
// relative to the anchor plate. False when the plate is not in the tree.
// Moves the tree's cursor.
bool TotalRotation(FiniteRotation* out, XTree<FiniteRotation>* tree, int32_t plate);

// The total rotation (to the anchor plate) of the plate's fixed plate: the
// zero rotation, pole (0, 0) and angle 0, for a plate fixed to the anchor and
// for a plate not in the tree. Moves the tree's cursor.
PoleRotation FixedPlateTotalRotation(XTree<FiniteRotation>* tree, int32_t plate);

// The plate's finite rotation relative to its fixed plate at the tree's age,
// as the user sees and edits it: its total rotation followed by the inverse
// of its fixed plate's total rotation (none for the anchor plate, so a plate
// fixed to the anchor gets its total rotation unchanged). The zero rotation,
// pole (0, 0) and angle 0, for a plate not in the tree. Moves the tree's
// cursor.
PoleRotation RelativePlateRotation(XTree<FiniteRotation>* tree, int32_t plate);
