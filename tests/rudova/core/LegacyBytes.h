#pragma once
// Builds the bytes of legacy map and attribute files in a test: little-endian,
// whatever the host's order, so a fixture shows its layout field by field.
#include <bit>
#include <cstdint>
#include <string>

class LegacyBytes {
 public:
  LegacyBytes& Signature(const std::string& sig = "NOLT30") {
    bytes += sig;
    return *this;
  }
  LegacyBytes& I32(int32_t v) { return U64(static_cast<uint32_t>(v), 4); }
  LegacyBytes& F64(double v) { return U64(std::bit_cast<uint64_t>(v), 8); }
  LegacyBytes& Point(double lat, double lon) { return F64(lat).F64(lon); }
  // A char[40] field: the text, then NULs up to 40 bytes.
  LegacyBytes& Text(const std::string& text) {
    bytes += text;
    bytes.append(40 - text.size(), '\0');
    return *this;
  }
  LegacyBytes& Attributes(int32_t plate, int32_t secondary, double disappears, double appears,
                          const std::string& name, const std::string& reference) {
    return I32(plate).I32(secondary).F64(disappears).F64(appears).Text(name).Text(reference);
  }
  // The first `n` bytes only: a file cut off there.
  std::string Cut(size_t n) const { return bytes.substr(0, n); }

  std::string bytes;

 private:
  LegacyBytes& U64(uint64_t v, int n) {
    for (int k = 0; k < n; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
    return *this;
  }
};
