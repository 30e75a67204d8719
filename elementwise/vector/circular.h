// The fast paths of sin, cos, tan, cis, sinh, cosh and tanh, real and
// complex, and of complex exp and pow2 (elementwise/vector/driver.h). They
// reproduce the angle the x87 path reduces to (angle_reduction.h) and the
// exponent it takes (z times its 64-bit log2 e), evaluate the function to
// about 2^-65 relative in double-double arithmetic, and keep a result only
// where rounding it to double is certain with room for the x87 path's own
// error. Every other element (zeros, NaNs, infinities, tiny angles,
// hyperbolic arguments near overflow, angles within 2^-20 of a nonzero
// multiple of pi/2, results near the subnormal range, undecided roundings)
// takes the module's rule.
//
// circular.cc: real sin, cos, tan, cis and cis with magnitudes;
// hyperbolic.cc: real sinh, cosh and tanh; complex_circular.cc: complex
// sin, cos, sinh, cosh, tan and tanh; complex_exponential.cc: complex exp
// and pow2.
#ifndef ELEMENTWISE_VECTOR_CIRCULAR_H
#define ELEMENTWISE_VECTOR_CIRCULAR_H

#include "elementwise/vector/driver.h"

namespace vec::circular {

// y = f(x).
using RealRule = double (*)(double x);
// c, s = cos x, sin x.
using CosineSineRule = void (*)(double x, double& c, double& s);
// c, s = r cos x, r sin x.
using ScaledCosineSineRule = void (*)(double x, double r, double& c, double& s);
// re + im i = f(x + y i). The parts come by reference to where they are
// stored: tan and tanh read the bits of one of them from memory, which a
// copy through the x87 on a 32-bit build would change for a signalling NaN.
using ComplexRule = void (*)(const double& x, const double& y, double& re, double& im);

FAST_PATH(RealRule, sine);
FAST_PATH(RealRule, cosine);
FAST_PATH(RealRule, tangent);
FAST_PATH(CosineSineRule, cosineSine);
// Inputs x and r (r an array, or one magnitude for every x).
FAST_PATH(ScaledCosineSineRule, scaledCosineSine);

FAST_PATH(RealRule, hyperbolicSine);
FAST_PATH(RealRule, hyperbolicCosine);
FAST_PATH(RealRule, hyperbolicTangent);

FAST_PATH(ComplexRule, complexSine);
FAST_PATH(ComplexRule, complexCosine);
FAST_PATH(ComplexRule, complexHyperbolicSine);
FAST_PATH(ComplexRule, complexHyperbolicCosine);
FAST_PATH(ComplexRule, complexTangent);
FAST_PATH(ComplexRule, complexHyperbolicTangent);

// e^z and 2^z.
FAST_PATH(ComplexRule, complexExponential);
FAST_PATH(ComplexRule, complexPowerOfTwo);

}  // namespace vec::circular

#endif  // ELEMENTWISE_VECTOR_CIRCULAR_H
