/*
 * Cuts one field out of a rotation-model line and converts it, turning a refusal into an
 * io::ConvertError that names the field.
 */
#include "kinematics/LineFields.h"

#include <string>

#include "kinematics/NumberFields.h"
#include "platform/io/Numbers.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string RotationFieldName(int32_t n) {
  static const char* const kNames[] = {"moving plate identifier", "age", "pole latitude", "pole longitude", "angle",
                                       "fixed plate identifier"};
  // Numbers outside the table are shown 1-based, so n = 6 gives "field 7".
  return n >= 0 && n < 6 ? kNames[n] : io::Format("field %d", n + 1);
}

[[noreturn]] void Throw(int32_t n, const std::string& problem) {
  throw io::ConvertError(FieldProblem(RotationFieldName(n), problem));
}

std::string_view Field(std::string_view line, int32_t n) {
  size_t i = 0;
  // A negative n skips the loop and is refused like a missing field.
  for (int32_t k = 0; n >= 0; ++k) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // An empty run can only occur at the end of the line, since blanks were just skipped.
    if (start == i) break;  // the line ended before field n
    // In "101 10.9", k = 0 passes over "101" and k = 1 returns "10.9" for n = 1.
    if (k == n) return line.substr(start, i - start);
  }
  Throw(n, kNoNumber);
}

}  // namespace

int32_t GetIntField(std::string_view line, int32_t n) {
  int32_t value = 0;
  std::string problem;
  if (!ReadIntegerField(Field(line, n), value, &problem)) Throw(n, problem);
  return value;
}

double GetFloatField(std::string_view line, int32_t n) {
  double value = 0;
  std::string problem;
  if (!ReadNumberField(Field(line, n), NumberRange::Any, value, &problem)) Throw(n, problem);
  return value;
}
