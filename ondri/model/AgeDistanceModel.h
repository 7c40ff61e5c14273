#pragma once
// AgeDistanceModel: the time-distance window's computations without the
// window. From the time scale and the spreading model it lays the chron
// boundaries of both sides of the flow-line origin (out to the projected
// data's extent on each side) and of their mean (half the full rate, no
// asymmetry, no distance limit); it holds the stage knots the user places,
// the angular distances against a rotation model, and the axis ticks.
//
// Sides: the right side follows the origin toward the last flow-line node at
// (1 + asymmetry/100) of half the full rate, up to the chron First_ChronR;
// the left side precedes it at (1 - asymmetry/100), up to First_ChronL.
// Distances km, ages Ma; the full rate in mm/yr is km per Myr.
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/Records.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/PlotAxes.h"

class AgeDistanceModel {
 public:
  // Takes ownership of both halves (geographic nodes from the origin, with
  // their distances along the half) and builds the curves and the axis
  // ranges. The spreading model holds one record per chron of the time
  // scale, in the same order; the chron names (Last_Chron, First_ChronL,
  // First_ChronR) come from `params`.
  AgeDistanceModel(double leftExtent, double rightExtent, List<FlowLineHalfNode>* leftHalf,
                   List<FlowLineHalfNode>* rightHalf, const List<ChronParams>& velocityModel,
                   const List<TimeScaleChron>& timeScale, const GlobalParams& params);
  virtual ~AgeDistanceModel();
  AgeDistanceModel(const AgeDistanceModel&) = delete;
  AgeDistanceModel& operator=(const AgeDistanceModel&) = delete;

  double maxAge = 0;       // top of the age axis, Ma
  double minAge = 0;
  double maxDistance = 0;  // right end of the distance axis, km
  double minDistance = 0;
  double rightExtent = 0;  // km along the right half to the last projected datum
  double leftExtent = 0;   // km along the left half to the first
  // 1 when Last_Chron is not in the spreading model, a ridge jump reaches
  // past its end, or memory ran out (the curves then empty): the curves are
  // not to be shown.
  uint8_t noModel = 1;
  List<AgeDistancePoint> rightCurve;    // chron boundaries of the right side
  List<AgeDistancePoint> leftCurve;     // of the left side
  List<AgeDistancePoint> meanCurve;     // at half the full rate
  List<AgeDistancePoint> knots;         // stage knots (distance, fitted age)
  List<AgeDistancePoint> angularCurve;  // (angular distance, half stage angle) per mean point, degrees
  List<FlowLineHalfNode>* rightHalf = nullptr;  // owned
  List<FlowLineHalfNode>* leftHalf = nullptr;   // owned

  // The two starting knots of the stage search: the first mean point and the
  // least-squares line through it, evaluated at the last mean point. False,
  // knots untouched, with fewer than 2 mean points, when every mean
  // distance is 0 (no line to fit) or when memory runs out; the window then
  // beeps.
  bool FindStages();
  // Inserts the knot (d, 0) before the first knot at or beyond d and returns
  // its index; -1 (nothing changed) when no knot lies at or beyond d, when
  // that knot is nearer than 0.1 km, when it is the first knot (the first
  // knot stays at the first mean point), or when memory runs out.
  int32_t AddKnotAt(double d);
  // Removes the first knot within 1 km of d and returns its former index; -1
  // (nothing changed) when there is none or it is the first or the last.
  int32_t RemoveKnotNear(double d);
  // Takes the distances and ages of the stage fit's knots, by position.
  void UpdateKnots(const std::vector<AgeDistancePoint>& fitted);

  // Rebuilds angularCurve from the rotation model at `path`: for each mean
  // point, the distance from the previous one turned into an angle about their
  // stage pole (of plate posPlate relative to negPlate), summed from the axis,
  // and half the stage angle, summed. Returns 0 when done, else the string id
  // of the message to show: kIdsCannotReadFile (the file cannot be opened; the
  // curve is then empty) or kIdsBadRotationFile (a bad field or a read error,
  // with the curve empty and, for a bad field, its line and field in `error`; a
  // rotation that cannot be made at some age, or memory running out, with the
  // curve keeping the points before it and `error` telling the lines of text
  // after the line that ended the file's data, when there are any). An empty
  // mean curve gives an empty curve and 0. A flow-line point on a stage pole
  // (no small circle) adds no angular distance for its step.
  int32_t ComputeAngularDistances(const std::string& path, int32_t posPlate, int32_t negPlate,
                                  std::string* error = nullptr);
  // The point d km along a half; beyond its end the last segment goes on
  // (see PointAtDistance). A missing or empty half gives (0, 0).
  static LonLatPoint PointAlongHalf(List<FlowLineHalfNode>* half, double d);
  // Great-circle angle between two points, radians.
  static double AngleBetween(const LonLatPoint& a, const LonLatPoint& b);
  // Right end of the angular view's axis: the last angular distance rounded,
  // plus 1 degree; 0 without a curve.
  double AngularAxisMax() const;

  // The age-distance table: one line "%.4f\t%.4f" ending in CR LF per mean
  // point: its distance (or, when `angular`, the angular distance at the same
  // position) and its age. The file is replaced only once it is complete;
  // false when it cannot be written, with why in *error (io::WriteFaultText).
  bool WriteAgeDistanceTable(const std::string& path, bool angular, std::string* error = nullptr) const;
};

// Axis ticks of the time-distance window's views, each at most kMaxTicks
// values (PlotAxes.h).
// Ages from the largest multiple of the step below maxAge (rounded) down,
// while above minAge; step 50 for a range of 100 Ma or more, else 10.
std::vector<double> AgeTicks(double minAge, double maxAge);
// Distance tick step for an axis of that length: 5 km below 100, 50 below
// 1000, 100 below 5000, else 500.
double DistanceTickStep(double length);
// minDistance + step, + 2 step, ... while below maxDistance.
std::vector<double> DistanceTicks(double minDistance, double maxDistance);
// Angle ticks of the angular view: step 0.5 degree below an axis end of 5,
// 1 below 10, else 5; from minDistance + step while below axisMax.
std::vector<double> AngleTicks(double minDistance, double axisMax);
