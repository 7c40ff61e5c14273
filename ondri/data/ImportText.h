#pragma once
// Text helpers of the trackline and ASCII importers: C-library number
// conversion of a bounded piece of a line (whatever the user's locale) and
// printf-style fixed formatting into a growable string. Built for speed: an
// NGDC import reads and writes millions of such numbers; what the fast paths
// do not take goes to the exact library conversions.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace textimport {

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

// The converted copy as it is gathered between writes to its file: a block of
// bytes that grows on demand and is never cleared or filled in advance, so a
// writer puts its fields straight into it. Room(n) hands out at least n
// writable bytes after the last kept byte; Keep(end) keeps them up to `end`.
class CopyBuffer {
 public:
  char* Room(size_t n) {
    if (capacity_ - size_ < n) Grow(n);
    return data_.get() + size_;
  }
  void Keep(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }
  void Append(const char* bytes, size_t n) {
    std::memcpy(Room(n), bytes, n);
    size_ += n;
  }
  const char* data() const { return data_.get(); }
  size_t size() const { return size_; }
  void clear() { size_ = 0; }

 private:
  void Grow(size_t n);
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// One line of a converted copy, written field by field into a CopyBuffer.
// Fields as AppendFixed and AppendText give them.
class CopyLine {
 public:
  explicit CopyLine(CopyBuffer& out) : out_(out), p_(out.Room(kLineRoom)), end_(p_ + kLineRoom) {}
  ~CopyLine() { out_.Keep(p_); }
  CopyLine(const CopyLine&) = delete;
  CopyLine& operator=(const CopyLine&) = delete;

  void Char(char c) {
    Need(1);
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

 private:
  static constexpr size_t kLineRoom = 512;
  void Need(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Regain(n);
  }
  void Regain(size_t n);
  void FixedExact(double v, int width, int prec);
  CopyBuffer& out_;
  char* p_;
  char* end_;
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

// The most bytes DigitsTail and FixedTail write before their tail.
inline constexpr int kFieldRoom = 32;

// The digits of r with a point before its last `prec` digits (at least one
// digit before the point) and a '-' when `negative`, written so that they end
// at tail; the kFieldRoom bytes before tail must hold blanks already, which
// are the padding. r must have fewer than 20 digits and prec be at most 11.
// Returns the field's length (at least width).
[[gnu::always_inline]] inline int DigitsTail(char* tail, uint64_t r, bool negative, int width, int prec) {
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
  if (negative) *--p = '-';
  const int n = static_cast<int>(tail - p);
  return n < width ? width : n;
}

// printf's rounding of |v| x 10^prec to a whole number r for the usual values
// (finite, at most 11 decimals, a width of at most 32, fewer than 16 digits,
// not near a half after scaling); false for values the exact conversion must
// take.
[[gnu::always_inline]] inline bool RoundScaled(double v, int width, int prec, uint64_t& r) {
  if (!std::isfinite(v) || prec < 0 || prec > 11 || width > kFieldRoom) return false;
  const double s = std::fabs(v) * kPow10[prec];  // one rounding: |s - exact| <= s * 2^-53
  if (!(s < 4.0e15)) return false;
  const uint64_t whole = static_cast<uint64_t>(s);  // s is not negative: its floor
  const double d = s - static_cast<double>(whole);  // exact below 2^52
  // Near a half the inexact product may sit on the wrong side: leave those
  // to the exact conversion.
  const double tolerance = s * 0x1p-50 + 0x1p-1000;
  if (!(std::fabs(d - 0.5) > tolerance)) return false;
  r = whole + (d > 0.5 ? 1 : 0);
  return true;
}

// The printf text of "%<width>.<prec>f" for the usual values (as
// RoundScaled), as DigitsTail writes it. Returns the field's length (at least
// width), or 0 for values the exact conversion must take.
[[gnu::always_inline]] inline int FixedTail(char* tail, double v, int width, int prec) {
  uint64_t r;
  if (!RoundScaled(v, width, prec, r)) return 0;
  return DigitsTail(tail, r, std::signbit(v), width, prec);
}

// A field as DigitsTail or FixedTail writes it (`tail` receives the tail),
// put at p, which must have kFieldRoom writable bytes; returns its end.
// Written in the middle of a scratch of blanks and moved in one fixed-size
// copy: the bytes after the field are overwritten by what follows.
template <class Write>
[[gnu::always_inline]] inline char* PutField(char* p, Write write) {
  char scratch[2 * kFieldRoom];
  std::memset(scratch, ' ', sizeof scratch);
  const int n = write(scratch + kFieldRoom);
  if (n == 0) return nullptr;
  std::memcpy(p, scratch + kFieldRoom - n, kFieldRoom);
  return p + n;
}

}  // namespace detail

[[gnu::always_inline]] inline void CopyLine::Fixed(double v, int width, int prec) {
  Need(detail::kFieldRoom);
  if (char* end = detail::PutField(p_, [&](char* tail) { return detail::FixedTail(tail, v, width, prec); })) {
    p_ = end;
    return;
  }
  FixedExact(v, width, prec);
}

}  // namespace textimport
