// LayerData: the ASCII imports (XYZ ship track, projected XYZ profile, XY flow
// line) and the copy of the ship track into the projected data.
#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ShipTrackBuild.h"
#include "platform/io/File.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// What field k of a line may hold: longitude, latitude, anomaly.
constexpr NumberRange kRanges[] = {NumberRange::Longitude, NumberRange::Latitude, NumberRange::Any};

// The first n numbers of a data line into v: longitude, latitude and, when
// n is 3, the anomaly. Leading blanks and TABs are skipped; a field runs up
// to the next blank, TAB or comma, and the next one starts after the run of
// blanks, TABs and commas behind it. Every field must be a number within its
// range, except that an anomaly the line lacks reads as 0; text after the
// last number needed is ignored. False, with the fault, otherwise.
bool ParseNumbers(const char* line, const LineNumbers& fields, double* v, int n) {
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  for (int k = 0; k < n; ++k) {
    const char* field = p;
    while (*p && !IsSeparator(*p)) ++p;
    if (k == 2 && !*field) {
      v[k] = 0;
      continue;
    }
    if (!fields.Number(std::string_view(field, static_cast<size_t>(p - field)), kRanges[k], {k + 1}, v[k]))
      return false;
    while (IsSeparator(*p)) ++p;
  }
  return true;
}

// Reads XYZ lines into the ship-track lists (and, for a projected profile,
// every position into FlowLineList too) up to an empty line or the end; false
// on a read failure, a line too long or a field that is no number in its
// range (with the fault), or when memory ran out.
bool ReadXyzLines(io::File& input, bool alsoFlowLine, std::string* fault, UnreadLines* unread) {
  TextLineReader lines(input);
  shiptrack::TrackDistance distance;
  return ReadDataLines(lines, fault,
                       [&](const char* line, int64_t number) {
                         double v[3];
                         if (!ParseNumbers(line, LineNumbers(number, fault), v, 3)) return false;
                         ShipTrackDatum datum = shiptrack::NewDatum(v[0], v[1]);
                         datum.depth = kMissingValue;
                         datum.totalField = 0;  // XYZ files carry none
                         datum.anomaly = v[2];
                         datum.distance = distance.Next(v[0], v[1]);
                         return shiptrack::AppendTrackDatum(datum) &&
                                (!alsoFlowLine || AppendCopy(FlowLineList, LonLatPoint{v[0], v[1]}));
                       }) &&
         lines.CountUnread(unread);
}

}  // namespace

bool LayerData::ReadXyzTrack(io::File& input, std::string* fault, UnreadLines* unread) {
  if (!ReadXyzLines(input, false, fault, unread)) return false;
  CheckShipTrack();
  return true;
}

bool LayerData::ReadProjectedXyz(io::File& input, std::string* fault, UnreadLines* unread) {
  if (!ReadXyzLines(input, true, fault, unread)) return false;
  CheckShipTrack();
  return true;
}

bool LayerData::ReadXyFlowLine(io::File& input, std::string* fault, UnreadLines* unread) {
  TextLineReader lines(input);
  return ReadDataLines(lines, fault,
                       [&](const char* line, int64_t number) {
                         double v[2];
                         return ParseNumbers(line, LineNumbers(number, fault), v, 2) &&
                                AppendCopy(FlowLineList, LonLatPoint{v[0], v[1]});
                       }) &&
         lines.CountUnread(unread);
}

void LayerData::CopyTrackToProjected() {
  ProjectedDataChanged();
  ProjDataList.Clear();
  ProjPointList.Clear();
  for (Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) {
    ShipTrackDatum d = *n->data;
    d.distance = 0;
    d.gap = 0;
    if (!AppendCopy(ProjDataList, d) || !AppendCopy(ProjPointList, LonLatPoint{d.longitude, d.latitude})) {
      // Out of memory: leave no half-made profile behind.
      ProjDataList.Clear();
      ProjPointList.Clear();
      return;
    }
  }
  if (ProjDataList.count < 2) {
    ProjDataList.Clear();
    ProjPointList.Clear();
    return;
  }
  double sum = 0;
  for (Node<ShipTrackDatum>* n = ProjDataList.head->next; n; n = n->next) {
    const LonLatPoint a{n->prev->data->longitude, n->prev->data->latitude};
    const LonLatPoint b{n->data->longitude, n->data->latitude};
    sum += GreatCircleKm(&a, &b);
    n->data->distance = sum;
  }
  GeoToScreenList(ProjPointList);
  ShowProjectedPoints = 1;
}
