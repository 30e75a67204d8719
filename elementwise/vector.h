// Vector primitives of the elementwise fast paths: four doubles at a time
// with AVX2 and FMA, in functions compiled for those instructions only (no
// global flag), so that the file builds for any x86 processor and a caller
// runs them only where cpu::hasAvx2() says they exist.
//
// EXACTMEX_VECTOR is 1 where the fast paths exist: 64-bit x86 builds other
// than the reference build. Elsewhere (32-bit builds, the reference build)
// the header declares nothing and every element takes the x87 path.
#ifndef ELEMENTWISE_VECTOR_H
#define ELEMENTWISE_VECTOR_H

#if defined(__x86_64__) && !defined(EXACTMEX_REFERENCE_ONLY)
#define EXACTMEX_VECTOR 1
#else
#define EXACTMEX_VECTOR 0
#endif

#if EXACTMEX_VECTOR
#include <immintrin.h>

#include <cstdint>

#include "elementwise/floating_point_state.h"
#include "elementwise/quiet_nan.h"

// A function compiled for AVX2 and FMA.
#define VECTOR_AVX2 __attribute__((target("avx2,fma")))

namespace vec {

// --- common basics ---

// The SSE unit's fixed state for the life of the object (see
// elementwise/floating_point_state.h): every exception masked, subnormals
// neither flushed nor read as zero, the given rounding direction.
using FixedSseState = fpstate::FixedSseState;

using Doubles = __m256d;  // four doubles
using Words = __m256i;    // four 64-bit integers

// Lanes per vector.
constexpr int kLanes = 4;

VECTOR_AVX2 inline Doubles load(const double* p) { return _mm256_loadu_pd(p); }
VECTOR_AVX2 inline void store(double* p, Doubles v) { _mm256_storeu_pd(p, v); }
// Two doubles from `low` in lanes 0 and 1, two from `high` in lanes 2 and 3
// (both 16-byte aligned): with an unpack, a table's entries of four lanes.
VECTOR_AVX2 inline Doubles loadHalves(const double* low, const double* high) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(low)), _mm_load_pd(high), 1);
}
// The four 64-bit lanes as integers, for indexing tables (gathers are slow on
// some processors with AVX2).
struct Indices {
  int64_t lane[4];
};
VECTOR_AVX2 inline Indices indicesOf(Words w) {
  const __m128i low = _mm256_castsi256_si128(w);
  const __m128i high = _mm256_extracti128_si256(w, 1);
  return {{_mm_cvtsi128_si64(low), _mm_extract_epi64(low, 1), _mm_cvtsi128_si64(high), _mm_extract_epi64(high, 1)}};
}
VECTOR_AVX2 inline Doubles broadcast(double v) { return _mm256_set1_pd(v); }
VECTOR_AVX2 inline Doubles zero() { return _mm256_setzero_pd(); }

VECTOR_AVX2 inline Words bitsOf(Doubles v) { return _mm256_castpd_si256(v); }
VECTOR_AVX2 inline Doubles fromBits(Words w) { return _mm256_castsi256_pd(w); }
VECTOR_AVX2 inline Words broadcastWord(uint64_t w) { return _mm256_set1_epi64x(static_cast<int64_t>(w)); }

// Lane masks: a lane is all ones where the comparison holds, all zeros
// where it does not (also where an operand is NaN).
VECTOR_AVX2 inline Doubles lessThan(Doubles a, Doubles b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
VECTOR_AVX2 inline Doubles lessOrEqual(Doubles a, Doubles b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
VECTOR_AVX2 inline Doubles notEqual(Doubles a, Doubles b) { return _mm256_cmp_pd(a, b, _CMP_NEQ_UQ); }
VECTOR_AVX2 inline Doubles both(Doubles a, Doubles b) { return _mm256_and_pd(a, b); }
VECTOR_AVX2 inline Doubles either(Doubles a, Doubles b) { return _mm256_or_pd(a, b); }
// One bit per lane of a mask (bit k for lane k).
VECTOR_AVX2 inline int laneBits(Doubles mask) { return _mm256_movemask_pd(mask); }
VECTOR_AVX2 inline bool allLanes(Doubles mask) { return laneBits(mask) == 0xF; }
// The lanes of a where the mask is set, zero elsewhere.
VECTOR_AVX2 inline Doubles onlyWhere(Doubles mask, Doubles a) { return _mm256_and_pd(mask, a); }

VECTOR_AVX2 inline Doubles magnitude(Doubles v) {
  return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}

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

// 2^n for integer n in [-1022, 1023], one per 64-bit lane, built from its bits.
VECTOR_AVX2 inline Doubles powerOfTwo(Words n) {
  return fromBits(_mm256_slli_epi64(_mm256_add_epi64(n, _mm256_set1_epi64x(1023)), 52));
}

// --- inverse ---
// The double-double steps of fast_inverse.cc (a value high + low, |low| at
// most about an ulp of high), compiled with -ffp-contract=off so that a
// product and a sum written apart stay two roundings.

// The lanes where high + low, known to within a relative error below 2^-61 of
// high, rounds to high whatever the error: high + low * certainty still
// rounds to high. With certainty = 1 + 2^-7 that leaves |low| at least 2^-7 of half a
// unit (at least 2^-54 |high|) from the rounding boundary, a margin of
// 2^-61 |high|; about one lane in 128 fails the test.
VECTOR_AVX2 inline __m256d inverseRoundsToHi(Pair r) {
  const __m256d certainty = _mm256_set1_pd(1.0 + 0x1p-7);
  const __m256d widened = _mm256_add_pd(r.high, _mm256_mul_pd(r.low, certainty));
  return _mm256_cmp_pd(widened, r.high, _CMP_EQ_OQ);
}

// The lanes where lo <= |x| <= hi (false for NaN).
VECTOR_AVX2 inline __m256d inverseMagnitudeWithin(__m256d x, double lo, double hi) {
  const __m256d a = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
  return _mm256_and_pd(_mm256_cmp_pd(a, _mm256_set1_pd(lo), _CMP_GE_OQ),
                       _mm256_cmp_pd(a, _mm256_set1_pd(hi), _CMP_LE_OQ));
}

// --- circular ---

VECTOR_AVX2 inline __m256d circularSignBit(__m256d x) { return _mm256_and_pd(_mm256_set1_pd(-0.0), x); }

// The lanes where lo <= x < hi (false for NaN).
VECTOR_AVX2 inline __m256d circularWithin(__m256d x, double lo, double hi) {
  return _mm256_and_pd(_mm256_cmp_pd(x, _mm256_set1_pd(lo), _CMP_GE_OQ),
                       _mm256_cmp_pd(x, _mm256_set1_pd(hi), _CMP_LT_OQ));
}

// The lanes whose value v = high + low rounds to the double high whatever
// error up to tolerance * |high| either way (a tolerance per lane):
// high + (low +- that) gives high back.
VECTOR_AVX2 inline __m256d circularRoundsToHigh(Pair v, __m256d tolerance) {
  const __m256d slack = _mm256_mul_pd(magnitude(v.high), tolerance);
  const __m256d up = _mm256_add_pd(v.high, _mm256_add_pd(v.low, slack));
  const __m256d down = _mm256_add_pd(v.high, _mm256_sub_pd(v.low, slack));
  return _mm256_and_pd(_mm256_cmp_pd(up, v.high, _CMP_EQ_OQ), _mm256_cmp_pd(down, v.high, _CMP_EQ_OQ));
}

// --- exact ---
// Lane masks and bit operations of the exact functions (rounding, abs,
// sign, angle, mod, rem, complex, xor).

VECTOR_AVX2 inline __m256d signBits() { return _mm256_set1_pd(-0.0); }

VECTOR_AVX2 inline __m256d clearSign(__m256d v) { return _mm256_andnot_pd(signBits(), v); }

// All ones in the lanes whose value is a NaN.
VECTOR_AVX2 inline __m256d isNan(__m256d v) { return _mm256_cmp_pd(v, v, _CMP_UNORD_Q); }

// v with the quiet bit set in its NaN lanes (nans::quiet for four lanes).
VECTOR_AVX2 inline __m256d quietNaNs(__m256d v) {
  const __m256d quietBit = _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<int64_t>(nans::quietBit)));
  return _mm256_or_pd(v, _mm256_and_pd(isNan(v), quietBit));
}

// All ones in the lanes whose value is nonzero, a NaN included.
VECTOR_AVX2 inline __m256d isNonzero(__m256d v) { return _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_NEQ_UQ); }

// a in the lanes where `mask` is all ones, b elsewhere; the bits unchanged.
VECTOR_AVX2 inline __m256d select(__m256d mask, __m256d a, __m256d b) { return _mm256_blendv_pd(b, a, mask); }

// 2^e for the binade of each normal lane (the exponent bits alone); +0 for
// zeros and subnormals.
VECTOR_AVX2 inline __m256d binade(__m256d v) {
  return _mm256_and_pd(v, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FF0000000000000LL)));
}

// All ones in the lanes whose significand bits are all zero (powers of two,
// zeros, infinities).
VECTOR_AVX2 inline __m256d significandZero(__m256d v) {
  const __m256i fraction = _mm256_and_si256(_mm256_castpd_si256(v), _mm256_set1_epi64x(0x000FFFFFFFFFFFFFLL));
  return _mm256_castsi256_pd(_mm256_cmpeq_epi64(fraction, _mm256_setzero_si256()));
}

}  // namespace vec

#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_H
