#include "rudova/core/ProjectFile.h"

#include <cmath>

#include "kinematics/GeoPoint.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "rudova/core/FileFaults.h"

namespace {

constexpr char kSignature[6] = {'R', 'U', 'D', 'O', 'V', 'A'};
// The smallest record: a spot or field with empty texts. Bounds the element
// count of an archive by its size.
constexpr int64_t kMinRecordBytes = 84;
constexpr int64_t kPointBytes = 16;

int64_t BytesLeft(const io::File& file) { return file.Size() - file.Tell(); }

bool Refuse(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
  return false;
}

std::string EndsAt(const io::File& file) { return io::Format("the file ends at byte %lld", (long long)file.Size()); }

// A record's count (of a text's units, of points), read at `at` again after
// it was refused, to say why: negative, or more than the file holds.
bool RefuseCount(io::File& file, int64_t at, const char* what, std::string* problem) {
  if (!problem) return false;
  int32_t count = 0;
  io::BinaryReader again(file);
  if (!file.Seek(at) || !again.ReadI32(count)) return Refuse(problem, EndsAt(file));
  if (count < 0) return Refuse(problem, io::Format("its %s %d is negative", what, count));
  return Refuse(problem, io::Format("its %s %d runs past the end of the file at byte %lld", what, count,
                                    (long long)file.Size()));
}

bool RefuseText(io::BinaryReader& in, io::File& file, const char* what, std::string& text, std::string* problem) {
  const int64_t at = file.Tell();
  return in.ReadUtf16String(text) || RefuseCount(file, at, what, problem);
}

// Anchors, ages and point coordinates are finite numbers (999, "not placed",
// among them); widths and heights are extents besides.
bool RefuseValue(const char* field, double value, bool extent, std::string* problem) {
  if (!std::isfinite(value))
    return Refuse(problem, std::string(field) + " " + io::FormatGeneral(value) + " is not a finite number");
  if (extent && value < 0) return Refuse(problem, std::string(field) + " " + io::FormatGeneral(value) + " is negative");
  return true;
}

// A value beyond what the element can hold: "anchor latitude 1E+300 is
// outside -90 to 90". `slack` widens the test, not the bounds told.
bool RefuseRange(const char* field, double value, double low, double high, std::string* problem,
                 double slack = 0) {
  if (value >= low - slack && value <= high + slack) return true;
  return Refuse(problem, std::string(field) + " " + io::FormatGeneral(value) + " is outside " +
                             io::FormatGeneral(low) + " to " + io::FormatGeneral(high));
}

// An anchor is a place, or 999 (not placed) in either coordinate. A field's
// anchor is its north-west corner, whose south edge is a latitude: it lies
// up to the field's height north of 90 (its height kept to f32 precision).
bool RefuseAnchor(const ElementRecord& e, std::string* problem) {
  constexpr double kNotPlaced = 999;
  const double height = e.kind == kScalarField ? e.height : 0;
  return (e.anchorLat == kNotPlaced ||
          RefuseRange("anchor latitude", e.anchorLat, -90, 90 + height, problem, height * 1e-6)) &&
         (e.anchorLon == kNotPlaced || RefuseRange("anchor longitude", e.anchorLon, -360, 360, problem));
}

}  // namespace

std::string FormatProjectKeys(const ProjectKeys& keys) {
  std::string text;
  auto line = [&text](const char* key, const std::string& value) {
    text += key;
    text += " = ";
    text += value;
    text += "\r\n";
  };
  line("Version", io::Format("%d", keys.version));
  line("Time_Step", io::FormatGeneral(keys.timeStep));
  line("AutoFill", keys.autoFill ? "true" : "false");
  line("Max_Gap", io::FormatGeneral(keys.maxGap));
  line("Width", io::Format("%d", keys.width));
  line("Height", io::Format("%d", keys.height));
  line("Color_Table", keys.colorTable);
  line("Folder", keys.folder);
  return text;
}

bool TakeProjectKeys(const XList<rudova::ConfigKey>& keys, ProjectKeys* out, std::string* missing) {
  const char* required[] = {"Version", "Time_Step", "Max_Gap", "AutoFill", "Color_Table", "Folder"};
  for (const char* key : required)
    if (!rudova::FindConfigKey(key, keys)) return Refuse(missing, key);
  ProjectKeys read;
  std::string bad;
  if (!rudova::ConfigInteger("Version", keys, read.version, &bad) ||
      !rudova::ConfigNumber("Time_Step", keys, NumberRange::Any, read.timeStep, &bad) ||
      !rudova::ConfigNumber("Max_Gap", keys, NumberRange::Any, read.maxGap, &bad))
    throw io::ConvertError(bad);
  read.autoFill = rudova::LookupConfigValue("AutoFill", keys) == "true" ? 1 : 0;
  read.colorTable = rudova::LookupConfigValue("Color_Table", keys);
  read.folder = rudova::LookupConfigValue("Folder", keys);
  *out = read;
  return true;
}

std::string ProjectArchivePath(std::string_view keyFilePath) {
  return io::ChangeExtension(keyFilePath, ".rdvbin");
}

std::string ProjectImageName(int32_t number) {
  std::string name = io::Format("Img%4d.png", number);
  for (char& c : name)
    if (c == ' ') c = '0';
  return name;
}

std::string ProjectPicturePath(std::string_view keyFilePath, int32_t number) {
  return io::RemoveExtension(keyFilePath) + "." + ProjectImageName(number);
}

std::string LegacyPicturePath(std::string_view keyFilePath, int32_t number) {
  return io::FolderPart(keyFilePath) + ProjectImageName(number);
}

std::vector<ProjectFilePart> ProjectFileSet(std::string_view keyFilePath, int32_t pictures, bool legacyPictures) {
  std::vector<ProjectFilePart> files;
  files.push_back({"the element archive", ProjectArchivePath(keyFilePath)});
  for (int32_t k = 0; k < pictures; ++k)
    files.push_back({"picture " + std::to_string(k),
                     legacyPictures ? LegacyPicturePath(keyFilePath, k) : ProjectPicturePath(keyFilePath, k)});
  files.push_back({"the rotation model", io::ChangeExtension(keyFilePath, ".rot")});
  files.push_back({"the key file", std::string(keyFilePath)});
  return files;
}

std::string ProjectSaveConflict(const std::vector<ProjectFilePart>& save, const std::vector<ProjectFilePart>& open) {
  for (size_t a = 0; a < save.size(); ++a)
    for (size_t b = a + 1; b < save.size(); ++b)
      if (io::SameFile(save[a].path, save[b].path))
        return io::FileNamePart(save[a].path) + " would be both " + save[b].what + " and " + save[a].what;
  // Saved under its own key file the project writes its own files, each in
  // its role. Under another key file a file it shares with the open project
  // would have two key files naming it, and a save of either would change
  // the other.
  const bool ownKeyFile = !save.empty() && !open.empty() && io::SameFile(save.back().path, open.back().path);
  for (const ProjectFilePart& file : save)
    for (const ProjectFilePart& own : open)
      if ((!ownKeyFile || file.what != own.what) && io::SameFile(file.path, own.path))
        return io::FileNamePart(file.path) + " is " + own.what + " of the open project";
  return std::string();
}

std::string OpenProjectFileAt(const std::string& path, const std::vector<ProjectFilePart>& open) {
  for (const ProjectFilePart& own : open)
    if (io::SameFile(path, own.path)) return io::FileNamePart(path) + " is " + own.what + " of the open project";
  return std::string();
}

bool HasOwnPicture(const ElementFields& element) {
  if (element.kind == kScalarField) return true;
  return element.kind == kSpot && (element.symbolShape < 0 || element.symbolShape > 3);
}

bool WriteElementRecord(io::BinaryWriter& out, const ElementRecord& e) {
  out.WriteI32(ElementKindNumber(e.kind));
  out.WriteI32(e.symbolSize);
  out.WriteI32(e.penWidth);
  out.WriteI32(e.symbolShape);
  out.WriteI32(e.plateId);
  out.WriteI32(e.secondaryPlateId);
  out.WriteI32(e.penType);
  out.WriteF32(e.width);
  out.WriteF32(e.height);
  out.WriteF64(e.anchorLat);
  out.WriteF64(e.anchorLon);
  out.WriteF64(e.appearanceTime);
  out.WriteF64(e.disappearanceTime);
  out.WriteUtf16String(e.name);
  out.WriteUtf16String(e.reference);
  out.WriteU32(e.penColor);
  out.WriteU32(e.fillColor);
  if (HasPoints(e.kind)) {
    out.WriteI32(e.points.Count());
    for (const Node<GeoPoint>* n = e.points.head; n; n = n->next) {
      out.WriteF64(n->data->lat);
      out.WriteF64(n->data->lon);
    }
  }
  return out.Ok();
}

bool ReadElementRecord(io::BinaryReader& in, io::File& file, ElementRecord& e, std::string* problem) {
  int32_t kind = 0;
  in.ReadI32(kind);
  in.ReadI32(e.symbolSize);
  in.ReadI32(e.penWidth);
  in.ReadI32(e.symbolShape);
  in.ReadI32(e.plateId);
  in.ReadI32(e.secondaryPlateId);
  in.ReadI32(e.penType);
  in.ReadF32(e.width);
  in.ReadF32(e.height);
  in.ReadF64(e.anchorLat);
  in.ReadF64(e.anchorLon);
  in.ReadF64(e.appearanceTime);
  in.ReadF64(e.disappearanceTime);
  if (!in.Ok()) return Refuse(problem, EndsAt(file));
  // Counts are checked against the file's size before the units are read.
  if (!RefuseText(in, file, "name length", e.name, problem) ||
      !RefuseText(in, file, "reference length", e.reference, problem))
    return false;
  in.ReadU32(e.penColor);
  in.ReadU32(e.fillColor);
  if (!in.Ok()) return Refuse(problem, EndsAt(file));
  // A kind the program does not know, or a value no element holds, can only
  // come from a damaged file; taken, it would leave the map or the
  // reconstruction with no number to work on.
  if (!ElementKindFromNumber(kind, &e.kind)) return Refuse(problem, io::Format("kind %d is no element kind", kind));
  if (!RefuseValue("width", e.width, true, problem) || !RefuseValue("height", e.height, true, problem) ||
      !RefuseValue("anchor latitude", e.anchorLat, false, problem) ||
      !RefuseValue("anchor longitude", e.anchorLon, false, problem) ||
      !RefuseValue("appearance age", e.appearanceTime, false, problem) ||
      !RefuseValue("disappearance age", e.disappearanceTime, false, problem))
    return false;
  // Taken, a symbol two billion pixels wide would fill the map, an anchor at
  // 1e300 put the spot nowhere.
  if (!RefuseRange("symbol size", e.symbolSize, 0, kLargestSymbolSize, problem) ||
      !RefuseRange("pen width", e.penWidth, 1, kWidestPen, problem) || !RefuseAnchor(e, problem))
    return false;
  if (e.kind == kScalarField && (!RefuseRange("width", e.width, 0, kWidestField, problem) ||
                                 !RefuseRange("height", e.height, 0, kHighestField, problem)))
    return false;
  if (!HasPoints(e.kind)) return true;

  const int64_t countAt = file.Tell();
  int32_t m = 0;
  if (!in.ReadI32(m)) return Refuse(problem, EndsAt(file));
  if (m < 0 || static_cast<int64_t>(m) * kPointBytes > BytesLeft(file))
    return RefuseCount(file, countAt, "point count", problem);
  for (int32_t k = 0; k < m; ++k) {
    double lat = 0, lon = 0;
    if (!in.ReadF64(lat) || !in.ReadF64(lon)) return Refuse(problem, EndsAt(file));
    if (!(std::abs(lat) <= 90) || !(std::abs(lon) <= 360)) {  // named only then: archives hold millions of points
      const std::string point = io::Format("point %d ", k + 1);
      return RefuseValue((point + "latitude").c_str(), lat, false, problem) &&
             RefuseValue((point + "longitude").c_str(), lon, false, problem) &&
             RefuseRange((point + "latitude").c_str(), lat, -90, 90, problem) &&
             RefuseRange((point + "longitude").c_str(), lon, -360, 360, problem);
    }
    if (!AppendCopy(e.points, GeoPoint(lat, lon))) return Refuse(problem, "out of memory");
  }
  return true;
}

bool WriteArchiveHeader(io::BinaryWriter& out, int32_t count) {
  return out.WriteBytes(kSignature, sizeof kSignature) && out.WriteI32(count);
}

bool ElementArchiveReader::Open(const std::string& path, std::string* error) {
  count_ = 0;
  read_ = 0;
  name_ = io::FileNamePart(path);
  auto refuse = [&](const std::string& why) { return Refuse(error, name_ + " " + why); };
  if (!file_.OpenRead(path)) return Refuse(error, FileFault(path));
  char signature[sizeof kSignature];
  int32_t count = 0;
  if (!in_.ReadBytes(signature, sizeof signature))
    return refuse(io::Format("ends at byte %lld, inside its signature", (long long)file_.Size()));
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (signature[i] != kSignature[i]) return refuse("does not begin with the signature RUDOVA");
  if (!in_.ReadI32(count))
    return refuse(io::Format("ends at byte %lld, inside its element count", (long long)file_.Size()));
  if (count < 0) return refuse(io::Format("counts %d element records", count));
  if (count * kMinRecordBytes > BytesLeft(file_))
    return refuse(io::Format("counts %d element records, more than its %lld bytes can hold", count,
                             (long long)file_.Size()));
  count_ = count;
  return true;
}

bool ElementArchiveReader::Finish(std::string* error) {
  const int64_t left = BytesLeft(file_);
  if (left <= 0) return true;
  return Refuse(error, io::Format("%s holds %lld bytes after its last element record, from byte %lld", name_.c_str(),
                                  (long long)left, (long long)file_.Tell()));
}

bool ElementArchiveReader::Read(ElementRecord& element, std::string* error) {
  const int64_t at = file_.Tell();
  ++read_;
  std::string problem;
  if (ReadElementRecord(in_, file_, element, error ? &problem : nullptr)) return true;
  return Refuse(error, io::Format("%s, element record %d of %d (byte %lld): ", name_.c_str(), read_, count_,
                                  (long long)at) +
                           problem);
}
