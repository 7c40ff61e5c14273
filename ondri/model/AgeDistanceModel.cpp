// AgeDistanceModel: chron boundaries of both sides and their mean, stage
// knots, angular distances and axis ticks of the time-distance window.
//
// Notation for a chron: v its full rate (mm/yr), a its asymmetry (%), j its
// ridge-jump count; y and o its young and old age. Its widths are
// wR = (o - y)(1 + a/100) v/2, wL = (o - y)(1 - a/100) v/2 and
// wM = (o - y) v/2 (km); dR, dL, dM the running distances of the right side,
// the left side and the mean.
#include "ondri/model/AgeDistanceModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/RotationFile.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ProfileGeometry.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

// A point this close to its stage pole (sine of the angle) lies on no small
// circle: its step adds no angular distance.
constexpr double kOnPole = 1e-10;
// Knot clicks: nearer than this to the next knot is no new knot...
constexpr double kKnotGap = 0.1;
// ...and within this of a knot picks it for removal (km).
constexpr double kKnotPick = 1.0;

bool NameIs(const char* name, const std::string& wanted) {
  return wanted.size() < 12 && std::strncmp(name, wanted.c_str(), 12) == 0;
}

template <class T>
std::vector<T*> Items(const List<T>& list) {
  std::vector<T*> items;
  for (Node<T>* n = list.head; n; n = n->next) items.push_back(n->data);
  return items;
}

// False, the curve as it was, when memory runs out.
bool Append(List<AgeDistancePoint>& curve, double distance, double age) {
  return AppendCopy(curve, AgeDistancePoint{distance, age});
}

}  // namespace

AgeDistanceModel::AgeDistanceModel(double leftExtent_, double rightExtent_, List<FlowLineHalfNode>* leftHalf_,
                                   List<FlowLineHalfNode>* rightHalf_, const List<ChronParams>& velocityModel,
                                   const List<TimeScaleChron>& timeScale, const GlobalParams& gp)
    : rightExtent(rightExtent_), leftExtent(leftExtent_), rightHalf(rightHalf_), leftHalf(leftHalf_) {
  const std::vector<ChronParams*> vm = Items(velocityModel);
  const std::vector<TimeScaleChron*> ts = Items(timeScale);
  // The two lists are parallel; a record without its twin has nothing to lay.
  const size_t count = std::min(vm.size(), ts.size());
  size_t i = 0;
  while (i < count && !NameIs(vm[i]->name, gp.Last_Chron)) ++i;
  if (i >= count) return;

  const double rE = rightExtent, lE = leftExtent;
  double dR = 0, dL = 0, dM = 0;
  bool doneR = false, doneL = false;
  bool allocated = true;  // false once a point could not be added
  auto add = [&allocated](List<AgeDistancePoint>& curve, double distance, double age) {
    allocated = allocated && Append(curve, distance, age);
  };
  const TimeScaleChron* stop = ts.back();  // where the walk stops; the last chron when it runs out
  auto width = [&](size_t k, double side) {
    return (ts[k]->oldAge - ts[k]->youngAge) * (1 + side * 0.01 * vm[k]->asymmetry) * vm[k]->velocity * 0.5;
  };
  while (i < count) {
    const TimeScaleChron* t = ts[i];
    const int32_t j = vm[i]->ridgeJump;
    if (j == 0) {
      if (dR <= rE && !doneR) add(rightCurve, dR, t->youngAge);
      if (dL <= lE && !doneL) add(leftCurve, dL, t->youngAge);
      add(meanCurve, dM, t->youngAge);
      dR += width(i, 1);
      dL += width(i, -1);
      dM += width(i, 0);
      if (dR > rE && dL > lE) {
        stop = t;
        break;
      }
      if (rE == 0 || NameIs(t->name, gp.First_ChronR)) doneR = true;
      if (lE == 0 || NameIs(t->name, gp.First_ChronL)) doneL = true;
      if (doneR && doneL) {
        stop = t;
        break;
      }
      ++i;
      continue;
    }
    // A ridge jump: chrons i .. last appear twice, mirrored, on the jump's
    // side (the left one for j > 0) and not at all on the other.
    const bool left = j > 0;
    const size_t n = static_cast<size_t>(left ? j : -static_cast<int64_t>(j));
    double& d = left ? dL : dR;
    double& dOther = left ? dR : dL;
    const double E = left ? lE : rE, EOther = left ? rE : lE;
    List<AgeDistancePoint>& own = left ? leftCurve : rightCurve;
    List<AgeDistancePoint>& other = left ? rightCurve : leftCurve;
    const double side = left ? -1 : 1;
    if (d < E) add(own, d, t->youngAge);
    if (i > 0 && dOther < EOther) add(other, dOther, ts[i - 1]->oldAge);
    const size_t last = i + n - 1;
    if (last >= count) return;  // the jump reaches past the spreading model: no model
    for (size_t k = last + 1; k-- > i;) {
      if (d < E) {
        add(own, d, ts[k]->oldAge);
        d += width(k, side);
      }
    }
    for (size_t k = i; k <= last; ++k) {
      if (d < E) {
        add(own, d, ts[k]->youngAge);
        d += width(k, side);
      }
      add(meanCurve, dM, ts[k]->youngAge);
      dM += width(k, 0);
    }
    i = last + 1;
  }
  if (!allocated) {  // out of memory: no model rather than part of one
    rightCurve.Clear();
    leftCurve.Clear();
    meanCurve.Clear();
    return;
  }
  noModel = 0;
  minDistance = 0;
  minAge = 0;
  maxDistance = RoundToMultiple(std::max(lE, rE), 10) + 10;
  maxAge = RoundToMultiple(stop->youngAge, 10) + 10;
}

AgeDistanceModel::~AgeDistanceModel() {
  rightCurve.Clear();
  leftCurve.Clear();
  meanCurve.Clear();
  knots.Clear();
  angularCurve.Clear();
  for (List<FlowLineHalfNode>* half : {rightHalf, leftHalf}) {
    if (!half) continue;
    half->Clear();
    delete half;
  }
}

bool AgeDistanceModel::FindStages() {
  if (meanCurve.Count() < 2) return false;
  double Sdt = 0, Sdd = 0, Sd = 0;
  for (const Node<AgeDistancePoint>* n = meanCurve.head; n; n = n->next) {
    Sdt += n->data->distance * n->data->age;
    Sdd += n->data->distance * n->data->distance;
    Sd += n->data->distance;
  }
  if (Sdd == 0) return false;  // every rate 0: the curve has no extent to fit
  const AgeDistancePoint first = *meanCurve.head->data;
  const double t0 = first.age;
  const double slope = (Sdt - t0 * Sd) / Sdd;
  const double dn = meanCurve.tail->data->distance;
  List<AgeDistancePoint> fresh;
  if (!Append(fresh, first.distance, t0) || !Append(fresh, dn, slope * dn + t0)) {
    fresh.Clear();
    return false;
  }
  knots.Clear();
  knots.Swap(fresh);
  return true;
}

int32_t AgeDistanceModel::AddKnotAt(double d) {
  int32_t index = 0;
  const Node<AgeDistancePoint>* n = knots.head;
  while (n && n->data->distance < d) {
    n = n->next;
    ++index;
  }
  if (!n || index == 0 || std::fabs(d - n->data->distance) < kKnotGap) return -1;
  return InsertCopy(knots, index, AgeDistancePoint{d, 0}) ? index : -1;
}

int32_t AgeDistanceModel::RemoveKnotNear(double d) {
  int32_t index = 0;
  const Node<AgeDistancePoint>* n = knots.head;
  while (n && !(std::fabs(d - n->data->distance) <= kKnotPick)) {
    n = n->next;
    ++index;
  }
  if (!n || index == 0 || index == knots.Count() - 1) return -1;
  delete knots.RemoveAt(index);
  return index;
}

void AgeDistanceModel::UpdateKnots(const std::vector<AgeDistancePoint>& fitted) {
  size_t k = 0;
  for (Node<AgeDistancePoint>* n = knots.head; n && k < fitted.size(); n = n->next, ++k) *n->data = fitted[k];
}

LonLatPoint AgeDistanceModel::PointAlongHalf(List<FlowLineHalfNode>* half, double d) {
  LonLatPoint p{0, 0};
  if (half) PointAtDistance(d, half, &p);
  return p;
}

double AgeDistanceModel::AngleBetween(const LonLatPoint& a, const LonLatPoint& b) {
  return GreatCircleDistance(a, b) / geo::kEarthRadiusKm;
}

int32_t AgeDistanceModel::ComputeAngularDistances(const std::string& path, int32_t posPlate, int32_t negPlate,
                                                  std::string* error) {
  angularCurve.Clear();
  if (error) error->clear();
  if (!meanCurve.head) return 0;
  io::File file;
  if (!file.OpenRead(path)) return kIdsCannotReadFile;
  RotationFileModel model;  // read once, sampled at every mean point
  if (!model.Read(file, error)) return kIdsBadRotationFile;
  // A rotation that cannot be made may stand after the line that ended the
  // file's data: the lines not read are told below the message.
  auto refuse = [&] {
    if (error) *error = model.UnreadText();
    return kIdsBadRotationFile;
  };
  RelativeMotion motion(model, posPlate, negPlate);
  // Running out of memory is answered as a rotation that cannot be built.
  if (!Append(angularCurve, 0, 0)) return refuse();
  FiniteRotation cur;
  if (!motion.At(meanCurve.head->data->age, &cur)) return refuse();
  FiniteRotation prev = cur;  // undone: the way back from the previous age
  prev.angle = -prev.angle;
  double A = 0, H = 0, dp = 0;  // radians, degrees, km
  for (const Node<AgeDistancePoint>* n = meanCurve.head->next; n; n = n->next) {
    const double d = n->data->distance, t = n->data->age;
    const LonLatPoint Q = PointAlongHalf(d <= rightExtent ? rightHalf : leftHalf, d);
    if (!motion.At(t, &cur)) return refuse();
    FiniteRotation stage;
    ComposeRotations(&stage, &prev, &cur);
    const double sinTheta = std::sin(AngleBetween(Q, LonLatPoint{stage.poleLon, stage.poleLat}));
    // The distance covered since the previous boundary over the radius of the
    // small circle about the stage pole through Q.
    if (sinTheta >= kOnPole) A += (d - dp) / (sinTheta * geo::kEarthRadiusKm);
    H += std::fabs(stage.angle) * 0.5;
    if (!Append(angularCurve, A / geo::kDegree, H)) return refuse();
    prev = cur;
    prev.angle = -prev.angle;
    dp = d;
  }
  return 0;
}

double AgeDistanceModel::AngularAxisMax() const {
  return angularCurve.tail ? RoundToMultiple(angularCurve.tail->data->distance, 1) + 1 : 0;
}

bool AgeDistanceModel::WriteAgeDistanceTable(const std::string& path, bool angular, std::string* error) const {
  const char* format = LoadStringText(kIdsTwoNumbersLine);
  std::string text;
  const Node<AgeDistancePoint>* a = angularCurve.head;
  for (const Node<AgeDistancePoint>* m = meanCurve.head; m; m = m->next) {
    if (angular && !a) break;
    text += io::Format(format, angular ? a->data->distance : m->data->distance, m->data->age) + "\r\n";
    if (a) a = a->next;
  }
  return io::WriteFileAtomically(path, text, error);
}

std::vector<double> AgeTicks(double minAge, double maxAge) {
  const double step = maxAge - minAge >= 100 ? 50 : 10;
  return Ticks(RoundToMultiple(maxAge - step, step), -step, [&](double v) { return v > minAge; });
}

double DistanceTickStep(double length) {
  if (length < 100) return 5;
  if (length < 1000) return 50;
  if (length < 5000) return 100;
  return 500;
}

std::vector<double> DistanceTicks(double minDistance, double maxDistance) {
  const double step = DistanceTickStep(maxDistance);
  return Ticks(minDistance + step, step, [&](double v) { return v < maxDistance; });
}

std::vector<double> AngleTicks(double minDistance, double axisMax) {
  const double step = axisMax < 5 ? 0.5 : axisMax < 10 ? 1 : 5;
  return Ticks(minDistance + step, step, [&](double v) { return v < axisMax; });
}
