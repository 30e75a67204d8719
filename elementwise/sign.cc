// sign: signum of real and complex double arrays. The output is complex
// exactly when the input is.
//
// s(v) for a real v: -1 for v < 0, +1 for v > 0 (+-Inf give +-1), and v
// itself for +-0 and NaN (a zero keeps its sign, a NaN is made quiet).
// Complex z = xr + xi i: z / |z|, with r = sqrt(xr^2 + xi^2) in extended,
// g = 1 / r, and the parts xr * g and xi * g each rounded once to double.
//
// Special values of z, in the order they are tested:
//   xr NaN               -> xr + xr i
//   xr +-0               -> xi + xi i when xi is NaN, else xr + s(xi) i
//   xi NaN               -> xi + xi i
//   xi +-0               -> s(xr) + xi i
//   xi +-Inf             -> default NaN, both parts, when xr is +-Inf too;
//                           else +0 + s(xi) i
//   xr +-Inf             -> s(xr) + 0i
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// +-0 and NaN fail both comparisons and come back.
double signum(double v) { return branch_free::signum(v); }

struct Parts {
  double re;
  double im;
};

// The rows of the table above; re or im is zero, NaN or infinite.
Parts specialSign(double re, double im) {
  if (std::isnan(re)) return {nans::quiet(re), nans::quiet(re)};
  if (re == 0) return std::isnan(im) ? Parts{nans::quiet(im), nans::quiet(im)} : Parts{re, signum(im)};
  if (std::isnan(im)) return {nans::quiet(im), nans::quiet(im)};
  if (im == 0) return {signum(re), im};
  if (std::isinf(im)) {
    if (std::isinf(re)) return {constants::defaultNaN(), constants::defaultNaN()};
    return {0.0, signum(im)};
  }
  // now re is infinite and im finite nonzero
  return {signum(re), 0.0};
}

// The sign of one complex element, under the call's x87 state (complex
// input keeps the x87 loop: on the processors measured it beats vector
// double-double division).
void complexSign(double re, double im, double& yr, double& yi) {
  if (!std::isfinite(re) || !std::isfinite(im) || re == 0 || im == 0) {
    const Parts special = specialSign(re, im);
    yr = special.re;
    yi = special.im;
    return;
  }
  // both parts finite and nonzero
  const long double a = re;
  const long double b = im;
  const long double g = 1.0L / x87::squareRoot(a * a + b * b);
  yr = static_cast<double>(a * g);
  yi = static_cast<double>(b * g);
}

void signKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(signum, vec::exact::signum, {yr}, {xr}, n);
    return;
  }
  for (mwSize k = n; k-- > 0;) complexSign(xr[k], xi[k], yr[k], yi[k]);
}

constexpr elementwise::Module kSign = {
    .name = "sign",
    .description = "Signum function.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{signKernel},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::light,
};

}  // namespace

ELEMENTWISE_MODULE(kSign)
