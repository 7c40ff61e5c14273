#pragma once
// The one reading of the numbers in the files users bring to Ondri and in
// the files a project names: ship tracks and flow lines, geomagnetic files,
// time scales and spreading models, grid headers, the project file and its
// companions. A field that holds text is one finite decimal number (a sign,
// digits with an optional point and exponent, blanks and TABs around it; no
// "nan", "inf", hexadecimal or a value beyond the f64 range), and a position
// can exist: latitude within +-90, longitude within +-180 where the format
// says so (MGD77, MGD77T, MAG88T), else within +-360. A field that fails
// refuses its whole file: the fault says which field and why, the reader
// puts the line before it (AtLine), and the command shows it below its own
// message (WithFault). What a format allows on purpose (an empty field
// standing for a missing value, a number a line lacks) is the reader's to
// decide before it asks for a number.
#include <cstdint>
#include <string>
#include <string_view>

namespace ondri {

// What a number may be beside finite. Limits are inclusive.
enum class Span { kAny, kLatitude, kLongitude180, kLongitude360 };

// How a fault names its field: the field's 1-based number in the line, its
// name, or both ("field 5 (LAT)", "columns 28-35", "Velocity").
struct FieldName {
  int number = 0;              // 0: none
  const char* name = nullptr;  // null: none
};

// The field's text as one finite decimal number within `span`. False, with
// `value` untouched and the fault in *fault (when given), otherwise.
bool ReadReal(std::string_view text, Span span, FieldName field, double& value, std::string* fault);
// The field's text as one whole decimal number in the i32 range.
bool ReadWhole(std::string_view text, FieldName field, int32_t& value, std::string* fault);
// Whether a value found otherwise (a scaled MGD77 column) lies within `span`;
// the fault as ReadReal gives it.
bool WithinSpan(double value, Span span, FieldName field, std::string* fault);

// The fields of one line of a file, read as above; the first fault, with the
// line before it, goes to *fault (when given).
class LineFields {
 public:
  LineFields(int64_t line, std::string* fault) : line_(line), fault_(fault) {}
  bool Real(std::string_view text, Span span, FieldName field, double& value) const;
  bool Whole(std::string_view text, FieldName field, int32_t& value) const;

 private:
  int64_t line_;
  std::string* fault_;
};

// "Line 12, " and the fault: the 1-based line of the file where the field stands.
std::string AtLine(int64_t line, const std::string& fault);
// A message refusing a file: the message, then on a line of its own the
// fault (nothing added when there is none).
std::string WithFault(const std::string& message, const std::string& fault);

}  // namespace ondri
