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
// vector of its accepted points; `read` counts the points before acceptance.
bool ReadAccepted(io::File& file, bool lonFirst, std::vector<GeoPoint>& accepted, int32_t& read) {
  OwnedPoints points;
  const bool ok = ReadPointSegment(file, points.list, lonFirst ? 1 : 0);
  read = points.list.Count();
  accepted.clear();
  for (const Node<GeoPoint>* n = points.list.head; n; n = n->next) {
    GeoPoint p = *n->data;
    if (AcceptImportedPoint(p)) accepted.push_back(p);
  }
  return ok;
}

}  // namespace

bool AcceptImportedPoint(GeoPoint& point) {
  if (point.lon >= 180) point.lon -= 360;
  return point.lat >= -90 && point.lat < 90 && point.lon >= -180 && point.lon < 180;
}

bool ReadAsciiLineSegments(const std::string& path, bool lonFirst, std::vector<std::vector<GeoPoint>>& segments) {
  io::File file;
  if (!file.OpenRead(path)) return false;
  while (true) {
    std::vector<GeoPoint> accepted;
    int32_t read = 0;
    if (!ReadAccepted(file, lonFirst, accepted, read)) return false;
    if (read == 0) return true;
    if (accepted.empty()) return false;
    segments.push_back(std::move(accepted));
  }
}

bool ReadAsciiSpots(const std::string& path, bool lonFirst, std::vector<GeoPoint>& spots) {
  spots.clear();
  io::File file;
  if (!file.OpenRead(path)) return false;
  int32_t read = 0;
  if (ReadAccepted(file, lonFirst, spots, read)) return true;
  spots.clear();
  return false;
}
