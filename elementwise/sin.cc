// sin: sine of real and complex double arrays in extended precision. The
// output is complex exactly when the input is.
//
// Every finite nonzero angle x is reduced by reduceAngle: the double 2 pi
// (6.283185307179586) is the exact period, so sin(6.283185307179586) is +0
// and the double nearest pi gives the sine of the extended value near pi
// (about -5.0e-20). With t the reduced angle, e = e^y and u = 1/e:
//   sin(x + y i) = sin t cosh y + i cos t sinh y
//                = ((e + u) sin t) 0.5 + (((e - u) cos t) 0.5) i
// where e - u comes from e^y - 1 for |y| < 1/2, so that small imaginary parts
// keep their relative precision and their sign.
//
// Special values (real x):
//   sin(NaN) = sin(+-Inf) = default NaN;  sin(+-0) = +-0
// Complex x + y i, in the order they are tested:
//   x NaN or +-Inf         -> default NaN + default NaN i, whatever y is
//   x finite nonzero, y NaN -> y + y i
//                     y +-Inf -> (+Inf sin t) 0.5 + ((y cos t) 0.5) i
//                                (default NaN real part where sin t is 0)
//                     y +-0   -> sin t + y i
//   x +-0,            y NaN   -> y + y i
//                     y +-Inf -> default NaN + y i
//                     y +-0   -> x + y i
//                     y finite -> x + sinh(y) i
#include <cmath>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/circular.h"
#include "gateway/elementwise.h"

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// The sine of one real element: the rule of every element the fast path leaves
// (elementwise/vector/driver.h).
double sineOf(double x) {
  if (!std::isfinite(x)) return constants::defaultNaN();
  if (x == 0) return x;
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(x), sine, cosine);
  return static_cast<double>(sine);
}

// The sine of one complex element x + y i: the rule of every element the fast
// path leaves (elementwise/vector/driver.h).
void sineOfComplex(const double& x, const double& y, double& re, double& im) {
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
      re = constants::defaultNaN();  // +Inf * sin(+-0)
      im = y;
    } else if (y == 0) {
      re = x;
      im = y;
    } else {
      re = x;
      im = static_cast<double>(extended::expSumAndDifference(y).difference * 0.5L);
    }
    return;
  }
  // now x is finite nonzero
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(x), sine, cosine);
  if (std::isinf(y)) {
    re = static_cast<double>((kInfinity * sine) * 0.5L);
    im = static_cast<double>((y * cosine) * 0.5L);
  } else if (y == 0) {
    re = static_cast<double>(sine);
    im = y;
  } else {
    const extended::ExpSumAndDifference h = extended::expSumAndDifference(y);
    re = static_cast<double>((h.sum * sine) * 0.5L);
    im = static_cast<double>((h.difference * cosine) * 0.5L);
  }
}

void sinKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(sineOf, vec::circular::sine, {yr}, {xr}, n);
    return;
  }
  vec::map(sineOfComplex, vec::circular::complexSine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kSin = {
    .name = "sin",
    .description = "Sine.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{sinKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kSin)
