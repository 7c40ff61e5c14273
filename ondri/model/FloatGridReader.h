#pragma once
// FloatGridReader: reads single cells of a raw float grid (little-endian f32,
// row-major) from the open file, never loading the grid whole. Cells are read
// in blocks that stay cached while the file is open, so walking a profile
// back and forth costs few reads; the file must not change while it is open.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/io/File.h"

class FloatGridReader {
 public:
  FloatGridReader() = default;
  FloatGridReader(const FloatGridReader&) = delete;
  FloatGridReader& operator=(const FloatGridReader&) = delete;

  bool Open(const std::string& path);
  // Opens the grid of a header: false, nothing open, when ncols or nrows is
  // not positive or the file holds fewer than ncols x nrows cells of 4 bytes.
  bool Open(const std::string& path, int32_t ncols, int32_t nrows);
  bool IsOpen() const { return file_.IsOpen(); }
  // Whole cells of 4 bytes the open file holds; 0 when none is open.
  int64_t Cells() const { return cells_; }
  void Close();

  // The f32 at byte offset cell x 4. False when the cell lies beyond the end
  // of the file (a short grid, or any index a bad header can produce) or the
  // read fails; value is then untouched.
  bool ReadCell(int64_t cell, float& value);

 private:
  static constexpr int64_t kBlockBytes = 4096;
  static constexpr size_t kMaxBlocks = 2048;  // 8 MB at most, then the cache restarts
  const std::vector<uint8_t>* LoadBlock(int64_t blockIndex);

  io::File file_;
  int64_t cells_ = 0;  // whole cells the file holds
  std::unordered_map<int64_t, std::vector<uint8_t>> blocks_;
};
