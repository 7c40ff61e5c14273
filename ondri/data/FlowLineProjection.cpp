// LayerData: carrying ship-track data onto the flow line.
//
// Notation of ProjectOntoSegment: A, B the segment's nodes, P the datum,
// N the pole of the segment's great circle, M the pole of the great circle
// through P and N (it meets the segment's circle at right angles), F the foot
// point where both circles meet. All points are (longitude, latitude) degrees.
#include <cstdint>

#include "containers/List.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/MapGeometry.h"

bool LayerData::ProjectOntoSegment(const LonLatPoint* a, const LonLatPoint* b, const LonLatPoint* p,
                                   LonLatPoint* foot, double maxAngle) {
  if (!a || !b || !p || !foot) return false;
  LonLatPoint A = *a;
  LonLatPoint B = *b;
  ScreenToGeo(&A);
  ScreenToGeo(&B);
  LonLatPoint P = *p;
  if (P.x > 180) P.x -= 360;

  LonLatPoint N, M, F;
  if (!PoleOfTwoPoints(&A, &B, &N)) return false;  // coincident or antipodal nodes
  const double dAB = GreatCircleDeg(&A, &B);
  if (!PoleOfTwoPoints(&P, &N, &M)) return false;  // P on N or its antipode
  if (!PoleOfTwoPoints(&M, &N, &F)) return false;  // M is 90 degrees from N, so this holds

  // Of the two crossings, keep the one on P's side.
  if (GreatCircleDeg(&F, &P) > 90) {
    F.y = -F.y;
    F.x = F.x < 180 ? F.x + 180 : F.x - 180;
  }
  if (F.x > 180) F.x -= 360;  // now -180 < F.x <= 180

  if (GreatCircleDeg(&F, &P) > maxAngle) return false;
  // On the arc from A to B exactly when F is no farther from either end than
  // the ends are from each other.
  if (GreatCircleDeg(&F, &B) > dAB || GreatCircleDeg(&F, &A) > dAB) return false;
  *foot = F;
  return true;
}

bool LayerData::ProjectOntoFlowLine(const LonLatPoint& p, LonLatPoint* foot) {
  const Node<LonLatPoint>* nearest = nullptr;
  double nearestKm = 0;
  for (const Node<LonLatPoint>* n = FlowLineList.head; n; n = n->next) {
    LonLatPoint q = *n->data;
    ScreenToGeo(&q);
    const double km = GreatCircleKm(&q, &p);
    if (!nearest || km < nearestKm) {
      nearest = n;
      nearestKm = km;
    }
  }
  if (!nearest) return false;
  if (nearest->next && ProjectOntoSegment(nearest->data, nearest->next->data, &p, foot, ProjectionDistance))
    return true;
  return nearest->prev && ProjectOntoSegment(nearest->data, nearest->prev->data, &p, foot, ProjectionDistance);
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
