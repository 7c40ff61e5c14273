// LayerData: the ASCII imports (XYZ ship track, projected XYZ profile, XY flow
// line) and the copy of the ship track into the projected data.
#include "kinematics/TextLines.h"
#include "ondri/data/ImportText.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ShipTrackBuild.h"
#include "platform/io/File.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The first n numbers of a data line into v. Leading blanks and TABs are
// skipped; each number is converted from where it starts (0 when none starts
// there); the next one starts after the run of other characters up to a
// blank, TAB or comma and the run of blanks, TABs and commas behind it.
// Numbers the line lacks read as 0; text after the last one is ignored.
void ParseNumbers(const char* line, double* v, int n) {
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  for (int k = 0; k < n; ++k) {
    v[k] = *p ? textimport::CDouble(p) : 0;
    while (*p && !IsSeparator(*p)) ++p;
    while (IsSeparator(*p)) ++p;
  }
}

// Reads XYZ lines into the ship-track lists (and, for a projected profile,
// every position into FlowLineList too) up to an empty line or the end; false
// on a read failure or when memory ran out.
bool ReadXyzLines(io::File& input, bool alsoFlowLine) {
  char line[textimport::kLineRoom];
  shiptrack::TrackDistance distance;
  for (;;) {
    if (!ReadTextLine(input, line, textimport::kLineRoom)) return false;
    line[textimport::kLineRoom - 1] = '\0';
    if (!line[0]) return true;
    double v[3];
    ParseNumbers(line, v, 3);
    ShipTrackDatum datum = shiptrack::NewDatum(v[0], v[1]);
    datum.depth = kMissingValue;
    datum.totalField = 0;  // XYZ files carry none
    datum.anomaly = v[2];
    datum.distance = distance.Next(v[0], v[1]);
    if (!shiptrack::AppendTrackDatum(datum)) return false;
    if (alsoFlowLine && !AppendCopy(FlowLineList, LonLatPoint{v[0], v[1]})) return false;
  }
}

}  // namespace

bool LayerData::ReadXyzTrack(io::File& input) {
  if (!ReadXyzLines(input, false)) return false;
  CheckShipTrack();
  return true;
}

bool LayerData::ReadProjectedXyz(io::File& input) {
  if (!ReadXyzLines(input, true)) return false;
  CheckShipTrack();
  return true;
}

bool LayerData::ReadXyFlowLine(io::File& input) {
  char line[textimport::kLineRoom];
  for (;;) {
    if (!ReadTextLine(input, line, textimport::kLineRoom)) return false;
    line[textimport::kLineRoom - 1] = '\0';
    if (!line[0]) return true;
    double v[2];
    ParseNumbers(line, v, 2);
    if (!AppendCopy(FlowLineList, LonLatPoint{v[0], v[1]})) return false;
  }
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
