// The kernel shared by ceil, floor and fix: every element rounded to an
// integer in one direction, by the x87 (FRNDINT) in the rule and by the
// same rounding on four lanes in the fast path (vector/branch_free.h).
// NaN and +-Inf pass through unchanged (a signalling NaN arrives quiet), a
// zero result keeps the operand's sign, and the integer always fits a
// double, so the store does not round again. No element is tested: the
// instruction itself is the rule.
#ifndef ELEMENTWISE_ROUNDING_H
#define ELEMENTWISE_ROUNDING_H

#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "elementwise/x87.h"
#include "gateway/hostapi.h"

namespace rounding {

// The rule, under the kernel's x87 control word rounding in `direction`.
template <x87::Rounding direction>
double toInteger(double x) {
  return static_cast<double>(branch_free::toInteger<direction>(static_cast<long double>(x)));
}

// The kernel of a rounding module: the real plane, then the imaginary plane
// when the input has one. The rule's direction is set for the kernel (the
// call's fixed state rounds to nearest) and the call's control word comes
// back on return.
template <x87::Rounding direction>
void roundKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  const x87::FixedFpuState fpu(direction);
  vec::map(toInteger<direction>, vec::exact::toInteger<direction>(), {yr}, {xr}, n);
  if (xi != nullptr) vec::map(toInteger<direction>, vec::exact::toInteger<direction>(), {yi}, {xi}, n);
}

}  // namespace rounding

#endif  // ELEMENTWISE_ROUNDING_H
