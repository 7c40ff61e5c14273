#include "ondri/model/FloatGridReader.h"

#include <cstring>

bool FloatGridReader::Open(const std::string& path) {
  blocks_.clear();
  cells_ = 0;
  if (!file_.OpenRead(path)) return false;
  cells_ = file_.Size() / 4;
  return true;
}

bool FloatGridReader::Open(const std::string& path, int32_t ncols, int32_t nrows) {
  // Both below 2^31: the product cannot overflow.
  if (ncols <= 0 || nrows <= 0 || !Open(path)) return false;
  if (cells_ < int64_t(ncols) * nrows) {
    Close();
    return false;
  }
  return true;
}

void FloatGridReader::Close() {
  blocks_.clear();
  cells_ = 0;
  file_.Close();
}

const std::vector<uint8_t>* FloatGridReader::LoadBlock(int64_t blockIndex) {
  auto found = blocks_.find(blockIndex);
  if (found != blocks_.end()) return &found->second;
  if (!file_.IsOpen()) return nullptr;
  if (blocks_.size() >= kMaxBlocks) blocks_.clear();
  std::vector<uint8_t> bytes(static_cast<size_t>(kBlockBytes));
  if (!file_.Seek(blockIndex * kBlockBytes)) return nullptr;
  size_t got = file_.Read(bytes.data(), bytes.size());
  // A failed read is not cached: it may succeed next time.
  if (file_.Failed()) return nullptr;
  bytes.resize(got);
  return &blocks_.emplace(blockIndex, std::move(bytes)).first->second;
}

bool FloatGridReader::ReadCell(int64_t cell, float& value) {
  // Refused before the offset is formed: a cell index from a bad header can
  // be near 2^62, and cell x 4 would overflow.
  if (cell < 0 || cell >= cells_) return false;
  const int64_t offset = cell * 4;
  // 4096 is a multiple of 4, so a cell never straddles two blocks.
  const std::vector<uint8_t>* block = LoadBlock(offset / kBlockBytes);
  if (!block) return false;
  const size_t at = static_cast<size_t>(offset % kBlockBytes);
  if (at + 4 > block->size()) return false;
  const uint8_t* b = block->data() + at;
  uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  std::memcpy(&value, &bits, 4);
  return true;
}
