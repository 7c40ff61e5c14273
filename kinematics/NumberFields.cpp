#include "kinematics/NumberFields.h"

#include "platform/io/Numbers.h"

namespace {

bool Fail(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
  return false;
}

// The field as the user wrote it, without the blanks around it.
std::string Quoted(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return "'" + std::string(text) + "'";
}

}  // namespace

bool ReadNumberField(std::string_view text, NumberRange range, double& value, std::string* problem) {
  double v = 0;
  // The strict conversion takes no INF or NAN and no number beyond the f64
  // range: what it gives is finite.
  if (!io::TryStrToFloat(text, v)) return Fail(problem, Quoted(text) + " is not a valid floating point value");
  double limit = 0;
  switch (range) {
    case NumberRange::Any:
      value = v;
      return true;
    case NumberRange::Latitude:
      limit = 90;
      break;
    case NumberRange::Longitude:
      limit = 360;
      break;
  }
  if (v < -limit || v > limit)
    return Fail(problem, io::Format("%s is out of range (%g to %g)", Quoted(text).c_str(), -limit, limit));
  value = v;
  return true;
}

bool ReadIntegerField(std::string_view text, int32_t& value, std::string* problem) {
  if (!io::TryStrToInt(text, value)) return Fail(problem, Quoted(text) + " is not a valid integer value");
  return true;
}

std::string FieldProblem(std::string_view field, std::string_view problem) {
  return std::string(field) + ": " + std::string(problem);
}

std::string FieldErrorText(int64_t line, std::string_view fieldProblem) {
  return io::Format("line %lld, ", static_cast<long long>(line)) + std::string(fieldProblem);
}

std::string WithDetail(std::string_view message, std::string_view detail) {
  std::string text(message);
  if (!detail.empty()) text.append("\n").append(detail);
  return text;
}
