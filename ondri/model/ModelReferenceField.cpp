// ModelEngine: the reference point of the regional field nearest each sample
// of the model anomaly, remembered between rebuilds.
#include <cstring>

#include "ondri/data/ProcessData.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"

// Keeps a copy of the reference points with, for each sample index, the position of the nearest
// one, searched for on first request. KeepReferencePoints has to run before the lookups of a
// rebuild: an index stands for the same x only while xMin and the step are unchanged.
void ModelEngine::KeepReferencePoints() {
  ReferenceCache& c = referenceCache_;
  const double step = GlobalParameters.Mod_Res;
  bool same = c.xMin == xMin && c.step == step && c.points.size() == static_cast<size_t>(RefFieldList.Count());
  size_t k = 0;
  // The counts were compared first, so k stays inside the cached points.
  for (const Node<ReferenceFieldPoint>* r = RefFieldList.head; same && r; r = r->next, ++k)
    same = std::memcmp(&c.points[k], r->data, sizeof(ReferenceFieldPoint)) == 0;
  if (same) return;
  c.points.clear();
  for (const Node<ReferenceFieldPoint>* r = RefFieldList.head; r; r = r->next) c.points.push_back(*r->data);
  c.xMin = xMin;
  c.step = step;
  c.nearest.clear();
}

const ReferenceFieldPoint* ModelEngine::NearestReferencePoint(size_t k, double x) {
  ReferenceCache& c = referenceCache_;
  if (k < c.nearest.size() && c.nearest[k] >= 0) return &c.points[static_cast<size_t>(c.nearest[k])];
  LonLatPoint at{0, 0};
  if (x >= 0)
    PointAtDistance(x, rightHalf, &at);
  else
    PointAtDistance(-x, leftHalf, &at);
  int32_t nearest = -1;
  double best = 0;
  for (size_t i = 0; i < c.points.size(); ++i) {
    const double d = GreatCircleDistance(at, LonLatPoint{c.points[i].longitude, c.points[i].latitude});
    if (nearest < 0 || d < best) {
      nearest = static_cast<int32_t>(i);
      best = d;
    }
  }
  // Slots skipped over get -1, meaning not searched yet: k = 5 on an empty cache makes six slots,
  // five of them -1.
  if (k >= c.nearest.size()) c.nearest.resize(k + 1, -1);
  c.nearest[k] = nearest;
  return &c.points[static_cast<size_t>(nearest)];
}
