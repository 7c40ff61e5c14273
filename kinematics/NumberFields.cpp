/*
 * Converts text fields to numbers, checks their range and builds the message for a refusal. The
 * free functions return false and describe the problem without saying where it occurred; the
 * LineNumbers methods call them and let Refuse add the field and the line. A null problem or error
 * pointer means that no message is wanted, and the costly text is then not built.
 */
#include "kinematics/NumberFields.h"

#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"

namespace {

// The constant false lets a caller report and refuse in a single return statement.
bool Fail(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
  return false;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The field as the user wrote it, without the blanks around it, as a message
// shows a user's text.
std::string Quoted(std::string_view text) { return "'" + io::ShownText(Trimmed(text)) + "'"; }

// Half the width of the range; 0 for any number.
double Limit(NumberRange range) {
  switch (range) {
    case NumberRange::Any: return 0;
    case NumberRange::Latitude: return 90;
    case NumberRange::Longitude: return 360;
    case NumberRange::Longitude180: return 180;
  }
  // Reached only by a value outside the enumerators, which is then treated as unlimited.
  return 0;
}

bool WithinRange(double v, NumberRange range) {
  const double limit = Limit(range);
  // Both ends are included: 90 is a latitude, 90.5 is not. A NaN fails both comparisons, so a
  // bounded range refuses it.
  return limit == 0 || (v >= -limit && v <= limit);
}

// Why a number is refused, `shown` being how the problem names it; only
// spelt out for a number refused, as an import reads millions that are not.
bool OutOfRange(const std::string& shown, NumberRange range, std::string* problem) {
  const double limit = Limit(range);
  return Fail(problem, io::Format("%s is out of range (%g to %g)", shown.c_str(), -limit, limit));
}

}  // namespace

bool ReadNumberField(std::string_view text, NumberRange range, double& value, std::string* problem) {
  // Converted into a local first, so that `value` keeps its old content when the text or the range
  // is refused.
  double v = 0;
  // The strict conversion takes no INF or NAN and no number beyond the f64
  // range: what it gives is finite.
  if (!io::TryStrToFloat(text, v))
    return Fail(problem, problem ? Quoted(text) + " is not a valid floating point value" : std::string());
  if (!WithinRange(v, range)) return OutOfRange(problem ? Quoted(text) : std::string(), range, problem);
  value = v;
  return true;
}

bool ReadIntegerField(std::string_view text, int32_t& value, std::string* problem) {
  if (!io::TryStrToInt(text, value))
    return Fail(problem, problem ? Quoted(text) + " is not a valid integer value" : std::string());
  return true;
}

bool NumberInRange(double value, NumberRange range, std::string* problem) {
  // There is no field text to quote here, so the message shows the number itself, formatted.
  return WithinRange(value, range) || OutOfRange(problem ? io::FormatGeneral(value) : std::string(), range, problem);
}

std::string FieldProblem(std::string_view field, std::string_view problem) {
  return std::string(field) + ": " + std::string(problem);
}

std::string FieldProblem(FieldName field, std::string_view problem) {
  std::string name;
  // Number 3 with the name "age" gives "field 3 (age)"; either one alone gives "field 3" or "age".
  if (field.number > 0) name = "field " + std::to_string(field.number);
  if (field.name) name += name.empty() ? std::string(field.name) : " (" + std::string(field.name) + ")";
  return FieldProblem(name, problem);
}

std::string FieldErrorText(int64_t line, std::string_view fieldProblem) {
  return io::Format("line %lld, ", static_cast<long long>(line)) + std::string(fieldProblem);
}

std::string WithDetail(std::string_view message, std::string_view detail) {
  std::string text(message);
  // Without a detail the message stays as it is, with no trailing line break.
  if (!detail.empty()) text.append("\n").append(detail);
  return text;
}

bool LineNumbers::Number(std::string_view text, NumberRange range, FieldName field, double& value) const {
  // A blank field is tested first, so that it is reported as having no number rather than as an
  // invalid empty text.
  if (Trimmed(text).empty()) return Refuse(field, kNoNumber);
  std::string problem;
  // The problem text is requested only when there is somewhere to put it; Refuse returns false,
  // which becomes the result.
  return ReadNumberField(text, range, value, error_ ? &problem : nullptr) || Refuse(field, problem);
}

bool LineNumbers::Integer(std::string_view text, FieldName field, int32_t& value) const {
  if (Trimmed(text).empty()) return Refuse(field, kNoNumber);
  std::string problem;
  return ReadIntegerField(text, value, error_ ? &problem : nullptr) || Refuse(field, problem);
}

bool LineNumbers::InRange(double value, NumberRange range, FieldName field) const {
  std::string problem;
  return NumberInRange(value, range, error_ ? &problem : nullptr) || Refuse(field, problem);
}

bool LineNumbers::Refuse(FieldName field, std::string_view problem) const {
  // A line number of 0 or less means no line is known, and the message then starts with the field.
  if (error_) {
    const std::string named = FieldProblem(field, problem);
    *error_ = line_ > 0 ? FieldErrorText(line_, named) : named;
  }
  return false;
}

bool ReadIntegerField(std::string_view text, int32_t low, int32_t high, int32_t& value, std::string* problem) {
  // The local keeps `value` unchanged when the number converts but lies outside low to high, both
  // ends included.
  int32_t v = 0;
  if (!ReadIntegerField(text, v, problem)) return false;
  if (v < low || v > high)
    return Fail(problem, problem ? io::Format("%s is out of range (%d to %d)", Quoted(text).c_str(), low, high)
                                 : std::string());
  value = v;
  return true;
}
