#include "ondri/model/ProfileGeometry.h"

#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/GreatCircle.h"
#include "ondri/data/LayerData.h"

// Distances and rotations are the data layer's, poles kinematics'; the
// profile adds walking a flow-line half and the tests the model's window needs.

namespace {

// A datum on a node lies the segment's length from the segment's other end;
// rounding of the node distances and of its own may put it a little farther
// (1e-6 km, a millimetre).
constexpr double kSegmentEndSlackKm = 1e-6;

}  // namespace

double GreatCircleDistance(const LonLatPoint& a, const LonLatPoint& b) {
  return LayerData::GreatCircleKm(&a, &b);
}

void RotateAboutPole(LonLatPoint* p, double poleLat, double poleLon, double angle) {
  LayerData::RotatePointAboutPole(p, poleLat, poleLon, angle);
}

void PointAtDistance(double d, List<FlowLineHalfNode>* half, LonLatPoint* out) {
  const Node<FlowLineHalfNode>* lower = half->head;
  if (!lower) return;
  const Node<FlowLineHalfNode>* upper = lower->next;
  if (!upper) {
    *out = LonLatPoint{lower->data->longitude, lower->data->latitude};
    return;
  }
  while (d > upper->data->distance && upper->next) {
    lower = upper;
    upper = upper->next;
  }
  // Past the end the last segment is extended: lower and upper are the last two nodes.
  const FlowLineHalfNode& lo = *lower->data;
  const FlowLineHalfNode& up = *upper->data;
  const double angle = (d - lo.distance) / geo::kKmPerDegree;
  *out = LonLatPoint{lo.longitude, lo.latitude};
  GeoPoint pole;
  if (PoleCarryingTo(GeoPoint(lo.latitude, lo.longitude), GeoPoint(up.latitude, up.longitude), &pole,
                     PoleLongitude::Positive))
    RotateAboutPole(out, pole.lat, pole.lon, angle);
}

bool AngleInHalfTurn(double a, double ref) {
  if (ref < geo::kPi) return a > ref + geo::kPi || a < ref;
  return ref - geo::kPi < a && a < ref;
}

bool PlanarPointInPolygon(const BlockVertex& p, List<BlockVertex>* polygon) {
  if (polygon->Count() < 3) return false;
  int crossings = 0;
  for (const Node<BlockVertex>* n = polygon->head; n; n = n->next) {
    const Node<BlockVertex>* m = n->next ? n->next : polygon->head;
    const double xi = n->data->x - p.x, yi = n->data->z - p.z;
    const double xj = m->data->x - p.x, yj = m->data->z - p.z;
    if ((yi > 0 && yj <= 0) || (yj > 0 && yi <= 0)) {
      if ((xi * yj - xj * yi) / (yj - yi) > 0) ++crossings;
    }
  }
  return crossings % 2 == 1;
}

bool DistanceAlongFlowLine(List<FlowLineHalfNode>* half, const LonLatPoint& p, double* distance, bool negate) {
  const Node<FlowLineHalfNode>* nearest = nullptr;
  double best = 0;
  for (const Node<FlowLineHalfNode>* n = half->head; n; n = n->next) {
    const double d = GreatCircleDistance(LonLatPoint{n->data->longitude, n->data->latitude}, p);
    if (!nearest || d < best) {
      nearest = n;
      best = d;
    }
  }
  if (!nearest) return false;
  auto pointOf = [](const Node<FlowLineHalfNode>* n) {
    return LonLatPoint{n->data->longitude, n->data->latitude};
  };
  const Node<FlowLineHalfNode>* a = nearest;
  const Node<FlowLineHalfNode>* b = nearest->next;
  if (!b || b->data->distance - nearest->data->distance < GreatCircleDistance(pointOf(b), p)) {
    if (!nearest->prev) return false;
    a = nearest->prev;
    b = nearest;
  }
  const double da = GreatCircleDistance(pointOf(a), p);
  const double db = GreatCircleDistance(pointOf(b), p);
  const double len = b->data->distance - a->data->distance;
  if (db <= len + kSegmentEndSlackKm && da <= len + kSegmentEndSlackKm) {
    *distance = negate ? -(a->data->distance + da) : a->data->distance + da;
    return true;
  }
  return false;
}

bool PlaceOnFlowLine(List<FlowLineHalfNode>* leftHalf, List<FlowLineHalfNode>* rightHalf, const LonLatPoint& p,
                     double* x) {
  return (leftHalf && DistanceAlongFlowLine(leftHalf, p, x, true)) ||
         (rightHalf && DistanceAlongFlowLine(rightHalf, p, x, false));
}
