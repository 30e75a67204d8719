// sinh: hyperbolic sine of real and complex double arrays in extended
// precision. The output is complex exactly when the input is.
//
// sinh x = (e^x - e^-x) / 2, from one extended exponential
// (expSumAndDifference: e - 1/e, or through e^x - 1 for |x| < 1/2, so that
// small arguments keep every bit and their sign). For z = x + y i,
//   sinh z = sinh x cos t + i cosh x sin t,  t = reduceAngle(y),
// so the double 2 pi = 6.283185307179586 is the exact period along y.
// The exponential stays extended: sinh(710) is finite.
//
// Special values (real x):
//   sinh(NaN) = NaN;  sinh(+-Inf) = +-Inf;  sinh(+-0) = +-0
// Complex, tested in this order (y first):
//   y NaN or +-Inf            -> default NaN + default NaN i, whatever x is
//   y +-0:  x NaN             -> x + x i
//           x +-Inf           -> x + (default NaN) i      (+Inf * sin 0)
//           x +-0             -> x + y i
//           x finite nonzero  -> sinh x + y i             (sign of y kept)
//   y finite nonzero:
//           x NaN             -> x + x i
//           x +-Inf           -> (x cos t)/2 + ((+Inf) sin t)/2 i
//                                (infinities; the default NaN where the
//                                sine or cosine is zero)
//           x +-0             -> x + (sin t) i
#include <cmath>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/circular.h"
#include "gateway/elementwise.h"

namespace {

constexpr long double kHalf = 0.5L;
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// The hyperbolic sine of one real element: the rule of every element the fast
// path leaves (elementwise/vector/driver.h).
double hyperbolicSineOf(double x) {
  if (std::isnan(x) || std::isinf(x) || x == 0) return nans::quiet(x);
  // now x is finite nonzero
  return static_cast<double>(extended::expSumAndDifference(x).difference * kHalf);
}

// The hyperbolic sine of one complex element x + y i: the rule of every element
// the fast path leaves (elementwise/vector/driver.h).
void hyperbolicSineOfComplex(const double& x, const double& y, double& re, double& im) {
  if (std::isnan(y) || std::isinf(y)) {
    re = im = constants::defaultNaN();
    return;
  }
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return;
  }
  // now y is finite and x is not NaN
  if (y == 0) {
    if (std::isinf(x)) {
      re = x;
      im = constants::defaultNaN();
    } else if (x == 0) {
      re = x;
      im = y;
    } else {
      re = static_cast<double>(extended::expSumAndDifference(x).difference * kHalf);
      im = y;
    }
    return;
  }
  // now y is finite nonzero
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(y), sine, cosine);
  if (std::isinf(x)) {
    re = static_cast<double>((x * cosine) * kHalf);
    im = static_cast<double>((kInfinity * sine) * kHalf);
  } else if (x == 0) {
    re = x;
    im = static_cast<double>(sine);
  } else {
    const extended::ExpSumAndDifference e = extended::expSumAndDifference(x);
    re = static_cast<double>((e.difference * cosine) * kHalf);
    im = static_cast<double>((e.sum * sine) * kHalf);
  }
}

void sinhKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(hyperbolicSineOf, vec::circular::hyperbolicSine, {yr}, {xr}, n);
    return;
  }
  vec::map(hyperbolicSineOfComplex, vec::circular::complexHyperbolicSine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kSinh = {
    .name = "sinh",
    .description = "Hyperbolic sine.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{sinhKernel},
    .realCost = parallel::Cost::heavy,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kSinh)
