// angle: phase angle of real and complex double arrays; the output is real.
//
// Real input: pi when x < 0 (-Inf included), +0 when x >= 0 (-0 and +Inf
// included), a NaN itself, made quiet.
// Complex input: xi when xi is NaN, else xr when xr is NaN, else the x87's
// full-quadrant arctangent atan2(xi, xr) in (-pi, pi], with its rules:
//   atan2(+0, -0) = pi;  atan2(-0, -1) = -pi;  atan2(y, +-0) = +-pi/2 (y != 0)
//   atan2(+-Inf, +Inf) = +-pi/4;  atan2(+-Inf, -Inf) = +-3pi/4
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/select.h"
#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// The x87's pi rounded to double, 3.141592653589793.
constexpr double kPi = static_cast<double>(constants::pi);

double realAngle(double x) { return branch_free::realAngle(x, kPi); }

// The angle of one complex element, under the call's x87 state.
double complexAngle(double re, double im) {
  // The arctangent of a NaN part is some NaN; the selects below choose
  // which one the rules name.
  const double phase = static_cast<double>(x87::partialArctan(im, re));
  const double nanPart = bits::select(std::isnan(im), im, re);
  return bits::select(std::isnan(im) | std::isnan(re), nans::quiet(nanPart), phase);
}

void angleKernel(double* y, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(realAngle, vec::exact::realAngle, {y}, {xr}, n);
    return;
  }
  vec::map(complexAngle, vec::exact::complexAngle, {y}, {xr, xi}, n);
}

constexpr elementwise::Module kAngle = {
    .name = "angle",
    .description = "Phase angle.",
    .maxOutputs = 1,
    .unary = elementwise::RealResult{angleKernel},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::light,
};

}  // namespace

ELEMENTWISE_MODULE(kAngle)
