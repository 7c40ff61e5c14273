/*
 * Turns numbers into text and back with a decimal point whatever locale the process has. Output
 * goes through FormatV, which switches the thread's locale around vsnprintf. Input goes through
 * from_chars, which knows no locale, or through the _l functions given the same C locale object.
 * The strict parsers trim, check the grammar and only then convert; the throwing forms wrap them.
 */
#include "platform/io/Numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/io/TextEncoding.h"

namespace io {

namespace {

// Made on first use and kept for the life of the process, because a thread may have it installed
// at any moment.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
 public:
  // uselocale returns the thread's previous locale, which the destructor puts back, so nested
  // scopes unwind correctly. Other threads keep theirs.
  CLocaleScope() : old_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(old_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t old_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal number grammar: [+-] digits [. digits] [(e|E) [+-] digits], with at
// least one digit in the mantissa.
bool IsDecimalNumber(std::string_view s, bool allowFraction) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  // For an integer the scan ends at the '.' or 'e' of "1.5" or "1e3", and the final length test
  // then refuses the text.
  if (allowFraction) {
    if (i < s.size() && s[i] == '.') {
      ++i;
      while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." and "+" do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      size_t expDigits = 0;
      while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
      if (expDigits == 0) return false;
    }
  }
  return digits > 0 && i == s.size();
}

}  // namespace

std::string FormatV(const char* fmt, va_list args) {
  CLocaleScope c;
  char small[256];
  va_list copy;
  // The first vsnprintf uses up the list it is given, so it gets a copy and `args` stays fresh for
  // the second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n leaves out the terminating zero: 255 characters still fit the buffer, 256 need the second
  // pass.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = FormatV(fmt, args);
  va_end(args);
  return s;
}

std::string FormatFixed(double value, int decimals) {
  std::string text = Format("%.*f", decimals, value);
  // The test runs on the rounded text: with two decimals -0.004 gives "-0.00" and loses its sign,
  // while -0.006 gives "-0.01" and keeps it.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string ShownNumber(double value, int decimals) {
  return std::isfinite(value) && std::fabs(value) < 1e15 ? Format("%.*f", decimals, value) : FormatGeneral(value);
}

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  // Round to 15 significant digits first: the exponent that decides between
  // fixed and scientific notation is that of the rounded value.
  std::string e = Format("%.14e", value);  // [-]d.dddddddddddddde[+-]xx
  bool negative = e[0] == '-';
  size_t p = negative ? 1 : 0;
  std::string digits;
  digits += e[p];
  size_t ePos = e.find('e');
  // Skips the point, so `digits` holds the mantissa alone: -2.74 gives "274" with exponent 0 once
  // the trailing zeros are gone.
  digits += e.substr(p + 2, ePos - (p + 2));
  int exponent = std::atoi(e.c_str() + ePos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Rounding can move a value across the limit: 999999999999999.9 becomes 1.00000000000000e+15
  // above and is written "1E15".
  if (exponent < -5 || exponent >= 15) {
    out += digits[0];
    if (digits.size() > 1) out.append(".").append(digits, 1);
    out.append("E").append(std::to_string(exponent));
  } else if (exponent >= 0) {
    size_t intDigits = static_cast<size_t>(exponent) + 1;
    // The dropped zeros before the point come back here: 1200 has digits "12" and exponent 3, so
    // two zeros are appended.
    if (digits.size() <= intDigits) {
      out.append(digits).append(intDigits - digits.size(), '0');
    } else {
      out.append(digits, 0, intDigits).append(".").append(digits, intDigits);
    }
  } else {
    // 0.0025 has digits "25" and exponent -3, so two zeros follow "0.".
    out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
  }
  return out;
}

double StrToD(const char* text, const char** end) {
  char* stop = nullptr;
  double v = strtod_l(text, &stop, CLocale());
  if (end) *end = stop;
  return v;
}

double StrToFiniteD(const char* text) {
  const std::string_view s = Trim(text);
  if (s.empty()) return 0.0;
  double v = 0.0;
  return TryStrToFloat(s, v) ? v : std::numeric_limits<double>::quiet_NaN();
}

int32_t StrToL(const char* text, const char** end) {
  char* stop = nullptr;
  long v = strtol_l(text, &stop, 10, CLocale());
  if (end) *end = stop;
  // Where long has 64 bits, 3000000000 is read whole and clamped here; strtol itself stops at the
  // limits of long.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool TryStrToFloat(std::string_view text, double& value) {
  std::string_view s = Trim(text);
  // The grammar comes first because strtod would also take hex, INF or just the leading digits.
  // Passing it also means `s` is not empty, as s.front() needs. from_chars accepts no leading '+',
  // so that is cut off below.
  if (!IsDecimalNumber(s, true)) return false;
  // The usual number straight from the text, correctly rounded as the
  // library's conversion rounds it: importers read millions of them. A
  // number beyond the f64 range, or below its smallest, goes to the library,
  // which tells the two apart.
  const std::string_view digits = s.front() == '+' ? s.substr(1) : s;
  double v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec == std::errc() && end == digits.data() + digits.size()) {
    value = v;
    return true;
  }
  // The view need not end in a zero byte, which strtod_l relies on.
  std::string copy(s);
  errno = 0;
  char* stop = nullptr;
  v = strtod_l(copy.c_str(), &stop, CLocale());
  // ERANGE is also set for a number too small, so only infinity is refused: "1e400" fails,
  // "1e-400" passes as a value at or near zero. `value` is left untouched on failure.
  if (errno == ERANGE && std::isinf(v)) return false;
  value = v;
  return true;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
  std::string_view s = Trim(text);
  if (!IsDecimalNumber(s, false)) return false;
  std::string copy(s);
  errno = 0;
  char* stop = nullptr;
  long long v = strtoll_l(copy.c_str(), &stop, 10, CLocale());
  // ERANGE catches what overflows long long, the comparisons what merely overflows 32 bits.
  if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int32_t>(v);
  return true;
}

double StrToFloat(std::string_view text) {
  double v = 0;
  if (!TryStrToFloat(text, v))
    throw ConvertError("'" + ShownText(text) + "' is not a valid floating point value");
  return v;
}

int32_t StrToInt(std::string_view text) {
  int32_t v = 0;
  if (!TryStrToInt(text, v))
    throw ConvertError("'" + ShownText(text) + "' is not a valid integer value");
  return v;
}

}  // namespace io
