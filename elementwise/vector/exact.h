// The fast paths of the exact functions (elementwise/vector/driver.h):
// rounding, abs, sign, the angle of real and complex numbers, the quiet copy
// of complex, rem, mod, xor and lxor. Their results are the modules' rules'
// bit for bit.
//
// exact.cc: rounding, abs, sign, real angle and the quiet copy, the
// branch-free rules of elementwise/vector/branch_free.h on four lanes:
// every lane is certain. remainder.cc: rem and mod, certain where the
// quotient's truncation and the sum's rounding are; complex_angle.cc: the
// angle of complex numbers, certain where its rounding is;
// exclusive_or.cc: xor and lxor, every lane certain.
#ifndef ELEMENTWISE_VECTOR_EXACT_H
#define ELEMENTWISE_VECTOR_EXACT_H

#include <cstdint>

#include "elementwise/vector/driver.h"
#include "elementwise/x87.h"

namespace vec::exact {

// y = f(x).
using RealRule = double (*)(double x);
// y = f(x, y): of a dividend and a divisor, of a real and an imaginary
// part, of two real operands.
using PairRule = double (*)(double x, double y);
// y = f(a, b) of two complex operands, their parts in the order ar, ai,
// br, bi.
using ComplexPairRule = double (*)(double ar, double ai, double br, double bi);

// x rounded to an integer in each direction, and floor(x + 1/2); the walk
// of roundHalfUp holds the SSE unit in downward rounding.
FAST_PATH(RealRule, toNearestInteger);
FAST_PATH(RealRule, downwardInteger);
FAST_PATH(RealRule, upwardInteger);
FAST_PATH(RealRule, towardZeroInteger);
FAST_PATH(RealRule, roundHalfUp);

// The one of the four above that rounds in `direction`.
template <x87::Rounding direction>
constexpr const FastPath<RealRule>& toInteger() {
  if constexpr (direction == x87::Rounding::toNearest) return toNearestInteger;
  if constexpr (direction == x87::Rounding::downward) return downwardInteger;
  if constexpr (direction == x87::Rounding::upward) return upwardInteger;
  if constexpr (direction == x87::Rounding::towardZero) return towardZeroInteger;
}

FAST_PATH(RealRule, absolute);
FAST_PATH(RealRule, signum);
// The angle of real x, with the x87's pi rounded to double.
FAST_PATH(RealRule, realAngle);
FAST_PATH(RealRule, quietCopy);

// rem(x, y) and mod(x, y).
FAST_PATH(PairRule, remainder);
FAST_PATH(PairRule, modulus);

// The angle of re + im i, as the x87's full-quadrant arctangent rounded to
// double gives it.
FAST_PATH(PairRule, complexAngle);

// xor of two real operands and of two complex ones, as doubles and as bytes.
FAST_PATH(PairRule, realExclusiveOr);
FAST_PATH(ComplexPairRule, complexExclusiveOr);
FAST_PATH_OF(PairRule, uint8_t, realExclusiveOrBytes);
FAST_PATH_OF(ComplexPairRule, uint8_t, complexExclusiveOrBytes);

}  // namespace vec::exact

#endif  // ELEMENTWISE_VECTOR_EXACT_H
