// The fast paths of sqrt, exp, pow2, log, log2 and log10 (elementwise/vector/
// driver.h says how a module uses them): square roots
// (vector/square_root.cc), real e^x and 2^x and pow2's scaling
// (vector/exp_pow2.cc), real logarithms and log2's dissection
// (vector/real_logarithm.cc), complex logarithms
// (vector/complex_logarithm.cc).
//
// exp, pow2 and the logarithms evaluate to well beyond double precision and
// keep a lane only where its rounding is certain to be the x87 path's; the
// others, and every element outside a path's fast domain, take the module's
// rule. The square roots, the scaling and the dissection are exact and keep
// every lane of their domain.
#ifndef ELEMENTWISE_VECTOR_EXP_LOG_H
#define ELEMENTWISE_VECTOR_EXP_LOG_H

#include "elementwise/vector/driver.h"

namespace vec::exp_log {

// y of x; the element is the rule's.
using RealRule = double (*)(double x);
// y of x, or false (nothing written) for an element whose result needs an
// imaginary part: the walk of an on-demand kernel's real plane stops there.
using RealPlaneRule = bool (*)(double x, double& y);
// Both parts of the result of a real x; true where the imaginary part counts.
using RealToComplexRule = bool (*)(double x, double& yr, double& yi);
// Both parts of the result of re + im i; true where the imaginary part counts.
using ComplexRule = bool (*)(double re, double im, double& yr, double& yi);
// f * 2^e, pow2's two-operand form.
using ScaleRule = double (*)(double f, double e);
// [f, e] = log2(x).
using DissectRule = void (*)(double x, double& f, double& e);

// sqrt(x) for x with its sign bit clear, +Inf included (NaN not): the
// correctly rounded root, as the x87 path's.
FAST_PATH(RealPlaneRule, sqrtOfNonNegative);
// sqrt(|x|) for x not NaN, into the real part for a clear sign bit and into
// the imaginary part (which then counts) for a set one.
FAST_PATH(RealToComplexRule, sqrtOfReal);

// e^x for 2^-30 <= |x| <= 708 (normal results).
FAST_PATH(RealRule, expOfReal);
// 2^x for 2^-30 <= |x| <= 1020 (normal results).
FAST_PATH(RealRule, pow2OfReal);
// f * 2^trunc(e), bit for bit as the x87's scale operation rounded to
// double, where -1023 < e < 1024 and f is not NaN.
FAST_PATH(ScaleRule, scaleByPowerOfTwo);

// log x in base e, 2 and 10 for positive normal finite x.
FAST_PATH(RealPlaneRule, naturalLogOfPositive);
FAST_PATH(RealPlaneRule, log2OfPositive);
FAST_PATH(RealPlaneRule, log10OfPositive);
// log |x| in the base for normal finite x of either sign into the real part;
// the imaginary part (pi / ln b) counts for negative x.
FAST_PATH(RealToComplexRule, naturalLogOfReal);
FAST_PATH(RealToComplexRule, log2OfReal);
FAST_PATH(RealToComplexRule, log10OfReal);
// log z in the base for z with both parts nonzero and finite, neither below
// 2^-900 in magnitude, and |z| within [2^-480, 2^480]; the imaginary part
// counts.
FAST_PATH(ComplexRule, naturalLogOfComplex);
FAST_PATH(ComplexRule, log2OfComplex);
FAST_PATH(ComplexRule, log10OfComplex);

// [f, e] = log2(x) for normal finite x: x = f * 2^e, 0.5 <= |f| < 1, bit
// for bit as the x87's exponent extraction.
FAST_PATH(DissectRule, dissect);

}  // namespace vec::exp_log

#endif  // ELEMENTWISE_VECTOR_EXP_LOG_H
