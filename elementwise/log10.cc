// log10: base-10 logarithm of real and complex double arrays in extended
// precision. A negative real input gives an imaginary part of
// K10 = pi / ln 10, so the imaginary plane is kept only when some element
// needs it.
//
// log10|x| is log10 2 * log2|x| by the y*log2(x) operation, log10 2 being the
// x87's own constant. For z = xr + xi i with both parts nonzero the real part
// is extended::logOfModulus with the scales log10 2 and h = log10(2) / 2 (the
// rules' branches on p = xr^2 and q = xi^2, the ratio limit 512, and
// h * log2(1 + t) near the unit circle), and the imaginary part is
// atan2(xi, xr) * L in extended, with L the rules' constant for log10 e.
// The rules are those of log and log2 over base 10
// (elementwise/logarithm_rules.h).
//
// Special values, in the order they are tested:
//   real x:  NaN -> |NaN| + |NaN| i;  x < 0 -> log10|x| + K10 i;  -0 -> -Inf (real)
//   complex: xi NaN        -> xi + xi i
//            xi +-0        -> xr NaN: xr + xr i; xr > 0: log10|xr| + xi i;
//                             xr <= 0, +-0 included: log10|xr| + K10 i
//            xr NaN        -> xr + xr i
//            xr +-0        -> log10|xi| +- (K10/2) i
// Unlike log and log2, a zero real part with a zero imaginary part gives
// -Inf + K10 i. Every case that gives K10 or +-K10/2 or takes the arctangent
// counts as an imaginary part; the others do not.
#include "elementwise/constants.h"
#include "elementwise/logarithm_rules.h"
#include "elementwise/vector/exp_log.h"
#include "gateway/elementwise.h"

namespace {

namespace rules = logarithm_rules;

// Base 10: log10|x| = log10 2 * log2|x|; the imaginary part K10 for negative
// x, and for a zero real part with a zero imaginary part.
constexpr rules::Base kTen = {
    .scale = constants::log10Of2,
    .halfScale = constants::halfLog10Of2,
    .angleScale = constants::log10eRule,
    .negativeImaginary = constants::k10,
    .halfImaginary = constants::halfK10,
    .zeroRealIsNegative = true,
};

// Real input while no element is NaN or negative: the real plane alone.
mwSize log10RealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(rules::ofNonNegative<kTen>, vec::exp_log::log10OfPositive, {y}, {x}, n);
}

bool log10Kernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(rules::ofReal<kTen>, vec::exp_log::log10OfReal, {yr, yi}, {xr}, n);
  return vec::map(rules::ofComplex<kTen>, vec::exp_log::log10OfComplex, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kLog10 = {
    .name = "log10",
    .description = "Base 10 logarithm.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{log10Kernel, log10RealKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kLog10)
