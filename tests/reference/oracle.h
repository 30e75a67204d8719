// Reference values for the extended-precision kernels, computed with MPFR at
// 320 bits and rounded once to double (round to nearest, ties to even, with
// correct subnormal rounding). Where the kernels' rules fix an intermediate
// rounding (the reduced angle), the oracle rounds at the same place, so it
// computes what the rules define, not the textbook function.
#ifndef TESTS_REFERENCE_ORACLE_H
#define TESTS_REFERENCE_ORACLE_H

namespace oracle {

struct Complex {
  double re;
  double im;
};

// sqrt|x|, correctly rounded.
double sqrt(double x);

// e^x, correctly rounded.
double exp(double x);

// e^(xr + xi i) with the angle reduced as the kernels reduce it: t is the
// exact remainder of xi by 2*pi rounded to double, times the stretch constant
// 1 + 360 * 2^-63, rounded to 64 bits; the parts are e^xr cos t and e^xr sin t.
Complex exp(double xr, double xi);

// ln|x|, correctly rounded.
double logMagnitude(double x);

// ln(xr + xi i): ln|z| and atan2(xi, xr), each correctly rounded.
Complex log(double xr, double xi);

}  // namespace oracle

#endif  // TESTS_REFERENCE_ORACLE_H
