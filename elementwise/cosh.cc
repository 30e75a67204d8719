// cosh: hyperbolic cosine of real and complex double arrays in extended
// precision. The output is complex exactly when the input is.
//
// cosh x = (e + 1/e) / 2 with e = extendedExp(x), kept extended, so
// cosh(710) is finite. For z = x + y i,
//   cosh z = cosh x cos t + i sinh x sin t,  t = reduceAngle(y),
// so the double 2 pi = 6.283185307179586 is the exact period along y; the
// difference e - 1/e of the imaginary part comes from expSumAndDifference,
// which keeps small x exact to the last bits.
//
// Special values (real x):
//   cosh(NaN) = |NaN| (sign bit cleared);  cosh(+-Inf) = +Inf;  cosh(+-0) = 1
// Complex, tested in this order (y first):
//   y NaN or +-Inf            -> default NaN + default NaN i, whatever x is
//   y +-0:  x NaN             -> x + x i
//           x +-Inf           -> +Inf + (default NaN) i   (x * sin 0)
//           x +-0             -> 1 + y i
//           x finite nonzero  -> cosh x + y i             (sign of y kept)
//   y finite nonzero:
//           x NaN             -> x + x i
//           x +-Inf           -> ((+Inf) cos t)/2 + (x sin t)/2 i
//                                (infinities; the default NaN where the
//                                sine or cosine is zero)
//           x +-0             -> cos t + x i              (x's signed zero)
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

// (e + 1/e) / 2 for finite x; +Inf where e or 1/e is beyond the extended range.
inline long double extendedCosh(double x) {
  const long double e = extended::extendedExp(x);
  return (e + 1.0L / e) * kHalf;
}

// The hyperbolic cosine of one real element: the rule of every element the fast
// path leaves (elementwise/vector/driver.h).
double hyperbolicCosineOf(double x) {
  if (std::isnan(x)) return std::fabs(nans::quiet(x));
  if (std::isinf(x)) return std::numeric_limits<double>::infinity();
  if (x == 0) return 1.0;
  return static_cast<double>(extendedCosh(x));
}

// The hyperbolic cosine of one complex element x + y i: the rule of every
// element the fast path leaves (elementwise/vector/driver.h).
void hyperbolicCosineOfComplex(const double& x, const double& y, double& re, double& im) {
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
      re = std::numeric_limits<double>::infinity();
      im = constants::defaultNaN();
    } else if (x == 0) {
      re = 1.0;
      im = y;
    } else {
      re = static_cast<double>(extendedCosh(x));
      im = y;
    }
    return;
  }
  // now y is finite nonzero
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(y), sine, cosine);
  if (std::isinf(x)) {
    re = static_cast<double>((kInfinity * cosine) * kHalf);
    im = static_cast<double>((x * sine) * kHalf);
  } else if (x == 0) {
    re = static_cast<double>(cosine);
    im = x;
  } else {
    const extended::ExpSumAndDifference e = extended::expSumAndDifference(x);
    re = static_cast<double>((e.sum * cosine) * kHalf);
    im = static_cast<double>((e.difference * sine) * kHalf);
  }
}

void coshKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(hyperbolicCosineOf, vec::circular::hyperbolicCosine, {yr}, {xr}, n);
    return;
  }
  vec::map(hyperbolicCosineOfComplex, vec::circular::complexHyperbolicCosine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kCosh = {
    .name = "cosh",
    .description = "Hyperbolic cosine.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{coshKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kCosh)
