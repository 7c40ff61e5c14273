// Flow-line generation about an Euler pole and from half-stage rotations.
#include "ondri/model/FlowLine.h"

#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/GeoPoint.h"
#include "ondri/data/RotationFile.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ProfileGeometry.h"
#include "platform/io/Numbers.h"

namespace {

// Two flow-line nodes closer than this (degrees) in both coordinates are one node.
constexpr double kSameNode = 1e-6;
// Stage poles closer than this (degrees of arc) are one pole, as are poles
// this close to antipodal (the same axis turned the other way).
constexpr double kSamePole = 1e-6;
// Stage ends and sampled ages are sums of 0.1 Myr steps, a little off their
// decimal values: an age this close (Myr) past a stage's end or the start
// time still reaches it.
constexpr double kAgeSlack = 1e-6;
// The half angle of a stage step matches the expected one to this many
// degrees, beside kRateTolerance of it: for motion too slow to have a rate
// worth comparing.
constexpr double kStepAngleSlack = 1e-6;
// Angles of the Euler-pole flow line are k times the spacing, which lands on
// the half opening angle only to rounding.
constexpr double kAngleSlack = 1e-9;
// Nodes approaching the clicked point stop this far (degrees) before it.
constexpr double kStopMargin = 0.01;
// Sampling step of the stage search, Myr.
constexpr double kStep = 0.1;
// A stage goes on while the rotation since its start matches its rate to
// this part (the angle of a 0.1 Myr step is only known to about 1e-6 of
// itself for very slow motion: a spurious split would be harmless, a missed
// change of rate would misplace every later node).
constexpr double kRateTolerance = 1e-5;

LonLatPoint Rotated(LonLatPoint p, double poleLat, double poleLon, double angle) {
  RotateAboutPole(&p, poleLat, poleLon, angle);
  return p;
}

// Angle in degrees between the axes through two poles, 0 to 180. From the
// cross and dot products, so that poles a few 1e-9 degrees apart are told
// apart (the arc cosine of the dot product cannot).
double PoleSeparation(const FiniteRotation& a, const FiniteRotation& b) {
  const Vec3 u = GeoPoint(a.poleLat, a.poleLon).Vector(), v = GeoPoint(b.poleLat, b.poleLon).Vector();
  const double cx = u.y * v.z - u.z * v.y, cy = u.z * v.x - u.x * v.z, cz = u.x * v.y - u.y * v.x;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), u.x * v.x + u.y * v.y + u.z * v.z) / geo::kDegree;
}

// Folds the pole into the northern hemisphere (the antipode with the angle
// negated is the same rotation), longitude into [0, 360).
void Normalise(FiniteRotation* r) {
  if (r->poleLat < 0) {
    r->poleLat = -r->poleLat;
    r->poleLon += 180;
    r->angle = -r->angle;
  }
  if (r->poleLon < 0)
    r->poleLon += 360;
  else if (r->poleLon >= 360)
    r->poleLon -= 360;
}

// The stage rotation from r1 to r2 (r1 undone, then r2), normalised.
FiniteRotation Stage(const FiniteRotation& r1, const FiniteRotation& r2) {
  FiniteRotation undo = r1;
  undo.angle = -undo.angle;
  FiniteRotation s;
  ComposeRotations(&s, &undo, &r2);
  Normalise(&s);
  return s;
}

// Nodes of one side, in order from P outward, passed to `add`.
template <class Add>
void WalkStages(const LonLatPoint& p, const List<FiniteRotation>& stages, const List<double>& ages, Add add) {
  LonLatPoint start = p, last = p;
  const Node<double>* age = ages.head;
  for (const Node<FiniteRotation>* s = stages.head; s && age && age->next; s = s->next, age = age->next) {
    const double a0 = *age->data, a1 = *age->next->data;
    const FiniteRotation& r = *s->data;
    // A stage without duration has no node of its own (and no rate to divide by).
    if (a1 > a0) {
      for (double t = std::ceil(a0); t <= a1 + kAgeSlack; t += 1) {
        const LonLatPoint q = Rotated(start, r.poleLat, r.poleLon, (t - a0) * r.angle / (a1 - a0));
        // Motion along a parallel or a meridian changes one coordinate only.
        if (std::fabs(q.x - last.x) <= kSameNode && std::fabs(q.y - last.y) <= kSameNode) continue;
        add(q);
        last = q;
      }
    }
    start = Rotated(start, r.poleLat, r.poleLon, r.angle);  // the stage's older boundary
  }
}

}  // namespace

FlowLineNodes FlowLineFromEulerPole(const LonLatPoint& start, const EulerPoleParams& params) {
  FlowLineNodes line;
  const double lat = params.PoleLatitude, lon = params.PoleLongitude;
  const double half = params.OpeningAngle / 2, s = params.NodeSpacing;
  const double sense = params.Clockwise ? -1 : 1;
  if (s > 0 && std::isfinite(half)) {
    for (int64_t k = 0;; ++k) {
      const double a = sense * (-half + k * s);
      if (!(sense * a < -kStopMargin)) break;
      line.nodes.push_back(Rotated(start, lat, lon, a));
    }
  }
  line.origin = static_cast<int32_t>(line.nodes.size());
  line.nodes.push_back(start);
  if (s > 0 && std::isfinite(half)) {
    for (int64_t k = 1;; ++k) {
      const double a = sense * k * s;
      if (!(sense * a <= half + kAngleSlack)) break;
      line.nodes.push_back(Rotated(start, lat, lon, a));
    }
  }
  return line;
}

FlowLineStages::~FlowLineStages() { Clear(); }

void FlowLineStages::Clear() {
  PositiveSideStages.Clear();
  NegativeSideStages.Clear();
  PositiveSideAges.Clear();
  NegativeSideAges.Clear();
}

bool FlowLineStages::Build(const RotationFileModel& model, int32_t negativePlate, int32_t positivePlate,
                           std::string* error) {
  Clear();
  std::string ignored;
  std::string& why = error ? *error : ignored;
  why.clear();
  for (int32_t plate : {negativePlate, positivePlate}) {
    if (!model.Holds(plate)) {
      why = io::Format(LoadStringText(kIdsPlateNotInRotationFile), plate);
      return false;
    }
  }
  // Past a plate's oldest rotation the model only repeats it: a Start Time
  // beyond it asks for motion the file does not give, sampled every 0.1 Myr
  // to no purpose.
  double oldest = INFINITY;
  for (int32_t plate : {negativePlate, positivePlate}) {
    double age = 0;
    if (model.OldestAge(plate, &age)) oldest = std::fmin(oldest, age);
  }
  if (StartTime > oldest) {
    why = io::Format(LoadStringText(kIdsStartBeyondRotations), negativePlate, positivePlate,
                     io::FormatGeneral(oldest).c_str(), io::FormatGeneral(StartTime).c_str());
    // Older rotations that a later run of a plate's lines holds are not read:
    // say where they stand, as the user sees them in the file.
    for (int32_t plate : {negativePlate, positivePlate}) {
      double age = 0;
      int64_t line = 0;
      if (model.OldestAge(plate, &age) && age < StartTime && model.OlderLaterRun(plate, age, &line))
        why += "\n" + io::Format(LoadStringText(kIdsUnusedOlderRun), plate, static_cast<long long>(line));
    }
    return false;
  }
  // Both sides sample the same ages: the plates' rotations are made once.
  RelativeMotion motion(model, negativePlate, positivePlate);
  double failedAt = 0;
  const auto positiveAt = [&](double t, FiniteRotation* out) {
    failedAt = t;
    return motion.At(t, out);
  };
  const auto negativeAt = [&](double t, FiniteRotation* out) {
    failedAt = t;
    return motion.ReverseAt(t, out);
  };
  if (BuildStageRotations(positiveAt, &PositiveSideStages, &PositiveSideAges) &&
      BuildStageRotations(negativeAt, &NegativeSideStages, &NegativeSideAges))
    return true;
  if (motion.MissingPlate() != 0)
    why = io::Format(LoadStringText(kIdsPlateNotInTree), motion.MissingPlate(), io::FormatGeneral(failedAt).c_str());
  return false;
}

bool FlowLineStages::BuildStageRotations(const RotationAtAge& rotationAt, List<FiniteRotation>* stages,
                                         List<double>* ages) {
  auto fail = [&] {
    stages->Clear();
    ages->Clear();
    return false;
  };
  FiniteRotation r1, r3;
  // The first 0.1 Myr of a stage starting at tSeg, as a half rotation.
  auto beginStage = [&](double tSeg, FiniteRotation* out) {
    if (!rotationAt(tSeg, &r1) || !rotationAt(tSeg + kStep, &r3)) return false;
    *out = Stage(r1, r3);
    out->angle /= 2;
    return AppendCopy(*stages, *out) && AppendCopy(*ages, tSeg);
  };

  FiniteRotation step;  // the current stage's first 0.1 Myr, halved
  double tSeg = EndTime;
  if (!beginStage(tSeg, &step)) return fail();
  double cur = tSeg + 2 * kStep;
  while (cur <= StartTime + kAgeSlack) {
    if (!rotationAt(cur, &r3)) return fail();
    const FiniteRotation s = Stage(r1, r3);
    FiniteRotation& last = *stages->tail->data;
    // Near the equator noise may fold the two poles to opposite hemispheres:
    // the same axis, turned the other way.
    const double separation = PoleSeparation(s, step);
    const bool flipped = separation >= 180 - kSamePole;
    const double halfAngle = (flipped ? -s.angle : s.angle) / 2;
    const double expected = last.angle + step.angle;
    const bool samePole = separation <= kSamePole || flipped;
    const bool sameRate = std::fabs(halfAngle - expected) <= kStepAngleSlack + kRateTolerance * std::fabs(expected);
    if (samePole && sameRate) {
      last.angle = expected;
      cur += kStep;
    } else {
      tSeg = cur - kStep;
      if (!beginStage(tSeg, &step)) return fail();
      cur = tSeg + 2 * kStep;
    }
  }
  if (!AppendCopy(*ages, StartTime)) return fail();
  return true;
}

FlowLineNodes FlowLineFromRotationModel(const LonLatPoint& start, const FlowLineStages& stages) {
  FlowLineNodes line;
  if (stages.PositiveSideAges.Count() < 2 || stages.NegativeSideAges.Count() < 2) return line;
  std::vector<LonLatPoint> before;
  WalkStages(start, stages.NegativeSideStages, stages.NegativeSideAges,
             [&](const LonLatPoint& q) { before.push_back(q); });
  line.nodes.assign(before.rbegin(), before.rend());
  line.origin = static_cast<int32_t>(line.nodes.size());
  line.nodes.push_back(start);
  WalkStages(start, stages.PositiveSideStages, stages.PositiveSideAges,
             [&](const LonLatPoint& q) { line.nodes.push_back(q); });
  return line;
}
