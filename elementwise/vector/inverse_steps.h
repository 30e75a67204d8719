// The steps the evaluators of the inverse circular and hyperbolic functions
// share: quotients, squares, sums and square roots of double-doubles, the
// range test of an operand, and the rounding test that decides which lanes
// are certain to be the x87 rule's result. Files that use them are compiled
// with -ffp-contract=off.
#ifndef ELEMENTWISE_VECTOR_INVERSE_STEPS_H
#define ELEMENTWISE_VECTOR_INVERSE_STEPS_H

#include "elementwise/vector/double_double.h"
#include "elementwise/vector/logarithm.h"

#if EXACTMEX_VECTOR
namespace vec {

// The largest double below 1: asin, acos and atanh take |x| < 1.
constexpr double kBelowOne = 0x1.fffffffffffffp-1;

// The lanes where lo <= |x| <= hi (false for NaN).
VECTOR_AVX2 inline Doubles magnitudeWithin(Doubles x, double lo, double hi) {
  const Doubles a = magnitude(x);
  return both(_mm256_cmp_pd(a, broadcast(lo), _CMP_GE_OQ), lessOrEqual(a, broadcast(hi)));
}

// -v, both parts.
VECTOR_AVX2 inline Pair negated(Pair v) {
  return {_mm256_xor_pd(v.high, signBits()), _mm256_xor_pd(v.low, signBits())};
}

// v times a power of two, both parts (exact).
VECTOR_AVX2 inline Pair scaled(Pair v, double powerOfTwo) {
  return {_mm256_mul_pd(v.high, broadcast(powerOfTwo)), _mm256_mul_pd(v.low, broadcast(powerOfTwo))};
}

// p / q for 0 < p, q, as a double-double.
VECTOR_AVX2 inline Pair quotient(Pair p, Pair q) {
  const Doubles inverse = _mm256_div_pd(broadcast(1.0), q.high);
  const Doubles vh = _mm256_mul_pd(p.high, inverse);
  // the rest p - vh q, its leading part by one fused multiply-add
  const Doubles rest =
      _mm256_sub_pd(_mm256_add_pd(_mm256_fnmadd_pd(vh, q.high, p.high), p.low), _mm256_mul_pd(vh, q.low));
  return {vh, _mm256_mul_pd(rest, inverse)};
}

// (1 + a)(1 - a) or (a + 1)(a - 1) as a double-double from its factors u
// and w, exact double-doubles: their product exact but for the low parts'
// cross terms.
VECTOR_AVX2 inline Pair productOfSums(Pair u, Pair w) {
  const Doubles ph = _mm256_mul_pd(u.high, w.high);
  const Doubles pl = _mm256_add_pd(_mm256_fmsub_pd(u.high, w.high, ph),
                                   _mm256_add_pd(_mm256_mul_pd(u.high, w.low), _mm256_mul_pd(u.low, w.high)));
  return {ph, pl};
}

// sqrt(p) for p.high > 0: the double root and one Newton correction.
VECTOR_AVX2 inline Pair squareRoot(Pair p) {
  const Doubles sh = _mm256_sqrt_pd(p.high);
  const Doubles sl =
      _mm256_div_pd(_mm256_add_pd(_mm256_fnmadd_pd(sh, sh, p.high), p.low), _mm256_add_pd(sh, sh));
  return {sh, sl};
}

// a + s for a, s.high >= 0, not normalised.
VECTOR_AVX2 inline Pair plus(Doubles a, Pair s) {
  const Pair sum = twoSum(a, s.high);
  return {sum.high, _mm256_add_pd(sum.low, s.low)};
}

// p^2 as a double-double.
VECTOR_AVX2 inline Pair square(Pair p) {
  const Doubles h = _mm256_mul_pd(p.high, p.high);
  const Doubles l = _mm256_fmadd_pd(_mm256_add_pd(p.high, p.high), p.low, _mm256_fmsub_pd(p.high, p.high, h));
  return {h, l};
}

// p + q, normalised.
VECTOR_AVX2 inline Pair sum(Pair p, Pair q) {
  const Pair s = twoSum(p.high, q.high);
  return fastTwoSum(s.high, _mm256_add_pd(s.low, _mm256_add_pd(p.low, q.low)));
}

// ln w for w >= 1 in the lanes of `inRange`, normalised; elsewhere (NaN
// and lanes out of range) the logarithm of 2, which no lane keeps.
//
// The evaluators' w lie within [1, 2^810] (asinh and acosh below 2^502,
// atanh below 2^54, the complex quotient and sum of squares below 2^810),
// inside the logarithm's [2^-1000, 2^1000]; their low parts, from a
// quotient or a sum not normalised, may exceed half a unit of the high
// part, so w is normalised first (exactly), as the logarithm's xLow asks.
// vec::naturalLog then keeps its relative error below 2^-66, the bound of
// the logarithm it replaces here, so that every bound an evaluator states
// for its result still holds; normalising the result (exactly) lets
// vec::roundsToHigh test it.
VECTOR_AVX2 inline Pair logarithmWhere(Doubles inRange, Pair w) {
  const Pair x = fastTwoSum(select(inRange, w.high, broadcast(2.0)), onlyWhere(inRange, w.low));
  const Pair l = naturalLog<true>(x.high, x.low);
  return fastTwoSum(l.high, l.low);
}

// The lanes whose value v, normalised (v.high is v rounded to double), is
// certain to round to v.high as the module's x87 rule rounds its own
// result.
//
// The test. vec::roundIfCertain(high, low, 2^-7 |low|) forms
// above = high + (low + 2^-7 |low|) and below = high + (low - 2^-7 |low|)
// with 2^-7 |low| exact, so each inner sum is low (1 +- 2^-7) rounded once.
// The smaller in magnitude gives high back (v is normalised), so the lane
// is certain exactly where high + low (1 + 2^-7) still rounds to high:
// |low| (1 + 2^-7) within the half unit h on low's side of high, with
// h >= 2^-54 |high|. The rounding boundary on that side is then
// h - |low| > h 2^-7 / (1 + 2^-7) > 2^-61.02 |high| from v, and the one on
// the other side at least h. About one lane in 128 fails the test; a NaN
// lane always does.
//
// The bound. The x87 rule's extended result lies within 2^-62.2 of the
// exact value before its rounding to double (derived for the angles in
// arctangent_core.h; for the logarithms, of asinh, acosh, atanh and in the
// complex results, an assumption the comparison tests enforce), and each
// evaluator's v within the bound its file derives, 2^-63.6 at most (the
// complex logarithms, whose arguments hold their excess over 1 to 2^-64,
// the logarithm adding its 2^-66). The two then lie less than
// (2^-62.2 + 2^-63.6) |v| < 2^-61.7 |high| apart, inside the margin, and
// round alike.
VECTOR_AVX2 inline Doubles roundsToHigh(Pair v) {
  const Rounded r = roundIfCertain(v.high, v.low, _mm256_mul_pd(magnitude(v.low), broadcast(0x1p-7)));
  return _mm256_cmp_pd(r.undecided, _mm256_setzero_pd(), _CMP_EQ_OQ);
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_INVERSE_STEPS_H
