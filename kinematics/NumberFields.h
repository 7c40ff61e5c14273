#pragma once
// The one reading of a number in the text files that users bring and the
// files a project names, in both programs (point lists, rotation models, key
// files, grid and image headers, colour tables, ship tracks and flow lines,
// geomagnetic files, time scales, the project's companions): a field is one
// decimal number, read with a decimal point whatever the user's locale
// (io::TryStrToFloat, io::TryStrToInt), that is finite, and a position can
// exist. Text, "nan", "inf", hexadecimal and a number beyond the f64 range
// are refused, never read as 0, NaN or infinity. What the programs write
// reads back through the same rules. What a format allows on purpose (an
// empty field standing for its missing value, a number a line lacks) is the
// reader's to decide before it asks for a number.
//
// A field that fails refuses its whole file, and is told to the user by its
// line and its name on a line of its own below the reader's message:
// "line 3, latitude: 'nan' is not a valid floating point value".
#include <cstdint>
#include <string>
#include <string_view>

enum class NumberRange {
  Any,           // any finite number
  Latitude,      // -90 to 90 degrees
  Longitude,     // -360 to 360 degrees
  Longitude180,  // -180 to 180 degrees, where the format says so (MGD77, MGD77T, MAG88T)
};

// `text`, blanks and TABs around it aside, as one finite decimal number
// within `range`. False, with `value` untouched and *problem (when given)
// saying why, otherwise.
bool ReadNumberField(std::string_view text, NumberRange range, double& value, std::string* problem = nullptr);

// `text`, blanks and TABs around it aside, as one decimal integer in the i32
// range. False, with *problem (when given) saying why, otherwise.
bool ReadIntegerField(std::string_view text, int32_t& value, std::string* problem = nullptr);

// The same, within `low` to `high` (a colour component, 0 to 255): "'300' is
// out of range (0 to 255)" otherwise, never a value brought into the range.
bool ReadIntegerField(std::string_view text, int32_t low, int32_t high, int32_t& value, std::string* problem = nullptr);

// Whether a value that a field gives otherwise than as its text (a column of
// scaled integers) lies within `range`; *problem (when given) names the value
// as ReadNumberField names a text: "181 is out of range (-180 to 180)".
bool NumberInRange(double value, NumberRange range, std::string* problem = nullptr);

// The problem of a field that a line lacks, or that is blank.
inline constexpr const char* kNoNumber = "no number";

// A field and what is wrong with it: "latitude: 'nan' is not a valid
// floating point value".
std::string FieldProblem(std::string_view field, std::string_view problem);

// Where a field failed, for the reader's message: "line 3, " followed by its
// FieldProblem.
std::string FieldErrorText(int64_t line, std::string_view fieldProblem);

// A reader's own message with where its file was found bad on a line of its
// own below it; the message alone when `detail` is empty (the reader failed
// for another reason).
std::string WithDetail(std::string_view message, std::string_view detail);

// How a fault names a field of a line: its 1-based number in the line, its
// name, or both ("field 2", "field 5 (LAT)", "columns 28-35", "Velocity").
// Only spelt out when the field fails, so that the fields that read cost no
// text.
struct FieldName {
  int number = 0;              // 0: none
  const char* name = nullptr;  // null: none
};
std::string FieldProblem(FieldName field, std::string_view problem);

// The fields of one line of a file: each as ReadNumberField or
// ReadIntegerField reads it, except that a blank field is kNoNumber. The
// first that fails puts its FieldErrorText (FieldProblem alone when the line
// is 0: a reader that learns its lines later adds it) in *error, when given.
class LineNumbers {
 public:
  LineNumbers(int64_t line, std::string* error) : line_(line), error_(error) {}

  bool Number(std::string_view text, NumberRange range, FieldName field, double& value) const;
  bool Integer(std::string_view text, FieldName field, int32_t& value) const;
  // A value that the field gives otherwise than as its text, as NumberInRange.
  bool InRange(double value, NumberRange range, FieldName field) const;
  // Any other fault of the field (it runs past what the line may hold, say):
  // always false.
  bool Refuse(FieldName field, std::string_view problem) const;

 private:
  int64_t line_;
  std::string* error_;
};
