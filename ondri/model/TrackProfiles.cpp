/*
 * Turns the data along a ship track into curves ready to plot, either against the distance stored
 * with each datum or against the position found by placing it on a flow line. Both constructors do
 * the whole job: they copy the plotted values and gap flags out of the list, then settle the axis
 * ranges, and the scale and readout methods only use those results. A scale of 0 is the shared
 * sign that there is nothing to draw, and the readouts test it before dividing by it.
 */
#include "ondri/model/TrackProfiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ondri/model/PlotAxes.h"
#include "ondri/model/ProfileGeometry.h"
#include "platform/io/Numbers.h"

namespace {
// Room (km) given on either side to a profile of one distance.
constexpr double kDistancePad = 1;
// Room (value units) given to a value axis without a span.
constexpr double kValuePad = 10;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kKpTop = 90;  // tenths of a Kp unit

bool MissingDepth(const ShipTrackDatum& d) { return d.depth == kMissingValue; }

// Appends a point; a datum left out passes its gap on to the point before it,
// so a line never bridges a data gap.
void AddPoint(std::vector<ProfilePoint>& points, std::vector<uint8_t>& gaps, double x, double value, uint8_t gap) {
  points.push_back(ProfilePoint{x, value});
  gaps.push_back(gap);
}
void PassGapBack(std::vector<uint8_t>& gaps, uint8_t gap) {
  // A gap dropped before the first point has no earlier point to carry it and is forgotten; a zero
  // gap leaves the earlier flag as it was.
  if (gap && !gaps.empty()) gaps.back() = 1;
}
}  // namespace

// ---- TrackProfile ----

TrackProfile::TrackProfile(List<ShipTrackDatum>& data, int32_t kind_) : kind(kind_) {
  if (!data.head) return;
  // The range comes from the ends of the list, so it relies on the data being in order of
  // distance. Data skipped below for lack of depth still count towards it.
  xMin = data.head->data->distance;
  xMax = data.tail->data->distance;
  double low = kInfinity, high = -kInfinity;
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) {
    const ShipTrackDatum& d = *n->data;
    if (kind == kDepth && MissingDepth(d)) {
      PassGapBack(gapFlags, d.gap);
      continue;
    }
    // Depths are stored positive down and plotted as elevations: 4000 becomes -4000, which puts
    // the sea surface at the top of the axis.
    const double value = kind == kDepth ? -d.depth : kind == kKp ? static_cast<double>(d.kp) : d.anomaly;
    AddPoint(points, gapFlags, d.distance, value, d.gap);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  count = static_cast<int32_t>(points.size());
  // Kp takes a fixed axis whatever its values, so this case comes before the test for an empty
  // profile.
  if (kind == kKp) {
    valueMax = kKpTop;
    valueMin = 0;
  } else if (count == 0) {
    // A bathymetric profile of a track without depths draws nothing.
    return;
  } else if (kind == kDepth) {
    valueMax = 0;
    valueMin = DepthAxisBottom(low);
  } else {
    const AxisRange axis = AnomalyAxis(low, high);
    valueMin = axis.min;
    valueMax = axis.max;
    PadEmptySpan(valueMin, valueMax, kValuePad);
  }
  PadEmptySpan(xMin, xMax, kDistancePad);
}

double TrackProfile::ScaleX(int w) const { return count ? AxisScale(w, xMin, xMax) : 0; }
double TrackProfile::ScaleY(int h) const { return count ? AxisScale(h, valueMin, valueMax) : 0; }

double TrackProfile::ValueStep() const {
  if (kind == kDepth) return 1000;
  if (kind == kKp) return 10;
  // A span of 2000 or more is stepped by 100, a span of 1900 by 50.
  return valueMax - valueMin >= 2000 ? 100 : 50;
}

bool TrackProfile::ReadOut(int px, int py, int w, int h, std::string* distance, std::string* value) const {
  const double sx = ScaleX(w), sy = ScaleY(h);
  // On false both strings are left untouched.
  if (sx == 0 || sy == 0) return false;
  *distance = io::Format("%6.0f Km", px / sx);
  // Pixels count downward from the top of the axis: with valueMax 500 and 0.5 pixels per unit, py
  // 100 reads 500 - 200 = 300.
  const double v = valueMax - py / sy;
  *value = kind == kDepth ? io::Format("depth = %5.1f m", v)
           : kind == kKp  ? io::Format("Kp = %2.0f", v)
                          : io::Format("dT = %5.1f nT", v);
  return true;
}

// ---- ProjectedProfile ----

ProjectedProfile::ProjectedProfile(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf_,
                                   List<FlowLineHalfNode>* rightHalf_, int32_t kind_)
    : kind(kind_), rightHalf(rightHalf_), leftHalf(leftHalf_) {
  // Stays infinite when no depth is plotted, which HasData tests for.
  if (kind == kDepth) valueMin = kInfinity;
  xMin = kInfinity;
  xMax = -kInfinity;
  bool stopped = false;
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) {
    const ShipTrackDatum& d = *n->data;
    if (kind == kDepth && MissingDepth(d)) {
      PassGapBack(gapFlags, d.gap);
      continue;
    }
    const LonLatPoint p{d.longitude, d.latitude};
    double x = 0;
    // The first datum that cannot be placed ends the profile; the points before it are kept and
    // later data are not tried.
    if (!PlaceOnFlowLine(leftHalf, rightHalf, p, &x)) {
      stopped = true;
      break;
    }
    const double value = kind == kDepth ? -d.depth : static_cast<double>(d.kp);
    AddPoint(points, gapFlags, x, value, d.gap);
    // Projected positions need not follow the order of the track, so the range is gathered point
    // by point rather than taken from the ends.
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    if (kind == kDepth) valueMin = std::min(valueMin, value);
  }
  count = static_cast<int32_t>(points.size());
  // Without points xMin and xMax remain infinite; HasData keeps the scales from using them.
  if (count == 0) return;
  PadEmptySpan(xMin, xMax, kDistancePad);
  if (kind != kDepth) return;
  // A profile cut short keeps its lowest value as the bottom, unless that
  // lies at or above sea level, where the downward axis would have no room.
  if (!stopped || !(valueMin < 0)) valueMin = DepthAxisBottom(valueMin);
}

ProjectedProfile::~ProjectedProfile() {
  // The profile owns both halves, so they must come from new, be two different lists and not be
  // freed by the caller. Either may be null.
  for (List<FlowLineHalfNode>* half : {rightHalf, leftHalf}) {
    if (!half) continue;
    half->Clear();
    delete half;
  }
}

bool ProjectedProfile::HasData() const { return count > 0 && std::isfinite(valueMin); }

double ProjectedProfile::ScaleX(int w) const { return HasData() ? AxisScale(w, xMin, xMax) : 0; }

double ProjectedProfile::ScaleY(int h) const {
  if (!HasData()) return 0;
  return kind == kDepth ? AxisScale(h, valueMin, 0) : AxisScale(h, 0, kKpTop);
}

bool ProjectedProfile::ReadOut(int px, int py, int w, int h, std::string* distance, std::string* value) const {
  const double sx = ScaleX(w), sy = ScaleY(h);
  if (sx == 0 || sy == 0) return false;
  *distance = io::Format("%6.0f Km", px / sx + xMin);
  *value = kind == kDepth ? io::Format("depth = %5.1f m", py / sy) : io::Format("Kp = %2.0f", kKpTop - py / sy);
  return true;
}
