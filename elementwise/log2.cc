// log2: base-2 logarithm of real and complex double arrays in extended
// precision, and with two outputs the split of a real number into fraction
// and exponent. A negative real input gives an imaginary part of
// K2 = pi / ln 2, so the imaginary plane is kept only when some element
// needs it.
//
// log2|x| is the y*log2(x) operation with y = 1. For z = xr + xi i with both
// parts nonzero the real part is extended::logOfModulus with the scales 1 and
// 1/2 (the rules' branches on p = xr^2 and q = xi^2, the ratio limit 512, and
// log2(1 + t) near the unit circle), and the imaginary part is
// atan2(xi, xr) * log2 e in extended, log2 e being the x87's own constant.
// The rules are those of log and log10 over base 2
// (elementwise/logarithm_rules.h).
//
// Special values, in the order they are tested:
//   real x:  NaN -> |NaN| + |NaN| i;  x < 0 -> log2|x| + K2 i;  -0 -> -Inf (real)
//   complex: xi NaN        -> xi + xi i
//            xi +-0        -> xr NaN: xr + xr i; xr >= 0: log2|xr| + xi i;
//                             xr < 0: log2|xr| + K2 i (positive K2)
//            xr NaN        -> xr + xr i
//            xr +-0        -> log2|xi| +- (K2/2) i
// Every case that gives K2 or +-K2/2 or takes the arctangent counts as an
// imaginary part; the others do not.
//
// [f, e] = log2(x), real x only: x = f * 2^e with 0.5 <= |f| < 1 and e an
// integer, from the exponent extraction x = s * 2^q (1 <= |s| < 2, exact also
// for subnormal doubles): f = s * 0.5 and e = q + 1.
//   x NaN or +-0: f = e = x (a zero keeps its sign in both)
//   x +-Inf:      f = x, e = +Inf (the extraction gives s = x, q = +Inf)
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/logarithm_rules.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/exp_log.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

namespace rules = logarithm_rules;

// Single 0x3F000000 = 0.5: half of log2's scale 1, and the fraction's factor.
constexpr long double kHalf = 0.5L;

// Base 2: log2|x| = 1 * log2|x|; the imaginary part K2 for negative x.
constexpr rules::Base kTwo = {
    .scale = 1.0L,
    .halfScale = kHalf,
    .angleScale = constants::log2e,
    .negativeImaginary = constants::k2,
    .halfImaginary = constants::halfK2,
    .zeroRealIsNegative = false,
};

// Real input while no element is NaN or negative: the real plane alone.
mwSize log2RealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(rules::ofNonNegative<kTwo>, vec::exp_log::log2OfPositive, {y}, {x}, n);
}

bool log2Kernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(rules::ofReal<kTwo>, vec::exp_log::log2OfReal, {yr, yi}, {xr}, n);
  return vec::map(rules::ofComplex<kTwo>, vec::exp_log::log2OfComplex, {yr, yi}, {xr, xi}, n);
}

// [f, e] = log2(x) of one element.
void dissectOne(double v, double& f, double& e) {
  if (std::isnan(v) || v == 0) {
    f = e = nans::quiet(v);
    return;
  }
  // now v is finite nonzero or infinite
  long double significand;
  long double exponent;
  x87::extractExponent(v, significand, exponent);
  f = static_cast<double>(significand * kHalf);
  e = static_cast<double>(exponent + 1.0L);
}

// [f, e] = log2(x): the fraction into f, the exponent into e.
void dissectKernel(double* f, double* e, const double* x, mwSize n) {
  vec::map(dissectOne, vec::exp_log::dissect, {f, e}, {x}, n);
}

constexpr elementwise::Module kLog2 = {
    .name = "log2",
    .description = "Base 2 logarithm and dissect floating point number.",
    .maxOutputs = 2,
    .unary = elementwise::OnDemand{log2Kernel, log2RealKernel},
    .unaryTwoOutputs = elementwise::TwoRealOutputs{dissectKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kLog2)
