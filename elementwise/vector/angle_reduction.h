// The one reduction of an angle in the fast paths, as the x87 path reduces
// it: t = reduceAngle(x) (elementwise/extended.h), the exact remainder of |x|
// by the double 2 pi, stretched onto [0, 2 pi) and rounded to 64 bits,
// written as quadrant pi/2 + j/64 + offset for the table of sines and
// cosines (elementwise/vector/sine_cosine.h). Lanes the reduction cannot
// reproduce with certainty (tiny, infinite or NaN angles, angles within
// kNearAxis of a nonzero multiple of pi/2, exact multiples of 2 pi) are
// marked for the rule.
#ifndef ELEMENTWISE_VECTOR_ANGLE_REDUCTION_H
#define ELEMENTWISE_VECTOR_ANGLE_REDUCTION_H

#include "elementwise/vector/constants.h"
#include "elementwise/vector/double_double.h"

#if EXACTMEX_VECTOR
#include <array>
#include <cstdint>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/vector/tables/sine_cosine.h"

namespace vec::circular {

// What the reduction handles: every finite angle with |x| >= 2^-900.
// Below, the stretch of the reduced angle would reach subnormal products.
inline constexpr double kSmallestAngle = 0x1p-900;
inline constexpr double kLargestAngle = std::numeric_limits<double>::infinity();
// Angles from here up are first folded (foldLargeAngle) into a smaller one
// with the same remainder by the period; below, one estimate of the quotient
// gives the remainder exactly (reduce).
inline constexpr double kFoldedAngle = 0x1p52;
// Within this distance of a nonzero multiple of pi/2 the x87 path's own
// reduction by its 124-bit pi/2 is less accurate than its final rounding,
// so those angles go to the rule.
inline constexpr double kNearAxis = 0x1p-20;
inline constexpr double kPeriod = constants::twoPiDouble;
inline constexpr double kInversePeriod = 1.0 / constants::twoPiDouble;  // only to estimate the quotient
// The period in units of 2^-50: its 53-bit significand as an integer. Every
// double from 4 up, and so every remainder of one by the period, is a whole
// number of these units.
inline constexpr uint64_t kPeriodUnits = 0x1921FB54442D18;
static_assert(static_cast<double>(kPeriodUnits) * 0x1p-50 == kPeriod);
// angleStretch - 1 = 360 * 2^-63.
inline constexpr double kStretchExcess = 0x1.68p-55;
static_assert(static_cast<long double>(kStretchExcess) + 1.0L == constants::angleStretch);

// --- the exact remainder by the period ---

// The fold of angles 2^52 <= a < 2^1024. Such an a is A 2^e with A its
// significand as a 53-bit integer and e = 0 ... 971; split A = high 2^26 +
// low (2^26 <= high < 2^27, low < 2^26). With R(k) = 2^k mod kPeriod, an
// exact double (a whole number of 2^-50 units below kPeriod), a is congruent
// modulo the period to high R(e + 26) + low R(e), since high and low are
// integers. Both products lie below 2^30 and are exact as double-doubles.
// The sum of their high parts, below 2^31, is the folded angle; its rounding
// error and the two low parts (each below 2^-22) add up to the rest, below
// 2^-20. Every one of these terms is a whole number of 2^-50 units, as R and
// so each product is, and a small sum of whole units is a double: the rest is
// exact, and angle + rest is congruent to a.
inline constexpr int kFoldExponents = 972;   // e = 0 ... 971
inline constexpr int kSignificandHalf = 26;  // the bits of low
struct alignas(16) FoldRow {
  double powerOfLow;   // R(e)
  double powerOfHigh;  // R(e + 26)
};

inline constexpr std::array<FoldRow, kFoldExponents> foldRows() {
  std::array<double, kFoldExponents + kSignificandHalf> power{};
  uint64_t units = uint64_t{1} << 50;  // 2^0, below kPeriodUnits
  for (double& p : power) {
    p = static_cast<double>(units) * 0x1p-50;
    units = 2 * units % kPeriodUnits;  // 2 units < 2^54: no overflow
  }
  std::array<FoldRow, kFoldExponents> rows{};
  for (int e = 0; e < kFoldExponents; ++e) rows[e] = {power[e], power[e + kSignificandHalf]};
  return rows;
}

inline constexpr std::array<FoldRow, kFoldExponents> kFoldRows = foldRows();
static_assert(kFoldRows[0].powerOfLow == 1.0 && kFoldRows[2].powerOfLow == 4.0);
static_assert(kFoldRows[3].powerOfLow == 8.0 - kPeriod);

struct Folded {
  __m256d angle;  // below 2^31
  __m256d rest;   // below 2^-20
};

VECTOR_AVX2 inline Folded foldLargeAngle(__m256d a) {
  const __m256i bits = _mm256_castpd_si256(a);
  const __m256i e = _mm256_sub_epi64(_mm256_srli_epi64(bits, 52), _mm256_set1_epi64x(1023 + 52));
  // A itself: the significand's bits under the exponent of 2^52
  const __m256i fraction = _mm256_and_si256(bits, _mm256_set1_epi64x(0x000FFFFFFFFFFFFF));
  const __m256d significand =
      _mm256_castsi256_pd(_mm256_or_si256(fraction, _mm256_set1_epi64x(0x4330000000000000)));
  const __m256d highShifted = _mm256_and_pd(
      significand, _mm256_castsi256_pd(_mm256_set1_epi64x(~((int64_t{1} << kSignificandHalf) - 1))));
  const __m256d low = _mm256_sub_pd(significand, highShifted);
  const __m256d high = _mm256_mul_pd(highShifted, _mm256_set1_pd(1.0 / (1 << kSignificandHalf)));
  // one row per lane, lanes 0 and 2 in one vector, 1 and 3 in the other
  const Indices row = indicesOf(e);
  const auto rowOf = [&row](int lane) { return &kFoldRows[row.lane[lane]].powerOfLow; };
  const __m256d rows02 = loadHalves(rowOf(0), rowOf(2));
  const __m256d rows13 = loadHalves(rowOf(1), rowOf(3));
  const Pair lowProduct = twoProduct(low, _mm256_unpacklo_pd(rows02, rows13));
  const Pair highProduct = twoProduct(high, _mm256_unpackhi_pd(rows02, rows13));
  const Pair sum = twoSum(highProduct.high, lowProduct.high);
  return {sum.high, _mm256_add_pd(_mm256_add_pd(highProduct.low, lowProduct.low), sum.low)};
}

// The reduction of four angles x: t = reduceAngle(x) of the x87 path,
// written as t = quadrant pi/2 + tableIndex/64 + b, where |b| <= 1/128 and b
// is the double-double offset from the table point.
struct Reduced {
  Pair offset;
  __m128i tableIndex;   // j + kTableOffset
  __m256i quadrant;     // 0 ... 4, 64-bit lanes
  __m256d signOfAngle;  // the sign bit of x
  __m256d forRule;   // lanes the rule computes
};

// t = r + stretch, r a double in [0, kPeriod) and stretch a small double
// (both exact), written as quadrant pi/2 + tableIndex/64 + offset; lanes in
// forRule stay there, and so do the lanes near an axis.
VECTOR_AVX2 inline Reduced reduceSum(__m256d r, __m256d stretch, __m256d signOfAngle, __m256d forRule) {
  const __m256d zero = _mm256_setzero_pd();
  // y = t - k pi/2 with k the nearest quadrant: r - k kHalfPi1 is exact
  // (both are multiples of 2^-53 and the difference is below 1).
  const __m256d k = _mm256_round_pd(_mm256_mul_pd(r, _mm256_set1_pd(kTwoOverPi)),
                                    _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const __m256d head = _mm256_fnmadd_pd(k, _mm256_set1_pd(kHalfPi1), r);
  const Pair middle = twoProduct(k, _mm256_set1_pd(kHalfPi2));
  // The two sums below take the larger term first (fastTwoSum, exact then).
  // For k = 0 the middle terms are zero and the tail is the stretch: below
  // 2^-54 r = 2^-54 head from reduce, and below 2^-37 with r at least
  // kNearAxis from reducePowerAngle. For k = 1 ... 4 the terms after head
  // are below 2^-37 (k kHalfPi2 and the stretch below 2^-51, pow2's part
  // of the stretch below 2^-38), while |head| and |y| are at least about
  // kNearAxis = 2^-20 on every lane that stays off the rule; on the others
  // the sums are still within a few units of the last place of y, so that
  // nearAxis below sends them to the rule.
  const Pair difference = fastTwoSum(head, _mm256_sub_pd(zero, middle.high));
  const __m256d tail = _mm256_fnmadd_pd(k, _mm256_set1_pd(kHalfPi3), _mm256_sub_pd(stretch, middle.low));
  const Pair y = fastTwoSum(difference.high, _mm256_add_pd(difference.low, tail));

  // near a nonzero multiple of pi/2, or exactly on a multiple of 2 pi (a
  // zero result whose sign the rule decides)
  const __m256d nearAxis = _mm256_or_pd(
      _mm256_and_pd(_mm256_cmp_pd(k, zero, _CMP_NEQ_OQ),
                    _mm256_cmp_pd(vec::magnitude(y.high), _mm256_set1_pd(kNearAxis), _CMP_LT_OQ)),
      _mm256_cmp_pd(y.high, zero, _CMP_EQ_OQ));
  const __m256d j = _mm256_round_pd(_mm256_mul_pd(y.high, _mm256_set1_pd(64.0)),
                                    _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  Reduced reduced;
  reduced.offset.high = _mm256_fnmadd_pd(j, _mm256_set1_pd(1.0 / 64), y.high);  // exact
  reduced.offset.low = y.low;
  reduced.tableIndex = _mm_add_epi32(_mm256_cvtpd_epi32(j), _mm_set1_epi32(tables::kTableOffset));
  reduced.quadrant = _mm256_cvtepi32_epi64(_mm256_cvtpd_epi32(k));
  reduced.signOfAngle = signOfAngle;
  reduced.forRule = _mm256_or_pd(forRule, nearAxis);
  return reduced;
}

// The remainder of a + rest by kPeriod, a - n kPeriod + rest, in [0,
// kPeriod): exact for a >= 0 below 2^52 whose remainder is a double (every
// double a, and the head of a longer one) and a rest of whole 2^-50 units
// below 2^-20 (zero but for folded angles). The estimate a kInversePeriod
// (two roundings) is within about a 2^-52 / kPeriod of the true quotient, so
// its floor n is the true one or one off, and a - n kPeriod lies in (-1,
// kPeriod + 1): a whole number of 2^-50 units below 8 (or a itself below 4),
// a double, which the fused product gives exactly. Adding the rest is exact
// for the same reason, and so is the one step by the period that brings the
// sum into [0, kPeriod).
VECTOR_AVX2 inline __m256d remainderByPeriod(__m256d a, __m256d rest) {
  const __m256d period = _mm256_set1_pd(kPeriod);
  const __m256d n = _mm256_floor_pd(_mm256_mul_pd(a, _mm256_set1_pd(kInversePeriod)));
  __m256d r = _mm256_add_pd(_mm256_fnmadd_pd(n, period, a), rest);
  r = select(_mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_LT_OQ), _mm256_add_pd(r, period), r);
  return select(_mm256_cmp_pd(r, period, _CMP_GE_OQ), _mm256_sub_pd(r, period), r);
}

VECTOR_AVX2 inline Reduced reduce(__m256d x) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = atLeastAndBelow(vec::magnitude(x), kSmallestAngle, kLargestAngle);
  // Lanes out of range continue with the harmless angle 1.
  const __m256d a = select(inRange, vec::magnitude(x), broadcast(1.0));

  // Angles from 2^52 up become angle + rest, congruent to a modulo the period.
  __m256d angle = a;
  __m256d rest = zero;
  const __m256d large = _mm256_cmp_pd(a, _mm256_set1_pd(kFoldedAngle), _CMP_GE_OQ);
  if (_mm256_movemask_pd(large) != 0) {
    const Folded folded = foldLargeAngle(select(large, a, _mm256_set1_pd(kFoldedAngle)));
    angle = select(large, folded.angle, a);
    rest = _mm256_and_pd(large, folded.rest);
  }
  // r: the exact remainder in [0, kPeriod), the one FPREM gives
  const __m256d r = remainderByPeriod(angle, rest);

  // t = r angleStretch rounded to 64 bits, as the x87 path has it: r plus
  // the extra r 360 2^-63 rounded to a multiple of unit = ulp(r) 2^-11 (t has
  // the exponent of r). The extra is exactly above + below (twoProduct);
  // above is rounded by adding and removing 1.5 2^52 unit (ties to even,
  // which is the 64-bit significand's tie rule, since r contributes only
  // multiples of 2^11 unit). That is the rounding of the extra itself
  // except where above sits exactly halfway between two multiples of unit
  // (below then decides): elsewhere above is at least an ulp of above from
  // halfway, more than below can bridge. Those lanes, a few r in 2^44, go
  // to the rule.
  const Pair extra = twoProduct(r, _mm256_set1_pd(kStretchExcess));
  const __m256d power = _mm256_and_pd(r, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FF0000000000000)));
  const __m256d rounder = _mm256_mul_pd(power, _mm256_set1_pd(0x1.8p-11));
  const __m256d stretch = _mm256_sub_pd(_mm256_add_pd(extra.high, rounder), rounder);
  const __m256d halfUnit = _mm256_mul_pd(power, _mm256_set1_pd(0x1p-64));
  const __m256d halfway = _mm256_cmp_pd(vec::magnitude(_mm256_sub_pd(extra.high, stretch)), halfUnit, _CMP_EQ_OQ);
  return reduceSum(r, stretch, signBitOf(x), _mm256_or_pd(_mm256_andnot_pd(inRange, everyLane()), halfway));
}


// --- the angle of pow2 ---

// The x87 path's ln 2 (64 bits) in two doubles.
inline constexpr SplitConstant kLn2x87 = splitConstant(constants::ln2);
// Angles of pow2 with |y| from here up go to the rule.
inline constexpr double kLargestPowerAngle = 0x1p15;

// The lanes whose significand lies within `ulps` units of a power of two.
VECTOR_AVX2 inline __m256d nearPowerOfTwo(__m256d v, int64_t ulps) {
  const __m256i significand = _mm256_and_si256(_mm256_add_epi64(_mm256_castpd_si256(v), _mm256_set1_epi64x(ulps)),
                                               _mm256_set1_epi64x(0x000FFFFFFFFFFFFF));
  return _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(2 * ulps), significand));
}

// pow2's angle of y: t = reduceAngle(a) for a = y ln2 rounded to 64 bits, as
// the x87 path has it: a = h + w with h the head of the exact product and w
// the rest rounded to a's grid (extendedProduct). The remainder
// R = (h - n kPeriod) + w is exact, and t = R angleStretch rounded to 64 bits
// is R plus R 360 2^-63 rounded to R's grid, as in reduce. With
// |y| < kLargestPowerAngle, w is below 2^-38 and a multiple of R's grid, so
// that for R at least kNearAxis the sum of w and the stretch is exact and
// reduceSum takes it as its stretch. To the rule: uncertain roundings of
// the product, remainders within kNearAxis of 0 or kPeriod, R near a power
// of two, and stretches near halfway between grid points.
VECTOR_AVX2 inline Reduced reducePowerAngle(__m256d y) {
  const __m256d magnitude = vec::magnitude(y);
  const __m256d inRange = atLeastAndBelow(magnitude, kSmallestAngle, kLargestPowerAngle);
  const __m256d b = select(inRange, magnitude, broadcast(1.0));
  const ExtendedProduct a = extendedProduct(b, kLn2x87);
  const __m256d w = a.rounded;

  const __m256d r = remainderByPeriod(a.high, _mm256_setzero_pd());
  const __m256d remainderInside =
      _mm256_and_pd(_mm256_cmp_pd(r, _mm256_set1_pd(kNearAxis), _CMP_GE_OQ),
                    _mm256_cmp_pd(r, _mm256_set1_pd(kPeriod - kNearAxis), _CMP_LE_OQ));
  const __m256d approximate = _mm256_add_pd(r, w);  // R within half an ulp

  // the extra R 360 2^-63 = extra.high + extra.low + w 360 2^-63, to within
  // 2^-40 of half a grid unit
  const Pair product = twoProduct(r, _mm256_set1_pd(kStretchExcess));
  const Pair extra = twoSum(product.high, _mm256_mul_pd(w, _mm256_set1_pd(kStretchExcess)));
  const __m256d power =
      _mm256_and_pd(approximate, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FF0000000000000)));
  const __m256d rounder = _mm256_mul_pd(power, _mm256_set1_pd(0x1.8p-11));
  const __m256d stretch = _mm256_sub_pd(_mm256_add_pd(extra.high, rounder), rounder);
  const __m256d halfUnit = _mm256_mul_pd(power, _mm256_set1_pd(0x1p-64));
  const __m256d stretchNearHalf =
      _mm256_cmp_pd(vec::magnitude(_mm256_sub_pd(vec::magnitude(_mm256_sub_pd(extra.high, stretch)), halfUnit)),
                    _mm256_mul_pd(halfUnit, _mm256_set1_pd(0x1p-40)), _CMP_LE_OQ);

  const __m256d certain =
      _mm256_andnot_pd(_mm256_or_pd(_mm256_or_pd(a.undecided, stretchNearHalf), nearPowerOfTwo(approximate, 16)),
                       _mm256_and_pd(inRange, remainderInside));
  return reduceSum(r, _mm256_add_pd(w, stretch), signBitOf(y), _mm256_andnot_pd(certain, everyLane()));
}

}  // namespace vec::circular
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_ANGLE_REDUCTION_H
