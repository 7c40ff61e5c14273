#pragma once
// RotTree: the rotations of every plate at the mid-age of one chron, as a
// rotation tree (root = anchor plate). The tree owns its rotations.
#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"

struct RotTree {
  char chronName[12] = {};
  XTree<FiniteRotation> rotations;
};
