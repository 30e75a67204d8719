// round: every element rounded to the nearest integer, halves toward +Inf:
// round(x) = floor(x + 1/2), the real and the imaginary part each on its own.
// The output is complex exactly when the input is.
//
// The sum x + 1/2 is taken in extended precision under downward rounding,
// then rounded to an integer downward. For |x| < 2^63 the 64-bit significand
// holds the sum exactly; beyond, x is an integer and the downward sum gives
// x back. So:
//   round(2.5) = 3;  round(-2.5) = -2;  round(-1.5) = -1;  round(0.5) = 1
//   round(0.49999999999999994) = 0     (the sum is exact, just below 1)
//   round(-0.5) = -0                   (-0.5 + 0.5 is -0 under downward rounding)
//   round(x) = +0 for every other x in (-0.5, 0.5), -0 included
//   round(NaN) = NaN;  round(+-Inf) = +-Inf
#include "elementwise/fast_exact.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// Single 0x3F000000 = 0.5.
constexpr long double kHalf = 0.5L;

// The vector fast path forms the same sum and floor where the processor has it.
void roundPlane(double* y, const double* x, mwSize n) {
  if (fast_exact::roundHalfUp(y, x, n)) return;
  x87::FixedFpuState fpu(x87::Rounding::downward);
  for (mwSize k = n; k-- > 0;) y[k] = static_cast<double>(x87::roundToInteger(x[k] + kHalf));
}

void roundKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  roundPlane(yr, xr, n);
  if (xi != nullptr) roundPlane(yi, xi, n);
}

constexpr elementwise::Module kRound = {
    .name = "round",
    .description = "Round towards nearest integer.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{roundKernel},
};

}  // namespace

ELEMENTWISE_MODULE(kRound)
