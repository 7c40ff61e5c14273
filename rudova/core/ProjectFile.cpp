#include "rudova/core/ProjectFile.h"

#include "kinematics/GeoPoint.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"

namespace {

constexpr char kSignature[6] = {'R', 'U', 'D', 'O', 'V', 'A'};
// The smallest record: a spot or field with empty texts. Bounds the element
// count of an archive by its size.
constexpr int64_t kMinRecordBytes = 84;
constexpr int64_t kPointBytes = 16;

int64_t BytesLeft(const io::File& file) { return file.Size() - file.Tell(); }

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

bool TakeProjectKeys(const XList<rudova::ConfigKey>& keys, ProjectKeys* out) {
  const char* required[] = {"Version", "Time_Step", "Max_Gap", "AutoFill", "Color_Table", "Folder"};
  for (const char* key : required)
    if (!rudova::FindConfigKey(key, keys)) return false;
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

bool ReadElementRecord(io::BinaryReader& in, io::File& file, ElementRecord& e) {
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
  in.ReadUtf16String(e.name);  // its count is checked against the file's size
  in.ReadUtf16String(e.reference);
  in.ReadU32(e.penColor);
  in.ReadU32(e.fillColor);
  if (!in.Ok()) return false;
  // A kind the program does not know can only come from a damaged file.
  if (!ElementKindFromNumber(kind, &e.kind)) return false;
  if (!HasPoints(e.kind)) return true;

  int32_t m = 0;
  if (!in.ReadI32(m)) return false;
  if (m < 0 || static_cast<int64_t>(m) * kPointBytes > BytesLeft(file)) return false;
  for (int32_t k = 0; k < m; ++k) {
    double lat = 0, lon = 0;
    if (!in.ReadF64(lat) || !in.ReadF64(lon)) return false;
    if (!AppendCopy(e.points, GeoPoint(lat, lon))) return false;
  }
  return true;
}

ElementArchiveWriter::ElementArchiveWriter(const std::string& path, int32_t count)
    : file_(path), out_(file_.File()), created_(file_.Create()) {
  if (!created_) return;
  out_.WriteBytes(kSignature, sizeof kSignature);
  out_.WriteI32(count);
}

void ElementArchiveWriter::Write(const ElementRecord& element) {
  if (Ok()) WriteElementRecord(out_, element);
}

bool ElementArchiveWriter::Commit() { return created_ && file_.Commit(out_.Ok()); }

bool ElementArchiveReader::Open(const std::string& path) {
  count_ = 0;
  if (!file_.OpenRead(path)) return false;
  char signature[sizeof kSignature];
  int32_t count = 0;
  if (!in_.ReadBytes(signature, sizeof signature)) return false;
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (signature[i] != kSignature[i]) return false;
  if (!in_.ReadI32(count)) return false;
  if (count < 0 || count * kMinRecordBytes > BytesLeft(file_)) return false;
  count_ = count;
  return true;
}
