// Lanes of the elementwise fast paths: four doubles at a time with AVX2 and
// FMA, in functions compiled for those instructions only (no global flag),
// so that every file builds for any x86 processor and the driver
// (elementwise/vector/driver.h) runs them only where cpu::hasAvx2() says
// they exist.
//
// EXACTMEX_VECTOR is 1 where the fast paths exist: 64-bit x86 builds other
// than the reference build. Elsewhere (32-bit builds, the reference build)
// the header declares nothing and every element takes its scalar rule.
#ifndef ELEMENTWISE_VECTOR_LANES_H
#define ELEMENTWISE_VECTOR_LANES_H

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
// The lanes where lo <= x < hi (none where x is NaN).
VECTOR_AVX2 inline Doubles atLeastAndBelow(Doubles x, double lo, double hi) {
  return both(_mm256_cmp_pd(x, broadcast(lo), _CMP_GE_OQ), lessThan(x, broadcast(hi)));
}

// A mask of every lane.
VECTOR_AVX2 inline Doubles everyLane() { return fromBits(broadcastWord(~uint64_t{0})); }

// One bit per lane of a mask (bit k for lane k).
VECTOR_AVX2 inline int laneBits(Doubles mask) { return _mm256_movemask_pd(mask); }
VECTOR_AVX2 inline bool allLanes(Doubles mask) { return laneBits(mask) == 0xF; }
// The lanes of a where the mask is set, zero elsewhere.
VECTOR_AVX2 inline Doubles onlyWhere(Doubles mask, Doubles a) { return _mm256_and_pd(mask, a); }

VECTOR_AVX2 inline Doubles magnitude(Doubles v) {
  return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}

// 2^n for integer n in [-1022, 1023], one per 64-bit lane, built from its bits.
VECTOR_AVX2 inline Doubles powerOfTwo(Words n) {
  return fromBits(_mm256_slli_epi64(_mm256_add_epi64(n, _mm256_set1_epi64x(1023)), 52));
}

VECTOR_AVX2 inline __m256d signBits() { return _mm256_set1_pd(-0.0); }

VECTOR_AVX2 inline __m256d clearSign(__m256d v) { return _mm256_andnot_pd(signBits(), v); }
// The sign bit of each lane, the other bits zero.
VECTOR_AVX2 inline Doubles signBitOf(Doubles v) { return _mm256_and_pd(signBits(), v); }

// All ones in the lanes whose value is a NaN.
VECTOR_AVX2 inline __m256d isNan(__m256d v) { return _mm256_cmp_pd(v, v, _CMP_UNORD_Q); }

// v with the quiet bit set in its NaN lanes (nans::quiet for four lanes).
VECTOR_AVX2 inline __m256d quietNaNs(__m256d v) {
  const __m256d quietBit = _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<int64_t>(nans::quietBit)));
  return _mm256_or_pd(v, _mm256_and_pd(isNan(v), quietBit));
}

// All ones in the lanes whose value is nonzero, a NaN included.
VECTOR_AVX2 inline __m256d isNonzero(__m256d v) { return _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_NEQ_UQ); }

// ifTrue in the lanes where `mask` is all ones, ifFalse elsewhere; the bits
// unchanged.
VECTOR_AVX2 inline Doubles select(Doubles mask, Doubles ifTrue, Doubles ifFalse) {
  return _mm256_blendv_pd(ifFalse, ifTrue, mask);
}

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

#endif  // ELEMENTWISE_VECTOR_LANES_H
