#include "rudova/core/LegacyMapFile.h"

#include <cmath>
#include <cstring>

#include "kinematics/NumberFields.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"
#include "rudova/core/PointImport.h"

namespace {

constexpr char kSignature[6] = {'N', 'O', 'L', 'T', '3', '0'};
constexpr size_t kPointBytes = 16;
constexpr size_t kTextBytes = 40;

bool ReadSignature(io::BinaryReader& in) {
  char sig[sizeof kSignature];
  return in.ReadBytes(sig, sizeof sig) && std::memcmp(sig, kSignature, sizeof sig) == 0;
}

// A fixed text field: up to its first NUL, or all of it.
bool ReadText(io::BinaryReader& in, std::string& utf8) {
  char raw[kTextBytes];
  if (!in.ReadBytes(raw, sizeof raw)) return false;
  utf8 = io::Utf8FromWindows1252(std::string_view(raw, strnlen(raw, sizeof raw)));
  return true;
}

}  // namespace

bool ReadLegacyMap(const std::string& path, std::vector<std::vector<GeoPoint>>& elements) {
  elements.clear();
  io::File file;
  if (!file.OpenRead(path)) return false;
  io::BinaryReader in(file);
  int32_t count = 0;
  if (!ReadSignature(in) || !in.ReadI32(count)) return false;

  std::vector<std::vector<GeoPoint>> read;
  for (int32_t k = 0; k < count; ++k) {
    int32_t n = 0;
    if (!in.ReadI32(n) || n <= 0) return false;
    // A count that the rest of the file cannot hold is a cut file: refused
    // before anything is reserved for it.
    const int64_t left = file.Size() - file.Tell();
    if (left < 0 || static_cast<uint64_t>(n) > static_cast<uint64_t>(left) / kPointBytes) return false;
    std::vector<GeoPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      GeoPoint p;
      if (!in.ReadF64(p.lat) || !in.ReadF64(p.lon)) return false;
      // Unlike an ASCII list, a legacy map is taken whole or not at all.
      if (!AcceptImportedPoint(p)) return false;
      points.push_back(p);
    }
    read.push_back(std::move(points));
  }
  elements = std::move(read);
  return true;
}

std::string LegacyAttributePath(const std::string& mapPath) { return io::ChangeExtension(mapPath, ".rvx"); }

bool ReadLegacyAttributes(const std::string& mapPath, int32_t elementCount, std::vector<LegacyAttributes>& records,
                          std::string* error) {
  records.clear();
  const std::string path = LegacyAttributePath(mapPath);
  io::File file;
  if (!file.OpenRead(path)) return true;
  io::BinaryReader in(file);
  int32_t count = 0;
  if (!ReadSignature(in) || !in.ReadI32(count) || count != elementCount) return true;
  for (int32_t k = 0; k < count; ++k) {
    LegacyAttributes a;
    if (!in.ReadI32(a.plateId) || !in.ReadI32(a.secondaryPlateId) || !in.ReadF64(a.disappearanceTime) ||
        !in.ReadF64(a.appearanceTime) || !ReadText(in, a.name) || !ReadText(in, a.reference))
      break;
    const char* bad = !std::isfinite(a.disappearanceTime) ? "disappearance age"
                      : !std::isfinite(a.appearanceTime)  ? "appearance age"
                                                          : nullptr;
    if (bad) {
      records.clear();
      if (error)
        *error = io::Format("%s, record %d, ", io::FileNamePart(path).c_str(), k + 1) +
                 FieldProblem(bad, "not a finite number");
      return false;
    }
    records.push_back(std::move(a));
  }
  return true;
}
