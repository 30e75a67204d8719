// Double-double arithmetic of the fast paths: values carried as an unevaluated
// sum high + low (|low| at most about an ulp of high), the exact sums and
// products they are made of, and the rounding test that decides when such a
// value's rounding to double is certain. The files that use them are
// compiled with -ffp-contract=off, so that a product and a sum written apart
// stay two roundings.
#ifndef ELEMENTWISE_VECTOR_DOUBLE_DOUBLE_H
#define ELEMENTWISE_VECTOR_DOUBLE_DOUBLE_H

#include "elementwise/vector/lanes.h"

#if EXACTMEX_VECTOR
namespace vec {

// Exact sums and products of doubles.
struct Pair {
  Doubles high;
  Doubles low;
};
// a + b = high + low exactly, for any a and b (Knuth).
VECTOR_AVX2 inline Pair twoSum(Doubles a, Doubles b) {
  const Doubles s = _mm256_add_pd(a, b);
  const Doubles bPart = _mm256_sub_pd(s, a);
  const Doubles aPart = _mm256_sub_pd(s, bPart);
  return {s, _mm256_add_pd(_mm256_sub_pd(a, aPart), _mm256_sub_pd(b, bPart))};
}
// a + b = high + low exactly, for |a| >= |b| or a zero (Dekker).
VECTOR_AVX2 inline Pair fastTwoSum(Doubles a, Doubles b) {
  const Doubles s = _mm256_add_pd(a, b);
  return {s, _mm256_sub_pd(b, _mm256_sub_pd(s, a))};
}
// a * b = high + low exactly, barring underflow (one FMA).
VECTOR_AVX2 inline Pair twoProduct(Doubles a, Doubles b) {
  const Doubles p = _mm256_mul_pd(a, b);
  return {p, _mm256_fmsub_pd(a, b, p)};
}

// Sums, products and quotients of double-doubles, each renormalized by one
// fast two-sum so that |low| is at most half an ulp of high.

// a + b, for a and b of the same sign (nothing cancels).
VECTOR_AVX2 inline Pair addSameSign(const Pair& a, const Pair& b) {
  const Pair sum = twoSum(a.high, b.high);
  const Doubles low = _mm256_add_pd(sum.low, _mm256_add_pd(a.low, b.low));
  const Doubles high = _mm256_add_pd(sum.high, low);
  return {high, _mm256_sub_pd(low, _mm256_sub_pd(high, sum.high))};
}

// a b (a.low b.low left out).
VECTOR_AVX2 inline Pair multiply(const Pair& a, const Pair& b) {
  const Pair product = twoProduct(a.high, b.high);
  const Doubles low = _mm256_fmadd_pd(a.high, b.low, _mm256_fmadd_pd(a.low, b.high, product.low));
  const Doubles high = _mm256_add_pd(product.high, low);
  return {high, _mm256_sub_pd(low, _mm256_sub_pd(high, product.high))};
}

// n / d: first + (n - first d) / d, the remainder's head exact by one fused
// step.
VECTOR_AVX2 inline Pair divide(const Pair& n, const Pair& d) {
  const Doubles first = _mm256_div_pd(n.high, d.high);
  Doubles remainder = _mm256_fnmadd_pd(first, d.high, n.high);
  remainder = _mm256_add_pd(remainder, n.low);
  remainder = _mm256_fnmadd_pd(first, d.low, remainder);
  const Doubles second = _mm256_div_pd(remainder, d.high);
  const Doubles high = _mm256_add_pd(first, second);
  return {high, _mm256_sub_pd(second, _mm256_sub_pd(high, first))};
}

// a / 2 (exact above the subnormal range).
VECTOR_AVX2 inline Pair half(const Pair& a) {
  const Doubles factor = broadcast(0.5);
  return {_mm256_mul_pd(a.high, factor), _mm256_mul_pd(a.low, factor)};
}

// a with the sign bits of `sign` flipped into both parts: -a in the lanes
// where sign is -0.0, a where it is +0.0.
VECTOR_AVX2 inline Pair flipSign(const Pair& a, Doubles sign) {
  return {_mm256_xor_pd(a.high, sign), _mm256_xor_pd(a.low, sign)};
}

// The rounding test. high + low is an approximation whose distance from the
// value to be rounded is below `bound`, with |low| at most about an ulp of
// high. Rounding is monotonic, so when high + (low + bound) and
// high + (low - bound) round to the same double, that double is the value's
// rounding; lanes where they differ are marked in `undecided`.
struct Rounded {
  Doubles value;
  Doubles undecided;
};
VECTOR_AVX2 inline Rounded roundIfCertain(Doubles high, Doubles low, Doubles bound) {
  const Doubles above = _mm256_add_pd(high, _mm256_add_pd(low, bound));
  const Doubles below = _mm256_add_pd(high, _mm256_sub_pd(low, bound));
  return {above, notEqual(above, below)};
}

// A constant of 64 significant bits (the x87's) as two doubles: head the
// nearest double, tail the rest (at most 11 bits, exact).
struct SplitConstant {
  double head;
  double tail;
};
constexpr SplitConstant splitConstant(long double c) {
  return {static_cast<double>(c), static_cast<double>(c - static_cast<double>(c))};
}

// The product of a double x and a constant c of 64 significant bits as the
// x87 forms it, rounded to 64 bits: with c = head + tail (splitConstant) and
// x c in [2^e, 2^(e+1)), x c = high + rest with high = x head rounded and
// rest within 2^(e-104) of the remainder. `rounded` is rest rounded to the 64-bit grid u = 2^(e-63)
// by adding and taking away 1.5 2^52 u (ties to even, as the x87's, since
// high is a multiple of 2^11 u), so that high + rounded is the x87's product.
// That rounding is not certain where rest lies within 2^(e-103) of a point
// halfway between grid points, or where high lies within four ulps of a
// power of two (e may not be high's exponent): those lanes are marked in
// `undecided`. For |x c| of at least 2^-960 or so (u must be normal).
struct ExtendedProduct {
  Doubles high;
  Doubles rest;
  Doubles rounded;
  Doubles undecided;
};
VECTOR_AVX2 inline ExtendedProduct extendedProduct(Doubles x, SplitConstant c) {
  constexpr uint64_t kExponentField = 0x7FF0000000000000ULL;
  constexpr uint64_t kSignificandField = 0x000FFFFFFFFFFFFFULL;
  const Doubles p = _mm256_mul_pd(x, broadcast(c.head));
  const Doubles rest = _mm256_fmadd_pd(x, broadcast(c.tail), _mm256_fmsub_pd(x, broadcast(c.head), p));
  const Words bits = bitsOf(p);
  const Words exponent = _mm256_and_si256(bits, broadcastWord(kExponentField));
  const Doubles halfU = fromBits(_mm256_sub_epi64(exponent, broadcastWord(64ULL << 52)));
  const Doubles tolerance = fromBits(_mm256_sub_epi64(exponent, broadcastWord(103ULL << 52)));
  const Doubles shift =
      fromBits(_mm256_or_si256(_mm256_sub_epi64(exponent, broadcastWord(11ULL << 52)), broadcastWord(1ULL << 51)));
  const Words nearPower = _mm256_cmpgt_epi64(
      broadcastWord(8), _mm256_and_si256(_mm256_add_epi64(bits, broadcastWord(4)), broadcastWord(kSignificandField)));
  const Doubles rounded = _mm256_sub_pd(_mm256_add_pd(rest, shift), shift);
  const Doubles nearHalf =
      lessOrEqual(magnitude(_mm256_sub_pd(magnitude(_mm256_sub_pd(rest, rounded)), halfU)), tolerance);
  return {p, rest, rounded, either(nearHalf, _mm256_castsi256_pd(nearPower))};
}

// ifTrue in the lanes where `mask` is all ones, ifFalse elsewhere.
VECTOR_AVX2 inline Pair select(Doubles mask, const Pair& ifTrue, const Pair& ifFalse) {
  return {select(mask, ifTrue.high, ifFalse.high), select(mask, ifTrue.low, ifFalse.low)};
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_DOUBLE_DOUBLE_H
