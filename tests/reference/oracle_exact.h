// Reference values for the exact modules (rounding, remainders, magnitude,
// signum) and the phase, from MPFR. Where the kernels' rules fix an
// intermediate rounding to the 64-bit extended significand, the oracle
// rounds at the same place; everything else is exact.
#ifndef TESTS_REFERENCE_ORACLE_EXACT_H
#define TESTS_REFERENCE_ORACLE_EXACT_H

#include "tests/reference/oracle.h"

namespace oracle {

// floor(x + 1/2), the sum taken exactly and, when it is zero, with the sign
// that downward rounding gives it (-0.5 + 0.5 = -0).
double roundHalfUp(double x);
// x rounded to an integer upward, downward and toward zero; a zero result
// keeps the sign of x.
double roundUp(double x);
double roundDown(double x);
double roundTowardZero(double x);

// x - q*y with q = x/y truncated toward zero, exact, sign of x; x and y
// finite, y nonzero.
double truncatedRemainder(double x, double y);
// The modulus rule for finite nonzero x and y: r = truncatedRemainder(x, y);
// when r is nonzero and the signs of x and y differ, RN64(r + y) rounded to
// double, else r.
double modulus(double x, double y);

// sqrt(xr^2 + xi^2) with the squares, their sum and the root each rounded to
// 64 bits, then rounded to double.
double extendedMagnitude(double xr, double xi);
// z / |z| as the kernel forms it: g = RN64(1 / RN64(sqrt(...))) from the
// same extended sum, then RN64(xr g) and RN64(xi g) rounded to double.
Complex extendedSignum(double xr, double xi);

// sqrt(xr^2 + xi^2) and atan2(xi, xr), correctly rounded.
double magnitude(double xr, double xi);
double phase(double xr, double xi);

}  // namespace oracle

#endif  // TESTS_REFERENCE_ORACLE_EXACT_H
