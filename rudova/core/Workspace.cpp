/*
 * Rebuilds a rotation tree for one age.
 */
#include "rudova/core/Workspace.h"

#include "kinematics/RotationTree.h"

bool BuildTreeAt(const XList<ModelNode>& model, double t, XTree<FiniteRotation>* tree, std::string* error) {
  // Precedes the early return, or old rotations would survive.
  tree->Clear();
  if (model.Count() == 0) return true;
  return BuildRotationTree(&model, t, tree, error);
}
