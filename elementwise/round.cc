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
#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// The rule, under the kernel's downward x87 control word.
double roundHalfUp(double x) { return static_cast<double>(branch_free::roundHalfUp(static_cast<long double>(x))); }

// The sum's direction is set for the kernel (the call's fixed state rounds
// to nearest); the fast path's walk sets the SSE unit's for itself.
void roundKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  const x87::FixedFpuState fpu(x87::Rounding::downward);
  vec::map(roundHalfUp, vec::exact::roundHalfUp, {yr}, {xr}, n);
  if (xi != nullptr) vec::map(roundHalfUp, vec::exact::roundHalfUp, {yi}, {xi}, n);
}

constexpr elementwise::Module kRound = {
    .name = "round",
    .description = "Round towards nearest integer.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{roundKernel},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::memoryBound,
};

}  // namespace

ELEMENTWISE_MODULE(kRound)
