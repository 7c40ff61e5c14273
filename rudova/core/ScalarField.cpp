#include "rudova/core/ScalarField.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "kinematics/KeyFile.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

bool ReadGridHeader(const std::string& gridPath, GridHeader* header) {
  List<rudova::ConfigKey> keys;
  const bool read = rudova::ReadHeaderFile(gridPath, keys);
  const char* names[6] = {"xllcorner", "yllcorner", "ncols", "nrows", "cellsize", "NODATA_value"};
  std::string v[6];
  bool present = read;
  for (int i = 0; i < 6 && present; ++i) {
    const rudova::ConfigKey* k = rudova::FindConfigKey(names[i], keys);
    if (k)
      v[i] = k->value;
    else
      present = false;
  }
  keys.Clear();
  if (!present) return false;
  GridHeader h;
  // Text that is no number fails the load like a missing key.
  if (!io::TryStrToFloat(v[0], h.xllcorner) || !io::TryStrToFloat(v[1], h.yllcorner) ||
      !io::TryStrToInt(v[2], h.ncols) || !io::TryStrToInt(v[3], h.nrows) ||
      !io::TryStrToFloat(v[4], h.cellsize) || !io::TryStrToFloat(v[5], h.nodata))
    return false;
  // Sizes come from outside: refuse what cannot be a grid before allocating.
  if (h.ncols <= 0 || h.nrows <= 0 || !(h.cellsize > 0)) return false;
  if (int64_t(h.ncols) * h.nrows * 4 > std::numeric_limits<int32_t>::max()) return false;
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
