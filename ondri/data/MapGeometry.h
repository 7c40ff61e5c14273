#pragma once
// Ondri's free numeric helpers for axis ticks, grid cells and point lists.
#include "ondri/data/Records.h"

// x rounded to the nearest multiple of step, halves away from zero
// (step 1: 2.5 gives 3, -2.5 gives -3, 2.49 gives 2).
double RoundToMultiple(double x, double step);
// x truncated toward zero to a multiple of step (7.9, 5 gives 5; -7.9, 5 gives -5).
double TruncToMultiple(double x, double step);
// A positive x rounded up to three significant digits (0.0012301 gives
// 0.00124), as a step is shown; a quotient a rounding above a whole number of
// units counts as that number (0.123 stays 0.123).
double RoundUpToThreeDigits(double x);
// A positive x rounded down to three significant digits (786.29 gives 786),
// never above x: the coarsest step shown that stays within a bound.
double RoundDownToThreeDigits(double x);
// The values of three significant digits next above and next below one such
// value v (0.999 gives 1 and 0.998; 0.1 gives 0.101 and 0.0999).
double NextThreeDigits(double v);
double PreviousThreeDigits(double v);
// The three significant digits of a positive x: x is about digits x
// 10^exponent with digits from 100 to 999, exponent = ThreeDigitExponent(x);
// ToThreeDigits gives x / 10^exponent, FromThreeDigits the double nearest
// digits x 10^exponent.
int ThreeDigitExponent(double x);
double ToThreeDigits(double x, int exponent);
double FromThreeDigits(double digits, int exponent);
// True unless both coordinates are equal (exact comparison).
bool PointNotEqual(const LonLatPoint* a, const LonLatPoint* b);
