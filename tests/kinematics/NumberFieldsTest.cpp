// The one reading of a number in the files users bring: a field is one
// finite decimal number, and a position can exist.
#include "kinematics/NumberFields.h"

#include <gtest/gtest.h>

namespace {

// Blanks around the number are dropped, then the rest must be one decimal number from start to
// end: "12.5abc" and "1 2" fail although they begin with a valid one. Hexadecimal, NaN, infinities
// and values too large for a double are refused as not valid. The range is tested after that and
// includes its ends, so 90 is a latitude and 91 is not, while "nan" as a latitude is reported as
// no number at all, not as out of range.
TEST(NumberFields, AFieldIsOneFiniteDecimalNumberInItsRange) {
  const struct {
    const char* text;
    NumberRange range;
    bool ok;
    // Rows that are refused hold 0 here, the value v starts with in the loop.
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
      {"-180", NumberRange::Longitude180, true, -180, ""},
      {"180.5", NumberRange::Longitude180, false, 0, "'180.5' is out of range (-180 to 180)"},
      {"+3", NumberRange::Any, true, 3, ""},
      {".25", NumberRange::Any, true, 0.25, ""},
      {"NaN", NumberRange::Any, false, 0, "'NaN' is not a valid floating point value"},
      {"-Infinity", NumberRange::Any, false, 0, "'-Infinity' is not a valid floating point value"},
      {"-1e999", NumberRange::Any, false, 0, "'-1e999' is not a valid floating point value"},
      {"1 2", NumberRange::Any, false, 0, "'1 2' is not a valid floating point value"},
      {"+", NumberRange::Any, false, 0, "'+' is not a valid floating point value"},
      {".", NumberRange::Any, false, 0, "'.' is not a valid floating point value"},
      {"e5", NumberRange::Any, false, 0, "'e5' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    // Adds the field's text to the message of a failed check, since the checks themselves do not
    // show which row they belong to.
    SCOPED_TRACE(c.text);
    double v = 0;
    std::string problem;
    EXPECT_EQ(ReadNumberField(c.text, c.range, v, &problem), c.ok);
    EXPECT_EQ(v, c.value);  // a refused field leaves the value alone
    // An accepted field leaves the problem text empty.
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(NumberFields, IntegersAndWhereAFieldFailed) {
  int32_t n = 7;
  std::string problem;
  // Leading zeros do not make the number octal: 0701 is read as 701.
  EXPECT_TRUE(ReadIntegerField(" +0701 ", n, &problem));
  EXPECT_EQ(n, 701);
  // The problem text is optional. The number is the largest an int32_t holds; one more,
  // 2147483648, is refused in the loop below instead of wrapping around.
  EXPECT_TRUE(ReadIntegerField("2147483647", n));
  EXPECT_EQ(n, 2147483647);
  EXPECT_TRUE(ReadIntegerField(" -7\t", n));
  EXPECT_EQ(n, -7);
  // Puts 701 back into n, so that the check after the loop shows that none of the refused fields
  // changed it. "1.0" and "1e3" are among them: an integer field takes no point or exponent, even
  // when the value is whole.
  EXPECT_TRUE(ReadIntegerField(" +0701 ", n, &problem));
  for (const char* bad : {"1.0", "12a", "2147483648", "1e3", "nan", "Pid"}) {
    EXPECT_FALSE(ReadIntegerField(bad, n, &problem)) << bad;
    EXPECT_EQ(problem, "'" + std::string(bad) + "' is not a valid integer value");
  }
  EXPECT_EQ(n, 701);
  // The message is built in two steps: FieldProblem joins the field and its fault, and
  // FieldErrorText puts the line in front.
  EXPECT_EQ(FieldErrorText(3, FieldProblem("latitude", kNoNumber)), "line 3, latitude: no number");
  EXPECT_EQ(WithDetail("Unable to proceed", "line 3, latitude: no number"), "Unable to proceed\nline 3, latitude: no number");
  // With no detail the headline stands alone, without a trailing line break.
  EXPECT_EQ(WithDetail("Unable to proceed", ""), "Unable to proceed");
}

// The fields of a line of a file: each fault names its line and its field as
// the reader names it, by number, by name or both.
TEST(NumberFields, TheFieldsOfALineNameTheLineAndTheField) {
  // A field is given by number, by name or by both, and number 0 leaves the number out: {5, "LAT"}
  // prints as "field 5 (LAT)" and {0, "cellsize"} as "cellsize". Blank text is reported as "no
  // number" here, whereas ReadNumberField on its own quotes the empty text as not valid.
  const struct {
    const char* text;
    FieldName field;
    const char* error;
  } cases[] = {
      {"nan", {2}, "line 12, field 2: 'nan' is not a valid floating point value"},
      {"x", {5, "LAT"}, "line 12, field 5 (LAT): 'x' is not a valid floating point value"},
      {"1O", {0, "cellsize"}, "line 12, cellsize: '1O' is not a valid floating point value"},
      {"91", {3, "pole latitude"}, "line 12, field 3 (pole latitude): '91' is out of range (-90 to 90)"},
      // A field the line lacks, or a blank one: no text to quote.
      {"", {3}, "line 12, field 3: no number"},
      {" \t", {0, "columns 28-35"}, "line 12, columns 28-35: no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // Starts at -1, a value no row contains, so a refused field that still wrote its result would
    // be noticed.
    double v = -1;
    EXPECT_FALSE(LineNumbers(12, &error).Number(c.text, NumberRange::Latitude, c.field, v));
    EXPECT_EQ(v, -1);
    EXPECT_EQ(error, c.error);
  }

  std::string error;
  // The object keeps the line number and the place for the error text, so one of them serves all
  // fields of a line. A success leaves the text alone and a later failure replaces it.
  const LineNumbers fields(7, &error);
  double v = 0;
  int32_t n = 0;
  EXPECT_TRUE(fields.Number(" 45.5 ", NumberRange::Latitude, {1}, v));
  EXPECT_TRUE(fields.Integer("\t701", {2}, n));
  EXPECT_EQ(v, 45.5);
  EXPECT_EQ(n, 701);
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(fields.Integer("3.5", {7}, n));
  EXPECT_EQ(error, "line 7, field 7: '3.5' is not a valid integer value");
  EXPECT_EQ(n, 701);
  // A value the field gives otherwise (a column of scaled integers) is named
  // as it is.
  EXPECT_TRUE(fields.InRange(-180, NumberRange::Longitude180, {0, "columns 36-44"}));
  // The value is already a number, so the message shows it without the quotes put around text
  // taken from the file.
  EXPECT_FALSE(fields.InRange(181, NumberRange::Longitude180, {0, "columns 36-44"}));
  EXPECT_EQ(error, "line 7, columns 36-44: 181 is out of range (-180 to 180)");
  // For faults the number checks do not cover: the caller supplies the wording, the line and field
  // are put in front, and the false that comes back can be returned directly by a reader.
  EXPECT_FALSE(fields.Refuse({6, "fixed plate"}, "runs past the 199 characters a line may hold"));
  EXPECT_EQ(error, "line 7, field 6 (fixed plate): runs past the 199 characters a line may hold");
  // A reader that learns its lines later leaves the line out; one that wants
  // no text gets none.
  EXPECT_FALSE(LineNumbers(0, &error).Number("inf", NumberRange::Any, {16, "MAG_RES"}, v));
  // Line number 0 drops the "line" part, and the message starts with the field.
  EXPECT_EQ(error, "field 16 (MAG_RES): 'inf' is not a valid floating point value");
  // A null error pointer is allowed; the field is still refused, without a message.
  EXPECT_FALSE(LineNumbers(3, nullptr).Integer("", {1}, n));
}

}  // namespace
