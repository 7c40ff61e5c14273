/*
 * Loads an uncompressed palette bitmap of 1, 2, 4 or 8 bits a pixel and turns it into 32-bit
 * pixels for drawing. ReadPixels checks the header and fills info, bits, width and height, which
 * MakeScreenBitmap then needs to look up each pixel's colour. If either step fails, all three
 * buffers are emptied, and the drawing methods then return without drawing.
 */
#include "ondri/data/BitmapFile.h"

#include <cstdlib>
#include <new>

#include "platform/io/File.h"

namespace {

uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kInfoHeaderSize = 40;

}  // namespace

BitmapFile::BitmapFile(const std::string& path) {
  // Running out of memory in either step skips the status assignment, so it is cleaned up below
  // like any other failed load.
  try {
    io::File file;
    if (!file.OpenRead(path)) return;
    uint8_t size[4];
    // Only the 40-byte info header is read; larger headers (108, 124 bytes)
    // carry colour spaces and masks that this reader does not apply.
    if (!file.Seek(kFileHeaderSize) || !file.ReadExact(size, 4) || U32(size) != kInfoHeaderSize)
      return;
    if (ReadPixels(file) && MakeScreenBitmap()) status = kUsable;
  } catch (const std::bad_alloc&) {
  }
  if (status != kUsable) {
    bits.clear();
    info.clear();
    bitmap.clear();
  }
}

BitmapFile::~BitmapFile() = default;

bool BitmapFile::ReadPixels(io::File& file) {
  uint8_t head[kFileHeaderSize + kInfoHeaderSize];
  if (!file.Seek(0) || !file.ReadExact(head, sizeof head)) return false;
  const uint8_t* ih = head + kFileHeaderSize;
  const int64_t fileSize = U32(head + 2);
  const int32_t w = static_cast<int32_t>(U32(ih + 4));
  const int32_t h = static_cast<int32_t>(U32(ih + 8));
  const uint16_t bitCount = U16(ih + 14);
  const uint32_t compression = U32(ih + 16);
  const uint32_t coloursUsed = U32(ih + 32);

  if (compression != 0) return false;
  if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8) return false;
  if (w <= 0 || h == 0) return false;
  if (coloursUsed > (1u << bitCount)) return false;
  // A count of 0 means a full palette: at 4 bits that is 4 << 4 = 64 bytes, or 16 entries of 4
  // bytes. A count of 10 gives 40 bytes.
  const int64_t paletteBytes = coloursUsed != 0 ? 4 * int64_t(coloursUsed) : int64_t(4) << bitCount;

  // The pixels follow the palette directly; their count comes from the file
  // size field and must cover every row, and the file must hold them.
  const int64_t rows = h < 0 ? -int64_t(h) : int64_t(h);
  const int64_t stride = (int64_t(w) * bitCount + 31) / 32 * 4;
  const int64_t pixelBytes = fileSize - kFileHeaderSize - kInfoHeaderSize - paletteBytes;
  if (pixelBytes < stride * rows) return false;
  if (pixelBytes > file.Size() - kFileHeaderSize - kInfoHeaderSize - paletteBytes) return false;

  // Header and palette stay in one block, and MakeScreenBitmap works out the number of palette
  // entries from its size. The palette read relies on the file position left just behind the two
  // headers.
  info.assign(ih, ih + kInfoHeaderSize);
  info.resize(static_cast<size_t>(kInfoHeaderSize + paletteBytes));
  if (!file.ReadExact(info.data() + kInfoHeaderSize, static_cast<size_t>(paletteBytes))) return false;
  width = w;
  height = h;
  bits.assign(static_cast<size_t>(pixelBytes), 0);
  return file.ReadExact(bits.data(), bits.size());
}

bool BitmapFile::MakeScreenBitmap() {
  const int32_t bitCount = U16(info.data() + 14);
  const size_t paletteEntries = (info.size() - kInfoHeaderSize) / 4;
  const uint8_t* palette = info.data() + kInfoHeaderSize;
  const int64_t rows = height < 0 ? -int64_t(height) : int64_t(height);
  const int64_t stride = (int64_t(width) * bitCount + 31) / 32 * 4;
  const int perByte = 8 / bitCount;
  const unsigned mask = (1u << bitCount) - 1;

  // Starts as opaque black, which is what pixels skipped in the loop keep.
  bitmap.assign(static_cast<size_t>(width * rows), 0xFF000000u);
  for (int64_t y = 0; y < rows; ++y) {
    // The result is top row first, so a bottom-up file is read from its last stored row: with 3
    // rows, y 0 takes row 2.
    const int64_t srcRow = height > 0 ? rows - 1 - y : y;
    const uint8_t* row = bits.data() + srcRow * stride;
    uint32_t* out = bitmap.data() + y * width;
    for (int32_t x = 0; x < width; ++x) {
      // At 4 bits a byte holds 2 pixels, so x 0 shifts by 4 and x 1 by 0; at 1 bit, x 0 shifts by
      // 7.
      const int shift = (perByte - 1 - x % perByte) * bitCount;  // leftmost pixel in the high bits
      const unsigned index = (row[x / perByte] >> shift) & mask;
      if (index >= paletteEntries) continue;  // outside the palette: black
      const uint8_t* c = palette + 4 * index;
      // Palette entries are stored blue, green, red and an unused byte; the pixel has alpha on
      // top, then red, green and blue.
      out[x] = 0xFF000000u | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
    }
  }
  return true;
}

void BitmapFile::StretchDraw(DrawContext& dc, const DrawRect& dst, const DrawRect& src) const {
  if (bitmap.empty()) return;
  // The pixels are already top row first, so the sign of height no longer matters and only its
  // size is passed.
  PixelImage image{bitmap.data(), width, std::abs(height)};
  dc.SetStretchMode(StretchMode::ColorOnColor);
  dc.StretchImage(image, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, src.left,
                  src.top, src.right - src.left, src.bottom - src.top);
  // Sets BlackOnWhite whatever mode was in force before the call.
  dc.SetStretchMode(StretchMode::BlackOnWhite);
}

// Unlike StretchDraw, this counts both edges as inside, hence the + 1: left 0 and right 99 give
// 100 columns. The absolute value lets bottom lie above top.
void BitmapFile::StretchDibits(DrawContext& dc, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) const {
  if (bitmap.empty()) return;
  PixelImage image{bitmap.data(), width, std::abs(height)};
  dc.SetStretchMode(StretchMode::ColorOnColor);
  dc.StretchImage(image, 0, 0, right - left + 1, std::abs(bottom - top) + 1, 0, 0, width,
                  std::abs(height));
  dc.SetStretchMode(StretchMode::BlackOnWhite);
}
