// Stage rotations at an age and the angular velocities summed over a stage
// tree. Rates are degrees per Myr in the tree, radians per Myr in the vectors.
#include "kinematics/StageRotation.h"

#include <cmath>
#include <new>

#include "kinematics/Constants.h"
#include "kinematics/RotationTree.h"

namespace {

using geo::kDegree;

void SetError(std::string* errorText) {
  if (errorText) *errorText = kRotationTreeError;
}

void AddRateVector(double out[3], const FiniteRotation& r) {
  const double lat = r.poleLat * kDegree, lon = r.poleLon * kDegree, rate = r.angle * kDegree;
  out[0] += rate * std::cos(lat) * std::cos(lon);
  out[1] += rate * std::cos(lat) * std::sin(lon);
  out[2] += rate * std::sin(lat);
}

}  // namespace

FiniteRotation* MakeStageNode(int32_t movingPlateId, int32_t fixedPlateId,
                              const RotationRecord& young, const RotationRecord& old) {
  FiniteRotation* r = NewTreeRotation(movingPlateId, fixedPlateId, young);
  // Equal ages leave no interval to divide by: the node keeps the finite rotation itself.
  if (!r || young.age == old.age) return r;
  // From the old position to the young one: old undone, then young.
  const PoleRotation s = ComposeRotations(PoleRotation{old.poleLat, old.poleLon, -old.angle},
                                          PoleRotation{young.poleLat, young.poleLon, young.angle});
  r->poleLat = s.poleLat;
  r->poleLon = s.poleLon;
  r->angle = s.angle / (old.age - young.age);
  return r;
}

bool BuildStageTree(const XList<ModelNode>* model, double t, XTree<FiniteRotation>* stageTree,
                    std::string* errorText) {
  XTree<FiniteRotation> finiteTree;
  if (!BuildRotationTree(model, t, &finiteTree, errorText)) {
    SetError(errorText);
    return false;
  }

  List<FiniteRotation> stages;
  for (const Node<ModelNode>* n = model->head; n; n = n->next) {
    const ModelNode* node = n->data;
    if (!node || node->plateId == 999) continue;
    RotationRecord young, old;
    int32_t fixedPlate = -1;
    FiniteRotation* stage = SelectSequenceRecords(*node, t, &young, &old, &fixedPlate)
                                ? MakeStageNode(node->plateId, fixedPlate, young, old)
                                : nullptr;
    if (stage) stages.Append(stage);
    if (!stage || stages.status != ContainerStatus::Ok) {
      if (stage && stages.status != ContainerStatus::Ok) delete stage;
      stages.Clear();
      SetError(errorText);
      return false;
    }
    // Carry the stage pole into the anchor frame at t; a node fixed to the
    // anchor plate is already there.
    FiniteRotation frame;
    if (TotalRotation(&frame, &finiteTree, fixedPlate))
      RotateNodePole(stage, frame.poleLat, frame.poleLon, frame.angle);
  }

  const bool linked = LinkRotationTree(&stages, stageTree);
  if (!linked) SetError(errorText);
  stages.Clear();
  return linked;
}

bool AngularVelocity(double out[3], XTree<FiniteRotation>* stageTree, int32_t plate) {
  const FiniteRotation* node = FindPlateInTree(stageTree, plate);
  if (!node) return false;
  double sum[3] = {0.0, 0.0, 0.0};
  AddRateVector(sum, *node);
  for (;;) {
    stageTree->Ascend();
    if (stageTree->status != ContainerStatus::Ok || stageTree->Depth() == 0) break;
    AddRateVector(sum, *stageTree->Current());
  }
  out[0] = sum[0];
  out[1] = sum[1];
  out[2] = sum[2];
  return true;
}

bool RelativeAngularVelocity(double out[3], XTree<FiniteRotation>* stageTree, int32_t a,
                             int32_t b) {
  double va[3], vb[3];
  if (!AngularVelocity(va, stageTree, a) || !AngularVelocity(vb, stageTree, b)) return false;
  out[0] = va[0] - vb[0];
  out[1] = va[1] - vb[1];
  out[2] = va[2] - vb[2];
  return true;
}
