// Vector fast paths of the real inverse circular and hyperbolic functions
// atan, atan2, asin, acos, asinh, acosh and atanh. Each evaluates its elements four at a time in double-double
// arithmetic (AVX2 and FMA), rounds where the rounding is certain, and hands
// every other element (special values, zones outside its range, and
// results too close to a rounding boundary) to the module's own scalar rule,
// so that each result is the one the x87 path gives. Each returns false,
// computing nothing, where the processor lacks AVX2 or FMA, on 32-bit x86,
// and in the reference build; the caller then runs its x87 loop.
//
// The rules run under the caller's x87::FixedFpuState. The output may be
// the input array itself.
#ifndef ELEMENTWISE_FAST_INVERSE_H
#define ELEMENTWISE_FAST_INVERSE_H

#include <cstddef>

#include "elementwise/vector/arctangent.h"

namespace fast {


// The scalar rules the fast paths hand elements to: a real result of one
// operand; of two (atan2(y, x)); both parts of a result that may be
// complex, returning whether its imaginary part counts as present; and both
// parts of the result of a complex x + y i (and that flag).
using RealRule = double (*)(double x);
using PairRule = double (*)(double y, double x);
using ComplexRule = bool (*)(double x, double& re, double& im);
using ComplexPairRule = void (*)(double x, double y, double& re, double& im);
using ComplexPairFlagRule = bool (*)(double x, double y, double& re, double& im);

// out[k] = atan(x[k]).
bool arcTangent(double* out, const double* x, std::size_t n, RealRule rule);

// yr[k] + yi[k] i = atan(xr[k] + xi[k] i).
bool complexArcTangent(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                       ComplexPairRule rule);

// out[k] = atan2(y[k], x[k]); a scalar operand (yScalar or xScalar) is
// used for every element.
bool arcTangent2(double* out, const double* y, const double* x, std::size_t n, bool yScalar, bool xScalar,
                 PairRule rule);

// yr[k] + yi[k] i = asin(x[k]) and acos(x[k]); imaginary is set when some
// element's rule says so (the fast path's own elements, |x| < 1, have +0
// imaginary parts).
bool arcSine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule, bool& imaginary);
bool arcCosine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule, bool& imaginary);

// out[k] = asinh(x[k]).
bool hyperbolicArcSine(double* out, const double* x, std::size_t n, RealRule rule);

// yr[k] + yi[k] i = acosh(x[k]) and atanh(x[k]) (the fast path's own
// elements, x > 1 and |x| < 1, have +0 imaginary parts).
bool hyperbolicArcCosine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule,
                         bool& imaginary);
bool hyperbolicArcTangent(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule,
                          bool& imaginary);

// yr[k] + yi[k] i = asin(xr[k] + xi[k] i) and asinh(xr[k] + xi[k] i).
bool complexArcSine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                    ComplexPairFlagRule rule, bool& imaginary);
bool complexHyperbolicArcSine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                              ComplexPairRule rule);

// yr[k] + yi[k] i = acos(xr[k] + xi[k] i) and acosh(xr[k] + xi[k] i).
bool complexArcCosine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                      ComplexPairFlagRule rule, bool& imaginary);
bool complexHyperbolicArcCosine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                                ComplexPairFlagRule rule, bool& imaginary);

// yr[k] + yi[k] i = atanh(xr[k] + xi[k] i).
bool complexHyperbolicArcTangent(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                                 ComplexPairFlagRule rule, bool& imaginary);

}  // namespace fast

#endif  // ELEMENTWISE_FAST_INVERSE_H
