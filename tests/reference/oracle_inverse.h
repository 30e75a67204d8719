// Reference values of the inverse circular and hyperbolic functions, from
// MPFR by the textbook formulas, rounded once to double. The precision
// grows with the spread of the binary exponents of the parts and 1 (up to
// about 5200 bits), so that no difference of squares or products of the
// parts cancels: b^2 still counts beside 1 for b = 1e-300. For
// z = x + y i with a = |x|, b = |y|, r = |z + 1|, s = |z - 1|,
// alpha = (r + s) / 2 and beta = (r - s) / 2 (Hull, Fairgrieve and Tang):
//   asin z  = asin(beta) + i acosh(alpha)           signs of x and y
//   acos z  = acos(+-beta) - i acosh(alpha)         negated when y < 0
//   asinh z = -i asin(i z),  acosh z = acosh(alpha) + i acos(+-beta)
//   atanh z = log1p(4a / ((1 - a)^2 + b^2)) / 4 + i atan2(2y, 1 - a^2 - b^2) / 2
//   atan z  = atan2(2x, 1 - a^2 - b^2) / 2 + i log1p(4b / ((1 - b)^2 + a^2)) / 4
// A zero part follows the modules' conventions: a zero imaginary part counts
// as +0 where its sign would choose a side (asin, acos, acosh and atanh
// beyond +-1 on the real axis), asinh of an imaginary number beyond +-i has
// a positive real part, and atan of one at and beyond +i and beyond -i a
// real part of +pi/2.
// Inputs are finite and not both zero; results may be infinite.
#ifndef TESTS_REFERENCE_ORACLE_INVERSE_H
#define TESTS_REFERENCE_ORACLE_INVERSE_H

#include "tests/reference/oracle.h"

namespace oracle {

Complex asin(double x, double y);
Complex acos(double x, double y);
Complex atan(double x, double y);
Complex asinh(double x, double y);
Complex acosh(double x, double y);
Complex atanh(double x, double y);

// atan2(y, x) for non-NaN y and x, correctly rounded (the zero and infinity
// rules of IEEE 754).
double atan2(double y, double x);

}  // namespace oracle

#endif  // TESTS_REFERENCE_ORACLE_INVERSE_H
