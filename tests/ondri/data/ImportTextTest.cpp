/*
 * Holds the number formatting and parsing of textimport to the C library: snprintf and strtod run
 * beside it and supply the expected results. Fixed tables cover the edge cases, and a generator
 * with a constant seed adds 200000 repeatable values for the formatter. The last checks cover
 * conversion of a piece of a line given by its end pointer.
 */
#include "ondri/data/ImportText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// The buffer must hold 1e300 written out, which has 301 digits before the point.
std::string Printf(double v, int width, int prec) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%*.*f", width, prec, v);
  return buf;
}

// AppendFixed adds to the string it is given, so each call starts from an empty one.
std::string Fixed(double v, int width, int prec) {
  std::string out;
  textimport::AppendFixed(out, v, width, prec);
  return out;
}

}  // namespace

TEST(ImportText, FixedFormattingMatchesPrintf) {
  // Exact halves such as 0.5, 2.5 and 0.125 show whether ties round as in printf. -0.04 with one
  // decimal must keep its minus sign, and the width is only a minimum, which 1e300 overruns.
  const struct {
    double v;
    int width, prec;
  } cases[] = {
      {0.5, 5, 0},    {1.5, 5, 0},       {2.5, 5, 0},     {0.125, 6, 2}, {250.25, 4, 1},
      {-0.04, 6, 1},  {-0.0, 6, 1},      {0, 8, 1},       {999999, 8, 1}, {99999 * 1.0, 8, 1},
      {1e300, 5, 0},  {-1e300, 9, 1},    {1e15, 3, 2},    {INFINITY, 8, 1}, {-INFINITY, 8, 1},
      {2120030 * 0.00001, 9, 5}, {-15798750 * 0.00001, 10, 5}, {500 * 0.001, 5, 0}, {1234.5678, 1, 11},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Fixed(c.v, c.width, c.prec), Printf(c.v, c.width, c.prec)) << c.v << " " << c.prec;

  // The scaled integers of the trackline columns and arbitrary doubles.
  std::mt19937_64 rng(12345);
  std::uniform_int_distribution<long> column(-99999999, 99999999);
  std::uniform_real_distribution<double> exponent(-8, 17);
  const double scales[] = {0.1, 0.001, 0.0001, 0.00001, 0.3048};
  // Odd rounds scale an integer, even ones take a power of ten with either sign. The cycles of 2,
  // 5 and 7 share no factor, so each scale meets each precision from 0 to 6.
  for (int i = 0; i < 200000; ++i) {
    int prec = static_cast<int>(i % 7);
    double v = i % 2 ? column(rng) * scales[i % 5]
                     : std::pow(10.0, exponent(rng)) * (i % 4 == 0 ? -1 : 1);
    ASSERT_EQ(Fixed(v, 9, prec), Printf(v, 9, prec)) << v << " " << prec;
  }
}

TEST(ImportText, NumberConversionMatchesTheLibrary) {
  const char* cases[] = {"",        "   ",   "+12.5xyz", "-0",      ".5",     "1.",    "-.5e-2",
                         "1e3",     "1e",    "0x1A",     "inf",     "-nan",   "abc",   "+-3",
                         " \t42 7", "00012", "123456789012345678", "0.1234567890123456789",
                         "-15798750", "+2120030", "999999", "1e400", "4.9e-330"};
  for (const char* text : cases) {
    const char* stop = nullptr;
    double v = textimport::CDouble(text, &stop);
    char* expectedStop = nullptr;
    double expected = std::strtod(text, &expectedStop);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(v)) << text;
    } else {
      // Comparing bytes tells -0 from 0, which == would not. NaN is handled apart because it
      // equals nothing.
      EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << text << ": " << v << " vs " << expected;
    }
    // The stop position matters as much as the value: "1e" must stop after the 1, and "abc" at its
    // start.
    EXPECT_EQ(stop, expectedStop) << text;
  }
  // A bounded piece of a line: conversion never reads past its end.
  const char* line = "+2120030-15798750";
  // The first number fills 8 characters and the second the next 9. Three characters, "+21", give
  // 21, and an empty range gives 0.
  EXPECT_EQ(textimport::CDouble(line, line + 8), 2120030);
  EXPECT_EQ(textimport::CDouble(line + 8, line + 17), -15798750);
  EXPECT_EQ(textimport::CInt(line, line + 3), 21);
  EXPECT_EQ(textimport::CInt(line, line), 0);
}
