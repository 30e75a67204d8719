// The fast paths of the real sinh, cosh and tanh (elementwise/vector/
// circular.h). cosh = (e + 1/e)/2 from e = e^|x| directly, as nothing
// cancels; sinh = (e - 1/e)/2 the same way in blocks whose every |x| is at
// least 1/2 (hyperbolic.h), and below from m = e^|x| - 1, which has no
// cancellation: sinh = (m + m/(m + 1))/2; tanh = m/(m + 2) with
// m = e^2|x| - 1 (exponential.h); sinh and tanh of small x take their
// series.
#include "elementwise/vector/circular.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/hyperbolic.h"

namespace vec::circular {
namespace {

// What the vector path handles: 2^-1000 <= |x| < kLargestHyperbolic for sinh
// and cosh, |x| < 20 for tanh (beyond, the rule gives +-1 on the bits).
constexpr double kSmallestHyperbolic = 0x1p-1000;
constexpr double kTanhSaturation = 20.0;
// cosh's domain starts at 2^-900, where the x87 path's rounding of a log2e
// can be reproduced (vec::extendedProduct). Below kCoshRoundedExponent a
// block of cosh leaves that rounding to the tolerance: there it costs fewer
// lanes for the rule than reproducing it costs time.
constexpr double kSmallestCosh = 0x1p-900;
constexpr double kCoshRoundedExponent = 16.0;
// The rounding tolerance of cosh at a = 0, and wherever a' is the x87
// path's own: four units of 2^-64, relatively. The x87 path's e = 2^+-a'
// (the sign of x) is 2^f - 1, |f| <= 1/2, within an ulp (at most 2^-65),
// plus 1 rounded to 64 bits: within 1.5 2^-64 of a value in
// [2^-1/2, 2^1/2], 1.5 units relative (scaling by 2^n is exact); 1/e adds
// its rounding, a unit of its own. The error d of e moves e + 1/e by
// d tanh a of the sum, and 1/e's rounding by one unit of 1/e: with
// s = 1/(1 + e^2a) <= 1/2 the smaller term's share, at most
// 1.5 (1 - 2s) + s units for x > 0 (e the larger term) and
// 1.5 (1 - 2s) + (1 - s) <= 2.5 for x < 0 (1/e the larger). Rounding the
// sum adds one: 3.5 units (and terms of 2^-128). The fast value lies within
// 2^-66 (0.25 units), so the two are less than 3.8 units apart.
constexpr double kCoshTolerance = 0x1p-62;
// Rounding tolerance of tanh (the rounding of a moves tanh by at most 2^-64
// relative).
constexpr double kTanhTolerance = 0x1p-61;

// The rounding test of the real sinh, cosh and tanh, cheaper than
// undecidedWithin: with s = tolerance 2^54 (below 0.7 for |x| < 709) and
// k = s (1 + 4 s), the lanes where high + low (1 + k), rounded once, gives
// high back. Then |low| (1 + k) is at most g, half the gap from high to its
// neighbour on low's side (g >= 2^-54 |high|), so the value lies at least
// g k / (1 + k) > g s >= tolerance |high| inside the boundary there
// (k / (1 + k) > s for s < 3/4); the boundary on the other side is g or more
// away. It is not the rounding test with bound tolerance |high|
// (roundIfCertain): it leaves a lane where |low| comes within g k of g,
// which that test may keep, and so decides some lanes differently. It stays
// as it is, so that the same lanes take the rule as before.
VECTOR_AVX2 inline __m256d roundsToHighWithin(const Pair& value, __m256d tolerance) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d s = _mm256_mul_pd(tolerance, _mm256_set1_pd(0x1p54));
  const __m256d widening = _mm256_fmadd_pd(s, _mm256_fmadd_pd(s, _mm256_set1_pd(4.0), one), one);
  return _mm256_cmp_pd(_mm256_fmadd_pd(value.low, widening, value.high), value.high, _CMP_EQ_OQ);
}

enum class Hyperbolic { sine, tangent };

// sinh and tanh near zero, where m = e^z - 1 and the quotients after it cost
// far more than the odd series
//   sinh a = a + a^3 (1/6 + a^2/120 + a^4/5040)
//   tanh a = a + a^3 (-1/3 + 2/15 a^2 - 17/315 a^4 + 62/2835 a^6)
// For 2^-300 <= a < 2^-7 the first term left out is below 2^-70 a; the
// correction u = a^3 (...) is below 2^-15.5 a and within 5 units of 2^-53
// of its value (the roundings of a^2, a^3, the leading coefficient and the
// last two steps), so a + u is within 2^-66 of the function, relatively,
// well inside either tolerance. As for the exponential, the argument is
// a (1 + kLog2eExcess) as the x87 path has it: its excess a kLog2eExcess
// joins the correction (its effect on u is below 2^-79 a). Every step stays
// in the normal range; lanes outside those bounds go to the rule. A block
// takes the series when all its x are below 2^-7.
constexpr double kSeriesSmallest = 0x1p-300;
constexpr double kSeriesLargest = 0x1p-7;

template <Hyperbolic function>
VECTOR_AVX2 inline Block<1> hyperbolicSeriesOf(__m256d x, __m256d magnitude) {
  const __m256d a = magnitude;
  const __m256d z = _mm256_mul_pd(a, a);
  __m256d q;
  __m256d tolerance;
  if constexpr (function == Hyperbolic::tangent) {
    q = _mm256_fmadd_pd(_mm256_set1_pd(62.0 / 2835), z, _mm256_set1_pd(-17.0 / 315));
    q = _mm256_fmadd_pd(q, z, _mm256_set1_pd(2.0 / 15));
    q = _mm256_fmadd_pd(q, z, _mm256_set1_pd(-1.0 / 3));
    tolerance = _mm256_set1_pd(kTanhTolerance);
  } else {
    q = _mm256_fmadd_pd(_mm256_set1_pd(1.0 / 5040), z, _mm256_set1_pd(1.0 / 120));
    q = _mm256_fmadd_pd(q, z, _mm256_set1_pd(1.0 / 6));
    tolerance = hyperbolicTolerance(a);
  }
  const __m256d u = _mm256_mul_pd(_mm256_mul_pd(a, z), q);
  const Pair value = fastTwoSum(a, _mm256_fmadd_pd(a, _mm256_set1_pd(kLog2eExcess), u));
  const __m256d inRange = atLeastAndBelow(a, kSeriesSmallest, kSeriesLargest);
  const __m256d certain = _mm256_and_pd(inRange, roundsToHighWithin(value, tolerance));
  return {{_mm256_xor_pd(value.high, signBitOf(x))}, certain};
}

// sinh, cosh or tanh of four x.
template <Hyperbolic function>
VECTOR_AVX2 Block<1> hyperbolicOf(Doubles x) {
  const __m256d magnitude = vec::magnitude(x);
  if (_mm256_movemask_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(kSeriesLargest), _CMP_LT_OQ)) == 0xF) {
    return hyperbolicSeriesOf<function>(x, magnitude);
  }
  const __m256d inRange = atLeastAndBelow(
      magnitude, kSmallestHyperbolic, function == Hyperbolic::tangent ? kTanhSaturation : kLargestHyperbolic);
  const __m256d a = select(inRange, magnitude, broadcast(1.0));
  __m256d tolerance;
  Pair value;
  if constexpr (function == Hyperbolic::tangent) {
    const __m256d twice = _mm256_add_pd(a, a);
    const Pair m = expMinusOne({twice, _mm256_mul_pd(twice, _mm256_set1_pd(kLog2eExcess))});
    const Pair sum = twoSum(_mm256_set1_pd(2.0), m.high);
    value = divide(m, {sum.high, _mm256_add_pd(sum.low, m.low)});
    tolerance = _mm256_set1_pd(kTanhTolerance);
  } else {
    value = half(hyperbolicPair(a).difference);
    tolerance = hyperbolicTolerance(a);
  }
  const __m256d certain = _mm256_and_pd(roundsToHighWithin(value, tolerance), inRange);
  return {{_mm256_xor_pd(value.high, signBitOf(x))}, certain};
}

// cosh of four x: (e + 1/e) / 2 with e = e^a, a = |x|, as nothing cancels.
// In a block whose every a is below kCoshRoundedExponent the exponent is
// a' = a log2e itself, the x87 path's rounding of it to 64 bits covered by
// the tolerance's part per unit of a; elsewhere it is the x87 path's own a',
// rounded as it rounds (vec::extendedProduct; the lanes where that rounding
// is not certain go to the rule), and the tolerance is kCoshTolerance alone.
template <bool roundAsX87>
VECTOR_AVX2 inline Block<1> hyperbolicCosineIn(__m256d a) {
  const __m256d inRange = atLeastAndBelow(a, kSmallestCosh, kLargestHyperbolic);
  __m256d tolerance = _mm256_set1_pd(kCoshTolerance);
  __m256d undecided = _mm256_setzero_pd();
  Pair e;
  if constexpr (roundAsX87) {
    const ExtendedProduct exponent = extendedProduct(a, kLog2eOfX87);
    e = powerOfTwoOf(exponent.high, exponent.rounded);
    undecided = exponent.undecided;
  } else {
    e = exponentialOf(a);
    tolerance = _mm256_fmadd_pd(a, _mm256_set1_pd(kHyperbolicTolerancePerUnit), tolerance);
  }
  const Pair value = half(withInverse<true>(e));
  const __m256d certain = _mm256_andnot_pd(undecided, _mm256_and_pd(roundsToHighWithin(value, tolerance), inRange));
  return {{value.high}, certain};
}

VECTOR_AVX2 Block<1> hyperbolicCosineOf(Doubles x) {
  const __m256d a = vec::magnitude(x);
  if (allLanes(lessThan(a, _mm256_set1_pd(kCoshRoundedExponent)))) return hyperbolicCosineIn<false>(a);
  return hyperbolicCosineIn<true>(a);
}

}  // namespace

const FastPath<RealRule> hyperbolicSine{walk<hyperbolicOf<Hyperbolic::sine>, RealRule>};
const FastPath<RealRule> hyperbolicCosine{walk<hyperbolicCosineOf, RealRule>};
const FastPath<RealRule> hyperbolicTangent{walk<hyperbolicOf<Hyperbolic::tangent>, RealRule>};

}  // namespace vec::circular
#endif  // EXACTMEX_VECTOR
