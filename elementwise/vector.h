// The fast paths' lane helpers that are still their families' own; the
// common ones are in elementwise/vector/lanes.h and double_double.h.
#ifndef ELEMENTWISE_VECTOR_H
#define ELEMENTWISE_VECTOR_H

#include "elementwise/vector/double_double.h"
#include "elementwise/vector/lanes.h"

#if EXACTMEX_VECTOR
namespace vec {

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

}  // namespace vec

#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_H
