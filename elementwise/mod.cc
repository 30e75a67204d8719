// mod: remainder after division with the sign of the divisor, of two real
// double operands, one of which may be a scalar. The output is real.
//
// r = x - q*y with q = x/y truncated toward zero is exact (the x87's partial
// remainder, repeated until complete); it has the sign of x. When the signs
// of x and y differ and r is not zero, the result is r + y, added in
// extended and rounded once to double: it is then zero or has the sign of y,
// with a magnitude at most |y| (mod(-1e-20, 1) = 1).
//
// Tests, in order; the first that applies gives the result:
//   1. y NaN                -> y
//   2. y +-0                -> x    (also for x NaN or infinite)
//   3. x NaN                -> x
//   4. x +-0                -> x    (also for y infinite)
//   5. r zero or NaN        -> r    (x infinite gives the default NaN)
//   6. signs of x, y differ -> r + y, else r
// A NaN operand that tests 1 to 3 give back is made quiet.
// The scalar-by-array layout (also two scalars) makes tests 3 and 4 once for
// its scalar dividend, first: a NaN or zero dividend fills the output,
// whatever the divisors hold, so mod(0, NaN) is 0 there and NaN array by
// array. The array-by-scalar layout makes tests 1 and 2 once for its scalar
// divisor.
#include <algorithm>
#include <cmath>

#include "elementwise/quiet_nan.h"
#include "elementwise/select.h"
#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// Steps 5 and 6 for x and y that passed tests 1 to 4, without a branch: r
// plus y, or plus -0, which gives every r back unchanged (a zero keeps its
// sign, a NaN r from an infinite x stays that NaN).
inline double modulus(double x, double y) {
  const long double r = x87::partialRemainder(x, y);
  const bool wrap = (std::signbit(x) != std::signbit(y)) & (r != 0);
  return static_cast<double>(r + bits::select(wrap, y, -0.0));
}

// Tests 1 to 6 for one pair, under the call's x87 state. The vector fast
// path gives the same results and hands this rule the pairs it cannot prove.
double modulusOf(double dividend, double divisor) {
  const double general = modulus(dividend, divisor);
  const bool dividendItself = (divisor == 0) | std::isnan(dividend) | (dividend == 0);
  return nans::quiet(bits::select(std::isnan(divisor), divisor, bits::select(dividendItself, dividend, general)));
}

double quietCopy(double x) { return branch_free::quietCopy(x); }

void modArrays(double* out, const double* x, const double* y, mwSize n) {
  vec::map(modulusOf, vec::exact::modulus, {out}, {x, y}, n);
}

// After the scalar's own tests, the rule's tests of it no longer apply.
void modScalarByArray(double* out, const double* x, const double* y, mwSize n) {
  const double dividend = *x;
  if (std::isnan(dividend) || dividend == 0) {
    std::fill(out, out + n, nans::quiet(dividend));
    return;
  }
  // now the dividend is finite nonzero or infinite
  vec::map(modulusOf, vec::exact::modulus, {out}, {vec::Input{x, true}, y}, n);
}

void modArrayByScalar(double* out, const double* x, const double* y, mwSize n) {
  const double divisor = *y;
  if (std::isnan(divisor)) {
    std::fill(out, out + n, nans::quiet(divisor));
    return;
  }
  if (divisor == 0) {
    vec::map(quietCopy, vec::exact::quietCopy, {out}, {x}, n);
    return;
  }
  // now the divisor is finite nonzero or infinite
  vec::map(modulusOf, vec::exact::modulus, {out}, {x, vec::Input{y, true}}, n);
}

constexpr elementwise::Module kMod = {
    .name = "mod",
    .description = "Modulus.",
    .maxOutputs = 1,
    .binary = elementwise::RealPairs{{modArrays, modScalarByArray, modArrayByScalar}},
    .realCost = parallel::Cost::cheap,
};

}  // namespace

ELEMENTWISE_MODULE(kMod)
