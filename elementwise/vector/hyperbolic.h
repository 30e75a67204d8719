// The hyperbolic kit of the circular family's fast paths: e^a + e^-a and
// e^a - e^-a from the one exponential (elementwise/vector/exponential.h),
// with the x87 path's exponent, and the rounding margins that exponent
// calls for. The x87 path takes e^z as 2^a with a = z log2e, where log2e is
// rounded to 64 bits (a factor 1 + kLog2eExcess) and the product a is
// rounded to 64 bits again: the first is reproduced here, the second (up to
// z 2^-64 relative in e^z) is part of the rounding tolerance.
#ifndef ELEMENTWISE_VECTOR_HYPERBOLIC_H
#define ELEMENTWISE_VECTOR_HYPERBOLIC_H

#include "elementwise/vector/exponential.h"

#if EXACTMEX_VECTOR
namespace vec::circular {

// |x| from here up goes to the rule: e^|x| would leave the double range.
inline constexpr double kLargestHyperbolic = 709.0;
// The x87 path's log2e (constants::log2e, 64 bits) over the true log2 e,
// minus 1.
inline constexpr double kLog2eExcess = 0x1.6b09331cb8836p-66;
// Rounding tolerance of sinh and cosh per unit of |x| and at |x| = 0. Per
// unit: the x87 path rounds a' = |x| log2e to 64 bits, which moves e^|x|
// (and so sinh and cosh) by up to |a'| 2^-64 ln2 = |x| 2^-64 relative. At
// 0, six units of 2^-64; for the real cosh: the x87 path's 2^a' is within
// three (below 1.5 units of 2^-64 on a significand in [1/2, 2)), and
// (e + 1/e) / 2 adds two roundings of at most one unit each, five in all;
// the fast path's value is within 2^-66 (2^a' within 2^-67, the steps after
// it within a few units of 2^-100), inside the sixth.
// (The real cosh counts more closely: kCoshTolerance, hyperbolic.cc.)
inline constexpr double kHyperbolicTolerancePerUnit = 0x1p-64;
inline constexpr double kHyperbolicToleranceBase = 0x1.8p-62;

// e^a = 2^a' for 0 <= a < 709, a' = a log2e with the x87 path's log2e of
// 64 bits (the product taken unrounded, as the x87 path's rounding of it is
// the tolerance's part per unit of a), split exactly as a' = h + l + a tail
// with h + l = a head and |l + a tail| < 2^-42 (a' < 1023).
VECTOR_AVX2 inline Pair exponentialOf(__m256d a) {
  const Pair product = twoProduct(a, _mm256_set1_pd(kLog2eOfX87.head));
  return powerOfTwoOf(product.high, _mm256_fmadd_pd(a, _mm256_set1_pd(kLog2eOfX87.tail), product.low));
}

// e + 1/e (plus) or e - 1/e for e >= 1: 1/e = inverse (1 + residual) with
// inverse = 1/e.high rounded, e.high >= inverse, so one fast two-sum joins
// the heads; the rest adds a few units of 2^-105 of the result for the
// sum, and for the difference, with e >= e^(1/2), at most 2.2 times that.
template <bool plus>
VECTOR_AVX2 inline Pair withInverse(const Pair& e) {
  const __m256d inverse = _mm256_div_pd(_mm256_set1_pd(1.0), e.high);
  const __m256d residual =
      _mm256_fnmadd_pd(e.low, inverse, _mm256_fnmadd_pd(e.high, inverse, _mm256_set1_pd(1.0)));
  if constexpr (plus) {
    const Pair sum = fastTwoSum(e.high, inverse);
    return fastTwoSum(sum.high, _mm256_add_pd(sum.low, _mm256_fmadd_pd(residual, inverse, e.low)));
  } else {
    const Pair difference = fastTwoSum(e.high, _mm256_sub_pd(_mm256_setzero_pd(), inverse));
    return fastTwoSum(difference.high,
                      _mm256_add_pd(difference.low, _mm256_fnmadd_pd(residual, inverse, e.low)));
  }
}

// e^a + e^-a and e^a - e^-a for 0 <= a < 709: in blocks with every a at
// least kDirectExponential (1/2), e + 1/e and e - 1/e of e = exponentialOf(a),
// where the difference at most doubles e's relative error (coth 1/2 < 2.2):
// below 2^-65.8, against the 2^-70 of the expm1 form, inside the tolerances
// of six (real sinh) or eight (the complex forms) units of 2^-64 for both
// paths' errors. Elsewhere from m = e^a - 1 and m / (m + 1) = 1 - e^-a: the
// sum is m + (2 - m/(m + 1)) and the difference m + m/(m + 1), neither of
// which cancels.
struct HyperbolicPair {
  Pair sum;
  Pair difference;
};

VECTOR_AVX2 inline HyperbolicPair hyperbolicPair(__m256d a) {
  if (directExponential(a)) {
    const Pair e = exponentialOf(a);
    return {withInverse<true>(e), withInverse<false>(e)};
  }
  const Pair m = expMinusOne({a, _mm256_mul_pd(a, _mm256_set1_pd(kLog2eExcess))});
  const Pair e = twoSum(_mm256_set1_pd(1.0), m.high);
  const Pair ratio = divide(m, {e.high, _mm256_add_pd(e.low, m.low)});
  const Pair rest = twoSum(_mm256_set1_pd(2.0), _mm256_sub_pd(_mm256_setzero_pd(), ratio.high));
  return {addSameSign(m, {rest.high, _mm256_sub_pd(rest.low, ratio.low)}), addSameSign(m, ratio)};
}

// The tolerance of sinh and cosh at |x| = a (and of the complex forms, whose
// parts carry one more rounding): the x87 path's rounding of a log2e moves
// e^a by up to a 2^-64 relative.
VECTOR_AVX2 inline __m256d hyperbolicTolerance(__m256d a) {
  return _mm256_fmadd_pd(a, _mm256_set1_pd(kHyperbolicTolerancePerUnit), _mm256_set1_pd(kHyperbolicToleranceBase));
}

}  // namespace vec::circular
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_HYPERBOLIC_H
