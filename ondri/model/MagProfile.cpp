#include "ondri/model/MagProfile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/ProfileGeometry.h"
#include "platform/io/Numbers.h"

namespace {
// Room (km, nT) given on either side to a span without any.
constexpr double kDistancePad = 1;
constexpr double kAnomalyPad = 10;
// The dialog reads this many characters of its edit field.
constexpr size_t kFieldChars = 32;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

MagProfile::MagProfile(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf_,
                       List<FlowLineHalfNode>* rightHalf_, bool sorted_)
    : rightHalf(rightHalf_), leftHalf(leftHalf_) {
  if (data.Count() == 0) return;
  sorted = sorted_ ? 1 : 0;
  if (sorted) dataGeneration = ProjDataGeneration;
  distanceMin = anomalyMin = kInfinity;
  distanceMax = anomalyMax = -kInfinity;
  samples.reserve(static_cast<size_t>(data.Count()));
  gapFlags.reserve(static_cast<size_t>(data.Count()));
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) {
    const LonLatPoint p{n->data->longitude, n->data->latitude};
    double d = 0;
    if (!PlaceOnFlowLine(leftHalf, rightHalf, p, &d)) {
      // The profile ends before a datum off the flow line; the ranges stay unrounded.
      count = static_cast<int32_t>(samples.size());
      PadSpans();
      return;
    }
    const double anomaly = n->data->anomaly;  // a copy: the record is packed
    samples.push_back(ProfilePoint{d, anomaly});
    gapFlags.push_back(n->data->gap);
    distanceMin = std::min(distanceMin, d);
    distanceMax = std::max(distanceMax, d);
    anomalyMin = std::min(anomalyMin, anomaly);
    anomalyMax = std::max(anomalyMax, anomaly);
  }
  count = static_cast<int32_t>(samples.size());
  const AxisRange axis = AnomalyAxis(anomalyMin, anomalyMax);
  anomalyMin = axis.min;
  anomalyMax = axis.max;
  PadSpans();
}

MagProfile::~MagProfile() {
  filteredValues.Clear();
  for (List<FlowLineHalfNode>* half : {rightHalf, leftHalf}) {
    if (!half) continue;
    half->Clear();
    delete half;
  }
}

void MagProfile::PadSpans() {
  if (count == 0) return;
  PadEmptySpan(distanceMin, distanceMax, kDistancePad);
  PadEmptySpan(anomalyMin, anomalyMax, kAnomalyPad);
}

bool MagProfile::ParseWindowSize(const char* text, int32_t* size, std::string* error) {
  const std::string field(text, strnlen(text, kFieldChars));
  int32_t n = 0;
  if (io::TryStrToInt(field, n) && n > 0 && n % 2 == 1) {
    *size = n;
    return true;
  }
  if (error) {
    // A positive odd number that no size can hold is not what kIdsBadFilterSize
    // says: a decimal number beyond the range (1e999 included) is told so.
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();  // odd
    static_assert(kLargest % 2 == 1);
    const char* end = nullptr;
    const double value = io::StrToD(field.c_str(), &end);
    const bool whole = end != field.c_str() && std::string_view(end).find_first_not_of(" \t") == std::string_view::npos;
    const bool beyond = whole && value > kLargest;
    *error = beyond ? FormatStringText(kIdsFilterSizeTooLarge, std::to_string(kLargest)) : LoadStringUtf8(kIdsBadFilterSize);
  }
  return false;
}

bool MagProfile::SpikeFilter(int32_t windowSize) {
  const int64_t h = windowSize / 2;
  // Running sums of the anomalies before this run: each window costs the
  // same whatever its size (a size far beyond the profile repeats its ends).
  std::vector<double> prefix(samples.size() + 1, 0.0);
  for (size_t i = 0; i < samples.size(); ++i) prefix[i + 1] = prefix[i] + samples[i].value;
  const double first = count > 0 ? samples.front().value : 0, last = count > 0 ? samples.back().value : 0;
  // The run's values are all recorded before any sample changes, so that
  // running out of memory on the way leaves the profile and the last result.
  List<FilteredValue> values;
  for (int32_t i = 0; i < count; ++i) {
    const int64_t lo = i - h, hi = i + h;
    const int64_t inLo = std::max<int64_t>(lo, 0), inHi = std::min<int64_t>(hi, count - 1);
    const double repeatedFirst = static_cast<double>(inLo - lo), repeatedLast = static_cast<double>(hi - inHi);
    const double sum = repeatedFirst * first + (prefix[static_cast<size_t>(inHi + 1)] - prefix[static_cast<size_t>(inLo)]) +
                       repeatedLast * last;
    if (!AppendCopy(values, FilteredValue{i, sum / windowSize})) {
      values.Clear();
      return false;
    }
  }
  double low = kInfinity, high = -kInfinity;
  for (const Node<FilteredValue>* n = values.head; n; n = n->next) {
    const double mean = n->data->value;
    samples[static_cast<size_t>(n->data->index)].value = mean;
    low = std::min(low, mean);
    high = std::max(high, mean);
  }
  filteredValues.Clear();
  filteredValues.Swap(values);
  if (count > 0) {
    anomalyMin = low;
    anomalyMax = high;
    PadSpans();
  }
  filtered = 1;
  return true;
}

bool MagProfile::MayUpdateProject(std::string* error) const {
  if (ProjDataGeneration == dataGeneration) return true;
  if (error) *error = LoadStringText(kIdsFilteredDataMismatch);
  return false;
}

void MagProfile::ProjectUpdated() {
  filteredValues.Clear();
  filtered = 0;
  dataGeneration = ProjDataGeneration;
}

double MagProfile::ScaleX(int w) const { return count ? AxisScale(w, distanceMin, distanceMax) : 0; }
double MagProfile::ScaleY(int h) const { return count ? AxisScale(h, anomalyMin, anomalyMax) : 0; }

bool MagProfile::ReadOut(int px, int py, int w, int h, std::string* distance, std::string* value) const {
  const double sx = ScaleX(w), sy = ScaleY(h);
  if (sx == 0 || sy == 0) return false;
  *distance = io::Format("%6.0f Km", px / sx + distanceMin);
  *value = io::Format("dT = %5.1f nT", anomalyMax - py / sy);
  return true;
}
