#include "kinematics/PointList.h"

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return IsBlank(c) || c == ','; }

// The field at p, running to the next separator or the end: its text, with
// p moved past it.
std::string_view NextField(const char*& p) {
  const char* start = p;
  while (*p && !IsSeparator(*p)) ++p;
  return std::string_view(start, static_cast<size_t>(p - start));
}

// The point of one line: its two fields as numbers. False with the name of
// the field that failed and why.
bool ParsePointLine(const char* p, bool lonFirst, GeoPoint& point, const char*& field, std::string& problem) {
  const char* const names[2] = {lonFirst ? "longitude" : "latitude", lonFirst ? "latitude" : "longitude"};
  double values[2] = {0, 0};
  for (int f = 0; f < 2; ++f) {
    field = names[f];
    // Blanks and TABs before the first number, any run of separators
    // (commas too) between the two.
    while (f == 0 ? IsBlank(*p) : IsSeparator(*p)) ++p;
    const std::string_view text = NextField(p);
    if (text.empty()) {
      problem = kNoNumber;
      return false;
    }
    if (!ReadNumberField(text, NumberRange::Any, values[f], &problem)) return false;
  }
  point = lonFirst ? GeoPoint(values[1], values[0]) : GeoPoint(values[0], values[1]);
  return true;
}

}  // namespace

bool ReadPointSegment(io::File& file, List<GeoPoint>& points, bool lonFirst, int32_t* line, std::string* error) {
  TextLineReader lines(file, line ? *line : 0);
  while (true) {
    const bool ok = lines.Next(error);
    if (line) *line = static_cast<int32_t>(lines.Number());
    if (!ok) return false;
    if (lines.Line().empty()) return true;
    GeoPoint point;
    const char* field = nullptr;
    std::string problem;
    if (!ParsePointLine(lines.Text(), lonFirst, point, field, problem)) {
      if (error) *error = FieldErrorText(lines.Number(), FieldProblem(field, problem));
      return false;
    }
    if (!AppendCopy(points, point)) return false;
  }
}

bool WritePointList(io::File& file, const List<GeoPoint>& points, bool lonFirst) {
  std::string text;
  AppendPointLines(text, points, lonFirst);
  return file.Write(text);
}

void AppendPointLine(std::string& text, const GeoPoint& p, bool lonFirst) {
  text += lonFirst ? io::Format("%9.4f\t%8.4f\r\n", p.lon, p.lat) : io::Format("%8.4f\t%9.4f\r\n", p.lat, p.lon);
}

void AppendPointLines(std::string& text, const List<GeoPoint>& points, bool lonFirst) {
  for (const Node<GeoPoint>* n = points.head; n; n = n->next) AppendPointLine(text, *n->data, lonFirst);
}
