#pragma once
// Number formatting and parsing with a decimal point, whatever the user's
// locale: files written on one machine must read on another. Everything here
// runs in the C locale even when the application has switched the process to
// the user's locale (as a Qt application does at start-up).
#include <cstdarg>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace io {

// Thrown by the strict conversions (StrToInt, StrToFloat) for text that is no
// number, and by callers that convert text they have not checked; the message
// is what the user is shown, e.g. "'abc' is not a valid integer value" (the
// text as ShownText, platform/io/TextEncoding.h, shows it).
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Formatting -----------------------------------------------------------

// printf formats ("%8.4f", "%4d", "%.2f", ...) in the C locale.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);

// The general number format of the programs' text files: at most 15
// significant digits, trailing zeros and a trailing decimal point dropped
// (1 -> "1", 0.5 -> "0.5", -2.74 -> "-2.74"); scientific notation with an
// unpadded exponent and no "+" for magnitudes below 0.00001 other than zero
// and for more than 15 integer digits (0.000001 -> "1E-6", 1e15 -> "1E15").
// Zero of either sign is "0"; NaN is "NAN", infinities "INF" and "-INF".
std::string FormatGeneral(double value);

// A number with a fixed count of decimals ("%.*f"), where a value that
// rounds to zero reads as zero without a sign: -0.001 and -0.0 give "0.00"
// with two decimals, not "-0.00".
std::string FormatFixed(double value, int decimals);

// A number read from a user's file or typed, for a message: "%.<decimals>f"
// while that has at most 15 digits before the point, else the general format
// ("1E300"), so that a value typed as 1e300 is not shown as 300 digits.
std::string ShownNumber(double value, int decimals);

// ---- C library conversions (lenient) --------------------------------------
// Leading white space skipped, as much of the text as forms a number is taken,
// 0 when no number starts there. `end` (optional) receives the first character
// not used; it equals `text` when no number was found.

double StrToD(const char* text, const char** end = nullptr);
// Integer conversion in base 10, clamped to the i32 range.
int32_t StrToL(const char* text, const char** end = nullptr);
inline double AtoF(const char* text) { return StrToD(text); }
// A value typed in a dialog: an empty field (blanks and TABs only) reads 0;
// otherwise the text must be one decimal number as TryStrToFloat reads it.
// Anything else ("abc", "10x", INF, NAN, a number beyond the f64 range) reads
// as NaN: no range test passes it, so the dialog refuses it with the field's
// message instead of taking the digits it begins with.
double StrToFiniteD(const char* text);
inline int32_t AtoI(const char* text) { return StrToL(text); }

// ---- Strict conversions ----------------------------------------------------
// The whole text, apart from blanks and TABs around it, must be one decimal
// number: optional sign, digits with an optional decimal point, optional
// exponent. No hex, no INF/NAN, no thousands separators. A float beyond the
// f64 range and an integer beyond the i32 range are no number.

bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToInt(std::string_view text, int32_t& value);
// Throwing forms: io::ConvertError with the text quoted in the message.
double StrToFloat(std::string_view text);
int32_t StrToInt(std::string_view text);

}  // namespace io
