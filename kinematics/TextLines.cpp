#include "kinematics/TextLines.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/io/File.h"

namespace {
constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;

// After a CR: consume the byte that follows it, whatever it is.
bool SkipAfterCR(io::File& file) {
  uint8_t after;
  return file.ReadByte(after) || !file.Failed();
}
}  // namespace

bool ReadTextLine(io::File& file, char* buf, uint32_t limit) {
  const uint32_t room = limit > 0 ? limit - 1 : 0;
  uint32_t i = 0;
  uint8_t b;
  while (i < room) {
    // The plain bytes of the line in one piece, as far as they are read ahead.
    i += static_cast<uint32_t>(file.TakeBufferedUntil(buf + i, room - i, kCR, kLF));
    if (i == room) break;
    if (!file.ReadByte(b)) {
      if (file.Failed()) return false;
      break;  // end of file
    }
    if (b == kCR) {
      buf[i] = 0;
      return SkipAfterCR(file);
    }
    if (b == kLF) break;
    buf[i++] = static_cast<char>(b);
  }
  if (limit > 0) buf[i] = 0;
  if (i < room || room == 0) return true;

  // The piece is full: when the line ends right here, take its end along.
  if (!file.PeekByte(b)) return !file.Failed();
  if (b == kCR || b == kLF) {
    file.ReadByte(b);
    if (b == kCR) return SkipAfterCR(file);
  }
  return true;
}

namespace {

// The first byte of p[0, n) that is a CR, an LF or a NUL; n when none is.
// Sixteen bytes a step where the processor compares them at once.
size_t FindLineEndOrNul(const uint8_t* p, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCR));
  const __m128i lf = _mm_set1_epi8(static_cast<char>(kLF));
  const __m128i nul = _mm_setzero_si128();
  const __m128i thirteen = _mm_set1_epi8(static_cast<char>(kCR));
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // All three are below 14: bytes that are not let most blocks through
    // with one comparison; a TAB or another control byte gets the full one.
    if (!_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, thirteen), v))) continue;
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, nul));
    if (const int mask = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == kCR || p[i] == kLF || p[i] == 0) return i;
  return n;
}

}  // namespace

bool TakeTextLineInPlace(io::File& file, const char*& line, uint32_t& length, uint32_t limit) {
  size_t available = 0;
  const uint8_t* const data = file.PeekBuffered(available);
  if (limit < 2 || available == 0) return false;
  // Only a line shorter than a full piece of limit - 1 bytes: a full one is
  // ReadTextLine's to split.
  const size_t room = std::min<size_t>(available, limit - 1);
  const size_t end = FindLineEndOrNul(data, room);
  if (end == room || data[end] == 0) return false;  // no line end looked at, or a NUL first
  const size_t taken = end + (data[end] == kCR ? 2 : 1);  // a CR takes the byte after it along
  if (taken > available) return false;
  line = reinterpret_cast<const char*>(data);
  length = static_cast<uint32_t>(end);
  file.SkipBuffered(taken);
  return true;
}
