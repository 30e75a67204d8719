// The square roots of real elements: the vector unit's root is correctly
// rounded, as the x87 path's (elementwise/sqrt.cc) is, so every lane of the
// domain is certain.
#include "elementwise/vector/exp_log.h"

#if EXACTMEX_VECTOR
namespace vec::exp_log {
namespace {

constexpr uint64_t kExponentField = 0x7FF0000000000000ULL;

// sqrt(x) where x's sign bit is clear and x is not NaN: its bits, as signed
// integers, run from those of +0 to those of +Inf.
VECTOR_AVX2 Block<1> rootOfNonNegative(Doubles x) {
  const Words bits = bitsOf(x);
  const Words nonNegative = _mm256_andnot_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), bits),
                                                _mm256_cmpgt_epi64(broadcastWord(kExponentField + 1), bits));
  return {{_mm256_sqrt_pd(x)}, _mm256_castsi256_pd(nonNegative)};
}

// sqrt(|x|) where x is not NaN, in the real part for a clear sign bit and in
// the imaginary part, flagged, for a set one.
VECTOR_AVX2 FlaggedBlock<2> rootOfReal(Doubles x) {
  const Doubles size = magnitude(x);
  const Doubles root = _mm256_sqrt_pd(size);
  const Doubles negative = _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_setzero_si256(), bitsOf(x)));
  return {{{select(negative, zero(), root), select(negative, root, zero())}, lessOrEqual(zero(), size)}, negative};
}

}  // namespace

const FastPath<RealPlaneRule> sqrtOfNonNegative{walk<rootOfNonNegative, RealPlaneRule>};
const FastPath<RealToComplexRule> sqrtOfReal{walk<rootOfReal, RealToComplexRule>};

}  // namespace vec::exp_log
#endif  // EXACTMEX_VECTOR
