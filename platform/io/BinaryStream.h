#pragma once
// Little-endian binary reading and writing over an io::File: i32, u32, f32
// and f64 in IEEE-754, no padding, and counted UTF-16 texts (an i32 count of
// UTF-16 code units, then the units, no terminator).
//
// Every call returns false on failure and leaves the stream failed: later
// calls do nothing and return false, so a reader may check once at the end
// of a record. A failed read leaves its target unchanged.
#include <cstdint>
#include <string>
#include <string_view>

namespace io {

class File;

class BinaryReader {
 public:
  explicit BinaryReader(File& file) : file_(file) {}

  bool ReadBytes(void* dst, size_t n);
  bool ReadU8(uint8_t& v);
  bool ReadI32(int32_t& v);
  bool ReadU32(uint32_t& v);
  bool ReadF32(float& v);
  bool ReadF64(double& v);
  // A counted UTF-16 text, returned as UTF-8. A negative count, or one whose
  // units would run past the end of the file, fails without reading on.
  bool ReadUtf16String(std::string& utf8);

  bool Ok() const { return ok_; }

 private:
  File& file_;
  bool ok_ = true;
};

class BinaryWriter {
 public:
  explicit BinaryWriter(File& file) : file_(file) {}

  bool WriteBytes(const void* src, size_t n);
  bool WriteU8(uint8_t v);
  bool WriteI32(int32_t v);
  bool WriteU32(uint32_t v);
  bool WriteF32(float v);
  bool WriteF64(double v);
  // UTF-8 text written as a counted UTF-16 text.
  bool WriteUtf16String(std::string_view utf8);

  bool Ok() const { return ok_; }

 private:
  File& file_;
  bool ok_ = true;
};

}  // namespace io
