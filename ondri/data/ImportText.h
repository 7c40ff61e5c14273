#pragma once
// Text helpers of the trackline and ASCII importers: C-library number
// conversion of a bounded piece of a line (whatever the user's locale) and
// printf-style fixed formatting into a growable string. Built for speed: an
// NGDC import reads and writes millions of such numbers; what the fast paths
// do not take goes to the exact library conversions.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace textimport {

// Room of an importer's line buffer; a line keeps at most kLineRoom - 1 bytes.
constexpr uint32_t kLineRoom = 1024;

// The C library's text-to-number conversion of the text [p, end): leading
// white space skipped, conversion stops at the first character that belongs
// to no number, 0 when no number starts there. Always with a decimal point.
// *stop, when given, receives where the conversion stopped (p when it failed).
double CDouble(const char* p, const char* end, const char** stop = nullptr);
// The same for NUL-terminated text.
double CDouble(const char* text, const char** stop = nullptr);
// The C library's text-to-integer conversion of [p, end) (leading white space,
// sign, digits; 0 when none). Values beyond the i32 range are clamped.
int CInt(const char* p, const char* end);

// Appends printf's "%<width>.<prec>f" of v (C locale). Any magnitude: the
// string grows as needed.
void AppendFixed(std::string& out, double v, int width, int prec);
// Appends printf's "%<width>s" of the NUL-terminated text.
void AppendText(std::string& out, const char* text, int width);

// One line of a converted copy, gathered in a buffer of its own and added to
// `out` in pieces of some hundred bytes: the many short fields of a record
// then cost no growth of the string each. Fields as AppendFixed and
// AppendText give them; whatever does not fit the buffer goes on in `out`.
class CopyLine {
 public:
  explicit CopyLine(std::string& out) : out_(out) {}
  ~CopyLine() { Flush(); }
  CopyLine(const CopyLine&) = delete;
  CopyLine& operator=(const CopyLine&) = delete;

  void Char(char c) {
    if (p_ == end_) Flush();
    *p_++ = c;
  }
  void Tab() { Char('\t'); }
  // printf's "%<width>.<prec>f", as AppendFixed. Inline, so that a record's
  // constant widths and precisions unroll the digit loops.
  void Fixed(double v, int width, int prec);
  // printf's "%<width>s" of the NUL-terminated text.
  void Text(const char* text, int width);
  // The NUL-terminated text as it stands.
  void Literal(const char* text);
  void Flush() {
    out_.append(buf_, static_cast<size_t>(p_ - buf_));
    p_ = buf_;
  }

 private:
  static constexpr int kFieldRoom = 32;  // the longest number the fast path writes
  void FixedExact(double v, int width, int prec);
  std::string& out_;
  char buf_[512];
  char* p_ = buf_;
  char* const end_ = buf_ + sizeof buf_;
};

namespace detail {

// Powers of ten that are exact doubles (10^22 is the last).
inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The printf text of "%<width>.<prec>f" for the usual values (finite, at most
// 11 decimals, a width of at most 32, fewer than 16 digits, not near a half
// after scaling), its digits and sign written so that they end at tail; the
// 32 bytes before tail must hold blanks already, which are the padding.
// Returns the field's length (at least width), or 0 for values the exact
// conversion must take.
[[gnu::always_inline]] inline int FixedTail(char* tail, double v, int width, int prec) {
  if (!std::isfinite(v) || prec < 0 || prec > 11 || width > 32) return 0;
  const double s = std::fabs(v) * kPow10[prec];  // one rounding: |s - exact| <= s * 2^-53
  if (!(s < 4.0e15)) return 0;
  const uint64_t whole = static_cast<uint64_t>(s);  // s is not negative: its floor
  const double d = s - static_cast<double>(whole);  // exact below 2^52
  // Near a half the inexact product may sit on the wrong side: leave those
  // to the exact conversion.
  const double tolerance = s * 0x1p-50 + 0x1p-1000;
  if (!(std::fabs(d - 0.5) > tolerance)) return 0;
  uint64_t r = whole + (d > 0.5 ? 1 : 0);
  // Right to left: the last `prec` digits of r, the point, the other digits
  // (at least one), the sign.
  char* p = tail;
  for (int k = prec; k >= 2; k -= 2) {  // fraction digits, two a step
    std::memcpy(p -= 2, kDigitPairs + 2 * (r % 100), 2);
    r /= 100;
  }
  if (prec & 1) {
    *--p = static_cast<char>('0' + r % 10);
    r /= 10;
  }
  if (prec > 0) *--p = '.';
  while (r >= 100) {  // integer digits, at least one
    std::memcpy(p -= 2, kDigitPairs + 2 * (r % 100), 2);
    r /= 100;
  }
  if (r >= 10)
    std::memcpy(p -= 2, kDigitPairs + 2 * r, 2);
  else
    *--p = static_cast<char>('0' + r);
  if (std::signbit(v)) *--p = '-';
  const int n = static_cast<int>(tail - p);
  return n < width ? width : n;
}

}  // namespace detail

[[gnu::always_inline]] inline void CopyLine::Fixed(double v, int width, int prec) {
  if (end_ - p_ < kFieldRoom) Flush();
  // Formatted in the middle of a scratch of blanks and moved in one
  // fixed-size copy: the bytes after the number are overwritten by what
  // follows.
  char scratch[2 * kFieldRoom];
  std::memset(scratch, ' ', sizeof scratch);
  if (int n = detail::FixedTail(scratch + kFieldRoom, v, width, prec)) {
    std::memcpy(p_, scratch + kFieldRoom - n, kFieldRoom);
    p_ += n;
    return;
  }
  FixedExact(v, width, prec);
}

}  // namespace textimport
