// cos: cosine of real and complex double arrays in extended precision. The
// output is complex exactly when the input is.
//
// Every finite nonzero angle x is reduced by reduceAngle: the double 2 pi
// (6.283185307179586) is the exact period, so cos(6.283185307179586) is 1
// and the double nearest pi/2 gives the cosine of the extended value near
// pi/2 (about -2.5e-20). With t the reduced angle, e = e^y and u = 1/e:
//   cos(x + y i) = cos t cosh y - i sin t sinh y
//                = ((e + u) cos t) 0.5 + (((u - e) sin t) 0.5) i
// where u - e comes from e^y - 1 for |y| < 1/2, so that small imaginary parts
// keep their relative precision and their sign.
//
// Special values (real x):
//   cos(NaN) = cos(+-Inf) = default NaN;  cos(+-0) = 1
// Complex x + y i, in the order they are tested:
//   x NaN or +-Inf         -> default NaN + default NaN i, whatever y is
//   x finite nonzero, y NaN -> y + y i
//                     y +-Inf -> (+Inf cos t) 0.5 + (((-y) sin t) 0.5) i
//                     y +-0   -> cos t + y i
//   x +-0,            y NaN   -> y + y i
//                     y +-Inf -> +Inf + default NaN i
//                     y +-0   -> 1 + x i (the real part's signed zero)
//                     y finite -> cosh(y) + x i
#include <cmath>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/circular.h"
#include "gateway/elementwise.h"

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// The cosine of one real element: the rule of every element the fast path
// leaves (elementwise/vector/driver.h).
double cosineOf(double x) {
  if (!std::isfinite(x)) return constants::defaultNaN();
  if (x == 0) return 1.0;
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(x), sine, cosine);
  return static_cast<double>(cosine);
}

// The cosine of one complex element x + y i: the rule of every element the fast
// path leaves (elementwise/vector/driver.h).
void cosineOfComplex(const double& x, const double& y, double& re, double& im) {
  if (!std::isfinite(x)) {
    re = im = constants::defaultNaN();
    return;
  }
  if (std::isnan(y)) {
    re = im = nans::quiet(y);
    return;
  }
  // now x is finite and y is not NaN
  if (x == 0) {
    if (std::isinf(y)) {
      re = kInfinity;
      im = constants::defaultNaN();  // -y * sin(+-0)
    } else if (y == 0) {
      re = 1.0;
      im = x;
    } else {
      const long double e = extended::extendedExp(y);
      re = static_cast<double>((e + 1.0L / e) * 0.5L);
      im = x;
    }
    return;
  }
  // now x is finite nonzero
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(x), sine, cosine);
  if (std::isinf(y)) {
    re = static_cast<double>((kInfinity * cosine) * 0.5L);
    im = static_cast<double>((-static_cast<long double>(y) * sine) * 0.5L);
  } else if (y == 0) {
    re = static_cast<double>(cosine);
    im = y;
  } else {
    const extended::ExpSumAndDifference h = extended::expSumAndDifference(y);
    re = static_cast<double>((h.sum * cosine) * 0.5L);
    im = static_cast<double>((-h.difference * sine) * 0.5L);
  }
}

void cosKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(cosineOf, vec::circular::cosine, {yr}, {xr}, n);
    return;
  }
  vec::map(cosineOfComplex, vec::circular::complexCosine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kCos = {
    .name = "cos",
    .description = "Cosine.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{cosKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kCos)
