// Vector primitives of the elementwise fast paths, in sections by family.
// Everything here is x86-64 only; code that uses it is compiled for AVX2
// and FMA in functions of its own (VECTOR_AVX2) and runs only where
// cpu::hasAvx2() says the processor has them.
#ifndef ELEMENTWISE_VECTOR_H
#define ELEMENTWISE_VECTOR_H

#if defined(__x86_64__) && !defined(EXACTMEX_REFERENCE_ONLY)
#define ELEMENTWISE_HAS_VECTOR_PATHS 1
#include <immintrin.h>

#define VECTOR_AVX2 __attribute__((target("avx2,fma"), always_inline)) inline

namespace vec {

// --- inverse ---
// Double-double arithmetic on four lanes: a value hi + lo with |lo| at most
// about one unit in the last place of hi. The sources that use these are
// compiled with -ffp-contract=off, so that a product and a sum written
// apart stay two roundings and the error terms below are exact.

// Puts the SSE unit into the state the double-double steps assume, for the
// life of the object: rounding to nearest, no flushing of subnormals to
// zero, every exception masked (lanes outside a path's range may hold NaN).
// The caller's MXCSR comes back at the end, as the x87 control word does
// under x87::FixedFpuState.
class InverseSseState {
 public:
  InverseSseState() : saved_(_mm_getcsr()) {
    // rounding control 0x6000, flush to zero 0x8000, denormals are zero
    // 0x0040 cleared; the six exception masks 0x1F80 set
    _mm_setcsr((saved_ & ~0xE040u) | 0x1F80u);
  }
  ~InverseSseState() { _mm_setcsr(saved_); }
  InverseSseState(const InverseSseState&) = delete;
  InverseSseState& operator=(const InverseSseState&) = delete;

 private:
  unsigned saved_;
};

struct InverseDd {
  __m256d hi;
  __m256d lo;
};

// a + b = s + e exactly, for any a and b.
VECTOR_AVX2 InverseDd inverseTwoSum(__m256d a, __m256d b) {
  const __m256d s = _mm256_add_pd(a, b);
  const __m256d bv = _mm256_sub_pd(s, a);
  const __m256d av = _mm256_sub_pd(s, bv);
  const __m256d e = _mm256_add_pd(_mm256_sub_pd(a, av), _mm256_sub_pd(b, bv));
  return {s, e};
}

// a + b = s + e exactly, when the exponent of a is at least that of b (or a
// is zero).
VECTOR_AVX2 InverseDd inverseFastTwoSum(__m256d a, __m256d b) {
  const __m256d s = _mm256_add_pd(a, b);
  const __m256d e = _mm256_sub_pd(b, _mm256_sub_pd(s, a));
  return {s, e};
}

// The lanes where hi + lo, known to within a relative error below 2^-61 of
// hi, rounds to hi whatever the error: hi + lo * certainty still rounds to
// hi. With certainty = 1 + 2^-7 that leaves |lo| at least 2^-7 of half a
// unit (at least 2^-54 |hi|) from the rounding boundary, a margin of
// 2^-61 |hi|; about one lane in 128 fails the test.
VECTOR_AVX2 __m256d inverseRoundsToHi(InverseDd r) {
  const __m256d certainty = _mm256_set1_pd(1.0 + 0x1p-7);
  const __m256d widened = _mm256_add_pd(r.hi, _mm256_mul_pd(r.lo, certainty));
  return _mm256_cmp_pd(widened, r.hi, _CMP_EQ_OQ);
}

// The lanes where lo <= |x| <= hi (false for NaN).
VECTOR_AVX2 __m256d inverseMagnitudeWithin(__m256d x, double lo, double hi) {
  const __m256d a = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
  return _mm256_and_pd(_mm256_cmp_pd(a, _mm256_set1_pd(lo), _CMP_GE_OQ),
                       _mm256_cmp_pd(a, _mm256_set1_pd(hi), _CMP_LE_OQ));
}

}  // namespace vec

#endif  // x86-64

#endif  // ELEMENTWISE_VECTOR_H
