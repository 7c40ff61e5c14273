#pragma once
// BitmapFile: the project's georeferenced background picture, an uncompressed
// palette BMP (1, 2, 4 or 8 bits a pixel) with the 40-byte info header and
// its pixel rows directly after the palette. Reading never throws: any
// failure leaves status 1 and Width() and Height() 0. A file whose sizes do
// not add up (too few pixel bytes for its rows, a palette larger than its bit
// count allows, a width of 0 or less, a height of 0) is refused rather than
// read past its end.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/DrawContext.h"

namespace io {
class File;
}

class BitmapFile {
 public:
  explicit BitmapFile(const std::string& path);
  virtual ~BitmapFile();
  BitmapFile(const BitmapFile&) = delete;
  BitmapFile& operator=(const BitmapFile&) = delete;

  // Pixel rows as read (bottom row first unless the height is negative),
  // each padded to a multiple of 4 bytes.
  std::vector<uint8_t> bits;
  // The 40-byte info header followed by the palette (blue, green, red, 0).
  std::vector<uint8_t> info;
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative for a top-down file
  // The picture for the screen: 0xFFRRGGBB, top row first. Empty when none.
  std::vector<uint32_t> bitmap;
  int32_t status = kFailed;  // kUsable, or kFailed when reading or converting failed
  static constexpr int32_t kUsable = 0;
  static constexpr int32_t kFailed = 1;

  int32_t Width() const { return status == kUsable ? width : 0; }
  int32_t Height() const { return status == kUsable ? height : 0; }

  // The source rectangle of the picture (pixels from its top-left corner)
  // stretched onto the destination rectangle; eliminated pixels are deleted.
  void StretchDraw(DrawContext& dc, const DrawRect& dst, const DrawRect& src) const;
  // The whole picture stretched onto the rectangle at (0, 0) of width
  // right - left + 1 and height |bottom - top| + 1 (both corners inclusive).
  void StretchDibits(DrawContext& dc, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) const;

 private:
  bool ReadPixels(io::File& file);
  bool MakeScreenBitmap();
};
