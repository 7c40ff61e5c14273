#pragma once
// Flow-line generation: the nodes of a flow line through a clicked point,
// built about one Euler pole or from half-stage rotations read from a
// rotation model. Points are (longitude, latitude) in degrees; rotations
// turn counterclockwise seen from above the pole for a positive angle. The
// nodes come in list order: those before the origin make the preceding
// (negative-offset, left) side, those after it the following (positive-
// offset, right) side.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "containers/List.h"
#include "kinematics/FiniteRotation.h"
#include "ondri/data/Records.h"

class RotationFileModel;

// A generated flow line.
struct FlowLineNodes {
  std::vector<LonLatPoint> nodes;  // degrees, longitude in (-180, 180] except the clicked point as given
  int32_t origin = -1;             // index of the clicked point; -1 when nothing was built
};

// The parameters of a flow line about one Euler pole.
struct EulerPoleParams {
  double PoleLatitude = 0;   // degrees
  double PoleLongitude = 0;  // degrees
  double OpeningAngle = 0;   // total angle A, degrees
  double NodeSpacing = 0.1;  // s, degrees
  int32_t Clockwise = 0;     // 0: nodes in counterclockwise order, 1: clockwise
};

// The clicked point P rotated about the pole by -A/2 + k s while that stays
// below -0.01 degrees (the margin keeps a node off P), then P, then by k s up
// to A/2; clockwise order lists the same angles negated. Angles are k times
// s, not sums of s, so that the last node is not lost to rounding. P alone
// when s is not positive.
FlowLineNodes FlowLineFromEulerPole(const LonLatPoint& start, const EulerPoleParams& params);

// Half-stage rotations of the two sides of a flow line between EndTime and
// StartTime, read from a rotation model. Stage i of a side runs from
// ages[i] to ages[i + 1]: its pole lies in the northern hemisphere or on the
// equator (longitude in [0, 360)) and its angle is half the relative stage
// rotation, degrees. Each ages list has one entry more than its stage list,
// from EndTime to StartTime.
class FlowLineStages {
 public:
  FlowLineStages() = default;
  virtual ~FlowLineStages();
  FlowLineStages(const FlowLineStages&) = delete;
  FlowLineStages& operator=(const FlowLineStages&) = delete;

  List<FiniteRotation> PositiveSideStages;  // for the nodes after the clicked point
  List<FiniteRotation> NegativeSideStages;  // for the nodes before it
  List<double> PositiveSideAges;            // Ma
  List<double> NegativeSideAges;
  double StartTime = 0;  // the older age, Ma
  double EndTime = 0;    // the younger age, Ma

  // Empties the four lists.
  void Clear();
  // The rotation of one plate relative to another at an age (Ma), or false.
  using RotationAtAge = std::function<bool(double t, FiniteRotation* out)>;

  // Empties the lists, then builds the positive side from the motion of the
  // negative-offset plate relative to the positive-offset plate, and the
  // negative side from the reverse pair. False when the model does not hold
  // a plate, StartTime is older than the oldest rotation of either plate (so
  // nothing is sampled), a plate is not in the tree at some age, a tree
  // cannot be built or memory runs out; `error` (when given) then says which
  // plate or age, or is empty (a tree that cannot be built, no memory).
  bool Build(const RotationFileModel& model, int32_t negativePlate, int32_t positivePlate,
             std::string* error = nullptr);
  // The half-stage rotations of a plate relative to another whose rotation
  // at an age `rotationAt` gives, sampled every 0.1 Myr from EndTime: a stage
  // goes on while the rotation since its start keeps the stage's pole
  // (within 1e-6 degrees of arc) and its rate. False, with both lists
  // emptied, when a rotation cannot be made or memory runs out.
  bool BuildStageRotations(const RotationAtAge& rotationAt, List<FiniteRotation>* stages, List<double>* ages);
};

// The clicked point P, then one node per whole Ma of each side: for stage i
// and every whole t in [ages[i], ages[i + 1]], P's position at the stage's
// start rotated by the part (t - ages[i]) / (ages[i + 1] - ages[i]) of the
// stage angle. A node that repeats the one before it (both coordinates
// within 1e-6 degrees) is dropped. Positive-side nodes follow P, negative-side
// nodes precede it. Nothing when either ages list has fewer than 2 entries.
FlowLineNodes FlowLineFromRotationModel(const LonLatPoint& start, const FlowLineStages& stages);
