#include "rudova/core/Reconstruction.h"

#include "kinematics/RotationTree.h"

namespace {

void RotateAnchor(ElementFields* e, const RotationMatrix& m) {
  GeoPoint anchor(e->anchorLat, e->anchorLon);
  m.Apply(&anchor);
  e->anchorLat = anchor.lat;
  e->anchorLon = anchor.lon;
}

}  // namespace

bool VisibleAt(const ElementFields& presentDay, double t) {
  return t == 0 || (presentDay.disappearanceTime <= t && t <= presentDay.appearanceTime);
}

PlateRotations::PlateRotations(XTree<FiniteRotation>* tree, double t, bool back)
    : tree_(tree), age_(t), back_(back) {}

const RotationMatrix* PlateRotations::Find(int32_t plateId) {
  if (age_ <= 0) return nullptr;
  auto it = cache_.find(plateId);
  if (it == cache_.end()) {
    Entry entry;
    FiniteRotation r;
    if (TotalRotation(&r, tree_, plateId)) {
      entry.found = true;
      entry.matrix = RotationMatrix(r.poleLat, r.poleLon, back_ ? -r.angle : r.angle);
    }
    it = cache_.emplace(plateId, entry).first;
  }
  return it->second.found ? &it->second.matrix : nullptr;
}

bool ReconstructElement(const ElementRecord& present, ElementRecord* shown, PlateRotations& rotations) {
  if (!VisibleAt(present, rotations.Age())) {
    // Its geometry stays that of the last age it was shown at.
    shown->visible = 0;
    return true;
  }
  shown->visible = 1;
  return PlaceAtAge(present, shown, rotations);
}

bool PlaceAtAge(const ElementRecord& present, ElementRecord* shown, PlateRotations& rotations) {
  const RotationMatrix* m = rotations.Find(present.plateId);

  GeoPoint anchor(present.anchorLat, present.anchorLon);
  if (m) m->Apply(&anchor);
  shown->anchorLat = anchor.lat;
  shown->anchorLon = anchor.lon;

  if (shown->points.Count() == present.points.Count()) {
    // Same number of points: the displayed points are overwritten in place,
    // which gives what freeing and allocating them again would.
    Node<GeoPoint>* to = shown->points.head;
    for (const Node<GeoPoint>* from = present.points.head; from; from = from->next, to = to->next) {
      *to->data = *from->data;
      if (m) m->Apply(to->data);
    }
    return true;
  }
  shown->points.Clear();
  for (const Node<GeoPoint>* from = present.points.head; from; from = from->next) {
    GeoPoint p = *from->data;
    if (m) m->Apply(&p);
    if (!AppendCopy(shown->points, p)) return false;
  }
  return true;
}

bool CarryBackToTwin(const ElementRecord& edited, double t, XTree<FiniteRotation>* tree, ElementRecord* twin) {
  PlateRotations rotations(tree, t, true);
  const RotationMatrix* back = rotations.Find(edited.plateId);

  if (edited.kind == kSpot) {
    twin->anchorLat = edited.anchorLat;
    twin->anchorLon = edited.anchorLon;
    if (back) RotateAnchor(twin, *back);
    return true;
  }
  if (HasPoints(edited.kind)) {
    twin->points.Clear();
    for (const Node<GeoPoint>* from = edited.points.head; from; from = from->next) {
      GeoPoint p = *from->data;
      if (back) back->Apply(&p);
      if (!AppendCopy(twin->points, p)) return false;
    }
    // Without points there is no first point to anchor on: the anchor stays.
    if (twin->points.head) {
      twin->anchorLat = twin->points.head->data->lat;
      twin->anchorLon = twin->points.head->data->lon;
    }
    return true;
  }
  twin->anchorLat = edited.anchorLat;
  twin->anchorLon = edited.anchorLon;
  twin->width = edited.width;
  twin->height = edited.height;
  return true;
}

void RotateToPresentDay(ElementRecord* copy, double t, XTree<FiniteRotation>* tree) {
  PlateRotations rotations(tree, t, true);
  const RotationMatrix* back = rotations.Find(copy->plateId);
  if (!back) return;
  RotateAnchor(copy, *back);
  for (Node<GeoPoint>* n = copy->points.head; n; n = n->next) back->Apply(n->data);
}
