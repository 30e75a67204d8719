// Vector fast paths of sqrt, exp, pow2, log, log2 and log10 of real
// elements, of log, log2 and log10 of complex ones, and of log2's
// dissection and pow2's scaling. Each real one walks x[0, k) down from the
// top in blocks of four while every element of a block lies in its fast
// domain, writes those results to y and returns the count k it
// stopped at: elements [k, old k) are done, and the caller handles element
// k - 1 by its scalar rules before calling again (also for the last fewer
// than four elements). They run the SSE unit in a fixed state (round to
// nearest, subnormals kept) whatever the caller's. Without AVX2 and FMA, in
// 32-bit builds and in the reference build they do nothing and return k.
//
// exp, pow2 and the logarithms evaluate to well beyond double precision and
// round only where the rounding is certain to be the x87 path's; the other
// elements of a block go to `exact`, the module's own per-element function,
// which must then run under x87::FixedFpuState like the rest of the kernel.
#ifndef ELEMENTWISE_FAST_EXP_LOG_H
#define ELEMENTWISE_FAST_EXP_LOG_H

#include <cstddef>

namespace fast {

using ScalarFunction = double (*)(double);

// sqrt(x) for x with its sign bit clear, +Inf included (NaN not): the
// correctly rounded root, as the x87 path's.
size_t sqrtOfNonNegative(double* y, const double* x, size_t k);

// sqrt(|x|) for x not NaN.
size_t sqrtOfMagnitude(double* y, const double* x, size_t k);

// e^x for 2^-30 <= |x| <= 708 (normal results).
size_t expOfReal(double* y, const double* x, size_t k, ScalarFunction exact);

// 2^x for 2^-30 <= |x| <= 1020 (normal results).
size_t pow2OfReal(double* y, const double* x, size_t k, ScalarFunction exact);

// f * 2^trunc(e), bit for bit as the x87's scale operation rounded to
// double, where -1023 < e < 1024 and f is not NaN; f[0] stands for every f
// when fScalar, e[0] for every e when eScalar.
size_t scaleByPowerOfTwo(double* y, const double* f, bool fScalar, const double* e, bool eScalar, size_t k);

// [f, e] = log2(x) for normal finite x: x = f * 2^e, 0.5 <= |f| < 1, bit
// for bit as the x87's exponent extraction.
size_t dissect(double* f, double* e, const double* x, size_t k);

enum class LogBase { natural, two, ten };

// log x in the base for positive normal finite x.
size_t logOfPositive(double* y, const double* x, size_t k, ScalarFunction exact, LogBase base);

// log |x| in the base for normal finite x of either sign.
size_t logOfMagnitude(double* y, const double* x, size_t k, ScalarFunction exact, LogBase base);

// The module's rule for one complex element: both parts of log z in the
// base, and whether the imaginary part counts as present.
using ComplexLogRule = bool (*)(double re, double im, double& yr, double& yi);

// log z in the base for z = xr[k] + xi[k] i, k < n, both parts into yr and
// yi (which may be xr and xi themselves). Unlike the functions above it
// covers the whole array: elements outside its domain (a part zero, NaN,
// infinite or below 2^-900 in magnitude, moduli beyond 2^+-480) and
// undecided roundings go to `rule`.
// imaginary tells whether some element's imaginary part counts. Returns
// false, computing nothing, where no vector path exists.
bool complexLog(double* yr, double* yi, const double* xr, const double* xi, size_t n, ComplexLogRule rule,
                LogBase base, bool& imaginary);

}  // namespace fast

#endif  // ELEMENTWISE_FAST_EXP_LOG_H
