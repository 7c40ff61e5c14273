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
constexpr uint8_t kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

// The first byte of p[0, n) that is a CR or an LF, or a NUL too when
// `nulEnds`; n when none is. Sixteen bytes a step where the processor
// compares them at once.
template <bool nulEnds>
size_t FindLineEnd(const uint8_t* p, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCR));
  const __m128i lf = _mm_set1_epi8(static_cast<char>(kLF));
  const __m128i nul = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // All three are below 14: bytes that are not let most blocks through
    // with one comparison; a TAB or another control byte gets the full one.
    if (!_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, cr), v))) continue;
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
    if constexpr (nulEnds) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, nul));
    if (const int mask = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == kCR || p[i] == kLF || (nulEnds && p[i] == 0)) return i;
  return n;
}

}  // namespace

// Lines read before ended at a line end, or at the end of the file, which
// leaves nothing to read: a reader started after them stands after a line end.
TextLineReader::TextLineReader(io::File& file, int64_t linesBefore)
    : file_(file), number_(linesBefore), afterLineEnd_(linesBefore > 0) {}

void TextLineReader::Begin() {
  begun_ = true;
  if (file_.Tell() != 0) return;
  uint8_t first;
  if (!file_.PeekByte(first) || first != kByteOrderMark[0]) return;
  size_t n = 0;
  const uint8_t* data = file_.PeekBuffered(n);
  // The read-ahead holds the file's first block: the mark lies whole in it.
  if (n >= sizeof kByteOrderMark && std::memcmp(data, kByteOrderMark, sizeof kByteOrderMark) == 0)
    file_.SkipBuffered(sizeof kByteOrderMark);
}

bool TextLineReader::ReadLine(bool& whole, bool& atEnd) {
  if (!begun_) Begin();
  line_.clear();
  whole = true;
  atEnd = false;
  endedByFile_ = false;
  bool any = false;
  for (;;) {
    uint8_t b;
    if (!file_.PeekByte(b)) {
      if (file_.Failed()) return false;
      atEnd = !any;
      endedByFile_ = true;
      break;  // the end of the file ends the line
    }
    any = true;
    size_t n = 0;
    const uint8_t* data = file_.PeekBuffered(n);
    const size_t end = FindLineEnd<false>(data, n);
    // Beyond the longest line the bytes are passed over, not kept.
    const size_t keep = std::min(end, kLongestTextLine - std::min(line_.size(), kLongestTextLine));
    line_.append(reinterpret_cast<const char*>(data), keep);
    if (keep < end) whole = false;
    file_.SkipBuffered(end);
    if (end == n) continue;  // the line goes on in the next block
    file_.SkipBuffered(1);
    if (data[end] == kCR && file_.PeekByte(b) && b == kLF) file_.SkipBuffered(1);
    if (file_.Failed()) return false;
    break;
  }
  return true;
}

bool TextLineReader::Next(std::string* fault) {
  bool whole, atEnd;
  ++number_;
  if (!ReadLine(whole, atEnd)) return false;
  if (!whole) {
    line_.clear();
    if (fault) *fault = LineTooLongText(number_);
    return false;
  }
  if (line_.find('\0') != std::string::npos) {
    // NUL bytes alone after the last line end pad the file (a block-sized
    // copy, say): the file ends there. Anywhere else the file is no text.
    if (endedByFile_ && afterLineEnd_ && line_.find_first_not_of('\0') == std::string::npos) {
      line_.clear();
      return true;
    }
    line_.clear();
    if (fault) *fault = NulByteText(number_);
    return false;
  }
  if (!endedByFile_) afterLineEnd_ = true;
  return true;
}

bool TextLineReader::TakeInPlace(std::string_view& line) {
  if (!begun_) return false;  // the byte order mark is Next's to skip
  size_t available = 0;
  const uint8_t* const data = file_.PeekBuffered(available);
  const size_t end = FindLineEnd<true>(data, available);
  if (end == available || data[end] == 0) return false;  // no line end read ahead, or a NUL first
  size_t taken = end + 1;
  if (data[end] == kCR) {
    if (taken == available) return false;  // whether an LF follows is not read yet
    if (data[taken] == kLF) ++taken;
  }
  line = std::string_view(reinterpret_cast<const char*>(data), end);
  file_.SkipBuffered(taken);
  ++number_;
  afterLineEnd_ = true;
  return true;
}

bool TextLineReader::CountUnread(UnreadLines& unread) {
  unread = UnreadLines();
  unread.emptyLine = number_;
  for (;;) {
    bool whole, atEnd;
    if (!ReadLine(whole, atEnd)) return false;
    if (atEnd) return true;
    if (line_.find_first_not_of(" \t") != std::string::npos) ++unread.count;
  }
}

std::string NulByteText(int64_t line) {
  return "line " + std::to_string(line) + " holds a NUL byte: the file is not text";
}

std::string LineTooLongText(int64_t line) {
  return "line " + std::to_string(line) + " is longer than " + std::to_string(kLongestTextLine) + " characters";
}
