// acos: inverse cosine of real and complex double arrays in extended
// precision. A real element beyond [-1, 1] gives an imaginary part, so the
// imaginary plane is kept only when some element needs it.
//
// Real x: acos x = atan2(sqrt(1 - x^2), x) for |x| <= 1; beyond, +0 or pi
// minus i ln(|x| + sqrt(x^2 - 1)). Complex z = x + y i, a = |x|, b = |y|,
// both nonzero: from the square root of z^2 - 1
// (extended::inverseCosineParts), A + B i with B taking y's sign, the real
// part atan2(B, A) (atan2(B, -A) for x < 0) and the imaginary part
// -ln|A + B i|. This is the principal value when the sign bit of y is clear
// and its negative when it is set: the imaginary part is never positive.
//
// Special values, in the order they are tested (flag: the element counts
// as having an imaginary part):
//   real:  NaN -> NaN + NaN i;  +Inf -> +0 - Inf i, flag;  -Inf -> pi - Inf i, flag
//          +-0 -> pi/2;  1 -> +0;  -1 -> pi
//   complex:
//     x NaN                  -> x + x i
//     x +-Inf, y NaN         -> y + y i
//     x +-Inf                -> atan2(y, x) - Inf i, flag
//     x +-0:  y NaN -> |y| + |y| i;  y +-Inf -> +-pi/2 - Inf i, flag
//             y +-0 -> +-pi/2 + 0i (sign of y), flag
//             y finite -> +-pi/2 - i asinh|y|, flag
//     y NaN                  -> y + y i
//     y +-Inf                -> +-pi/2 - Inf i, flag
//     y +-0 (sign ignored)   -> as a real x, with its flag rule
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended_inverse.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/inverse.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

constexpr double kInfinity = HUGE_VAL;

// acos of a finite x on the real axis, both parts; returns whether the
// element has an imaginary part (|x| > 1).
bool realAxisInverseCosine(double x, double& re, double& im) {
  const long double a = std::fabs(static_cast<long double>(x));
  if (a <= 1.0L) {
    re = static_cast<double>(x87::partialArctan(x87::squareRoot(extended::distanceOfSquareFromOne(a)), x));
    im = 0.0;
    return false;
  }
  re = x > 0 ? 0.0 : static_cast<double>(constants::pi);
  im = static_cast<double>(-extended::inverseHyperbolicCosine(a));
  return true;
}

// acos of a real x, the rule of every real element: both parts, and
// whether the element counts as having an imaginary part.
bool realInverseCosine(double x, double& re, double& im) {
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return false;
  }
  if (std::isinf(x)) {
    re = x > 0 ? 0.0 : static_cast<double>(constants::pi);
    im = -kInfinity;
    return true;
  }
  return realAxisInverseCosine(x, re, im);
}

// acos of x + y i, the rule of every complex element: both parts, and
// whether the element counts as having an imaginary part.
bool complexElement(double x, double y, double& re, double& im) {
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return false;
  }
  if (std::isinf(x)) {
    if (std::isnan(y)) {
      re = im = nans::quiet(y);
      return false;
    }
    re = static_cast<double>(x87::partialArctan(y, x));
    im = -kInfinity;
    return true;
  }
  if (x == 0) {
    if (std::isnan(y)) {
      re = im = std::fabs(nans::quiet(y));
      return false;
    }
    re = std::copysign(constants::halfPi, y);
    if (std::isinf(y)) {
      im = -kInfinity;
    } else if (y == 0) {
      im = 0.0;
    } else {
      im = static_cast<double>(-extended::inverseHyperbolicSine(std::fabs(static_cast<long double>(y))));
    }
    return true;
  }
  // x finite nonzero
  if (std::isnan(y)) {
    re = im = nans::quiet(y);
    return false;
  }
  if (std::isinf(y)) {
    re = std::copysign(constants::halfPi, y);
    im = -kInfinity;
    return true;
  }
  if (y == 0) {
    return realAxisInverseCosine(x, re, im);
  }
  // both parts finite nonzero
  const long double a = std::fabs(static_cast<long double>(x));
  const long double b = std::fabs(static_cast<long double>(y));
  const extended::InverseParts parts = extended::inverseCosineParts(a, b, constants::negHalfLn2);
  const long double B = std::signbit(y) ? -parts.B : parts.B;
  const long double angle = std::signbit(x) ? x87::partialArctan(B, -parts.A) : x87::partialArctan(B, parts.A);
  re = static_cast<double>(angle);
  im = static_cast<double>(parts.scaledLog);
  return true;
}

// The real part of a real x whose imaginary part is +0 and absent
// (|x| <= 1); false, nothing written, for any other element.
bool realPartOfInverseCosine(double x, double& re) {
  if (!(std::fabs(x) <= 1)) return false;
  double im;
  realInverseCosine(x, re, im);
  return true;
}

// Real input while every element's result is real: the real plane alone.
mwSize acosRealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(realPartOfInverseCosine, vec::inverse::arcCosineRealPart, {y}, {x}, n);
}

bool acosKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(realInverseCosine, vec::inverse::arcCosine, {yr, yi}, {xr}, n);
  return vec::map(complexElement, vec::inverse::complexArcCosine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kAcos = {
    .name = "acos",
    .description = "Inverse cosine.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{acosKernel, acosRealKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kAcos)
