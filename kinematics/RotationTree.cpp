// Rotation trees: building at an age from the model, linking a list of
// rotations under the anchor plate, and the queries on a finished tree.
#include "kinematics/RotationTree.h"

#include <memory>
#include <new>

#include "containers/S_Stack.h"

namespace {

// Deepest chain of plates, each fixed to the one before, that linking follows.
constexpr uint32_t kMaxTreeDepth = 100;

void SetError(std::string* errorText) {
  if (errorText) *errorText = kRotationTreeError;
}

}  // namespace

bool SelectSequenceRecords(const ModelNode& node, double t, RotationRecord* prev,
                           RotationRecord* next, int32_t* fixedPlate) {
  if (!node.items.head) return false;
  // prev is the identity until an item replaces it: a first item whose fixed
  // plate reads -1 (no change from the start value) leaves it in place.
  RotationRecord before{0.0, 90.0, 0.0, 0.0};
  const ModelItem* after = nullptr;  // next
  int32_t prevFixed = -1;
  for (const Node<ModelItem>* n = node.items.head; n; n = n->next) {
    const ModelItem* item = n->data;
    if (!item) return false;
    if (item->fixedPlateId != prevFixed) {
      before = *item;
      prevFixed = item->fixedPlateId;
    }
    if (item->age > t) {
      after = item;
      break;
    }
    before = *item;
  }
  *prev = before;
  // No item older than t: both are the last one.
  *next = after ? static_cast<RotationRecord>(*after) : before;
  *fixedPlate = prevFixed;
  return true;
}

bool BuildRotationTree(const XList<ModelNode>* model, double t, XTree<FiniteRotation>* tree,
                       std::string* errorText) {
  if (!model || !tree) {
    SetError(errorText);
    return false;
  }
  List<FiniteRotation> rotations;
  for (const Node<ModelNode>* n = model->head; n; n = n->next) {
    const ModelNode* node = n->data;
    if (!node || node->plateId == 999) continue;
    RotationRecord prev, next;
    int32_t fixedPlate = -1;
    // A sequence without items has no rotation to place the plate by.
    FiniteRotation* r = SelectSequenceRecords(*node, t, &prev, &next, &fixedPlate)
                            ? InterpolateRotation(node->plateId, fixedPlate, t, prev, next)
                            : nullptr;
    if (!AppendOwned(rotations, r)) {
      rotations.Clear();
      SetError(errorText);
      return false;
    }
  }
  const bool linked = LinkRotationTree(&rotations, tree);
  if (!linked) SetError(errorText);
  rotations.Clear();
  return linked;
}

int32_t FindTreeRoot(const List<FiniteRotation>* rotations) {
  if (!rotations) return -1;
  int32_t index = 0;
  for (const Node<FiniteRotation>* n = rotations->head; n; n = n->next, ++index) {
    const int32_t fixed = n->data->fixedPlateId;
    bool isMoving = false;
    for (const Node<FiniteRotation>* m = rotations->head; m && !isMoving; m = m->next)
      isMoving = m->data->movingPlateId == fixed;
    if (!isMoving) return index;
  }
  return -1;
}

bool LinkRotationTree(List<FiniteRotation>* rotations, XTree<FiniteRotation>* tree) {
  if (!rotations || !tree || tree->root) return false;
  const int32_t rootIndex = FindTreeRoot(rotations);
  if (rootIndex < 0) return false;
  int32_t plate = rotations->GetAt(rootIndex)->fixedPlateId;  // the anchor plate

  // Each step searches the rotations from the first, in list order (which
  // orders the siblings). The fixed plates and flags are copied into arrays
  // so that this quadratic search runs over contiguous memory.
  const int32_t count = rotations->count;
  std::unique_ptr<FiniteRotation*[]> records(new (std::nothrow) FiniteRotation*[count]);
  std::unique_ptr<int32_t[]> fixedPlates(new (std::nothrow) int32_t[count]);
  std::unique_ptr<uint8_t[]> visited(new (std::nothrow) uint8_t[count]);
  if (!records || !fixedPlates || !visited) return false;
  int32_t k = 0;
  for (Node<FiniteRotation>* n = rotations->head; n; n = n->next, ++k) {
    records[k] = n->data;
    fixedPlates[k] = n->data->fixedPlateId;
    visited[k] = n->data->visited;
  }

  S_Stack<int32_t> levels(kMaxTreeDepth);  // the plate of each level above the cursor
  if (levels.status != ContainerStatus::Ok) return false;
  tree->Add(nullptr);
  if (tree->status != ContainerStatus::Ok) return false;
  tree->Descend();

  for (;;) {
    FiniteRotation* found = nullptr;
    for (k = 0; k < count; ++k) {
      if (fixedPlates[k] == plate && !visited[k]) {
        visited[k] = 1;
        found = records[k];
        break;
      }
    }

    if (!found) {
      int32_t* above = levels.Pop();
      if (!above) return true;  // back at the anchor's level: the walk is over
      plate = *above;
      delete above;
      tree->Ascend();
      continue;
    }

    int32_t* level = new (std::nothrow) int32_t(plate);
    if (!level) {
      levels.Clear();
      return false;
    }
    levels.Push(level);
    if (levels.status == ContainerStatus::Full) {
      // A chain deeper than the stack: stop rather than hang the rest of it
      // at the wrong level.
      delete level;
      levels.Clear();
      tree->Clear();
      return false;
    }
    found->visited = 1;
    FiniteRotation* copy = new (std::nothrow) FiniteRotation(*found);
    if (!copy) {
      levels.Clear();
      return false;
    }
    tree->Add(copy);
    if (tree->status != ContainerStatus::Ok) {
      delete copy;
      levels.Clear();
      return false;
    }
    tree->Descend();
    plate = found->movingPlateId;
  }
}

FiniteRotation* FindPlateInTree(XTree<FiniteRotation>* tree, int32_t plate) {
  if (!tree || plate == 0) return nullptr;
  tree->Reset();
  for (;;) {
    if (tree->status == ContainerStatus::Ok) {
      FiniteRotation* r = tree->Current();
      if (r && r->movingPlateId == plate) return r;
      tree->Descend();
      tree->FirstSibling();
    } else {
      tree->Ascend();
      if (tree->status != ContainerStatus::Ok) return nullptr;  // past the root
      tree->NextSibling();
    }
  }
}

bool TotalRotation(FiniteRotation* out, XTree<FiniteRotation>* tree, int32_t plate) {
  const FiniteRotation* node = FindPlateInTree(tree, plate);
  if (!node) return false;
  out->poleLat = node->poleLat;
  out->poleLon = node->poleLon;
  out->angle = node->angle;
  for (;;) {
    tree->Ascend();
    if (tree->status != ContainerStatus::Ok || tree->Depth() == 0) break;
    ComposeRotations(out, out, tree->Current());
  }
  return true;
}

PoleRotation FixedPlateTotalRotation(XTree<FiniteRotation>* tree, int32_t plate) {
  FiniteRotation fixed;  // the zero rotation: pole (0, 0), angle 0
  const FiniteRotation* node = FindPlateInTree(tree, plate);
  if (node) TotalRotation(&fixed, tree, node->fixedPlateId);  // stays zero for the anchor
  return {fixed.poleLat, fixed.poleLon, fixed.angle};
}

PoleRotation RelativePlateRotation(XTree<FiniteRotation>* tree, int32_t plate) {
  FiniteRotation r;
  if (!TotalRotation(&r, tree, plate)) return {};
  const PoleRotation fixed = FixedPlateTotalRotation(tree, plate);
  return ComposeRotations(PoleRotation{r.poleLat, r.poleLon, r.angle},
                          PoleRotation{fixed.poleLat, fixed.poleLon, -fixed.angle});
}
