/*
 * Turns field text into checked numbers and words the refusal when a field fails. ReadReal parses
 * and then calls WithinSpan, ReadWhole only parses, and both name the field through NameOf.
 * LineFields adds the line number to whichever fault comes back. A null fault pointer skips the
 * wording, and the bool answer is the same.
 */
#include "ondri/data/NumberField.h"

#include "ondri/data/ImportText.h"
#include "platform/io/Numbers.h"

namespace ondri {

namespace {

// The most characters of a field that a fault quotes: a whole line of text
// read as one field would make the message unreadable.
constexpr size_t kQuoted = 32;

std::string NameOf(FieldName field) {
  std::string s;
  if (field.number > 0) s = "field " + std::to_string(field.number);
  if (field.name) s += s.empty() ? std::string(field.name) : " (" + std::string(field.name) + ")";
  return s;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Why the text is not what the field needs, as the fault says it.
std::string NotANumber(FieldName field, std::string_view text, const char* what) {
  // Trimmed before it is measured, so padding does not use up the quoted length and a field of
  // blanks counts as empty.
  text = Trimmed(text);
  if (text.empty()) return NameOf(field) + " holds no number";
  std::string quoted(text.substr(0, kQuoted));
  if (text.size() > kQuoted) quoted += "...";
  return NameOf(field) + ": \"" + quoted + "\" is not " + what;
}

}  // namespace

bool WithinSpan(double value, Span span, FieldName field, std::string* fault) {
  const char* quantity = nullptr;
  double limit = 0;
  switch (span) {
    case Span::kAny: return true;
    case Span::kLatitude: quantity = "latitude", limit = 90; break;
    case Span::kLongitude180: quantity = "longitude", limit = 180; break;
    case Span::kLongitude360: quantity = "longitude", limit = 360; break;
  }
  // Asked as acceptance, so a NaN, which fails both comparisons, is refused. kAny has returned
  // before this and lets any value through.
  if (value >= -limit && value <= limit) return true;
  if (fault)
    *fault = NameOf(field) + ": " + quantity + " " + io::FormatGeneral(value) + " is out of range (" +
             io::FormatGeneral(-limit) + " to " + io::FormatGeneral(limit) + ")";
  return false;
}

// Parsing goes into v and value is set only after both checks, which leaves the caller's number
// intact on failure.
bool ReadReal(std::string_view text, Span span, FieldName field, double& value, std::string* fault) {
  double v;
  if (!textimport::FiniteDecimal(text.data(), text.data() + text.size(), v)) {
    if (fault) *fault = NotANumber(field, text, "a finite number");
    return false;
  }
  if (!WithinSpan(v, span, field, fault)) return false;
  value = v;
  return true;
}

bool ReadWhole(std::string_view text, FieldName field, int32_t& value, std::string* fault) {
  if (io::TryStrToInt(text, value)) return true;
  if (fault) *fault = NotANumber(field, text, "a whole number");
  return false;
}

bool LineFields::Real(std::string_view text, Span span, FieldName field, double& value) const {
  std::string why;
  if (ReadReal(text, span, field, value, fault_ ? &why : nullptr)) return true;
  if (fault_) *fault_ = AtLine(line_, why);
  return false;
}

bool LineFields::Whole(std::string_view text, FieldName field, int32_t& value) const {
  std::string why;
  if (ReadWhole(text, field, value, fault_ ? &why : nullptr)) return true;
  if (fault_) *fault_ = AtLine(line_, why);
  return false;
}

std::string AtLine(int64_t line, const std::string& fault) { return "Line " + std::to_string(line) + ", " + fault; }

std::string WithFault(const std::string& message, const std::string& fault) {
  return fault.empty() ? message : message + "\n" + fault;
}

}  // namespace ondri
