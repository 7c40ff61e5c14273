// Reconstruction at the map age. PresentDayElements holds every element at
// 0 Ma; DisplayedElements, at the same index, its twin at the map age (the
// value of MapAgeSpinBox, Ma). A plate's rotation at the age is its total
// rotation in RotationTree; there is none for plate 0, for plates missing
// from the tree and when the tree is empty, and such elements stay at their
// present-day positions. Rotating back is the same pole with the angle
// negated.
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <new>
#include <unordered_map>

#include "kinematics/RotationTree.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/tools/ProjectionParams.h"

namespace {

// A pair is shown at age t when t is 0, or when t lies in the element's life
// span, both ends included.
bool VisibleAt(const Element& presentDay, double t) {
  return t == 0 || (presentDay.disappearanceTime <= t && t <= presentDay.appearanceTime);
}

// The rotations of the plates at one age, each looked up in the tree once
// and kept ready to apply, so that a pass over many elements of few plates
// costs one tree search per plate, not per element.
class PlateRotations {
 public:
  PlateRotations(XTree<FiniteRotation>* tree, bool inverse) : tree_(tree), inverse_(inverse) {}

  // Null when the plate has no rotation at the age.
  const RotationMatrix* Find(int32_t plateId) {
    auto it = cache_.find(plateId);
    if (it == cache_.end()) {
      Entry entry;
      FiniteRotation r;
      if (TotalRotation(&r, tree_, plateId)) {
        entry.found = true;
        entry.matrix = RotationMatrix(r.poleLat, r.poleLon, inverse_ ? -r.angle : r.angle);
      }
      it = cache_.emplace(plateId, entry).first;
    }
    return it->second.found ? &it->second.matrix : nullptr;
  }

 private:
  struct Entry {
    bool found = false;
    RotationMatrix matrix;
  };
  XTree<FiniteRotation>* tree_;
  bool inverse_;
  std::unordered_map<int32_t, Entry> cache_;
};

// The rotation of one plate at age t (none at t = 0), back to present day
// when `inverse` is set. False when there is none.
bool RotationAtAge(int32_t plateId, double t, bool inverse, RotationMatrix* out) {
  if (t <= 0) return false;
  FiniteRotation r;
  if (!TotalRotation(&r, &RotationTree, plateId)) return false;
  *out = RotationMatrix(r.poleLat, r.poleLon, inverse ? -r.angle : r.angle);
  return true;
}

void RotateAnchor(Element* e, const RotationMatrix& m) {
  GeoPoint anchor(e->anchorLat, e->anchorLon);
  m.Apply(&anchor);
  e->anchorLat = anchor.lat;
  e->anchorLon = anchor.lon;
}

}  // namespace

bool TMainWin::ReconstructAll() {
  const double t = MapAgeSpinBox->value();
  PlateRotations rotations(&RotationTree, false);
  Node<Element>* shownNode = DisplayedElements.head;
  for (Node<Element>* presentNode = PresentDayElements.head; presentNode && shownNode;
       presentNode = presentNode->next, shownNode = shownNode->next) {
    const Element* present = presentNode->data;
    Element* shown = shownNode->data;
    if (!VisibleAt(*present, t)) {
      // Its geometry stays that of the last age it was shown at.
      shown->visible = 0;
      continue;
    }
    shown->visible = 1;
    const RotationMatrix* m = t > 0 ? rotations.Find(present->plateId) : nullptr;

    GeoPoint anchor(present->anchorLat, present->anchorLon);
    if (m) m->Apply(&anchor);
    shown->anchorLat = anchor.lat;
    shown->anchorLon = anchor.lon;

    if (shown->points.Count() == present->points.Count()) {
      // Same number of points: the displayed points are overwritten in place,
      // which gives what freeing and allocating them again would.
      Node<GeoPoint>* to = shown->points.head;
      for (const Node<GeoPoint>* from = present->points.head; from; from = from->next, to = to->next) {
        *to->data = *from->data;
        if (m) m->Apply(to->data);
      }
      continue;
    }
    shown->points.Clear();
    for (const Node<GeoPoint>* from = present->points.head; from; from = from->next) {
      GeoPoint p = *from->data;
      if (m) m->Apply(&p);
      if (!AppendCopy(shown->points, p)) return false;
    }
  }
  return true;
}

void TMainWin::SyncPresentDayCopy() {
  if (!CurrentElement) return;
  Element* twin = PresentDayElements.GetAt(CurrentIndex);
  if (!twin) return;
  // A hidden element still holds the geometry of the last age it was shown
  // at; carried back with this age's rotation it would overwrite the twin
  // with stale points.
  if (!CurrentElement->visible) return;

  const double t = MapAgeSpinBox->value();
  RotationMatrix back;
  const bool rotated = RotationAtAge(CurrentElement->plateId, t, true, &back);

  switch (CurrentElement->kind) {
    case kSpot: {
      twin->anchorLat = CurrentElement->anchorLat;
      twin->anchorLon = CurrentElement->anchorLon;
      if (rotated) RotateAnchor(twin, back);
      return;
    }
    case kLineament:
    case kBlock: {
      twin->points.Clear();
      for (const Node<GeoPoint>* from = CurrentElement->points.head; from; from = from->next) {
        GeoPoint p = *from->data;
        if (rotated) back.Apply(&p);
        if (!AppendCopy(twin->points, p)) {
          ui::Ui().Message("Memory allocation error - unable to proceed", "", ui::Icon::None);
          return;
        }
      }
      // Without points there is no first point to anchor on: the anchor stays.
      if (twin->points.head) {
        twin->anchorLat = twin->points.head->data->lat;
        twin->anchorLon = twin->points.head->data->lon;
      }
      return;
    }
    default: {
      twin->anchorLat = CurrentElement->anchorLat;
      twin->anchorLon = CurrentElement->anchorLon;
      twin->width = CurrentElement->width;
      twin->height = CurrentElement->height;
      if (twin->image) {
        twin->image->Release();
        twin->image = nullptr;
      }
      if (CurrentElement->image) {
        twin->image = new forms::Picture(this);
        twin->image->SetBitmap(CurrentElement->image->Bitmap());
        twin->image->hide();
      }
      return;
    }
  }
}

bool TMainWin::AddPresentDayCopy(Element* element) {
  if (!element) return false;
  Element* copy = Element::Duplicate(element);
  if (!copy) return false;
  PresentDayElements.Append(copy);
  if (PresentDayElements.status != ContainerStatus::Ok) {
    DisposeElement(copy);
    return false;
  }
  copy->visible = 0;  // only the displayed twin's flag means anything
  RotationMatrix back;
  if (!RotationAtAge(copy->plateId, MapAgeSpinBox->value(), true, &back)) return true;
  RotateAnchor(copy, back);
  for (Node<GeoPoint>* n = copy->points.head; n; n = n->next) back.Apply(n->data);
  return true;
}

void TMainWin::MapAgeSpinBoxChange() {
  RebuildRotationTreeView();
  // A failed rebuild has said so; elements whose plate is not in the tree as
  // it stands are shown at their present-day positions.
  if (!ReconstructAll()) {
    ui::Ui().Message("Unable to create reconstruction", "", ui::Icon::None);
    return;
  }
  RedrawMap();
}

void TMainWin::ReconstructionImageMouseMove(float x, float y) {
  if (!ReconProjection) return;
  GeoPoint p(y, x);
  ReconProjection->PixelToGeo(p);
  SBEditLon->setText(QString::fromStdString(io::Format("%.4f", p.lon)));
  SBEditLat->setText(QString::fromStdString(io::Format("%.4f", p.lat)));
}

void TMainWin::PrjParametersClick() {
  if (!ProjectionParams) return;
  ProjectionParams->SetParams(ProjectionSettings);
  // The form's outcome is not taken over: settings and projection stay.
  ProjectionParams->exec();
}
