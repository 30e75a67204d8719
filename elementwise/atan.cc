// atan: inverse tangent of real and complex double arrays in extended
// precision. The output is complex exactly when the input is.
//
// Real x: atan x = atan2(x, 1). Complex z = x + y i, a = |x|, b = |y|, both
// nonzero, with s = a^2 + b^2:
//   real part       atan2(2a, 1 - s) / 2
//   imaginary part  (-ln 2 / 4) log2(((1 - s)^2 + 4a^2) / (a^2 + (1 + b)^2)^2)
// with the signs of x and y (extended::inverseTangentParts, which is atanh
// of b + a i). Principal values off the imaginary axis; on the imaginary
// axis at and beyond +i and beyond -i the real part is +pi/2.
//
// Special values, the class of y tested first, then that of x:
//   real:  NaN -> NaN;  +-0 -> +-0;  +-Inf -> +-pi/2
//   complex:
//     y NaN                 -> y + y i
//     x NaN                 -> x + x i
//     y +-Inf or x +-Inf    -> pi/2 with the sign of x, + 0i
//     y +-0                 -> atan x (x when x is zero) + y i
//     x +-0, Q = (1 - y) / (1 + y):
//        real part x when x < Q (-1 <= y < 1), else +pi/2;
//        imaginary part atanh y: +Inf at y = 1, -Inf at y = -1
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended_inverse.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/inverse.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// atan of a real x, the rule of every real element.
double realInverseTangent(double x) {
  return std::isnan(x) || x == 0 ? nans::quiet(x) : static_cast<double>(x87::partialArctan(x, 1.0L));
}

// atan of x + y i, the rule of every complex element.
void complexElement(double x, double y, double& re, double& im) {
  if (std::isnan(y)) {
    re = im = nans::quiet(y);
    return;
  }
  if (std::isnan(x)) {
    re = im = nans::quiet(x);
    return;
  }
  if (std::isinf(y) || std::isinf(x)) {
    re = std::copysign(constants::halfPi, x);
    im = 0.0;
    return;
  }
  if (y == 0) {
    re = realInverseTangent(x);
    im = y;
    return;
  }
  if (x == 0) {
    // y finite nonzero
    const long double q = (1.0L - y) / (1.0L + y);
    re = x < q ? x : constants::halfPi;
    im = static_cast<double>(extended::inverseHyperbolicTangentOfReal(y));
    return;
  }
  // both parts finite nonzero
  const long double a = std::fabs(static_cast<long double>(x));
  const long double b = std::fabs(static_cast<long double>(y));
  const extended::TangentInverseParts parts = extended::inverseTangentParts(b, a);
  re = static_cast<double>(std::signbit(x) ? -parts.angle : parts.angle);
  im = static_cast<double>(std::signbit(y) ? -parts.scaledLog : parts.scaledLog);
}

void atanKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(realInverseTangent, vec::inverse::arcTangent, {yr}, {xr}, n);
    return;
  }
  vec::map(complexElement, vec::inverse::complexArcTangent, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kAtan = {
    .name = "atan",
    .description = "Inverse tangent.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{atanKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kAtan)
