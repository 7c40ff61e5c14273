#pragma once
// The one reading of a number in the text files that users bring (point
// lists, rotation models, key files, grid and image headers, colour tables):
// a field is one decimal number, read with a decimal point whatever the
// user's locale (io::TryStrToFloat, io::TryStrToInt), that is finite, and a
// position can exist. Text, "nan", "inf" and a number beyond the f64 range
// are refused, never read as 0, NaN or infinity. What the programs write
// reads back through the same rules.
//
// A field that fails is told to the user by its line and its name, after the
// reader's own message: "line 3, latitude: 'nan' is not a valid floating
// point value".
#include <cstdint>
#include <string>
#include <string_view>

enum class NumberRange {
  Any,        // any finite number
  Latitude,   // -90 to 90 degrees
  Longitude,  // -360 to 360 degrees
};

// `text`, blanks and TABs around it aside, as one finite decimal number
// within `range`. False, with *problem (when given) saying why, otherwise.
bool ReadNumberField(std::string_view text, NumberRange range, double& value, std::string* problem = nullptr);

// `text`, blanks and TABs around it aside, as one decimal integer in the i32
// range. False, with *problem (when given) saying why, otherwise.
bool ReadIntegerField(std::string_view text, int32_t& value, std::string* problem = nullptr);

// The problem of a field that a line lacks.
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
