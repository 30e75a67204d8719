// abs: magnitude of real and complex double arrays; the output is real.
//
// Real input: the sign bit cleared (-0 gives +0, a NaN keeps its payload and
// is made quiet).
// Complex input: sqrt(xr^2 + xi^2) formed in extended precision, where the
// squares and their sum neither overflow nor underflow, rounded once to
// double.
//
// Special values of z = xr + xi i, in the order they are tested:
//   xr NaN               -> |xr|     (NaN even when xi is infinite)
//   xr +-Inf             -> |xi| when xi is NaN, else +Inf
//   xr +-0               -> |xi|
//   xr finite nonzero    -> |xi| when xi is NaN or +-Inf; |xr| when xi is +-0
// Only the two NaN rows need a test of their own: for a double a, the
// extended sqrt(a^2) is exactly |a|, and an infinite part makes the modulus
// +Inf, so the general formula already gives every other row.
#include <cmath>

#include "elementwise/quiet_nan.h"
#include "elementwise/select.h"
#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

double realAbs(double x) { return branch_free::absolute(x); }

// The modulus of one complex element, under the call's x87 state.
double complexAbs(double re, double im) {
  const long double a = re;
  const long double b = im;
  const double modulus = static_cast<double>(x87::squareRoot(a * a + b * b));
  const double nanPart = bits::select(std::isnan(re), re, im);
  return bits::select(std::isnan(re) | std::isnan(im), std::fabs(nans::quiet(nanPart)), modulus);
}

// Complex input has no fast path: on the processors measured the x87 loop
// beats a double-double modulus.
void absKernel(double* y, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(realAbs, vec::exact::absolute, {y}, {xr}, n);
    return;
  }
  for (mwSize k = n; k-- > 0;) y[k] = complexAbs(xr[k], xi[k]);
}

constexpr elementwise::Module kAbs = {
    .name = "abs",
    .description = "Absolute value.",
    .maxOutputs = 1,
    .unary = elementwise::RealResult{absKernel},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::light,
};

}  // namespace

ELEMENTWISE_MODULE(kAbs)
