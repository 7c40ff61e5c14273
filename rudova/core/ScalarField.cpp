#include "rudova/core/ScalarField.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "kinematics/KeyFile.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "rudova/core/ElementRecord.h"
#include "rudova/core/FileFaults.h"

bool ReadHeaderKeys(const std::string& dataPath, bool withNoData, GridHeader* header, std::string* error) {
  const std::string headerPath = rudova::HeaderFilePath(dataPath);
  List<rudova::ConfigKey> keys;
  if (!rudova::ReadHeaderFile(dataPath, keys)) {
    keys.Clear();
    if (error) *error = FileFault(headerPath);
    return false;
  }
  const char* const required[] = {"xllcorner", "yllcorner", "ncols", "nrows", "cellsize", "NODATA_value"};
  for (int i = 0; i < (withNoData ? 6 : 5); ++i) {
    if (rudova::FindConfigKey(required[i], keys)) continue;
    keys.Clear();
    if (error) *error = MissingKeyFault(headerPath, required[i]);
    return false;
  }
  std::string bad;
  GridHeader h;
  const bool ok = rudova::ConfigNumber("xllcorner", keys, NumberRange::Longitude, h.xllcorner, &bad) &&
                  rudova::ConfigNumber("yllcorner", keys, NumberRange::Latitude, h.yllcorner, &bad) &&
                  rudova::ConfigInteger("ncols", keys, h.ncols, &bad) &&
                  rudova::ConfigInteger("nrows", keys, h.nrows, &bad) &&
                  rudova::ConfigNumber("cellsize", keys, NumberRange::Any, h.cellsize, &bad) &&
                  (!withNoData || rudova::ConfigNumber("NODATA_value", keys, NumberRange::Any, h.nodata, &bad));
  keys.Clear();
  if (!ok) {
    if (error && !bad.empty()) *error = io::FileNamePart(headerPath) + ", " + bad;
    return false;
  }
  *header = h;
  return true;
}

bool ReadGridHeader(const std::string& gridPath, GridHeader* header, std::string* error) {
  GridHeader h;
  if (!ReadHeaderKeys(gridPath, true, &h, error)) return false;
  // Sizes come from outside: refuse what cannot be a grid before allocating.
  if (h.ncols <= 0 || h.nrows <= 0 || !(h.cellsize > 0)) return false;
  if (int64_t(h.ncols) * h.nrows * 4 > std::numeric_limits<int32_t>::max()) return false;
  // A field larger than the globe is no field a project keeps: its archive
  // would be refused when the project is opened again.
  const double width = h.ncols * h.cellsize, height = h.nrows * h.cellsize;
  if (width > kWidestField || height > kHighestField) {
    if (error)
      *error = io::FileNamePart(rudova::HeaderFilePath(gridPath)) + ", cellsize: the grid spans " +
               io::FormatGeneral(width) + " by " + io::FormatGeneral(height) + " degrees, more than the globe's " +
               io::FormatGeneral(kWidestField) + " by " + io::FormatGeneral(kHighestField);
    return false;
  }
  *header = h;
  return true;
}

bool RenderGridArgb(io::File& grid, const GridHeader& h, const ColorTable& table, std::vector<uint32_t>* pixels) {
  const size_t cells = size_t(h.ncols) * size_t(h.nrows);
  // The header alone may ask for gigabytes: a file that cannot hold that many
  // cells is refused before the pixels and the buffer are taken.
  if (grid.Size() < int64_t(cells * 4)) return false;
  std::vector<uint32_t> argb;
  try {
    argb.assign(cells, 0u);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[cells * 4]);
  if (!buffer) return false;
  if (!grid.Seek(0) || grid.Read(buffer.get(), cells * 4) != cells * 4) return false;
  const uint8_t* b = buffer.get();
  for (size_t k = 0; k < cells; ++k, b += 4) {
    const uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    float v;
    std::memcpy(&v, &bits, 4);
    // Compared at double precision: a NODATA text that no f32 represents
    // exactly matches no cell.
    if (double(v) == h.nodata) continue;
    argb[k] = LookupColor(table, v);
  }
  pixels->swap(argb);
  return true;
}
