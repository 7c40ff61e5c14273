// LayerData: carrying ship-track data onto the flow line.
#include <cstdint>

#include "containers/List.h"
#include "kinematics/GreatCircle.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/MapGeometry.h"

bool LayerData::ProjectOntoSegment(const LonLatPoint* a, const LonLatPoint* b, const LonLatPoint* p,
                                   LonLatPoint* foot, double maxAngle) {
  if (!a || !b || !p || !foot) return false;
  LonLatPoint A = *a;
  LonLatPoint B = *b;
  ScreenToGeo(&A);
  ScreenToGeo(&B);
  // No slack past the nodes: a foot beyond one lies on the next segment.
  ArcFootRule rule;
  rule.maxDistance = maxAngle;
  rule.poles = PoleLongitude::Positive;
  GeoPoint F;
  if (!FootOnArc(GeoPoint(A.y, A.x), GeoPoint(B.y, B.x), GeoPoint(p->y, p->x), rule, &F)) return false;
  *foot = LonLatPoint{F.lon, F.lat};
  return true;
}

bool LayerData::ProjectOntoFlowLine(const LonLatPoint& p, LonLatPoint* foot) {
  return OnSegmentBesideNearestVertex(
      FlowLineList,
      [&](const LonLatPoint& node) {
        LonLatPoint q = node;
        ScreenToGeo(&q);
        return GreatCircleKm(&q, &p);
      },
      [&](const LonLatPoint& from, const LonLatPoint& to) {
        return ProjectOntoSegment(&from, &to, &p, foot, ProjectionDistance);
      });
}

bool LayerData::IsEastOf(double a, double b) {
  if (b < 180) return a < b || a > b + 180;
  return a > b - 180 && a < b;
}

namespace {

// Sums of one bin of DecimateProjectedData.
struct Bin {
  double weightSum = 0;       // sum of 1/Kp
  double weightedAnomaly = 0; // sum of anomaly/Kp
  double fieldSum = 0;
  double depthSum = 0;
  int32_t depthCount = 0;
  int32_t count = 0;
  uint8_t gap = 0;

  void Add(const ShipTrackDatum& d) {
    // Kp 0 is the quietest field; 1e-6 keeps its weight finite yet dominant.
    const double kp = d.kp == 0 ? 0.000001 : static_cast<double>(d.kp);
    const double w = 1.0 / kp;
    weightSum += w;
    weightedAnomaly += w * d.anomaly;
    fieldSum += d.totalField;
    if (d.depth != kMissingValue) {
      depthSum += d.depth;
      ++depthCount;
    }
    ++count;
    gap |= d.gap;
  }

  void WriteInto(ShipTrackDatum& d) const {
    d.depth = depthCount > 0 ? depthSum / depthCount : kMissingValue;
    d.anomaly = weightedAnomaly / weightSum;
    d.kp = static_cast<int32_t>(RoundToMultiple(count / weightSum, 1));
    d.totalField = fieldSum / count;
    // A gap after any merged datum lies after the bin: keep it, so that plots
    // do not join across it.
    d.gap = gap;
  }
};

}  // namespace

void LayerData::DecimateProjectedData(double distance) {
  ProjectedDataChanged();
  // The lists are walked and compacted node by node: kept data move forward
  // to the write positions and the surplus nodes are cut from the tail, so
  // the merge costs one pass whatever the number of removals.
  Node<ShipTrackDatum>* readData = ProjDataList.head;
  Node<LonLatPoint>* readPoint = ProjPointList.head;
  Node<ShipTrackDatum>* writeData = readData;
  Node<LonLatPoint>* writePoint = readPoint;
  int32_t keptData = 0;
  int32_t keptPoints = 0;

  while (readData) {
    ShipTrackDatum* first = readData->data;
    LonLatPoint* firstPoint = readPoint ? readPoint->data : nullptr;
    readData = readData->next;
    if (readPoint) readPoint = readPoint->next;

    // Bins are anchored at their first datum; a datum exactly `distance`
    // beyond it starts the next bin.
    const double d0 = first->distance;
    Bin bin;
    bin.Add(*first);
    while (readData && readData->data->distance - d0 < distance) {
      bin.Add(*readData->data);
      delete readData->data;
      readData->data = nullptr;
      readData = readData->next;
      if (readPoint) {
        delete readPoint->data;
        readPoint->data = nullptr;
        readPoint = readPoint->next;
      }
    }
    if (bin.count > 1) bin.WriteInto(*first);

    writeData->data = first;
    writeData = writeData->next;
    ++keptData;
    if (writePoint && firstPoint) {
      writePoint->data = firstPoint;
      writePoint = writePoint->next;
      ++keptPoints;
    }
  }
  // Points beyond the data (the lists should be parallel) keep their order.
  while (readPoint && writePoint) {
    writePoint->data = readPoint->data;
    readPoint = readPoint->next;
    writePoint = writePoint->next;
    ++keptPoints;
  }
  // The surplus tail nodes hold moved or deleted data; RemoveAt frees only the
  // node, and from the tail it walks no list.
  while (ProjDataList.Count() > keptData) ProjDataList.RemoveAt(ProjDataList.Count() - 1);
  while (ProjPointList.Count() > keptPoints) ProjPointList.RemoveAt(ProjPointList.Count() - 1);
}
