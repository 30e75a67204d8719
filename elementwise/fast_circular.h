// Vector fast paths (AVX2 with FMA) of sin, cos, tan, cis, sinh, cosh and
// tanh, real and complex, and of complex exp and pow2. They reproduce the
// angle the x87 path reduces to (the exact remainder by the double 2 pi,
// stretched and rounded to 64 bits as reduceAngle does) and the exponent it
// takes (z times its 64-bit log2 e), evaluate the function to about 2^-65
// relative in double-double arithmetic, and keep a result only where
// rounding it to double is certain with room for the x87 path's own error.
// Every other element (zeros, NaNs, infinities, tiny angles, hyperbolic
// arguments near overflow, angles within 2^-20 of a nonzero multiple of
// pi/2, results near the subnormal range, undecided roundings) is computed
// by the module's own per-element function, which is the one statement of
// its rules.
#ifndef ELEMENTWISE_FAST_CIRCULAR_H
#define ELEMENTWISE_FAST_CIRCULAR_H

#include <cstddef>

namespace fast_circular {

// The per-element function of a module, called under its x87 state.
using RealFunction = double (*)(double x);
using PairFunction = void (*)(double x, double& cosine, double& sine);

// True where the processor runs the vector path (x86-64 with AVX2 and FMA;
// never in the reference build).
bool available();

// y[k] = sine, cosine or tangent of x[k] for k < n; y may be x.
void sine(double* y, const double* x, size_t n, RealFunction scalar);
void cosine(double* y, const double* x, size_t n, RealFunction scalar);
void tangent(double* y, const double* x, size_t n, RealFunction scalar);

// y[k] = sinh, cosh or tanh of x[k] for k < n; y may be x.
void hyperbolicSine(double* y, const double* x, size_t n, RealFunction scalar);
void hyperbolicCosine(double* y, const double* x, size_t n, RealFunction scalar);
void hyperbolicTangent(double* y, const double* x, size_t n, RealFunction scalar);

// c[k], s[k] = cosine and sine of x[k] for k < n; either may be x.
void cosineSine(double* c, double* s, const double* x, size_t n, PairFunction scalar);

// The per-element function of cis with magnitudes: c, s = r cos x, r sin x.
using ScaledPairFunction = void (*)(double x, double r, double& cosine, double& sine);

// c[k], s[k] = r cos x[k], r sin x[k] for k < n, with r = r[k], or r[0] for
// every k when oneMagnitude.
void scaledCosineSine(double* c, double* s, const double* x, const double* r, size_t n, bool oneMagnitude,
                      ScaledPairFunction scalar);

// The per-element function of a complex form: re + im i = f(x + y i). The
// parts come by reference to where they are stored: tan and tanh read the
// bits of one of them from memory, which a copy through the x87 on a 32-bit
// build would change for a signalling NaN.
using ComplexFunction = void (*)(const double& x, const double& y, double& re, double& im);

// yr[k] + yi[k] i = sin, cos, sinh, cosh, tan or tanh of xr[k] + xi[k] i
// for k < n.
void complexSine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                 ComplexFunction scalar);
void complexCosine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                   ComplexFunction scalar);
void complexHyperbolicSine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                           ComplexFunction scalar);
void complexHyperbolicCosine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                             ComplexFunction scalar);
// yr[k] + yi[k] i = e^(xr[k] + xi[k] i) or 2^(xr[k] + xi[k] i) for k < n.
void complexExponential(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                        ComplexFunction scalar);
void complexPowerOfTwo(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                       ComplexFunction scalar);
void complexTangent(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                    ComplexFunction scalar);
void complexHyperbolicTangent(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                              ComplexFunction scalar);

}  // namespace fast_circular

#endif  // ELEMENTWISE_FAST_CIRCULAR_H
