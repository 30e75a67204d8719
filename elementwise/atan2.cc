// atan2: four-quadrant inverse tangent of two real double arrays in
// extended precision, atan2(y, x) in [-pi, pi] by the x87's partial
// arctangent, with its rules for zeros and infinities:
//   atan2(+-0, x) = +-0 for x > 0 or x = +0, +-pi for x < 0 or x = -0
//   atan2(y, +-0) = +-pi/2 for finite nonzero y
//   atan2(+-y, +Inf) = +-0, atan2(+-y, -Inf) = +-pi for finite y
//   atan2(+-Inf, x) = +-pi/2 for finite x
//   atan2(+-Inf, +Inf) = +-pi/4, atan2(+-Inf, -Inf) = +-3pi/4
// A NaN operand gives that NaN (y's when both are NaN); a NaN scalar fills
// the whole output. Complex operands count as their real parts.
#include <cmath>

#include "elementwise/quiet_nan.h"
#include "elementwise/vector/inverse.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// atan2 of one pair, the rule of every element.
double fourQuadrantArctan(double y, double x) {
  if (std::isnan(y)) return nans::quiet(y);
  if (std::isnan(x)) return nans::quiet(x);
  return static_cast<double>(x87::partialArctan(y, x));
}

void arrayByArray(double* out, const double* y, const double* x, mwSize n) {
  vec::map(fourQuadrantArctan, vec::inverse::arcTangent2, {out}, {y, x}, n);
}

// One y for every x.
void scalarByArray(double* out, const double* y, const double* x, mwSize n) {
  vec::map(fourQuadrantArctan, vec::inverse::arcTangent2, {out}, {vec::Input{y, true}, x}, n);
}

// One x for every y; a NaN x fills the output, whatever y holds.
void arrayByScalar(double* out, const double* y, const double* x, mwSize n) {
  const double x0 = x[0];
  if (std::isnan(x0)) {
    const double nan = nans::quiet(x0);
    for (mwSize k = n; k-- > 0;) out[k] = nan;
    return;
  }
  vec::map(fourQuadrantArctan, vec::inverse::arcTangent2, {out}, {y, vec::Input{x, true}}, n);
}

constexpr elementwise::Module kAtan2 = {
    .name = "atan2",
    .description = "Four quadrant inverse tangent.",
    .maxOutputs = 1,
    .binary = elementwise::RealPairs{{arrayByArray, scalarByArray, arrayByScalar}, false},
    .realCost = parallel::Cost::light,
};

}  // namespace

ELEMENTWISE_MODULE(kAtan2)
