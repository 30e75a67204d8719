// asin: inverse sine of real and complex double arrays in extended
// precision, principal values with the real part in [-pi/2, pi/2]. A real
// element of magnitude 1 or more gives an imaginary part, so the imaginary
// plane is kept only when some element needs it.
//
// Real x: asin x = atan2(x, sqrt(1 - x^2)) for |x| < 1; beyond,
// +-pi/2 + i ln(|x| + sqrt(x^2 - 1)), the imaginary part positive for both
// signs. Complex z = x + y i, a = |x|, b = |y|, both nonzero:
// asin(a + b i) = atan2(B, A) + i ln|A + B i| from the square root of
// 1 - z^2 (extended::inverseSineParts), with the signs of x and y.
//
// Special values, in the order they are tested (flag: the element counts
// as having an imaginary part):
//   real:  NaN -> |NaN| + |NaN| i;  +-Inf -> +-pi/2 + Inf i, flag
//          +-0 -> +-0;  +-1 -> +-pi/2 + 0i, flag
//   complex:
//     x NaN                  -> x + x i
//     x +-Inf, y NaN         -> |y| + |y| i
//     x +-Inf                -> atan2(x, b) +- Inf i (sign bit of y), flag
//     x +-0:  y NaN -> y + y i;  y +-Inf -> +0 + y i, flag
//             y +-0 -> x + y i;  y finite -> x + i asinh(y), flag
//     y NaN                  -> y + y i
//     y +-Inf                -> +0 + y i, flag
//     y +-0 (sign ignored)   -> as a real x, with +0 imaginary part, flag
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended_inverse.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/inverse.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

constexpr double kInfinity = HUGE_VAL;

// asin of finite nonzero x on the real axis: the real part, and whether
// |x| > 1 gives an imaginary part (written to im, +0 otherwise).
long double realAxisInverseSine(double x, long double& im) {
  const long double a = std::fabs(static_cast<long double>(x));
  im = 0.0L;
  if (a < 1.0L) {
    return x87::partialArctan(x, x87::squareRoot(extended::distanceOfSquareFromOne(a)));
  }
  // |x| >= 1
  if (a > 1.0L) im = extended::inverseHyperbolicCosine(a);
  return std::copysign(constants::halfPi, x);
}

// asin of a real x, the rule of every real element: both parts, and
// whether the element counts as having an imaginary part.
bool realInverseSine(double x, double& re, double& im) {
  if (std::isnan(x)) {
    re = im = std::fabs(nans::quiet(x));
    return false;
  }
  if (std::isinf(x)) {
    re = std::copysign(constants::halfPi, x);
    im = kInfinity;
    return true;
  }
  if (x == 0) {
    re = im = nans::quiet(x);
    return false;
  }
  long double extendedIm;
  re = static_cast<double>(realAxisInverseSine(x, extendedIm));
  im = static_cast<double>(extendedIm);
  return std::fabs(x) >= 1;
}

// asin of x + y i, the rule of every complex element: both parts, and
// whether the element counts as having an imaginary part.
bool complexElement(double x, double y, double& re, double& im) {
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return false;
  }
  if (std::isinf(x)) {
    if (std::isnan(y)) {
      re = im = std::fabs(nans::quiet(y));
      return false;
    }
    re = static_cast<double>(x87::partialArctan(x, std::fabs(static_cast<long double>(y))));
    im = y >= 0 ? kInfinity : -kInfinity;
    return true;
  }
  if (x == 0) {
    if (std::isnan(y)) {
      re = im = nans::quiet(y);
      return false;
    }
    if (y == 0) {
      re = x;
      im = y;
      return false;
    }
    re = std::isinf(y) ? 0.0 : x;
    if (std::isinf(y)) {
      im = y;
    } else {
      const long double e = extended::inverseHyperbolicSine(std::fabs(static_cast<long double>(y)));
      im = static_cast<double>(std::signbit(y) ? -e : e);
    }
    return true;
  }
  // x finite nonzero
  if (std::isnan(y)) {
    re = im = nans::quiet(y);
    return false;
  }
  if (std::isinf(y)) {
    re = 0.0;
    im = y;
    return true;
  }
  if (y == 0) {
    long double e;
    re = static_cast<double>(realAxisInverseSine(x, e));
    im = static_cast<double>(e);
    return true;
  }
  // both parts finite nonzero
  const long double a = std::fabs(static_cast<long double>(x));
  const long double b = std::fabs(static_cast<long double>(y));
  const extended::InverseParts parts = extended::inverseSineParts(a, b, constants::negHalfLn2);
  const long double angle = x87::partialArctan(parts.B, parts.A);
  re = static_cast<double>(std::signbit(x) ? -angle : angle);
  im = static_cast<double>(std::signbit(y) ? parts.scaledLog : -parts.scaledLog);
  return true;
}

// The real part of a real x whose imaginary part is +0 and absent
// (|x| < 1 but -0); false, nothing written, for any other element.
bool realPartOfInverseSine(double x, double& re) {
  if (!(std::fabs(x) < 1) || (x == 0 && std::signbit(x))) return false;
  double im;
  realInverseSine(x, re, im);
  return true;
}

// Real input while every element's result is real: the real plane alone.
mwSize asinRealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(realPartOfInverseSine, vec::inverse::arcSineRealPart, {y}, {x}, n);
}

bool asinKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(realInverseSine, vec::inverse::arcSine, {yr, yi}, {xr}, n);
  return vec::map(complexElement, vec::inverse::complexArcSine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kAsin = {
    .name = "asin",
    .description = "Inverse sine.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{asinKernel, asinRealKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kAsin)
