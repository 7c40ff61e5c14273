/*
 * Turns the bytes of a legacy map file and its attribute file into point lists and attribute
 * records. Both readers check the signature, then the count, and walk the records in file order,
 * but they treat trouble differently: the map reader refuses at the first fault, while the
 * attribute reader mostly returns true with what it has. The map is read first, because the
 * attribute reader needs its element count.
 */
#include "rudova/core/LegacyMapFile.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "kinematics/NumberFields.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"
#include "rudova/core/FileFaults.h"
#include "rudova/core/PointImport.h"

namespace {

constexpr char kSignature[6] = {'N', 'O', 'L', 'T', '3', '0'};
constexpr size_t kPointBytes = 16;
constexpr size_t kTextBytes = 40;

// The array holds six characters and no NUL, so sizeof is exactly the number of bytes to read, and
// the comparison must be memcmp rather than a string function.
bool ReadSignature(io::BinaryReader& in) {
  char sig[sizeof kSignature];
  return in.ReadBytes(sig, sizeof sig) && std::memcmp(sig, kSignature, sizeof sig) == 0;
}

// A fixed text field: up to its first NUL, or all of it.
bool ReadText(io::BinaryReader& in, std::string& utf8) {
  char raw[kTextBytes];
  if (!in.ReadBytes(raw, sizeof raw)) return false;
  // A text of 40 characters fills the field without a NUL, so the length search is bounded by the
  // field.
  utf8 = io::Utf8FromWindows1252(std::string_view(raw, strnlen(raw, sizeof raw)));
  return true;
}

}  // namespace

bool ReadLegacyMap(const std::string& path, std::vector<std::vector<GeoPoint>>& elements, std::string* error) {
  elements.clear();
  auto refuse = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  io::File file;
  if (!file.OpenRead(path)) return refuse(OpenFault(path));
  const std::string name = io::FileNamePart(path);
  io::BinaryReader in(file);
  if (!ReadSignature(in)) return refuse(name + " does not begin with NOLT30: it is no NOLT map file");
  int32_t count = 0;
  if (!in.ReadI32(count)) return refuse(name + " ends before its element count");

  // Filled apart from the caller's list, so that a refusal at a late record still leaves
  // `elements` empty.
  std::vector<std::vector<GeoPoint>> read;
  for (int32_t k = 0; k < count; ++k) {
    const std::string record = io::Format("%s, record %d", name.c_str(), k + 1);
    int32_t n = 0;
    if (!in.ReadI32(n)) return refuse(record + ": the file ends before its point count");
    if (n <= 0) return refuse(record + io::Format(" has no points (point count %d)", n));
    // A count that the rest of the file cannot hold is a cut file: refused
    // before anything is reserved for it.
    const int64_t left = file.Size() - file.Tell();
    // Compared in whole points: with 40 bytes left, 40 / 16 gives 2, so n = 3 is refused and n = 2
    // passes. A negative remainder is caught first, since the cast to unsigned would make it huge.
    if (left < 0 || static_cast<uint64_t>(n) > static_cast<uint64_t>(left) / kPointBytes)
      return refuse(record + ": the file ends before the last of its points");
    std::vector<GeoPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      GeoPoint p;
      // The size check has already found room for these bytes, so a failure here is reported as a
      // file fault, not as a cut file.
      if (!in.ReadF64(p.lat) || !in.ReadF64(p.lon)) return refuse(FileFault(path));
      // Unlike an ASCII list, a legacy map is taken whole or not at all.
      const GeoPoint inFile = p;
      if (!AcceptImportedPoint(p)) {
        // A negated range, so that a NaN latitude, which fails both comparisons, is blamed on the
        // latitude. The message quotes `inFile`, because accepting a point can wrap its longitude.
        const bool latitude = !(p.lat >= -90 && p.lat < 90);
        const double value = latitude ? inFile.lat : inFile.lon;
        const std::string problem =
            !std::isfinite(value) ? std::string("not a finite number")
            : latitude            ? io::FormatGeneral(value) + " is out of range (-90 to 90, 90 excluded)"
                       : io::FormatGeneral(value) +
                             " is out of range (-180 to 180, 180 excluded; 180 or more taken 360 less)";
        return refuse(io::Format("%s, point %d, ", record.c_str(), i + 1) +
                      FieldProblem(latitude ? "latitude" : "longitude", problem));
      }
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
    // A half-read record is dropped, as it is appended only at the end of the loop: 250 bytes
    // after the count give two records of 104 and lose the other 42.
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
