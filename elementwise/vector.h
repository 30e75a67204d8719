// Vector primitives of the fast paths, as inline functions over SSE2/AVX2
// intrinsics. Every AVX2 function carries its target attribute, so the file
// compiles without a global instruction-set flag and the code runs only
// where the processor has the instructions (see cpu_features.h).
#ifndef ELEMENTWISE_VECTOR_H
#define ELEMENTWISE_VECTOR_H

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>

#define EXACTMEX_AVX2 __attribute__((target("avx2,fma")))

// --- exact ---
// Lane masks and bit operations of the exact functions (rounding, abs,
// sign, angle, mod, rem, complex, xor), four doubles to a register.
namespace exact_vector {

EXACTMEX_AVX2 inline __m256d signBits() { return _mm256_set1_pd(-0.0); }

EXACTMEX_AVX2 inline __m256d clearSign(__m256d v) { return _mm256_andnot_pd(signBits(), v); }

// All ones in the lanes whose value is a NaN.
EXACTMEX_AVX2 inline __m256d isNan(__m256d v) { return _mm256_cmp_pd(v, v, _CMP_UNORD_Q); }

// All ones in the lanes whose value is nonzero, a NaN included.
EXACTMEX_AVX2 inline __m256d isNonzero(__m256d v) { return _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_NEQ_UQ); }

// a in the lanes where `mask` is all ones, b elsewhere; the bits unchanged.
EXACTMEX_AVX2 inline __m256d select(__m256d mask, __m256d a, __m256d b) { return _mm256_blendv_pd(b, a, mask); }

// 2^e for the binade of each normal lane (the exponent bits alone); +0 for
// zeros and subnormals.
EXACTMEX_AVX2 inline __m256d binade(__m256d v) {
  return _mm256_and_pd(v, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FF0000000000000LL)));
}

// All ones in the lanes whose significand bits are all zero (powers of two,
// zeros, infinities).
EXACTMEX_AVX2 inline __m256d significandZero(__m256d v) {
  const __m256i fraction = _mm256_and_si256(_mm256_castpd_si256(v), _mm256_set1_epi64x(0x000FFFFFFFFFFFFFLL));
  return _mm256_castsi256_pd(_mm256_cmpeq_epi64(fraction, _mm256_setzero_si256()));
}

// The SSE unit's control and status register in a fixed state for the life
// of the object: every exception masked, no flush of subnormals to zero, the
// given rounding direction (_MM_ROUND_NEAREST, _MM_ROUND_DOWN, ...). The
// caller's register comes back when the object goes out of scope. Made
// only where the processor has AVX2 (and so the register).
class FixedSseState {
 public:
  EXACTMEX_AVX2 explicit FixedSseState(unsigned rounding = _MM_ROUND_NEAREST) : saved_(_mm_getcsr()) {
    _mm_setcsr(_MM_MASK_MASK | rounding);
  }
  EXACTMEX_AVX2 ~FixedSseState() { _mm_setcsr(saved_); }
  FixedSseState(const FixedSseState&) = delete;
  FixedSseState& operator=(const FixedSseState&) = delete;

 private:
  unsigned saved_;
};

}  // namespace exact_vector

#endif  // x86

#endif  // ELEMENTWISE_VECTOR_H
