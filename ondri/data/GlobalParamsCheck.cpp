/*
 * Checks model parameters against one table that pairs each field with its own test, a bound on
 * the absolute value and a message id for either failure. GlobalParamRefusal looks up a single
 * field, while GlobalParamsRefusal runs through the table and stops at the first refusal. Both
 * judge through Refusal, so they agree on the same value.
 */
#include "ondri/data/GlobalParamsCheck.h"

#include <cmath>

#include "ondri/data/StringTable.h"

namespace {

struct Rule {
  double GlobalParams::*field;
  bool (*accepted)(double);  // the field's own rule
  int message;
  double limit;              // bound of |value| the model can carry; infinite for none
  int limitMessage;
};

// Comparisons with NaN are false, so this test and those below refuse it too.
bool Positive(double v) { return v > 0; }
bool Percentage(double v) { return v >= 0 && v < 100; }
bool WallDip(double v) { return v > 0 && v <= 90; }
bool Finite(double v) { return std::isfinite(v); }
bool Inclination(double v) { return v >= -90 && v <= 90; }
bool Obliquity(double v) { return v >= 30 && v <= 150; }

constexpr double kNone = INFINITY;

// In the order the dialog reads its fields.
const Rule kRules[] = {
    {&GlobalParams::Velocity, Positive, kIdsBadRate, kMaxSpreadingRate, kIdsRateTooHigh},
    {&GlobalParams::Asymmetry, Percentage, kIdsBadAsymmetry, kNone, 0},
    {&GlobalParams::Magnetization, Positive, kIdsBadMagnetization, kMaxMagnetization, kIdsMagnetizationTooHigh},
    {&GlobalParams::Axial_Magnetization, Positive, kIdsBadMagnetization, kMaxMagnetization, kIdsMagnetizationTooHigh},
    {&GlobalParams::Thickness, Positive, kIdsBadThickness, 100, kIdsThicknessTooLarge},
    {&GlobalParams::Dip, WallDip, kIdsBadDip, kNone, 0},
    // Any survey altitude, also below the sea, within the bound.
    {&GlobalParams::Altitude, Finite, kIdsBadAltitude, 1000, kIdsAltitudeOutOfRange},
    {&GlobalParams::Cutoff, Positive, kIdsBadCutoff, 40000, kIdsCutoffTooLarge},
    {&GlobalParams::D, DeclinationAccepted, kIdsBadFieldDeclination, kNone, 0},
    {&GlobalParams::I, Inclination, kIdsBadFieldInclination, kNone, 0},
    {&GlobalParams::Mod_Res, Positive, kIdsBadResolution, kNone, 0},
    {&GlobalParams::Obliquity, Obliquity, kIdsBadObliquity, kNone, 0},
};

int32_t Refusal(const Rule& r, double value) {
  // The field's own test comes first: a Velocity of -5 gives kIdsBadRate, 1500 gives
  // kIdsRateTooHigh, and exactly 1000 passes.
  if (!r.accepted(value)) return r.message;
  // The bound holds on both sides of zero, which matters for Altitude: -1000 passes, -1001 does
  // not.
  if (!(std::fabs(value) <= r.limit)) return r.limitMessage;
  return 0;
}

}  // namespace

int32_t GlobalParamRefusal(double GlobalParams::*field, double value) {
  for (const Rule& r : kRules)
    if (r.field == field) return Refusal(r, value);
  // A field without a row in the table counts as acceptable.
  return 0;
}

int32_t GlobalParamsRefusal(const GlobalParams& p) {
  for (const Rule& r : kRules)
    if (const int32_t id = Refusal(r, p.*r.field)) return id;
  return 0;
}
