// The one reading of a numeric field of the files users bring to Ondri.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ondri/data/NumberField.h"

namespace {

using ondri::FieldName;
using ondri::Span;

// Blanks and tabs around a number are dropped, but whatever else is left over refuses the field: a
// decimal comma, a hex prefix, a second number. Text that overflows to infinity is refused like
// "inf" itself. The ends of a span belong to it, so latitude 90 is read and 90.0000001 is not.
TEST(NumberField, AFieldIsOneFiniteDecimalNumberWithinItsSpan) {
  // The fault quotes only the beginning of such a long text, followed by dots. The string is a
  // named local because the table keeps just its c_str() pointer, which must stay valid through
  // the loop.
  const std::string longText = "12.5" + std::string(40, 'x');  // a line read as one field
  const struct {
    const char* text;
    Span span;
    // A number alone is told as "field 2", a number with a name as "field 5 (LAT)", and number 0
    // with a name as the name alone.
    FieldName field;
    const char* fault;  // null: read
  } cases[] = {
      {"12.5", Span::kAny, {1}, nullptr},
      {" \t-0.5 \t", Span::kAny, {1}, nullptr},
      {"+3", Span::kAny, {1}, nullptr},
      {"1e3", Span::kAny, {1}, nullptr},
      {"-2.5E-3", Span::kAny, {1}, nullptr},
      {".25", Span::kAny, {1}, nullptr},
      {"5.", Span::kAny, {1}, nullptr},
      {"123456789012345678", Span::kAny, {1}, nullptr},              // more digits than the fast path takes
      {"0.12345678901234567890123456", Span::kAny, {1}, nullptr},    // more decimals than it takes
      {"", Span::kAny, {3}, "field 3 holds no number"},
      {"  ", Span::kAny, {3}, "field 3 holds no number"},
      {"nan", Span::kAny, {2}, "field 2: \"nan\" is not a finite number"},
      {"NaN", Span::kAny, {2}, "field 2: \"NaN\" is not a finite number"},
      {"inf", Span::kAny, {2}, "field 2: \"inf\" is not a finite number"},
      {"-Infinity", Span::kAny, {2}, "field 2: \"-Infinity\" is not a finite number"},
      {"1e999", Span::kAny, {2}, "field 2: \"1e999\" is not a finite number"},
      {"-1e999", Span::kAny, {2}, "field 2: \"-1e999\" is not a finite number"},
      {"0x1A", Span::kAny, {2}, "field 2: \"0x1A\" is not a finite number"},
      {"1,5", Span::kAny, {2}, "field 2: \"1,5\" is not a finite number"},
      {"12.5x", Span::kAny, {2}, "field 2: \"12.5x\" is not a finite number"},
      {"1 2", Span::kAny, {2}, "field 2: \"1 2\" is not a finite number"},
      {"+", Span::kAny, {2}, "field 2: \"+\" is not a finite number"},
      {".", Span::kAny, {2}, "field 2: \".\" is not a finite number"},
      {"e5", Span::kAny, {2}, "field 2: \"e5\" is not a finite number"},
      {longText.c_str(), Span::kAny, {0, "Velocity"},
       "Velocity: \"12.5xxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is not a finite number"},
      {"x", Span::kAny, {5, "LAT"}, "field 5 (LAT): \"x\" is not a finite number"},
      {"90", Span::kLatitude, {2}, nullptr},
      {"-90", Span::kLatitude, {2}, nullptr},
      {"90.0000001", Span::kLatitude, {2}, "field 2: latitude 90.0000001 is out of range (-90 to 90)"},
      {"-180", Span::kLongitude180, {1}, nullptr},
      {"180.5", Span::kLongitude180, {1}, "field 1: longitude 180.5 is out of range (-180 to 180)"},
      {"360", Span::kLongitude360, {1}, nullptr},
      {"-360.5", Span::kLongitude360, {1}, "field 1: longitude -360.5 is out of range (-360 to 360)"},
  };
  for (const auto& c : cases) {
    // No case reads as this value, so finding it after a refusal shows that the output was not
    // written.
    double value = -1234.5;
    std::string fault;
    const bool read = ondri::ReadReal(c.text, c.span, c.field, value, &fault);
    // This has to stop the test on a mismatch: the branch for a refused field compares fault with
    // c.fault, which must not be null there.
    ASSERT_EQ(read, c.fault == nullptr) << c.text;
    if (read) {
      // What the C library's conversion gives, bit for bit.
      const double library = std::strtod(c.text, nullptr);
      // strtod skips the leading blanks and stops at the trailing ones, so it can be given the
      // same raw text. Comparing bytes is stricter than ==, which takes 0 and -0 as equal.
      EXPECT_EQ(std::memcmp(&value, &library, sizeof value), 0) << c.text;
      EXPECT_TRUE(fault.empty()) << c.text;
    } else {
      EXPECT_EQ(value, -1234.5) << c.text;  // untouched
      EXPECT_EQ(fault, c.fault);
    }
  }
}

// A whole number must fit int32_t: 2147483647 is the largest one read, and 2147483648 gets the
// same message as 3.5. An exponent is refused too, even where the value would be whole, as in 1e3.
TEST(NumberField, WholeNumbersAndTheLineOfTheFault) {
  const struct {
    const char* text;
    // Compared only for the cases that are read; the 0 of a refused case is a filler.
    int32_t value;
    const char* fault;
  } cases[] = {
      {"42", 42, nullptr},
      {" -7\t", -7, nullptr},
      {"+0", 0, nullptr},
      {"2147483647", 2147483647, nullptr},
      {"3.5", 0, "field 7: \"3.5\" is not a whole number"},
      {"1e3", 0, "field 7: \"1e3\" is not a whole number"},
      {"2147483648", 0, "field 7: \"2147483648\" is not a whole number"},
      {"", 0, "field 7 holds no number"},
  };
  for (const auto& c : cases) {
    // Differs from the expected values, so a call that returned true without storing a number
    // would fail the comparison.
    int32_t value = -1;
    std::string fault;
    ASSERT_EQ(ondri::ReadWhole(c.text, {7}, value, &fault), c.fault == nullptr) << c.text;
    if (c.fault)
      EXPECT_EQ(fault, c.fault);
    else
      EXPECT_EQ(value, c.value) << c.text;
  }

  // A reader's fault names the line, and the command's message shows it on
  // a line of its own.
  std::string fault;
  double v;
  // LineFields holds the line number and the place for the fault, so the call for one field passes
  // only its text, span, name and output.
  EXPECT_FALSE(ondri::LineFields(12, &fault).Real("nan", Span::kAny, {2}, v));
  EXPECT_EQ(fault, "Line 12, field 2: \"nan\" is not a finite number");
  EXPECT_EQ(ondri::WithFault("Error: Bad import of external data", fault),
            "Error: Bad import of external data\nLine 12, field 2: \"nan\" is not a finite number");
  // With an empty fault the message stays as it is, without a trailing line break.
  EXPECT_EQ(ondri::WithFault("Error: Bad header file", ""), "Error: Bad header file");
}

}  // namespace
