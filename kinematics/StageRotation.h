#pragma once
// Stage rotations and angular velocities at an age.
//
// A stage tree is linked like a rotation tree (see RotationTree.h), but each
// node's angle is a rate in degrees per Myr about the stage pole of its
// sequence's interval around t, with the pole carried into the anchor frame
// at t by the total rotation of the node's fixed plate.
//
// Angular velocities are Cartesian vectors in radians per Myr in the frame of
// GeoPoint's unit vector (x towards (0, 0), y towards (0, 90), z north).
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/RotationModel.h"

// Builds the stage tree at age t (Ma) into the (empty) tree. False, with
// "Unable to create rotation tree" in *errorText (when given), when the
// rotation tree at t, a stage node or the linking cannot be made.
bool BuildStageTree(const XList<ModelNode>* model, double t, XTree<FiniteRotation>* stageTree,
                    std::string* errorText = nullptr);

// The stage rotation from `old` to `young` as a rate: pole of the composed
// rotation (old undone, then young), angle divided by the age difference.
// When both records have the same age (t outside the sequence, or just before
// a change of fixed plate) the node holds young's finite rotation unchanged,
// its angle in degrees, not a rate. New record owned by the caller; null for a
// moving plate id below 1 or equal to 999, or when no memory is left.
FiniteRotation* MakeStageNode(int32_t movingPlateId, int32_t fixedPlateId,
                              const RotationRecord& young, const RotationRecord& old);

// Angular velocity of the plate relative to the anchor plate: the sum of the
// rate vectors on its path to the root. False (out unchanged) when the plate
// is not in the tree, which includes the anchor plate and plate id 0.
bool AngularVelocity(double out[3], XTree<FiniteRotation>* stageTree, int32_t plate);

// Angular velocity of plate a minus that of plate b. False (out unchanged)
// when either is not in the tree.
bool RelativeAngularVelocity(double out[3], XTree<FiniteRotation>* stageTree, int32_t a,
                             int32_t b);
