// Reference values for the circular kernels (sin, cos, tan, cis), computed
// with MPFR at 320 bits and rounded once to double. They model the kernels'
// rules: a finite nonzero angle x is replaced by the extended angle
// t = reducedAngle(x) (period 2*pi rounded to double, stretched, rounded to
// 64 bits) and a zero angle is kept as it is; the result is then the exact
// function of t (and of the exact imaginary part y), rounded once.
#ifndef TESTS_REFERENCE_ORACLE_CIRCULAR_H
#define TESTS_REFERENCE_ORACLE_CIRCULAR_H

#include "tests/reference/oracle.h"

namespace oracle {

// sin t, cos t and tan t of a finite real x.
double circularSine(double x);
double circularCosine(double x);
double circularTangent(double x);

// Of z = x + y i with x and y finite:
//   sin z = sin t cosh y + i cos t sinh y
//   cos z = cos t cosh y - i sin t sinh y
//   tan z = (sin t cos t + i sinh y cosh y) / (cos^2 t + sinh^2 y)
// (the last is (sin 2t + i sinh 2y) / (cos 2t + cosh 2y) without its
// cancellation).
Complex circularSine(double x, double y);
Complex circularCosine(double x, double y);
Complex circularTangent(double x, double y);

// r cos t and r sin t of a finite angle x and a finite magnitude r.
Complex cis(double x, double r);

}  // namespace oracle

#endif  // TESTS_REFERENCE_ORACLE_CIRCULAR_H
