// Vector primitives of the fast paths: AVX2 with FMA on four doubles at once.
// Every function carries the target attribute itself, so the file that
// includes this header needs no global instruction-set flag and runs on any
// x86 processor; callers reach these functions only after cpu::hasAvx2().
// x86-64 only: elsewhere the kernels keep their x87 path.
#ifndef ELEMENTWISE_VECTOR_H
#define ELEMENTWISE_VECTOR_H

#if defined(__x86_64__)
#include <immintrin.h>

#define VECTOR_AVX2 __attribute__((target("avx2,fma"), always_inline)) inline

namespace vec {

// --- circular ---------------------------------------------------------------
// Double-double arithmetic: a value is hi + lo with |lo| at most half an ulp
// of hi, about 106 significant bits.

struct CircularDouble2 {
  __m256d hi;
  __m256d lo;
};

// a + b = sum + error exactly (Knuth's two-sum, operands of any size).
VECTOR_AVX2 CircularDouble2 circularTwoSum(__m256d a, __m256d b) {
  const __m256d sum = _mm256_add_pd(a, b);
  const __m256d bPart = _mm256_sub_pd(sum, a);
  const __m256d aPart = _mm256_sub_pd(sum, bPart);
  const __m256d error = _mm256_add_pd(_mm256_sub_pd(a, aPart), _mm256_sub_pd(b, bPart));
  return {sum, error};
}

// a * b = product + error exactly (the error from one fused multiply-add).
VECTOR_AVX2 CircularDouble2 circularTwoProduct(__m256d a, __m256d b) {
  const __m256d product = _mm256_mul_pd(a, b);
  return {product, _mm256_fmsub_pd(a, b, product)};
}

VECTOR_AVX2 __m256d circularAbs(__m256d x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }

VECTOR_AVX2 __m256d circularSignBit(__m256d x) { return _mm256_and_pd(_mm256_set1_pd(-0.0), x); }

// The lanes where lo <= x < hi (false for NaN).
VECTOR_AVX2 __m256d circularWithin(__m256d x, double lo, double hi) {
  return _mm256_and_pd(_mm256_cmp_pd(x, _mm256_set1_pd(lo), _CMP_GE_OQ),
                       _mm256_cmp_pd(x, _mm256_set1_pd(hi), _CMP_LT_OQ));
}

// The lanes whose value v = hi + lo rounds to the double hi whatever error
// up to tolerance * |hi| either way (a tolerance per lane): hi + (lo +- that)
// gives hi back.
VECTOR_AVX2 __m256d circularRoundsToHigh(CircularDouble2 v, __m256d tolerance) {
  const __m256d slack = _mm256_mul_pd(circularAbs(v.hi), tolerance);
  const __m256d up = _mm256_add_pd(v.hi, _mm256_add_pd(v.lo, slack));
  const __m256d down = _mm256_add_pd(v.hi, _mm256_sub_pd(v.lo, slack));
  return _mm256_and_pd(_mm256_cmp_pd(up, v.hi, _CMP_EQ_OQ), _mm256_cmp_pd(down, v.hi, _CMP_EQ_OQ));
}

// Puts the vector unit into round to nearest with subnormals kept (no
// flush to zero, no denormals-are-zero) for the life of the object, all
// exceptions masked; the caller's state comes back at the end.
class CircularVectorState {
 public:
  __attribute__((target("avx2,fma"))) CircularVectorState() : saved_(_mm_getcsr()) { _mm_setcsr(0x1F80); }
  __attribute__((target("avx2,fma"))) ~CircularVectorState() { _mm_setcsr(saved_); }
  CircularVectorState(const CircularVectorState&) = delete;
  CircularVectorState& operator=(const CircularVectorState&) = delete;

 private:
  unsigned int saved_;
};

}  // namespace vec

#undef VECTOR_AVX2

#endif  // defined(__x86_64__)

#endif  // ELEMENTWISE_VECTOR_H
