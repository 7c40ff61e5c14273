// The one reading of a number in the files users bring: a field is one
// finite decimal number, and a position can exist.
#include "kinematics/NumberFields.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFields, AFieldIsOneFiniteDecimalNumberInItsRange) {
  const struct {
    const char* text;
    NumberRange range;
    bool ok;
    double value;
    const char* problem;
  } cases[] = {
      {" -12.5e1\t", NumberRange::Any, true, -125, ""},
      {"1E-6", NumberRange::Any, true, 1e-6, ""},
      {"5.", NumberRange::Any, true, 5, ""},
      {"1e300", NumberRange::Any, true, 1e300, ""},
      {"lat", NumberRange::Any, false, 0, "'lat' is not a valid floating point value"},
      {"nan", NumberRange::Any, false, 0, "'nan' is not a valid floating point value"},
      {"-inf", NumberRange::Any, false, 0, "'-inf' is not a valid floating point value"},
      {"1e999", NumberRange::Any, false, 0, "'1e999' is not a valid floating point value"},
      {"12.5abc", NumberRange::Any, false, 0, "'12.5abc' is not a valid floating point value"},
      {"10,5", NumberRange::Any, false, 0, "'10,5' is not a valid floating point value"},
      {"0x10", NumberRange::Any, false, 0, "'0x10' is not a valid floating point value"},
      {"", NumberRange::Any, false, 0, "'' is not a valid floating point value"},
      {"90", NumberRange::Latitude, true, 90, ""},
      {"-90", NumberRange::Latitude, true, -90, ""},
      {"91", NumberRange::Latitude, false, 0, "'91' is out of range (-90 to 90)"},
      {"-90.0001", NumberRange::Latitude, false, 0, "'-90.0001' is out of range (-90 to 90)"},
      {"360", NumberRange::Longitude, true, 360, ""},
      {"-360", NumberRange::Longitude, true, -360, ""},
      {"400", NumberRange::Longitude, false, 0, "'400' is out of range (-360 to 360)"},
      {"nan", NumberRange::Latitude, false, 0, "'nan' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double v = 0;
    std::string problem;
    EXPECT_EQ(ReadNumberField(c.text, c.range, v, &problem), c.ok);
    EXPECT_EQ(v, c.value);  // a refused field leaves the value alone
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(NumberFields, IntegersAndWhereAFieldFailed) {
  int32_t n = 7;
  std::string problem;
  EXPECT_TRUE(ReadIntegerField(" +0701 ", n, &problem));
  EXPECT_EQ(n, 701);
  for (const char* bad : {"1.0", "12a", "2147483648", "1e3", "nan", "Pid"}) {
    EXPECT_FALSE(ReadIntegerField(bad, n, &problem)) << bad;
    EXPECT_EQ(problem, "'" + std::string(bad) + "' is not a valid integer value");
  }
  EXPECT_EQ(n, 701);
  EXPECT_EQ(FieldErrorText(3, FieldProblem("latitude", kNoNumber)), "line 3, latitude: no number");
  EXPECT_EQ(WithDetail("Unable to proceed", "line 3, latitude: no number"), "Unable to proceed\nline 3, latitude: no number");
  EXPECT_EQ(WithDetail("Unable to proceed", ""), "Unable to proceed");
}

}  // namespace
