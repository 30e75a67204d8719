// asinh: inverse hyperbolic sine of real and complex double arrays in
// extended precision. The output is complex exactly when the input is.
//
// Real x: asinh x = ln(|x| + sqrt(1 + x^2)) with the sign of x, near zero
// through ln(1 + t) (extended::inverseHyperbolicSine). Complex
// z = x + y i, a = |x|, b = |y|, both nonzero: asinh z = -i asin(i z), so
// with the parts A, B of asin(b + a i) (extended::inverseSineParts) the real
// part is ln|A + B i| with x's sign and the imaginary part atan2(B, A) with
// y's sign. On the imaginary axis beyond +-i the real part is positive.
//
// Special values, in the order they are tested:
//   real:  NaN, +-Inf, +-0 -> x
//   complex:
//     x NaN                 -> x + x i
//     x +-Inf, y NaN        -> y + y i
//     x +-Inf               -> x + atan2(y, +Inf) i
//     x +-0:  y NaN -> |y| + |y| i;  y +-Inf -> +Inf +- (pi/2) i
//             y +-0 -> x + y i;  y = +-1 -> +0 +- (pi/2) i
//             |y| < 1 -> x + i asin y;  |y| > 1 -> acosh|y| +- (pi/2) i
//     y NaN                 -> y + y i
//     y +-Inf               -> +-Inf (sign of x) +- (pi/2) i (sign of y)
//     y +-0 (sign ignored)  -> asinh x + 0i
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended_inverse.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/inverse.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

constexpr double kInfinity = HUGE_VAL;

// asinh of finite nonzero x.
double realInverseHyperbolicSine(double x) {
  const long double r = extended::inverseHyperbolicSine(std::fabs(static_cast<long double>(x)));
  return static_cast<double>(std::signbit(x) ? -r : r);
}

// asinh of a real x, the rule of every real element.
double realElement(double x) { return std::isfinite(x) && x != 0 ? realInverseHyperbolicSine(x) : nans::quiet(x); }

// asinh of x + y i, the rule of every complex element.
void complexElement(double x, double y, double& re, double& im) {
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return;
  }
  if (std::isinf(x)) {
    if (std::isnan(y)) {
      re = im = nans::quiet(y);
      return;
    }
    re = x;
    im = static_cast<double>(x87::partialArctan(y, kInfinity));
    return;
  }
  if (x == 0) {
    if (std::isnan(y)) {
      re = im = std::fabs(nans::quiet(y));
    } else if (std::isinf(y)) {
      re = kInfinity;
      im = std::copysign(constants::halfPi, y);
    } else if (y == 0) {
      re = x;
      im = y;
    } else {
      const long double b = std::fabs(static_cast<long double>(y));
      if (b == 1.0L) {
        re = 0.0;
        im = std::copysign(constants::halfPi, y);
      } else if (b < 1.0L) {
        re = x;
        im = static_cast<double>(x87::partialArctan(y, x87::squareRoot(extended::distanceOfSquareFromOne(b))));
      } else {
        re = static_cast<double>(extended::inverseHyperbolicCosine(b));
        im = std::copysign(constants::halfPi, y);
      }
    }
    return;
  }
  // x finite nonzero
  if (std::isnan(y)) {
    re = im = nans::quiet(y);
    return;
  }
  if (std::isinf(y)) {
    re = std::copysign(kInfinity, x);
    im = std::copysign(constants::halfPi, y);
    return;
  }
  if (y == 0) {
    re = realInverseHyperbolicSine(x);
    im = 0.0;
    return;
  }
  // both parts finite nonzero
  const long double a = std::fabs(static_cast<long double>(x));
  const long double b = std::fabs(static_cast<long double>(y));
  const extended::InverseParts parts = extended::inverseSineParts(b, a, constants::halfLn2);
  const long double angle = x87::partialArctan(parts.B, parts.A);
  re = static_cast<double>(std::signbit(x) ? -parts.scaledLog : parts.scaledLog);
  im = static_cast<double>(std::signbit(y) ? -angle : angle);
}

void asinhKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(realElement, vec::inverse::hyperbolicArcSine, {yr}, {xr}, n);
    return;
  }
  vec::map(complexElement, vec::inverse::complexHyperbolicArcSine, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kAsinh = {
    .name = "asinh",
    .description = "Inverse hyperbolic sine.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{asinhKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kAsinh)
