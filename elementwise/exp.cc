// exp: e^x of real and complex double arrays in extended precision. The
// output is complex exactly when the input is.
//
// Special values (x real; z = xr + xi i; c, s the cosine and sine of xi):
//   exp(NaN) = NaN;  exp(+Inf) = +Inf;  exp(-Inf) = +0;  exp(+-0) = 1
//   xi NaN or +-Inf: c = s = default NaN;  xi +-0: c = 1, s = xi
//   exp(NaN + y i)  = NaN + NaN i           (both parts xr)
//   exp(+Inf + y i) = +Inf*c + (+Inf*s) i   (+Inf * 0 is the default NaN)
//   exp(-Inf + y i) = +0 + 0i, whatever y is
//   exp(+-0 + y i)  = c + s i
// For finite nonzero xr the exponential stays extended until it has been
// multiplied by c and s, so a part can be finite where e^xr alone is not.
#include <cmath>

#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/circular.h"
#include "elementwise/vector/exp_log.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// e^x of one real element.
double expOfReal(double x) {
  if (std::isnan(x)) return nans::quiet(x);
  if (std::isinf(x)) return x > 0 ? x : 0.0;
  if (x == 0) return 1.0;
  return static_cast<double>(extended::extendedExp(x));
}

// e^z of one complex element z = re + im i: the rule of
// every element the fast path leaves (elementwise/vector/driver.h). The parts
// come by reference, as the fast path passes them.
void expOfComplex(const double& re, const double& im, double& yr, double& yi) {
  extended::exponentialOfComplex(re, im, extended::ExponentialBase::e, yr, yi);
}

void expKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(expOfReal, vec::exp_log::expOfReal, {yr}, {xr}, n);
    return;
  }

  vec::map(expOfComplex, vec::circular::complexExponential, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kExp = {
    .name = "exp",
    .description = "Exponential.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{expKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kExp)
