// LayerData: key-value files and grid/image headers.
#include <cstring>

#include "kinematics/KeyFile.h"
#include "kinematics/NumberFields.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"

void LayerData::ShowStringMessage(int id, const std::string& arg, const std::string& fault) {
  ui::Ui().Message(WithDetail(FormatStringText(id, arg), fault), LoadStringText(kIdsProductName),
                   ui::Icon::None);
}

void LayerData::ShowMessageText(const std::string& text) {
  ui::Ui().Message(text, LoadStringUtf8(kIdsProductName), ui::Icon::None);
}

// The caller clears keys on both outcomes, as ReadProject does, since the list does not free its
// records by itself.
bool LayerData::ReadKeyValueFile(List<ConfigKey>& keys) {
  io::File file;
  std::string fault;
  if (!file.OpenRead(ProjectPath) || !ondri::ReadConfigLines(file, keys, true, &fault)) {
    ShowStringMessage(kIdsCannotReadFile, ProjectPath, fault);
    return false;
  }
  return true;
}

// The path is both input and result: it is overwritten with the header's name before anything is
// checked, so it stays changed on failure as well. ReadRasterHeader therefore hands in a copy.
bool LayerData::ReadHdrFile(std::string& path, List<ConfigKey>& keys) {
  // Only the file-name part's extension is replaced, so a folder named
  // "maps.v2" leaves the path's folder intact.
  path = rudova::HeaderFilePath(path);
  if (!io::FileExists(path)) {
    ShowStringMessage(kIdsHeaderNotFound, path);
    return false;
  }
  io::File file;
  std::string fault;
  if (!file.OpenRead(path) || !ondri::ReadConfigLines(file, keys, false, &fault)) {
    ShowStringMessage(kIdsCannotReadFile, path, fault);
    return false;
  }
  return true;
}

// Scans from the start and compares exactly, so case counts and the first of two equal keys wins.
// The walk moves the list's own cursor, so a call inside another walk over the same list would
// disturb it. The pointer returned belongs to the record and ends with keys.Clear().
const char* LayerData::FindConfigValue(const char* key, List<ConfigKey>& keys) {
  ConfigKey* c = keys.First();
  while (keys.status == 0) {
    if (c && c->key && std::strcmp(c->key, key) == 0) return c->value;
    c = keys.Next();
  }
  return nullptr;
}

// The header is assigned only at the end, so it keeps its old content unless the answer is kRead.
// With kUnreadable, ReadHdrFile has already shown a message; with kBad nothing is shown here and
// fault carries the reason, if there is one.
LayerData::HeaderRead LayerData::ReadRasterHeader(const std::string& path, bool withNoData, RasterHeader& header,
                                                  std::string* fault) {
  std::string headerPath = path;
  List<ConfigKey> keys;
  // The list does not free its records by itself.
  struct ClearOnExit {
    List<ConfigKey>& keys;
    ~ClearOnExit() { keys.Clear(); }
  } clearOnExit{keys};
  if (!ReadHdrFile(headerPath, keys)) return HeaderRead::kUnreadable;
  const char* names[] = {"xllcorner", "yllcorner", "ncols", "nrows", "cellsize", "NODATA_value"};
  const char* values[6] = {};
  // Without withNoData the sixth name is neither searched nor parsed, and h.nodata keeps its
  // initial value.
  const int wanted = withNoData ? 6 : 5;
  for (int k = 0; k < wanted; ++k)
    if (!(values[k] = FindConfigValue(names[k], keys))) return HeaderRead::kBad;
  RasterHeader h;
  if (!ondri::KeyReal(keys, names[0], values[0], NumberRange::Longitude, h.xllcorner, fault) ||
      !ondri::KeyReal(keys, names[1], values[1], NumberRange::Latitude, h.yllcorner, fault) ||
      !ondri::KeyWhole(keys, names[2], values[2], h.ncols, fault) ||
      !ondri::KeyWhole(keys, names[3], values[3], h.nrows, fault) ||
      !ondri::KeyReal(keys, names[4], values[4], NumberRange::Any, h.cellsize, fault) ||
      (withNoData && !ondri::KeyReal(keys, names[5], values[5], NumberRange::Any, h.nodata, fault)))
    return HeaderRead::kBad;
  // A raster without extent would divide by zero; the key that lacks it is named.
  const struct {
    int k;
    bool positive;
  } extent[] = {{2, h.ncols > 0}, {3, h.nrows > 0}, {4, h.cellsize > 0}};
  // The first failing entry ends the check: nrows 0 together with cellsize -1 names nrows alone.
  for (const auto& e : extent)
    if (!e.positive) {
      LineNumbers(ondri::LineOfKey(keys, names[e.k]), fault)
          .Refuse({0, names[e.k]}, FormatStringText(kIdsNotGreaterThanZero, values[e.k]));
      return HeaderRead::kBad;
    }
  header = h;
  return HeaderRead::kRead;
}
