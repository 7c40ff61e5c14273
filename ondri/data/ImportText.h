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
  // printf's "%<width>.<prec>f", as AppendFixed.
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
  std::string& out_;
  char buf_[512];
  char* p_ = buf_;
  char* const end_ = buf_ + sizeof buf_;
};

}  // namespace textimport
