#pragma once
// Bitmap files of a given shape for tests: the 40-byte info header, a
// palette and pixel rows, each field settable so that a test can spoil it.
#include <cstdint>
#include <cstdlib>
#include <string>

struct BmpSpec {
  uint32_t infoSize = 40;
  int32_t width = 4;
  int32_t height = 2;
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  uint32_t coloursUsed = 4;
  uint32_t paletteEntries = 4;  // entries actually written
  int64_t pixelBytes = -1;      // -1: stride x |height|
  int64_t fileSizeField = -1;   // -1: the true size
};

inline void BmpPut(std::string& s, uint32_t v, int n) {
  for (int k = 0; k < n; ++k) s.push_back(static_cast<char>(v >> (8 * k)));
}

// Pixel index (x + 2y) % 4 counted from the top row; palette entry k is
// (red 10k+10, green 20k+20, blue 30k+30).
inline std::string MakeBmp(const BmpSpec& b) {
  int32_t rows = std::abs(b.height);
  int32_t stride = (b.width * b.bitCount + 31) / 32 * 4;
  std::string pixels;
  for (int32_t r = 0; r < rows; ++r) {
    int32_t top = b.height > 0 ? rows - 1 - r : r;
    std::string row(static_cast<size_t>(stride), '\0');
    for (int32_t x = 0; x < b.width && b.bitCount == 8; ++x) row[x] = static_cast<char>((x + 2 * top) % 4);
    pixels += row;
  }
  if (b.pixelBytes >= 0) pixels.resize(static_cast<size_t>(b.pixelBytes));
  std::string palette;
  for (uint32_t k = 0; k < b.paletteEntries; ++k) {
    palette.push_back(static_cast<char>(30 * k + 30));
    palette.push_back(static_cast<char>(20 * k + 20));
    palette.push_back(static_cast<char>(10 * k + 10));
    palette.push_back(0);
  }
  std::string info;
  BmpPut(info, b.infoSize, 4);
  BmpPut(info, static_cast<uint32_t>(b.width), 4);
  BmpPut(info, static_cast<uint32_t>(b.height), 4);
  BmpPut(info, 1, 2);
  BmpPut(info, b.bitCount, 2);
  BmpPut(info, b.compression, 4);
  BmpPut(info, static_cast<uint32_t>(pixels.size()), 4);
  BmpPut(info, 2835, 4);
  BmpPut(info, 2835, 4);
  BmpPut(info, b.coloursUsed, 4);
  BmpPut(info, 0, 4);
  info.resize(b.infoSize, '\0');
  size_t total = 14 + info.size() + palette.size() + pixels.size();
  std::string head = "BM";
  BmpPut(head, b.fileSizeField >= 0 ? static_cast<uint32_t>(b.fileSizeField) : static_cast<uint32_t>(total), 4);
  BmpPut(head, 0, 4);
  BmpPut(head, static_cast<uint32_t>(14 + info.size() + palette.size()), 4);
  return head + info + palette + pixels;
}
