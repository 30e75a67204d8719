// The fast paths' lane helpers that are still their families' own; the
// common ones are in elementwise/vector/lanes.h and double_double.h.
#ifndef ELEMENTWISE_VECTOR_H
#define ELEMENTWISE_VECTOR_H

#include "elementwise/vector/double_double.h"
#include "elementwise/vector/lanes.h"

#if EXACTMEX_VECTOR
namespace vec {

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

}  // namespace vec

#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_H
