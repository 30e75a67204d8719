// The plane loop shared by ceil, floor and fix: every element rounded to an
// integer by the x87 in the direction that the caller's FixedFpuState has
// set. NaN and +-Inf pass through the instruction unchanged (a signalling
// NaN arrives quiet), a zero result keeps the operand's sign, and the
// integer always fits a double, so the store does not round again. No
// element is tested: the instruction itself is the rule.
#ifndef ELEMENTWISE_ROUNDING_H
#define ELEMENTWISE_ROUNDING_H

#include "elementwise/fast_exact.h"
#include "elementwise/x87.h"
#include "gateway/hostapi.h"

namespace rounding {

// The vector fast path rounds the same way where the processor has it.
inline void roundPlane(double* y, const double* x, mwSize n, x87::Rounding direction) {
  if (fast_exact::toInteger(y, x, n, direction)) return;
  x87::FixedFpuState fpu(direction);
  for (mwSize k = n; k-- > 0;) y[k] = static_cast<double>(x87::roundToInteger(x[k]));
}

// The kernel of a rounding module: the real plane first, over all elements,
// then the imaginary plane when the input has one. The direction is set for
// each plane and the caller's control word comes back on return.
template <x87::Rounding direction>
void roundKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  roundPlane(yr, xr, n, direction);
  if (xi != nullptr) roundPlane(yi, xi, n, direction);
}

}  // namespace rounding

#endif  // ELEMENTWISE_ROUNDING_H
