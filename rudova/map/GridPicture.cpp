/*
 * Colours the grid into a plain buffer, then copies that row by row into a bitmap, which reaches
 * the caller's image only after every failure exit.
 */
#include "rudova/map/GridPicture.h"

#include <QImage>
#include <cstring>
#include <vector>

bool RenderGrid(io::File& grid, const GridHeader& h, const ColorTable& table, QImage* image) {
  std::vector<uint32_t> argb;
  if (!RenderGridArgb(grid, h, table, &argb)) return false;
  QImage bitmap(h.ncols, h.nrows, QImage::Format_ARGB32);
  if (bitmap.isNull()) return false;
  const size_t rowBytes = size_t(h.ncols) * 4;
  for (int32_t r = 0; r < h.nrows; ++r) std::memcpy(bitmap.scanLine(r), argb.data() + size_t(r) * h.ncols, rowBytes);
  *image = bitmap;
  return true;
}
