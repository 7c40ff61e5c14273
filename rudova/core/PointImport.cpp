#include "rudova/core/PointImport.h"

#include <utility>

#include "containers/List.h"
#include "kinematics/PointList.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "rudova/core/FileFaults.h"

namespace {

// A point list that frees its points however it is left.
struct OwnedPoints {
  List<GeoPoint> list;
  ~OwnedPoints() { list.Clear(); }
};

// One segment of the open file, as ReadPointSegment reads it, moved into a
// vector of its accepted points; `read` counts the points before acceptance,
// `line` the lines read so far.
bool ReadAccepted(io::File& file, bool lonFirst, std::vector<GeoPoint>& accepted, int32_t& read, int32_t& line,
                  std::string* error) {
  OwnedPoints points;
  const bool ok = ReadPointSegment(file, points.list, lonFirst, &line, error);
  read = points.list.Count();
  accepted.clear();
  for (const Node<GeoPoint>* n = points.list.head; n; n = n->next) {
    GeoPoint p = *n->data;
    if (AcceptImportedPoint(p)) accepted.push_back(p);
  }
  return ok;
}

// Gives the text of a failure (when there is one) to the caller that asked
// for it: false.
bool Refuse(std::string* error, std::string text) {
  if (error && !text.empty()) *error = std::move(text);
  return false;
}

// Once the data ended at the empty line `line`: the lines of text after it
// into *unread (when given); false when a read fails.
bool CountUnread(io::File& file, int32_t line, UnreadLines* unread) {
  TextLineReader rest(file, line);
  UnreadLines counted;
  if (!rest.CountUnread(counted)) return false;
  if (unread) *unread = counted;
  return true;
}

}  // namespace

bool AcceptImportedPoint(GeoPoint& point) {
  if (point.lon >= 180) point.lon -= 360;
  return point.lat >= -90 && point.lat < 90 && point.lon >= -180 && point.lon < 180;
}

bool ReadAsciiLineSegments(const std::string& path, bool lonFirst, std::vector<std::vector<GeoPoint>>& segments,
                           std::string* error, UnreadLines* unread) {
  segments.clear();
  io::File file;
  if (!file.OpenRead(path)) return Refuse(error, OpenFault(path));
  std::vector<std::vector<GeoPoint>> read;
  int32_t line = 0;
  while (true) {
    const int32_t first = line + 1;  // the segment's first line
    std::vector<GeoPoint> accepted;
    int32_t count = 0;
    std::string bad;
    if (!ReadAccepted(file, lonFirst, accepted, count, line, &bad))
      return Refuse(error, !bad.empty() ? bad : file.Failed() ? FileFault(path) : std::string());
    if (count == 0) {
      if (!CountUnread(file, line, unread)) return Refuse(error, FileFault(path));
      segments = std::move(read);
      return true;
    }
    // A segment of one point a line: its lines are first to first + count - 1.
    if (accepted.empty()) return Refuse(error, NoPointInRangeText(first, first + count - 1));
    read.push_back(std::move(accepted));
  }
}

bool ReadAsciiSpots(const std::string& path, bool lonFirst, std::vector<GeoPoint>& spots, std::string* error,
                    UnreadLines* unread) {
  spots.clear();
  io::File file;
  if (!file.OpenRead(path)) return Refuse(error, OpenFault(path));
  int32_t read = 0, line = 0;
  std::string bad;
  if (ReadAccepted(file, lonFirst, spots, read, line, &bad) && CountUnread(file, line, unread)) return true;
  spots.clear();
  return Refuse(error, !bad.empty() ? bad : file.Failed() ? FileFault(path) : std::string());
}

std::string NoPointInRangeText(int32_t firstLine, int32_t lastLine) {
  const std::string lines =
      firstLine == lastLine ? io::Format("line %d", firstLine) : io::Format("lines %d to %d", firstLine, lastLine);
  return lines +
         ": the segment has no point in range (-90 <= latitude < 90, -180 <= longitude < 180, a longitude of 180 "
         "or more taken 360 less)";
}
