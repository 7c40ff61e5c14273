#include "platform/io/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(FormatGeneral, FifteenDigitsAndExponentRules) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {0.5, "0.5"},
      {10.9, "10.9"},
      {-2.74, "-2.74"},
      {80.7, "80.7"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},  // 0.30000000000000004 rounds away at 15 digits
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},  // more than 15 integer digits
      {-1.5e20, "-1.5E20"},
      {0.00001, "0.00001"},  // the smallest magnitude still written fixed
      {0.000012345, "0.000012345"},
      {0.000001, "1E-6"},
      {1.25e-7, "1.25E-7"},
      {9.9999999999999999e-6, "0.00001"},  // rounds up into fixed notation
      {1e300, "1E300"},
      {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(io::FormatGeneral(c.value), c.text) << c.value;
}

TEST(Format, PrintfFormats) {
  EXPECT_EQ(io::Format("%8.4f\t%9.4f", 12.5, -45.25), " 12.5000\t -45.2500");
  EXPECT_EQ(io::Format("%4d", 7), "   7");
  EXPECT_EQ(io::Format("Img%4d.png", 12), "Img  12.png");
  std::string longText(1000, 'x');
  EXPECT_EQ(io::Format("%s!", longText.c_str()), longText + "!");
}

// A value that rounds to zero shows as zero: "-0.00" read like a turn the
// other way in the rotation tree and the FRP edits.
TEST(FormatFixed, ZeroHasNoSign) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {-0.0, 2, "0.00"},  {-0.004, 2, "0.00"}, {0.004, 2, "0.00"},   {-0.005001, 2, "-0.01"},
      {-40.0, 2, "-40.00"}, {12.345, 1, "12.3"}, {-0.04, 1, "0.0"}, {-0.0, 0, "0"},
      {-3.0, 0, "-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(io::FormatFixed(c.value, c.decimals), c.text) << c.value;
}

// A Qt application switches the process to the user's locale; a comma locale
// must change neither what is written nor what is read.
TEST(Format, DecimalPointUnderACommaLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no comma locale installed";
  EXPECT_EQ(io::Format("%.2f", 1.5), "1.50");
  EXPECT_EQ(io::FormatGeneral(0.25), "0.25");
  EXPECT_DOUBLE_EQ(io::AtoF("2.75"), 2.75);
  EXPECT_DOUBLE_EQ(io::StrToFloat("2.75"), 2.75);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(CConversions, LeadingNumberOrZero) {
  struct Case {
    const char* text;
    double value;
    size_t used;  // characters taken
  } cases[] = {
      {"10.5, -20.25", 10.5, 4}, {"  -3e2xyz", -300.0, 6}, {"abc", 0.0, 0},
      {"", 0.0, 0},              {"+.5", 0.5, 3},          {"1,5", 1.0, 1},
  };
  for (const Case& c : cases) {
    const char* end = nullptr;
    EXPECT_DOUBLE_EQ(io::StrToD(c.text, &end), c.value) << c.text;
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.used) << c.text;
  }
  EXPECT_EQ(io::AtoI(" 255 128"), 255);
  EXPECT_EQ(io::AtoI("-12.9"), -12);
  EXPECT_EQ(io::AtoI("x1"), 0);
  EXPECT_EQ(io::AtoI("99999999999"), INT32_MAX);  // clamped, never undefined
}

TEST(StrictConversions, WholeTextMustBeANumber) {
  double d = -1;
  EXPECT_TRUE(io::TryStrToFloat(" 10.9\t", d));
  EXPECT_DOUBLE_EQ(d, 10.9);
  EXPECT_TRUE(io::TryStrToFloat("-2.5E-3", d));
  EXPECT_DOUBLE_EQ(d, -0.0025);
  EXPECT_TRUE(io::TryStrToFloat("5.", d));
  EXPECT_DOUBLE_EQ(d, 5.0);
  for (const char* bad : {"", " ", "1,5", "abc", "1.5x", "1e", "nan", "inf", "0x10", "1e400", "."}) {
    d = -1;
    EXPECT_FALSE(io::TryStrToFloat(bad, d)) << bad;
    EXPECT_EQ(d, -1) << "target left unchanged for " << bad;
  }

  // What the C library's conversion gives, bit for bit, whichever way the
  // number is read: long mantissas, many decimals, the ends of the f64 range
  // and numbers below it (read as the library rounds them, not refused).
  for (const char* text : {"+3", ".25", "-0", "123456789012345678", "0.12345678901234567890123456", "0.1",
                           "2.2250738585072011e-308", "4.9e-324", "1e-400", "-1e-400", "1.7976931348623157e308",
                           "9007199254740993", "1.00000000000000011102230246251565404236316680908203125"}) {
    ASSERT_TRUE(io::TryStrToFloat(text, d)) << text;
    const double library = std::strtod(text, nullptr);
    EXPECT_EQ(std::memcmp(&d, &library, sizeof d), 0) << text;
  }
  EXPECT_FALSE(io::TryStrToFloat("1.7976931348623159e308", d));  // rounds beyond the largest f64

  int32_t i = -1;
  EXPECT_TRUE(io::TryStrToInt("+0701", i));
  EXPECT_EQ(i, 701);
  EXPECT_TRUE(io::TryStrToInt("-2147483648", i));
  EXPECT_EQ(i, INT32_MIN);
  for (const char* bad : {"", "1.0", "12a", "2147483648", "1e3"}) EXPECT_FALSE(io::TryStrToInt(bad, i)) << bad;

  EXPECT_THROW(io::StrToInt("00-1x"), io::ConvertError);
  try {
    io::StrToFloat("abc");
    FAIL();
  } catch (const io::ConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
}

}  // namespace
