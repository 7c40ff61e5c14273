#include "ondri/data/ImportText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/io/Numbers.h"

namespace textimport {

namespace {

// Powers of ten that are exact doubles (10^22 is the last).
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The library conversion proper, for what the fast path does not take
// (exponents, hexadecimal, inf, nan, long mantissas).
double LibraryDouble(const char* p, const char* end, const char** stop) {
  std::string text(p, static_cast<size_t>(end - p));
  const char* after = text.c_str();
  double v = io::StrToD(text.c_str(), &after);
  if (stop) *stop = p + (after - text.c_str());
  return v;
}

}  // namespace

double CDouble(const char* p, const char* end, const char** stop) {
  const char* s = p;
  while (s < end && IsCSpace(*s)) ++s;
  bool negative = false;
  if (s < end && (*s == '+' || *s == '-')) {
    negative = *s == '-';
    ++s;
  }
  // Fast path: plain decimal digits with at most 15 significant digits. The
  // value is then an exact integer divided by an exact power of ten, one
  // rounding, which is what the library's correctly rounded conversion gives.
  uint64_t mantissa = 0;
  int significant = 0;
  int digits = 0;
  int fraction = 0;
  while (s < end && IsDigit(*s)) {
    mantissa = mantissa * 10 + static_cast<uint64_t>(*s - '0');
    if (mantissa != 0) ++significant;
    ++digits;
    ++s;
    if (significant > 15) return LibraryDouble(p, end, stop);
  }
  if (s < end && *s == '.') {
    ++s;
    while (s < end && IsDigit(*s)) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(*s - '0');
      if (mantissa != 0) ++significant;
      ++digits;
      ++fraction;
      ++s;
      if (significant > 15 || fraction > 22) return LibraryDouble(p, end, stop);
    }
  }
  if (digits == 0) return LibraryDouble(p, end, stop);  // inf, nan, or no number
  if (s < end && (*s == 'e' || *s == 'E' || *s == 'x' || *s == 'X'))
    return LibraryDouble(p, end, stop);
  if (stop) *stop = s;
  double v = static_cast<double>(mantissa);
  if (fraction > 0) v /= kPow10[fraction];
  return negative ? -v : v;
}

double CDouble(const char* text, const char** stop) {
  return CDouble(text, text + std::strlen(text), stop);
}

int CInt(const char* p, const char* end) {
  while (p < end && IsCSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  int64_t v = 0;
  while (p < end && IsDigit(*p)) {
    v = v * 10 + (*p - '0');
    if (v > 2147483648LL) v = 2147483648LL;
    ++p;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  return static_cast<int>(v);
}

namespace {

// The printf text of "%<width>.<prec>f" for the usual values (finite, at most
// 11 decimals, a width of at most 32, fewer than 16 digits, not near a half
// after scaling), right-aligned so that it ends at tail, which has 32 bytes
// before it; returns its length, or 0 for values the exact conversion must
// take.
int FixedTail(char* tail, double v, int width, int prec) {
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
  // (at least one), the sign, the blanks.
  char* p = tail;
  for (int k = prec; k > 0;) {  // fraction digits, two a step where they can
    if (k >= 2) {
      const char* pair = kDigitPairs + 2 * (r % 100);
      r /= 100;
      *--p = pair[1];
      *--p = pair[0];
      k -= 2;
    } else {
      *--p = static_cast<char>('0' + r % 10);
      r /= 10;
      k -= 1;
    }
  }
  if (prec > 0) *--p = '.';
  while (r >= 100) {  // integer digits, at least one
    const char* pair = kDigitPairs + 2 * (r % 100);
    r /= 100;
    *--p = pair[1];
    *--p = pair[0];
  }
  if (r >= 10) {
    const char* pair = kDigitPairs + 2 * r;
    *--p = pair[1];
    *--p = pair[0];
  } else {
    *--p = static_cast<char>('0' + r);
  }
  if (std::signbit(v)) *--p = '-';
  while (tail - p < width) *--p = ' ';
  return static_cast<int>(tail - p);
}

// Exact conversion of any magnitude ("1e300" has over three hundred digits).
void AppendExactFixed(std::string& out, double v, int width, int prec) {
  std::string big(static_cast<size_t>(330 + (prec > 0 ? prec : 0)), '\0');
  auto res = std::to_chars(big.data(), big.data() + big.size(), v, std::chars_format::fixed,
                           prec < 0 ? 6 : prec);
  size_t n = res.ec == std::errc() ? static_cast<size_t>(res.ptr - big.data()) : 0;
  if (static_cast<int>(n) < width) out.append(static_cast<size_t>(width) - n, ' ');
  out.append(big.data(), n);
}

}  // namespace

void AppendFixed(std::string& out, double v, int width, int prec) {
  char buf[64];
  if (int n = FixedTail(buf + sizeof buf, v, width, prec)) {
    out.append(buf + sizeof buf - n, static_cast<size_t>(n));
    return;
  }
  AppendExactFixed(out, v, width, prec);
}

void CopyLine::Fixed(double v, int width, int prec) {
  if (end_ - p_ < kFieldRoom) Flush();
  // Formatted at the end of a 32-byte scratch and moved in one fixed-size
  // copy: the bytes after the number are overwritten by what follows.
  char scratch[2 * kFieldRoom];
  std::memset(scratch + kFieldRoom, ' ', kFieldRoom);
  if (int n = FixedTail(scratch + kFieldRoom, v, width, prec)) {
    std::memcpy(p_, scratch + kFieldRoom - n, kFieldRoom);
    p_ += n;
    return;
  }
  Flush();
  AppendExactFixed(out_, v, width, prec);
}

void CopyLine::Text(const char* text, int width) {
  const size_t n = std::strlen(text);
  const size_t pad = static_cast<int>(n) < width ? static_cast<size_t>(width) - n : 0;
  if (static_cast<size_t>(end_ - p_) < pad + n) {
    Flush();
    out_.append(pad, ' ');
    out_.append(text, n);
    return;
  }
  std::memset(p_, ' ', pad);
  std::memcpy(p_ + pad, text, n);
  p_ += pad + n;
}

void CopyLine::Literal(const char* text) { Text(text, 0); }

void AppendText(std::string& out, const char* text, int width) {
  size_t n = std::strlen(text);
  if (static_cast<int>(n) < width) out.append(static_cast<size_t>(width) - n, ' ');
  out.append(text, n);
}

}  // namespace textimport
