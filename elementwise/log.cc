// log: natural logarithm of real and complex double arrays in extended
// precision. A negative real input gives an imaginary part of pi, so the
// imaginary plane is kept only when some element needs it.
//
// ln|x| is ln 2 * log2|x| by the y*log2(x) operation. For z = xr + xi i with
// both parts nonzero, p = xr^2 and q = xi^2 (exact range in extended):
//   512 q < p:  ln|xr| + (ln 2 / 2) * log2(1 + q/p)
//   512 p < q:  ln|xi| + (ln 2 / 2) * log2(1 + p/q)
//   otherwise:  (ln 2 / 2) * log2(p + q)
// and the imaginary part is atan2(xi, xr). No square root is taken. Near the
// unit circle, where these formulas cancel, the real part is
// (ln 2 / 2) * log2(1 + t) with t = xr^2 + xi^2 - 1 formed exactly
// (extended::logOfModulus). The rules are those of log2 and log10 over
// base e (elementwise/logarithm_rules.h).
//
// Special values, in the order they are tested:
//   real x:  NaN -> |NaN| + |NaN| i;  x < 0 -> ln|x| + pi i;  -0 -> -Inf (real)
//   complex: xi NaN        -> xi + xi i
//            xi +-0        -> xr NaN: xr + xr i; xr >= 0: ln|xr| + xi i;
//                             xr < 0: ln|xr| + pi i (positive pi)
//            xr NaN        -> xr + xr i
//            xr +-0        -> ln|xi| +- (pi/2) i
// Every case that gives pi or +-pi/2 or takes the arctangent counts as an
// imaginary part; the others do not.
#include "elementwise/constants.h"
#include "elementwise/logarithm_rules.h"
#include "elementwise/vector/exp_log.h"
#include "gateway/elementwise.h"

namespace {

namespace rules = logarithm_rules;

// Base e: ln|x| = ln 2 * log2|x|; the imaginary part pi for negative x.
constexpr rules::Base kNatural = {
    .scale = constants::ln2,
    .halfScale = constants::halfLn2,
    .angleScale = 1.0L,
    .negativeImaginary = static_cast<double>(constants::pi),
    .halfImaginary = constants::halfPi,
    .zeroRealIsNegative = false,
};

// Real input while no element is NaN or negative: the real plane alone.
mwSize logRealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(rules::ofNonNegative<kNatural>, vec::exp_log::naturalLogOfPositive, {y}, {x}, n);
}

bool logKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(rules::ofReal<kNatural>, vec::exp_log::naturalLogOfReal, {yr, yi}, {xr}, n);
  return vec::map(rules::ofComplex<kNatural>, vec::exp_log::naturalLogOfComplex, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kLog = {
    .name = "log",
    .description = "Natural logarithm.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{logKernel, logRealKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kLog)
