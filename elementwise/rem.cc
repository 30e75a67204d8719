// rem: remainder after division with the sign of the dividend, of two real
// double operands, one of which may be a scalar. The output is real.
//
// r = x - q*y with q = x/y truncated toward zero, exact (the x87's partial
// remainder, repeated until complete), stored as it is: it always fits a
// double. A zero remainder has the sign of x (rem(-6, 3) = -0).
//
// Tests, in order:
//   1. y NaN   -> y
//   2. x NaN   -> x
//   3. r: the default NaN for x infinite or y +-0; x for x finite, y infinite
// The array-by-scalar layout tests its scalar divisor for NaN once, the
// scalar-by-array layout (also two scalars) its scalar dividend, first: the
// layouts differ only in which NaN comes back when both operands are NaN.
// A NaN operand comes back made quiet.
#include <algorithm>
#include <cmath>

#include "elementwise/quiet_nan.h"
#include "elementwise/select.h"
#include "elementwise/vector/exact.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

inline double exactRemainder(double x, double y) { return static_cast<double>(x87::partialRemainder(x, y)); }

// Tests 1 to 3 for one pair, under the call's x87 state. The vector fast
// path gives the same remainders and hands this rule the pairs it cannot
// prove.
double remainderOf(double dividend, double divisor) {
  const double general = exactRemainder(dividend, divisor);
  return nans::quiet(bits::select(std::isnan(divisor), divisor, bits::select(std::isnan(dividend), dividend, general)));
}

void remArrays(double* out, const double* x, const double* y, mwSize n) {
  vec::map(remainderOf, vec::exact::remainder, {out}, {x, y}, n);
}

// After the scalar's NaN test, the rule's tests of it no longer apply.
void remScalarByArray(double* out, const double* x, const double* y, mwSize n) {
  const double dividend = *x;
  if (std::isnan(dividend)) {
    std::fill(out, out + n, nans::quiet(dividend));
    return;
  }
  vec::map(remainderOf, vec::exact::remainder, {out}, {vec::Input{x, true}, y}, n);
}

void remArrayByScalar(double* out, const double* x, const double* y, mwSize n) {
  const double divisor = *y;
  if (std::isnan(divisor)) {
    std::fill(out, out + n, nans::quiet(divisor));
    return;
  }
  vec::map(remainderOf, vec::exact::remainder, {out}, {x, vec::Input{y, true}}, n);
}

constexpr elementwise::Module kRem = {
    .name = "rem",
    .description = "Remainder after division.",
    .maxOutputs = 1,
    .binary = elementwise::RealPairs{{remArrays, remScalarByArray, remArrayByScalar}},
    .realCost = parallel::Cost::cheap,
};

}  // namespace

ELEMENTWISE_MODULE(kRem)
