#pragma once
// StageDetector: the stage dialog's computations without the dialog. It fits
// the mean age-distance curve with a continuous piecewise-linear function of
// distance (a linear spline) whose knots the user places, by least squares
// with a second-difference damping when the knots leave the system singular,
// and reads out the age, the full spreading rate and the nearest chron of a
// knot. Distances km, ages Ma; a rate in km/Myr is mm/yr.
//
// Invariant: at least 2 knots in increasing distance; the first lies at the
// first data point and keeps that point's age, the last at the last point.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "containers/List.h"
#include "ondri/data/Records.h"
#include "ondri/model/ModelRecords.h"

class StageDetector {
 public:
  // Copies the curve; the knots are the two given (those of the window's
  // Find Stages). The fit is evaluated by the first read-out.
  StageDetector(const List<AgeDistancePoint>& curve, const AgeDistancePoint& first, const AgeDistancePoint& last);
  virtual ~StageDetector() = default;

  std::vector<AgeDistancePoint> data;       // the mean curve
  std::vector<AgeDistancePoint> knotArray;  // (distance, fitted age), increasing distance
  std::vector<AgeDistancePoint> fit;        // (distance, fitted age) at every data point
  int32_t selectedKnot = 0;                 // read-out of knot selectedKnot + 1

  // Inserts the knot at d after the knots nearer the axis, selects it and
  // refits; returns its index, or -1 (nothing changed) when d is not strictly
  // between the first and the last knot or repeats a knot.
  int32_t AddKnot(double d);
  // Removes knot i (never the first or the last: false, nothing changed),
  // selects the first stage and refits: with two knots left, the single line.
  bool RemoveKnot(int32_t i);

  // Least-squares ages of knots 1 .. k-1 with the hat functions of the knots
  // as basis. When |det(AᵀA)| < 1e-5 (a knot whose hat touches no data, say)
  // the second differences of the knot ages are damped with weight 0.01; a
  // system singular even then gives ages of 0.
  void FitLinearSplines();
  // The least-squares line through the first data point, evaluated at the
  // last knot. Leaves the ages when every data distance is 0.
  void FitSingleLine();
  // The fitted age at every data point.
  void EvaluateFit();
  // sqrt(sum of squared misfits / (n - 1)), Myr, after evaluating the fit; 0
  // for fewer than 2 points.
  double RmsError();

  struct KnotReadout {
    double age = 0;               // Ma
    std::optional<double> rate;   // mm/yr of the stage ending at the knot; none for equal ages
    std::string anomaly;          // nearest chron by old age, without a leading "C"
  };
  // The read-out of knot selectedKnot + 1.
  KnotReadout ShowKnot(const List<TimeScaleChron>& timeScale) const;

 private:
  // Index j >= 1 of the first knot at or beyond d (the last knot for any d
  // beyond it) and the weight of knot j at d; knot j - 1 has 1 - weight.
  void Bracket(double d, size_t* j, double* weight) const;
};
