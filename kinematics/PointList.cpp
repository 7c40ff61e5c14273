#include "kinematics/PointList.h"

#include "kinematics/TextLines.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

constexpr uint32_t kLineBuffer = 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return IsBlank(c) || c == ','; }

// The two numbers of a point line; false for a blank-only line or a line
// with one number.
bool ParsePointLine(const char* p, double& first, double& second) {
  while (IsBlank(*p)) ++p;
  if (!*p) return false;
  first = io::StrToD(p);
  while (*p && !IsSeparator(*p)) ++p;
  while (IsSeparator(*p)) ++p;
  if (!*p) return false;
  second = io::StrToD(p);
  return true;
}

}  // namespace

bool ReadPointSegment(io::File& file, List<GeoPoint>& points, uint8_t lonFirst) {
  char buf[kLineBuffer];
  while (true) {
    if (!ReadTextLine(file, buf, kLineBuffer)) return false;
    if (buf[0] == 0) return true;
    double first = 0, second = 0;
    if (!ParsePointLine(buf, first, second)) return false;
    if (!AppendCopy(points, lonFirst == 1 ? GeoPoint(second, first) : GeoPoint(first, second))) return false;
  }
}

bool WritePointList(io::File& file, const List<GeoPoint>& points, int8_t lonFirst) {
  std::string text;
  AppendPointLines(text, points, lonFirst);
  return file.Write(text);
}

void AppendPointLine(std::string& text, const GeoPoint& p, int8_t lonFirst) {
  text += lonFirst == 1 ? io::Format("%9.4f\t%8.4f\r\n", p.lon, p.lat) : io::Format("%8.4f\t%9.4f\r\n", p.lat, p.lon);
}

void AppendPointLines(std::string& text, const List<GeoPoint>& points, int8_t lonFirst) {
  for (const Node<GeoPoint>* n = points.head; n; n = n->next) AppendPointLine(text, *n->data, lonFirst);
}
