#pragma once
// Text helpers of the trackline and ASCII importers: C-library number
// conversion of a bounded piece of a line (whatever the user's locale) and
// printf-style fixed formatting into a growable string. Built for speed: an
// NGDC import reads and writes millions of such numbers; what the fast paths
// do not take goes to the exact library conversions.
#include <cstdint>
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

}  // namespace textimport
