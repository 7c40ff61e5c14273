#include "ondri/data/ImportText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/io/Numbers.h"

namespace textimport {

namespace {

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

// Plain decimal text at s: a sign, digits with an optional point, at most 15
// significant digits and 22 decimals, followed by neither an exponent nor a
// hexadecimal 'x'. Its value is then an exact integer divided by an exact
// power of ten, one rounding, which is what the library's correctly rounded
// conversion gives: true with `value` and `stop` after the text. False for
// what only the library converts (exponents, hexadecimal, inf, nan, long
// mantissas) or no number.
bool PlainDecimal(const char* s, const char* end, double& value, const char*& stop) {
  bool negative = false;
  if (s < end && (*s == '+' || *s == '-')) {
    negative = *s == '-';
    ++s;
  }
  uint64_t mantissa = 0;
  int significant = 0;
  int digits = 0;
  int fraction = 0;
  while (s < end && IsDigit(*s)) {
    mantissa = mantissa * 10 + static_cast<uint64_t>(*s - '0');
    if (mantissa != 0) ++significant;
    ++digits;
    ++s;
    if (significant > 15) return false;
  }
  if (s < end && *s == '.') {
    ++s;
    while (s < end && IsDigit(*s)) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(*s - '0');
      if (mantissa != 0) ++significant;
      ++digits;
      ++fraction;
      ++s;
      if (significant > 15 || fraction > 22) return false;
    }
  }
  if (digits == 0) return false;
  if (s < end && (*s == 'e' || *s == 'E' || *s == 'x' || *s == 'X')) return false;
  stop = s;
  double v = static_cast<double>(mantissa);
  if (fraction > 0) v /= detail::kPow10[fraction];
  value = negative ? -v : v;
  return true;
}

}  // namespace

double CDouble(const char* p, const char* end, const char** stop) {
  const char* s = p;
  while (s < end && IsCSpace(*s)) ++s;
  double v;
  const char* after;
  if (!PlainDecimal(s, end, v, after)) return LibraryDouble(p, end, stop);
  if (stop) *stop = after;
  return v;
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
  std::memset(buf, ' ', sizeof buf);
  if (int n = detail::FixedTail(buf + sizeof buf, v, width, prec)) {
    out.append(buf + sizeof buf - n, static_cast<size_t>(n));
    return;
  }
  AppendExactFixed(out, v, width, prec);
}

void CopyBuffer::Grow(size_t n) {
  size_t capacity = capacity_ > 0 ? capacity_ : 4096;
  while (capacity - size_ < n) capacity *= 2;
  std::unique_ptr<char[]> bigger(new char[capacity]);
  if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
  data_ = std::move(bigger);
  capacity_ = capacity;
}

void CopyLine::Regain(size_t n) {
  out_.Keep(p_);
  const size_t room = n > kLineRoom ? n : kLineRoom;
  p_ = out_.Room(room);
  end_ = p_ + room;
}

void CopyLine::FixedExact(double v, int width, int prec) {
  std::string text;
  AppendExactFixed(text, v, width, prec);
  Need(text.size());
  std::memcpy(p_, text.data(), text.size());
  p_ += text.size();
}

void CopyLine::Text(const char* text, int width) {
  const size_t n = std::strlen(text);
  const size_t pad = static_cast<int>(n) < width ? static_cast<size_t>(width) - n : 0;
  Need(pad + n);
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
