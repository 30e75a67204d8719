// Reference values of log2, log10 and pow2, computed with MPFR as the other
// oracles are (tests/reference/oracle.h): correctly rounded, except that
// complex pow2 forms its angle as the kernels do.
#ifndef TESTS_REFERENCE_ORACLE_LOG2_LOG10_POW2_H
#define TESTS_REFERENCE_ORACLE_LOG2_LOG10_POW2_H

#include "tests/reference/oracle.h"

namespace oracle {

// log2|x| and log10|x|, correctly rounded.
double log2Magnitude(double x);
double log10Magnitude(double x);

// log2(xr + xi i) = log2|z| + (atan2(xi, xr) / ln 2) i and
// log10(xr + xi i) = log10|z| + (atan2(xi, xr) / ln 10) i, each part
// correctly rounded.
Complex log2(double xr, double xi);
Complex log10(double xr, double xi);

// 2^x, correctly rounded.
double pow2(double x);

// 2^(xr + xi i) with the angle as the kernels form it: y = xi * ln 2 with the
// x87's extended ln 2, rounded to 64 bits, then t = reducedAngle(y); the parts
// are 2^xr cos t and 2^xr sin t, each rounded once.
Complex pow2(double xr, double xi);

// f * 2^k with k = e truncated toward zero, rounded once to double; NaN where
// the scale is invalid (0 * 2^Inf, Inf * 2^-Inf) or an operand is NaN.
double pow2Scale(double f, double e);

}  // namespace oracle

#endif  // TESTS_REFERENCE_ORACLE_LOG2_LOG10_POW2_H
