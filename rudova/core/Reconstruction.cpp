#include "rudova/core/Reconstruction.h"

#include <algorithm>
#include <new>

#include "containers/SharedBlocks.h"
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

namespace {

// A hidden pair, or a shown one whose point lists have the same length, is
// reconstructed without allocating.
bool NeedsNoAllocation(const ElementRecord& present, const ElementRecord& shown, double t) {
  return !VisibleAt(present, t) || shown.points.Count() == present.points.Count();
}

// The unit vectors kept for placing `present` by m into `shown`: its points'
// and then its anchor's. Null when nothing is rotated, when the displayed
// points must be allocated anew (so that a pass that allocates points never
// has the cache take memory before them), and when memory for the cache runs
// out: the points are then rotated from latitude and longitude, to the same
// bits.
KeptUnitVectors* KeptFor(const ElementRecord& present, const ElementRecord& shown, const RotationMatrix* m) {
  if (!m || m->IsIdentity() || shown.points.Count() != present.points.Count()) return nullptr;
  KeptUnitVectors& kept = present.keptUnits;
  return kept.Resize(int64_t{present.points.Count()} + 1) ? &kept : nullptr;
}

// p rotated by m (null: left as it is), from entry i of `kept` when there is
// one.
inline void Rotate(const RotationMatrix* m, KeptUnitVectors* kept, int64_t i, GeoPoint* p) {
  if (!m) return;
  if (kept)
    m->Apply(kept->Of(i, *p), p);
  else
    m->Apply(p);
}

bool PlaceWith(const ElementRecord& present, ElementRecord* shown, const RotationMatrix* m, KeptUnitVectors* kept);

// ReconstructElement with the plate's rotation already looked up (null: none)
// and its kept vectors (KeptFor).
bool ReconstructWith(const ElementRecord& present, ElementRecord* shown, double t, const RotationMatrix* m,
                     KeptUnitVectors* kept) {
  if (!VisibleAt(present, t)) {
    // Its geometry stays that of the last age it was shown at.
    shown->visible = 0;
    return true;
  }
  shown->visible = 1;
  return PlaceWith(present, shown, m, kept);
}

// The geometry alone of ReconstructWith, whatever the life span.
bool PlaceWith(const ElementRecord& present, ElementRecord* shown, const RotationMatrix* m, KeptUnitVectors* kept) {
  const int64_t count = present.points.Count();
  // Sized for these points, or not used.
  if (kept && kept->Count() != count + 1) kept = nullptr;

  GeoPoint anchor(present.anchorLat, present.anchorLon);
  Rotate(m, kept, count, &anchor);
  shown->anchorLat = anchor.lat;
  shown->anchorLon = anchor.lon;

  if (shown->points.Count() == count) {
    // Same number of points: the displayed points are overwritten in place,
    // which gives what freeing and allocating them again would.
    Node<GeoPoint>* to = shown->points.head;
    int64_t i = 0;
    for (const Node<GeoPoint>* from = present.points.head; from; from = from->next, to = to->next, ++i) {
      *to->data = *from->data;
      Rotate(m, kept, i, to->data);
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

// Below this many points a pass is not worth the threads it would start.
constexpr int64_t kPointsPerThread = 20000;

}  // namespace

bool ReconstructElement(const ElementRecord& present, ElementRecord* shown, PlateRotations& rotations) {
  const bool visible = VisibleAt(present, rotations.Age());
  const RotationMatrix* m = visible ? rotations.Find(present.plateId) : nullptr;
  return ReconstructWith(present, shown, rotations.Age(), m, KeptFor(present, *shown, m));
}

bool PlaceAtAge(const ElementRecord& present, ElementRecord* shown, PlateRotations& rotations) {
  const RotationMatrix* m = rotations.Find(present.plateId);
  return PlaceWith(present, shown, m, KeptFor(present, *shown, m));
}

bool ReconstructPairs(double t, XTree<FiniteRotation>* tree, const std::vector<TwinPair>& pairs, unsigned threads,
                      const std::function<void()>& meanwhile) {
  // The tree is walked on this thread only: every shown pair's rotation is
  // looked up before the work is shared. The cache's entries stay where they
  // are while it grows, so the pointers hold.
  PlateRotations rotations(tree, t, false);
  std::vector<const RotationMatrix*> matrices;
  std::vector<uint8_t> done;
  std::vector<KeptUnitVectors*> kept;
  int64_t points = 0;
  try {
    matrices.assign(pairs.size(), nullptr);
    done.assign(pairs.size(), 0);
    kept.assign(pairs.size(), nullptr);
    for (size_t i = 0; i < pairs.size(); ++i) {
      const ElementRecord& present = *pairs[i].presentDay;
      if (!VisibleAt(present, t)) continue;
      matrices[i] = rotations.Find(present.plateId);
      points += present.points.Count() + 1;
    }
  } catch (const std::bad_alloc&) {
    return false;  // before any pair is touched
  }

  // Pairs whose lists change length allocate: they go first, in order, on
  // this thread, so that a failure stops the pass where the single-thread
  // pass would stop, with nothing after it touched.
  size_t end = pairs.size();
  bool ok = true;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (NeedsNoAllocation(*pairs[i].presentDay, *pairs[i].displayed, t)) continue;
    done[i] = 1;
    if (!ReconstructWith(*pairs[i].presentDay, pairs[i].displayed, t, matrices[i], nullptr)) {
      end = i;
      ok = false;
      break;
    }
  }

  // The rest write only their own displayed element and their present-day
  // twin's kept vectors: those are sized here, on this thread, after every
  // allocation of points.
  for (size_t i = 0; i < end; ++i)
    if (!done[i]) kept[i] = KeptFor(*pairs[i].presentDay, *pairs[i].displayed, matrices[i]);

  if (threads == 0) threads = ThreadsFor(points, kPointsPerThread);
  const bool passed = ForSharedBlocks(
      end, threads,
      [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
          if (!done[i]) ReconstructWith(*pairs[i].presentDay, pairs[i].displayed, t, matrices[i], kept[i]);
      },
      [&] {
        if (meanwhile) meanwhile();
      });
  return ok && passed;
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
