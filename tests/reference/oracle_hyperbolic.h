// Reference values of the hyperbolic kernels from MPFR at 320 bits, rounded
// once to double. The imaginary part of a complex argument is an angle
// reduced as the kernels reduce it (reducedAngle: the exact remainder by the
// double 2 pi, stretched and rounded to 64 bits); everything else is the
// exact function.
#ifndef TESTS_REFERENCE_ORACLE_HYPERBOLIC_H
#define TESTS_REFERENCE_ORACLE_HYPERBOLIC_H

#include "tests/reference/oracle.h"

namespace oracle {

// sinh x, cosh x and tanh x, correctly rounded.
double sinh(double x);
double cosh(double x);
double tanh(double x);

// With t the reduced angle of y:
//   sinh(x + y i) = sinh x cos t + i cosh x sin t
//   cosh(x + y i) = cosh x cos t + i sinh x sin t
//   tanh(x + y i) = (sinh x cosh x + i sin t cos t) / (sinh^2 x + cos^2 t)
// each part correctly rounded. The tanh denominator is
// (cosh 2x + cos 2t) / 2 written without cancellation.
Complex sinh(double x, double y);
Complex cosh(double x, double y);
Complex tanh(double x, double y);

}  // namespace oracle

#endif  // TESTS_REFERENCE_ORACLE_HYPERBOLIC_H
