// acosh: inverse hyperbolic cosine of real and complex double arrays in
// extended precision. A real element below 1 gives an imaginary part, so the
// imaginary plane is kept only when some element needs it.
//
// Real x: for |x| >= 1, ln(|x| + sqrt(x^2 - 1)) (near 1 through ln(1 + t),
// extended::inverseHyperbolicCosine) plus pi i for x <= -1; for |x| < 1,
// +0 + i acos x. Complex z = x + y i, a = |x|, b = |y|, both nonzero: with
// the parts A, B of acos(a + b i) (extended::inverseCosineParts) and
// I = B with y's sign, the real part is ln|A + B i| and the imaginary part
// atan2(I, A) (atan2(I, -A) for x < 0): principal values.
//
// Special values, in the order they are tested (flag: the element counts
// as having an imaginary part):
//   real:  NaN -> NaN + NaN i;  +Inf -> +Inf;  -Inf -> +Inf + pi i, flag
//          1 -> +0;  -1 -> +0 + pi i, flag;  +-0 -> +0 + (pi/2) i, flag
//   complex (every case flags but the NaN ones and y +-0 with x >= 1):
//     x NaN                  -> x + x i
//     x +-Inf, y NaN         -> y + y i
//     x +-Inf                -> +Inf + atan2(y, x) i
//     x +-0:  y NaN -> |y| + |y| i;  y +-Inf -> +Inf +- (pi/2) i
//             y +-0 -> +0 +- (pi/2) i;  y finite -> asinh|y| +- (pi/2) i
//     y NaN                  -> y + y i
//     y +-Inf                -> +Inf +- (pi/2) i
//     y +-0 (sign ignored)   -> as a real x
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended_inverse.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/inverse.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

constexpr double kInfinity = HUGE_VAL;

// acosh of a finite x on the real axis, both parts; returns whether the
// element has an imaginary part (x < 1).
bool realAxisInverseHyperbolicCosine(double x, double& re, double& im) {
  const long double a = std::fabs(static_cast<long double>(x));
  if (a >= 1.0L) {
    re = static_cast<double>(extended::inverseHyperbolicCosine(a));
    im = x > 0 ? 0.0 : static_cast<double>(constants::pi);
    return x < 0;
  }
  re = 0.0;
  im = static_cast<double>(x87::partialArctan(x87::squareRoot(extended::distanceOfSquareFromOne(a)), x));
  return true;
}

// acosh of a real x, the rule of every real element: both parts, and
// whether the element counts as having an imaginary part.
bool realElement(double x, double& re, double& im) {
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return false;
  }
  if (std::isinf(x)) {
    re = kInfinity;
    im = x > 0 ? 0.0 : static_cast<double>(constants::pi);
    return x < 0;
  }
  return realAxisInverseHyperbolicCosine(x, re, im);
}

// acosh of x + y i, the rule of every complex element: both parts, and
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
    re = kInfinity;
    im = static_cast<double>(x87::partialArctan(y, x));
    return true;
  }
  if (x == 0) {
    if (std::isnan(y)) {
      re = im = std::fabs(nans::quiet(y));
      return false;
    }
    if (std::isinf(y)) {
      re = kInfinity;
    } else if (y == 0) {
      re = 0.0;
    } else {
      re = static_cast<double>(extended::inverseHyperbolicSine(std::fabs(static_cast<long double>(y))));
    }
    im = std::copysign(constants::halfPi, y);
    return true;
  }
  // x finite nonzero
  if (std::isnan(y)) {
    re = im = nans::quiet(y);
    return false;
  }
  if (std::isinf(y)) {
    re = kInfinity;
    im = std::copysign(constants::halfPi, y);
    return true;
  }
  if (y == 0) {
    return realAxisInverseHyperbolicCosine(x, re, im);
  }
  // both parts finite nonzero
  const long double a = std::fabs(static_cast<long double>(x));
  const long double b = std::fabs(static_cast<long double>(y));
  const extended::InverseParts parts = extended::inverseCosineParts(a, b, constants::halfLn2);
  const long double I = std::signbit(y) ? -parts.B : parts.B;
  const long double angle = std::signbit(x) ? x87::partialArctan(I, -parts.A) : x87::partialArctan(I, parts.A);
  re = static_cast<double>(parts.scaledLog);
  im = static_cast<double>(angle);
  return true;
}

// The real part of a real x whose imaginary part is +0 and absent
// (x >= 1, +Inf included); false, nothing written, for any other element.
bool realPartOfElement(double x, double& re) {
  if (!(x >= 1)) return false;
  double im;
  realElement(x, re, im);
  return true;
}

// Real input while every element's result is real: the real plane alone.
mwSize acoshRealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(realPartOfElement, vec::inverse::hyperbolicArcCosineRealPart, {y}, {x}, n);
}

bool acoshKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(realElement, vec::inverse::hyperbolicArcCosine, {yr, yi}, {xr}, n);
  return vec::map(complexElement, vec::inverse::complexHyperbolicArcCosine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kAcosh = {
    .name = "acosh",
    .description = "Inverse hyperbolic cosine.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{acoshKernel, acoshRealKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kAcosh)
