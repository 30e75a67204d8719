// The inverse circular and hyperbolic functions of complex z = x + y i,
// four elements at a time, both parts from double-doubles; elements out of
// range, and results the rounding test leaves undecided in either part, go
// to the module's rule. The hyperbolic functions come from the circular
// ones: atanh(x + y i) and asinh(x + y i) have the parts of atan(y + x i)
// and asin(y + x i) swapped; acosh(x + y i) is
// -Im acos(x + y i) + i Re acos(x + y i).
//
// Elements in range: |x| and |y| within [2^-200, 2^200]; each function
// narrows that below.
#include "elementwise/vector/inverse.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/arctangent_core.h"

namespace vec::inverse {
namespace {

using vec::Block;
using vec::Doubles;
using vec::Pair;

constexpr double kSmallest = 0x1p-200;
constexpr double kLargest = 0x1p+200;
// A difference that cancels is kept where it is at least this much of the
// sum of its terms' magnitudes.
constexpr double kCancellationLimit = 0x1p-30;
// The argument of a logarithm is kept where it exceeds 1 by this much.
constexpr double kLogExcessLimit = 0x1p-40;

VECTOR_AVX2 inline Doubles inRange(Doubles a, Doubles b) {
  return vec::both(vec::magnitudeWithin(a, kSmallest, kLargest), vec::magnitudeWithin(b, kSmallest, kLargest));
}

VECTOR_AVX2 inline Doubles signOf(Doubles v) { return _mm256_and_pd(vec::signBits(), v); }

// The lanes where w exceeds 1 by kLogExcessLimit or more.
VECTOR_AVX2 inline Doubles farAboveOne(Pair w) {
  return _mm256_cmp_pd(_mm256_sub_pd(w.high, vec::broadcast(1.0)), vec::broadcast(kLogExcessLimit), _CMP_GE_OQ);
}

// --- atan ---------------------------------------------------------------
//
// For a = |x| and b = |y|:
//   real part       atan2(2a, 1 - a^2 - b^2) / 2, with x's sign
//   imaginary part  ln(((1 + b)^2 + a^2) / ((1 - b)^2 + a^2)) / 4, with y's sign
// Both squares and both sums of squares are exact but for the low parts'
// cross terms, and nothing cancels but 1 - a^2 - b^2, which is kept only
// where it or 2a is at least 2^-30 (1 + a^2 + b^2): the angle then carries
// its error at most in proportion. The quotient in the logarithm is kept
// only where it exceeds 1 by 2^-40 or more, so that its double-double
// still holds that excess to 2^-64: with the logarithm's own 2^-66, the
// imaginary part is within 2^-63.6 of its value, relatively.
VECTOR_AVX2 Block<2> arcTangentOf(Doubles x, Doubles y) {
  const Doubles one = vec::broadcast(1.0);
  const Doubles a = vec::magnitude(x);
  const Doubles b = vec::magnitude(y);
  const Doubles valid = inRange(x, y);
  const Pair aSquare = vec::twoProduct(a, a);
  const Pair bSquare = vec::twoProduct(b, b);

  // N = 1 - (a^2 + b^2)
  const Pair s = vec::twoSum(aSquare.high, bSquare.high);
  const Doubles sLow = _mm256_add_pd(s.low, _mm256_add_pd(aSquare.low, bSquare.low));
  const Pair difference = vec::twoSum(one, _mm256_xor_pd(s.high, vec::signBits()));
  const Pair n = vec::twoSum(difference.high, _mm256_sub_pd(difference.low, sLow));
  const Doubles twoA = _mm256_add_pd(a, a);
  const Doubles scale = _mm256_mul_pd(_mm256_add_pd(one, s.high), vec::broadcast(kCancellationLimit));
  const Doubles noCancellation = _mm256_cmp_pd(_mm256_max_pd(vec::magnitude(n.high), twoA), scale, _CMP_GE_OQ);
  const Block<1> angle = vec::roundedAngle({twoA, vec::zero()}, n, vec::both(valid, noCancellation));

  // W = ((1 + b)^2 + a^2) / ((1 - b)^2 + a^2) >= 1
  const Pair above = vec::sum(vec::square(vec::twoSum(one, b)), aSquare);
  const Pair below = vec::sum(vec::square(vec::twoSum(one, _mm256_xor_pd(b, vec::signBits()))), aSquare);
  const Pair w = vec::quotient(above, below);
  const Doubles logInRange = vec::both(valid, farAboveOne(w));
  const Pair l = vec::scaled(vec::logarithmWhere(logInRange, w), 0.25);

  const Doubles certain = vec::both(vec::both(angle.certain, logInRange), vec::roundsToHigh(l));
  return {{_mm256_xor_pd(_mm256_mul_pd(angle.value[0], vec::broadcast(0.5)), signOf(x)),
           _mm256_xor_pd(l.high, signOf(y))},
          certain};
}

// --- asin and acos ------------------------------------------------------
//
// For a = |x| and b = |y|, from the square root P0 + P1 i of
// 1 - z^2 = u - 2ab i, u = (1 - a)(1 + a) + b^2 (see
// extended::inverseSineParts): m = |u + 2ab i|, p = sqrt((m + |u|) / 2),
// q = ab / p, (P0, P1) = (p, q) for u >= 0 and (q, p) otherwise, then
// A = b + P0, B = a + P1 and
//   real part       atan2(B, A), with x's sign
//   imaginary part  ln(A^2 + B^2) / 2, with y's sign
// acos takes u = (a - 1)(a + 1) - b^2, A = a + P0 and B = b + P1 (see
// extended::inverseCosineParts). Only u cancels; it is kept where m is at
// least 2^-30 (1 + a^2 + b^2), so that m, and every sum of positive terms
// after it, keeps its relative error. The logarithm's range is that of
// atan above.

// A and B for a = |x|, b = |y|, and the lanes where they hold their
// relative precision.
struct SquareRootParts {
  Pair A;
  Pair B;
  Doubles valid;
};
template <bool cosine>
VECTOR_AVX2 inline SquareRootParts squareRootParts(Doubles a, Doubles b) {
  const Doubles one = vec::broadcast(1.0);
  const Doubles zero = vec::zero();
  const Doubles valid = inRange(a, b);
  const Pair aSquare = vec::square({a, zero});
  const Pair bSquare = vec::square({b, zero});
  // u = (1 - a)(1 + a) + b^2 for asin, (a - 1)(a + 1) - b^2 for acos
  Pair u;
  if constexpr (cosine) {
    u = vec::sum(vec::productOfSums(vec::twoSum(a, vec::broadcast(-1.0)), vec::twoSum(a, one)),
                 vec::negated(bSquare));
  } else {
    u = vec::sum(vec::productOfSums(vec::twoSum(one, _mm256_xor_pd(a, vec::signBits())), vec::twoSum(one, a)),
                 bSquare);
  }
  const Pair g = vec::twoProduct(a, b);
  const Pair twoG = {_mm256_add_pd(g.high, g.high), _mm256_add_pd(g.low, g.low)};
  const Pair m = vec::squareRoot(vec::sum(vec::square(u), vec::square(twoG)));
  const Doubles scale = _mm256_mul_pd(_mm256_add_pd(one, _mm256_add_pd(aSquare.high, bSquare.high)),
                                      vec::broadcast(kCancellationLimit));
  const Doubles noCancellation = _mm256_cmp_pd(m.high, scale, _CMP_GE_OQ);

  const Doubles uSign = signOf(u.high);
  const Pair half = vec::scaled(vec::sum(m, {_mm256_xor_pd(u.high, uSign), _mm256_xor_pd(u.low, uSign)}), 0.5);
  const Pair p = vec::squareRoot(half);
  const Pair q = vec::quotient(g, p);
  const Doubles uNegative = vec::lessThan(u.high, zero);
  const Pair p0 = vec::select(uNegative, q, p);
  const Pair p1 = vec::select(uNegative, p, q);
  const Pair bigA = vec::sum({cosine ? a : b, zero}, p0);
  const Pair bigB = vec::sum({cosine ? b : a, zero}, p1);
  return {bigA, bigB, vec::both(valid, noCancellation)};
}

// ln(A^2 + B^2) / 2 where A^2 + B^2 exceeds 1 by 2^-40 or more; `valid`
// narrowed to those lanes.
VECTOR_AVX2 inline Pair logOfModulus(Pair A, Pair B, Doubles& valid) {
  const Pair w = vec::sum(vec::square(A), vec::square(B));
  valid = vec::both(valid, farAboveOne(w));
  return vec::scaled(vec::logarithmWhere(valid, w), 0.5);
}

VECTOR_AVX2 Block<2> arcSineOf(Doubles x, Doubles y) {
  SquareRootParts parts = squareRootParts<false>(vec::magnitude(x), vec::magnitude(y));
  const Block<1> angle = vec::roundedAngle(parts.B, parts.A, parts.valid);
  const Pair l = logOfModulus(parts.A, parts.B, parts.valid);
  const Doubles certain = vec::both(vec::both(angle.certain, parts.valid), vec::roundsToHigh(l));
  return {{_mm256_xor_pd(angle.value[0], signOf(x)), _mm256_xor_pd(l.high, signOf(y))}, certain};
}

// acos(x + y i) = atan2(B, A) - i ln|A + B i| with B taking y's sign and A
// x's (see extended::inverseCosineParts).
VECTOR_AVX2 Block<2> arcCosineOf(Doubles x, Doubles y) {
  SquareRootParts parts = squareRootParts<true>(vec::magnitude(x), vec::magnitude(y));
  const Doubles xSign = signOf(x);
  const Doubles ySign = signOf(y);
  const Block<1> angle = vec::roundedAngle({_mm256_xor_pd(parts.B.high, ySign), _mm256_xor_pd(parts.B.low, ySign)},
                                           {_mm256_xor_pd(parts.A.high, xSign), _mm256_xor_pd(parts.A.low, xSign)},
                                           parts.valid);
  const Pair l = logOfModulus(parts.A, parts.B, parts.valid);
  const Doubles certain = vec::both(vec::both(angle.certain, parts.valid), vec::roundsToHigh(l));
  return {{angle.value[0], _mm256_xor_pd(l.high, vec::signBits())}, certain};
}

// --- the hyperbolic functions from them ----------------------------------

VECTOR_AVX2 Block<2> hyperbolicArcTangentOf(Doubles x, Doubles y) {
  const Block<2> r = arcTangentOf(y, x);
  return {{r.value[1], r.value[0]}, r.certain};
}

VECTOR_AVX2 Block<2> hyperbolicArcSineOf(Doubles x, Doubles y) {
  const Block<2> r = arcSineOf(y, x);
  return {{r.value[1], r.value[0]}, r.certain};
}

VECTOR_AVX2 Block<2> hyperbolicArcCosineOf(Doubles x, Doubles y) {
  const Block<2> r = arcCosineOf(x, y);
  return {{_mm256_xor_pd(r.value[1], vec::signBits()), r.value[0]}, r.certain};
}

}  // namespace

// atan and asinh: the output is complex as the input is.
const vec::FastPath<ComplexRule> complexArcTangent{vec::walk<arcTangentOf, ComplexRule>};
const vec::FastPath<ComplexRule> complexHyperbolicArcSine{vec::walk<hyperbolicArcSineOf, ComplexRule>};

// The others flag an imaginary part; every element computed here has one
// (both its parts are nonzero), and so does the rule for it.
const vec::FastPath<FlaggedComplexRule> complexArcSine{vec::walk<arcSineOf, FlaggedComplexRule, double, true>};
const vec::FastPath<FlaggedComplexRule> complexArcCosine{vec::walk<arcCosineOf, FlaggedComplexRule, double, true>};
const vec::FastPath<FlaggedComplexRule> complexHyperbolicArcCosine{
    vec::walk<hyperbolicArcCosineOf, FlaggedComplexRule, double, true>};
const vec::FastPath<FlaggedComplexRule> complexHyperbolicArcTangent{
    vec::walk<hyperbolicArcTangentOf, FlaggedComplexRule, double, true>};

}  // namespace vec::inverse
#endif  // EXACTMEX_VECTOR
