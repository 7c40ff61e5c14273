/*
 * Reads and writes little-endian numbers and length-prefixed UTF-16 strings over a file.
 * Everything passes through ReadBytes or WriteBytes, which share a sticky ok_ flag: after one
 * failure, later calls return false without touching the file. A caller can therefore run a series
 * of calls and check the outcome once.
 */
#include "platform/io/BinaryStream.h"

#include <bit>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/TextEncoding.h"

namespace io {

namespace {

uint32_t LoadU32(const uint8_t* b) {
  // Assembled byte by byte, so the result does not depend on the machine's byte order: 34 12 00 00
  // gives 0x1234.
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void StoreU32(uint8_t* b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[k] = static_cast<uint8_t>(v >> (8 * k));
}

}  // namespace

bool BinaryReader::ReadBytes(void* dst, size_t n) {
  // A short read counts as a failure, though part of `dst` may already be filled; the typed
  // readers use a local buffer, so their output keeps its old value.
  if (ok_ && file_.Read(dst, n) != n) ok_ = false;
  return ok_;
}

bool BinaryReader::ReadU8(uint8_t& v) {
  uint8_t b;
  if (!ReadBytes(&b, 1)) return false;
  v = b;
  return true;
}

bool BinaryReader::ReadU32(uint32_t& v) {
  uint8_t b[4];
  if (!ReadBytes(b, 4)) return false;
  v = LoadU32(b);
  return true;
}

bool BinaryReader::ReadI32(int32_t& v) {
  uint32_t u;
  if (!ReadU32(u)) return false;
  v = static_cast<int32_t>(u);
  return true;
}

bool BinaryReader::ReadF32(float& v) {
  uint32_t u;
  if (!ReadU32(u)) return false;
  v = std::bit_cast<float>(u);
  return true;
}

bool BinaryReader::ReadF64(double& v) {
  uint8_t b[8];
  if (!ReadBytes(b, 8)) return false;
  uint64_t u = static_cast<uint64_t>(LoadU32(b)) | static_cast<uint64_t>(LoadU32(b + 4)) << 32;
  v = std::bit_cast<double>(u);
  return true;
}

bool BinaryReader::ReadUtf16String(std::string& utf8) {
  int32_t count;
  if (!ReadI32(count)) return false;
  int64_t left = file_.Size() - file_.Tell();
  // The count is in 16-bit units and is checked before allocating, so a corrupt length cannot
  // request gigabytes: 5 units need 10 bytes and fail with 8 left. Widening first keeps the
  // doubling from overflowing.
  if (count < 0 || static_cast<int64_t>(count) * 2 > left) {
    ok_ = false;
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * 2);
  if (!ReadBytes(bytes.data(), bytes.size())) return false;
  std::u16string units(static_cast<size_t>(count), u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  utf8 = Utf8FromUtf16(units);
  return true;
}

bool BinaryWriter::WriteBytes(const void* src, size_t n) {
  if (ok_ && !file_.Write(src, n)) ok_ = false;
  return ok_;
}

bool BinaryWriter::WriteU8(uint8_t v) { return WriteBytes(&v, 1); }

bool BinaryWriter::WriteU32(uint32_t v) {
  uint8_t b[4];
  StoreU32(b, v);
  return WriteBytes(b, 4);
}

bool BinaryWriter::WriteI32(int32_t v) { return WriteU32(static_cast<uint32_t>(v)); }

bool BinaryWriter::WriteF32(float v) { return WriteU32(std::bit_cast<uint32_t>(v)); }

bool BinaryWriter::WriteF64(double v) {
  uint64_t u = std::bit_cast<uint64_t>(v);
  uint8_t b[8];
  StoreU32(b, static_cast<uint32_t>(u));
  StoreU32(b + 4, static_cast<uint32_t>(u >> 32));
  return WriteBytes(b, 8);
}

bool BinaryWriter::WriteUtf16String(std::string_view utf8) {
  std::u16string units = Utf16FromUtf8(utf8);
  std::vector<uint8_t> bytes(units.size() * 2);
  for (size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
  }
  // The prefix counts UTF-16 units, not characters or bytes: "Hi" is stored as 02 00 00 00 48 00
  // 69 00.
  return WriteI32(static_cast<int32_t>(units.size())) && WriteBytes(bytes.data(), bytes.size());
}

}  // namespace io
