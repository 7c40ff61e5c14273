#include "kinematics/LineFields.h"

#include <gtest/gtest.h>

#include "platform/io/Numbers.h"

namespace {

TEST(LineFields, RotationLineFields) {
  const char* line = "  0101\t10.9   80.7 22.9\t-2.74  0701 ! Smith 1990, table 2";
  EXPECT_EQ(GetIntField(line, 0), 101);
  EXPECT_DOUBLE_EQ(GetFloatField(line, 1), 10.9);
  EXPECT_DOUBLE_EQ(GetFloatField(line, 2), 80.7);
  EXPECT_DOUBLE_EQ(GetFloatField(line, 3), 22.9);
  EXPECT_DOUBLE_EQ(GetFloatField(line, 4), -2.74);
  EXPECT_EQ(GetIntField(line, 5), 701);
  EXPECT_DOUBLE_EQ(GetFloatField("1 1E-6", 1), 1e-6);
}

TEST(LineFields, MissingOrBadFieldsThrow) {
  struct Case {
    const char* line;
    int32_t n;
    bool asInt;
  } cases[] = {
      {"101 10.9 80.7", 5, true},       // missing field
      {"", 0, true},                    // empty line
      {"101 10,9", 1, false},           // decimal comma: numbers use a point everywhere
      {"101 age", 1, false},
      {"101 nan", 1, false},            // no NaN, no infinity: they used to reach the model
      {"101 10 -inf", 2, false},
      {"101 10 1e999", 2, false},       // beyond the f64 range
      {"10.5 0", 0, true},              // a real where an integer belongs
      {"101 10.9", -1, false},
  };
  for (const auto& c : cases) {
    if (c.asInt)
      EXPECT_THROW(GetIntField(c.line, c.n), io::ConvertError) << c.line;
    else
      EXPECT_THROW(GetFloatField(c.line, c.n), io::ConvertError) << c.line;
  }
  try {
    GetIntField("101 10.9", 4);
    FAIL();
  } catch (const io::ConvertError& e) {
    EXPECT_STREQ(e.what(), "angle: no number");
  }
}

}  // namespace
