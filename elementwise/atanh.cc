// atanh: inverse hyperbolic tangent of real and complex double arrays in
// extended precision. A real element outside [-1, 1] gives an imaginary
// part, so the imaginary plane is kept only when some element needs it.
//
// Real x: the real part is (-ln 2 / 2) log2|Q| with Q = (1 - x) / (1 + x),
// through log2(1 + t) where |Q| is close to 1
// (extended::inverseHyperbolicTangentOfReal); |x| > 1 adds pi/2 i, for
// both signs of x. Complex z = x + y i, a = |x|, b = |y|, both nonzero,
// with s = a^2 + b^2 (extended::inverseTangentParts):
//   real part       (-ln 2 / 4) log2(((1 - s)^2 + 4b^2) / ((1 + a)^2 + b^2)^2)
//   imaginary part  atan2(2b, 1 - s) / 2
// with the signs of x and y.
//
// Special values, in the order they are tested (flag: the element counts
// as having an imaginary part):
//   real:  NaN -> NaN + NaN i;  +-Inf -> +0 + (pi/2) i, flag;  +-0 -> +-0
//          1 -> +Inf;  -1 -> -Inf;  |x| > 1 -> ... + (pi/2) i, flag
//   complex:
//     x NaN                      -> x + x i
//     x or y +-Inf, y NaN        -> y + y i
//     x or y +-Inf               -> +0 +- (pi/2) i (sign of y), flag
//     y NaN                      -> y + y i
//     x +-0:  y +-0 -> x + y i;  y finite -> x + atan2(y, 1) i, flag
//     y +-0: atanh x; the imaginary part y for -1 <= x < 1, else pi/2 and
//            the flag (1 + 0i gives +Inf + (pi/2) i)
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended_inverse.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/inverse.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// atanh of a real x, the rule of every real element: both parts, and
// whether the element counts as having an imaginary part.
bool realElement(double x, double& re, double& im) {
  if (std::isnan(x) || x == 0) {
    re = im = nans::quiet(x);
    return false;
  }
  if (std::isinf(x)) {
    re = 0.0;
    im = constants::halfPi;
    return true;
  }
  re = static_cast<double>(extended::inverseHyperbolicTangentOfReal(x));
  im = std::fabs(x) > 1 ? constants::halfPi : 0.0;
  return std::fabs(x) > 1;
}

// atanh of x + y i, the rule of every complex element: both parts, and
// whether the element counts as having an imaginary part.
bool complexElement(double x, double y, double& re, double& im) {
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return false;
  }
  if (std::isinf(x) || std::isinf(y)) {
    if (std::isnan(y)) {
      re = im = nans::quiet(y);
      return false;
    }
    re = 0.0;
    im = std::copysign(constants::halfPi, y);
    return true;
  }
  if (std::isnan(y)) {
    re = im = nans::quiet(y);
    return false;
  }
  // both parts finite
  if (x == 0) {
    re = x;
    if (y == 0) {
      im = y;
      return false;
    }
    im = static_cast<double>(x87::partialArctan(y, 1.0L));
    return true;
  }
  if (y == 0) {
    re = static_cast<double>(extended::inverseHyperbolicTangentOfReal(x));
    if (x >= -1 && x < 1) {
      im = y;
      return false;
    }
    im = constants::halfPi;
    return true;
  }
  // both parts finite nonzero
  const long double a = std::fabs(static_cast<long double>(x));
  const long double b = std::fabs(static_cast<long double>(y));
  const extended::TangentInverseParts parts = extended::inverseTangentParts(a, b);
  re = static_cast<double>(std::signbit(x) ? -parts.scaledLog : parts.scaledLog);
  im = static_cast<double>(std::signbit(y) ? -parts.angle : parts.angle);
  return true;
}

// The real part of a real x whose imaginary part is +0 and absent
// (|x| <= 1 but -0); false, nothing written, for any other element.
bool realPartOfElement(double x, double& re) {
  if (!(std::fabs(x) <= 1) || (x == 0 && std::signbit(x))) return false;
  double im;
  realElement(x, re, im);
  return true;
}

// Real input while every element's result is real: the real plane alone.
mwSize atanhRealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(realPartOfElement, vec::inverse::hyperbolicArcTangentRealPart, {y}, {x}, n);
}

bool atanhKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(realElement, vec::inverse::hyperbolicArcTangent, {yr, yi}, {xr}, n);
  return vec::map(complexElement, vec::inverse::complexHyperbolicArcTangent, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kAtanh = {
    .name = "atanh",
    .description = "Inverse hyperbolic tangent.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{atanhKernel, atanhRealKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kAtanh)
