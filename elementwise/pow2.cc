// pow2: 2^x of real and complex double arrays in extended precision (the
// output is complex exactly when the input is), and pow2(f, e) = f * 2^e for
// real operands, with a scalar operand expanded against an array.
//
// One input (x real; z = xr + xi i; c, s the cosine and sine of xi ln 2):
//   pow2(NaN) = NaN;  pow2(+Inf) = +Inf;  pow2(-Inf) = +0;  pow2(+-0) = 1
//   finite nonzero x: extendedExp2(x), rounded once
//   xi NaN or +-Inf: c = s = default NaN;  xi +-0: c = 1, s = xi
//   otherwise the angle is t = reduceAngle(xi * ln 2), the product rounded
//   to extended first (ln 2 the x87's own constant), so its period is 2 pi_d
//   pow2(NaN + y i)  = NaN + NaN i           (both parts xr)
//   pow2(+Inf + y i) = +Inf*c + (+Inf*s) i   (+Inf * 0 is the default NaN)
//   pow2(-Inf + y i) = +0 + 0i, whatever y is
//   pow2(+-0 + y i)  = c + s i
//   finite nonzero xr: e = extendedExp2(xr) kept in extended, e*c + (e*s) i
//
// Two inputs: y = f * 2^k with k = e truncated toward zero (the x87's scale
// operation), exact in extended and rounded once on store, so that
// pow2(1, 2.9) is 4 and results beyond the double range become +-Inf or round
// once to a subnormal or +-0. By the scale operation's table:
//   f or e NaN: NaN
//   e = +Inf:   f = +-0 gives the default NaN; any other f gives Inf with f's sign
//   e = -Inf:   f = +-Inf gives the default NaN; any other f gives 0 with f's sign
//   e finite:   f = +-0 gives +-0, f = +-Inf gives +-Inf, a finite f is scaled
#include <cmath>

#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/circular.h"
#include "elementwise/vector/exp_log.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// 2^x of one real element.
double pow2OfReal(double x) {
  if (std::isnan(x)) return nans::quiet(x);
  if (std::isinf(x)) return x > 0 ? x : 0.0;
  if (x == 0) return 1.0;
  return static_cast<double>(extended::extendedExp2(x));
}

// 2^z of one complex element z = re + im i: the rule of
// every element the fast path leaves (elementwise/vector/driver.h). The parts
// come by reference, as the fast path passes them.
void pow2OfComplex(const double& re, const double& im, double& yr, double& yi) {
  extended::exponentialOfComplex(re, im, extended::ExponentialBase::two, yr, yi);
}

void pow2Kernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(pow2OfReal, vec::exp_log::pow2OfReal, {yr}, {xr}, n);
    return;
  }

  vec::map(pow2OfComplex, vec::circular::complexPowerOfTwo, {yr, yi}, {xr, xi}, n);
}

// f * 2^e of one pair of elements.
double scaleOne(double f, double e) { return static_cast<double>(x87::scale(f, e)); }

// pow2(f, e), one kernel per layout.
void scaleArrayByArray(double* y, const double* f, const double* e, mwSize n) {
  vec::map(scaleOne, vec::exp_log::scaleByPowerOfTwo, {y}, {f, e}, n);
}

void scaleScalarByArray(double* y, const double* f, const double* e, mwSize n) {
  vec::map(scaleOne, vec::exp_log::scaleByPowerOfTwo, {y}, {vec::Input{f, true}, e}, n);
}

void scaleArrayByScalar(double* y, const double* f, const double* e, mwSize n) {
  vec::map(scaleOne, vec::exp_log::scaleByPowerOfTwo, {y}, {f, vec::Input{e, true}}, n);
}

constexpr elementwise::Module kPow2 = {
    .name = "pow2",
    .description = "Base 2 power and scale floating point number.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{pow2Kernel},
    .binary = elementwise::RealPairs{{scaleArrayByArray, scaleScalarByArray, scaleArrayByScalar}},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kPow2)
