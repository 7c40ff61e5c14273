#include "rudova/core/PointImport.h"

#include "containers/List.h"
#include "kinematics/PointList.h"
#include "platform/io/File.h"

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
  io::File file;
  if (!file.OpenRead(path)) return false;
  int32_t line = 0;
  std::string bad;
  while (true) {
    std::vector<GeoPoint> accepted;
    int32_t read = 0;
    if (!ReadAccepted(file, lonFirst, accepted, read, line, &bad)) {
      // A line that is no point is the whole file's fault: none of it goes in.
      if (!bad.empty()) {
        segments.clear();
        if (error) *error = bad;
      }
      return false;
    }
    if (read == 0) return CountUnread(file, line, unread);
    if (accepted.empty()) return false;
    segments.push_back(std::move(accepted));
  }
}

bool ReadAsciiSpots(const std::string& path, bool lonFirst, std::vector<GeoPoint>& spots, std::string* error,
                    UnreadLines* unread) {
  spots.clear();
  io::File file;
  if (!file.OpenRead(path)) return false;
  int32_t read = 0, line = 0;
  if (ReadAccepted(file, lonFirst, spots, read, line, error) && CountUnread(file, line, unread)) return true;
  spots.clear();
  return false;
}
