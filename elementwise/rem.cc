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
#include <algorithm>
#include <cmath>

#include "elementwise/select.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

inline double exactRemainder(double x, double y) { return static_cast<double>(x87::partialRemainder(x, y)); }

void remArrays(double* out, const double* x, const double* y, mwSize n) {
  x87::FixedFpuState fpu;
  for (mwSize k = n; k-- > 0;) {
    const double dividend = x[k];
    const double divisor = y[k];
    const double general = exactRemainder(dividend, divisor);
    out[k] = bits::select(std::isnan(divisor), divisor, bits::select(std::isnan(dividend), dividend, general));
  }
}

void remScalarByArray(double* out, const double* x, const double* y, mwSize n) {
  const double dividend = *x;
  if (std::isnan(dividend)) {
    std::fill(out, out + n, dividend);
    return;
  }
  x87::FixedFpuState fpu;
  for (mwSize k = n; k-- > 0;) {
    const double divisor = y[k];
    const double general = exactRemainder(dividend, divisor);
    out[k] = bits::select(std::isnan(divisor), divisor, general);
  }
}

void remArrayByScalar(double* out, const double* x, const double* y, mwSize n) {
  const double divisor = *y;
  if (std::isnan(divisor)) {
    std::fill(out, out + n, divisor);
    return;
  }
  x87::FixedFpuState fpu;
  for (mwSize k = n; k-- > 0;) {
    const double dividend = x[k];
    const double general = exactRemainder(dividend, divisor);
    out[k] = bits::select(std::isnan(dividend), dividend, general);
  }
}

constexpr elementwise::Module kRem = {
    .name = "rem",
    .description = "Remainder after division.",
    .maxOutputs = 1,
    .binary = elementwise::RealPairs{{remArrays, remScalarByArray, remArrayByScalar}},
};

}  // namespace

ELEMENTWISE_MODULE(kRem)
