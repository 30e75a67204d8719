// The arctangent core of the fast paths, inline for the evaluators that
// build their points as double-doubles: the angle of a point (den, num),
// atan2(num, den), as a double-double with a relative error below 2^-66.
// vec::angleOfPoint (elementwise/vector/arctangent.h) is this core for a
// point of doubles, out of line.
//
// With p = |num| and q = |den|, the ratio v = min(p, q) / max(p, q) lies in
// [0, 1], and
//   p <= q, den > 0:  angle =        atan(v)
//   p >  q, den > 0:  angle = pi/2 - atan(v)
//   p <= q, den < 0:  angle = pi   - atan(v)
//   p >  q, den < 0:  angle = pi/2 + atan(v)
// with the sign of num. atan(v) = atan(c) + atan(t) with c = i/64 the
// nearest table point (elementwise/vector/tables/arctangent.h) and
// t = (v - c) / (1 + v c), |t| <= 1/128, whose arctangent is its odd series
// to t^11 (the first term left out, t^13 / 13, is below 2^-91 |t|).
//
// Points in range: |num| and |den| within [2^-900, 2^900] and v at least
// 2^-900, so that no step overflows or leaves the normal range.
#ifndef ELEMENTWISE_VECTOR_ARCTANGENT_CORE_H
#define ELEMENTWISE_VECTOR_ARCTANGENT_CORE_H

#include "elementwise/vector/arctangent.h"
#include "elementwise/vector/constants.h"
#include "elementwise/vector/driver.h"
#include "elementwise/vector/inverse_steps.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/tables/arctangent.h"

namespace vec {

// The range of a point's coordinates (see the top of the file).
constexpr double kAngleSmallest = 0x1p-900;
constexpr double kAngleLargest = 0x1p+900;


// Table points per unit of the ratio.
constexpr double kArctanTableScale = 64.0;

// Odd series of atan(t) = t + t^3 (c3 + c5 t^2 + ... + c11 t^8).
constexpr double kArctanC3 = -1.0 / 3;
constexpr double kArctanC5 = 1.0 / 5;
constexpr double kArctanC7 = -1.0 / 7;
constexpr double kArctanC9 = 1.0 / 9;
constexpr double kArctanC11 = -1.0 / 11;

// The lanes where a coordinate is in range.
VECTOR_AVX2 inline Doubles coordinateInRange(Doubles c) { return magnitudeWithin(c, kAngleSmallest, kAngleLargest); }

static_assert(sizeof(tables::kArctanTable[0]) == 16);

// The table point `bytes` bytes into the table (high, low), an unsigned
// offset.
VECTOR_AVX2 inline __m128d arctanTablePointAt(int bytes) {
  const char* const base = reinterpret_cast<const char*>(tables::kArctanTable);
  return _mm_loadu_pd(reinterpret_cast<const double*>(base + static_cast<uint32_t>(bytes)));
}

// atan(v) for 0 <= v.high <= 1 + 2^-50, |v.low| within a few units of
// v.high's last place.
VECTOR_AVX2 inline Pair arctanOfRatio(Pair v) {
  const Doubles vh = v.high;
  const Doubles vl = v.low;
  const Doubles index = _mm256_min_pd(_mm256_round_pd(_mm256_mul_pd(vh, broadcast(kArctanTableScale)),
                                                      _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC),
                                      broadcast(kArctanTableScale));
  const Doubles c = _mm256_div_pd(index, broadcast(kArctanTableScale));  // exact
  // the four table points, each a (high, low) pair, transposed into a high and
  // a low vector
  // byte offsets, 16 per point: the slots lie in [0, 64], so each offset
  // addresses its point as an unsigned word, without a sign extension
  const __m128i offset = _mm_slli_epi32(_mm256_cvtpd_epi32(index), 4);
  const __m128d p0 = arctanTablePointAt(_mm_cvtsi128_si32(offset));
  const __m128d p1 = arctanTablePointAt(_mm_extract_epi32(offset, 1));
  const __m128d p2 = arctanTablePointAt(_mm_extract_epi32(offset, 2));
  const __m128d p3 = arctanTablePointAt(_mm_extract_epi32(offset, 3));
  const Doubles p02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p0), p2, 1);
  const Doubles p13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p1), p3, 1);
  const Doubles atanCHigh = _mm256_unpacklo_pd(p02, p13);
  const Doubles atanCLow = _mm256_unpackhi_pd(p02, p13);

  // t = (v - c) / (1 + v c); vh - c is exact (c = 0, or vh within a factor
  // of 2 of c).
  const Doubles nh = _mm256_sub_pd(vh, c);
  const Pair product = twoProduct(vh, c);
  const Pair d = fastTwoSum(broadcast(1.0), product.high);
  const Doubles dl = _mm256_add_pd(_mm256_add_pd(d.low, product.low), _mm256_mul_pd(vl, c));
  const Doubles inverse = _mm256_div_pd(broadcast(1.0), d.high);
  const Doubles th = _mm256_mul_pd(_mm256_add_pd(nh, vl), inverse);
  const Doubles rest = _mm256_sub_pd(_mm256_add_pd(_mm256_fnmadd_pd(th, d.high, nh), vl), _mm256_mul_pd(th, dl));
  const Doubles tl = _mm256_mul_pd(rest, inverse);

  // atan(th + tl) = th + tl (1 - th^2) + th^3 P(th^2), within 2^-66 |t|
  const Doubles t2 = _mm256_mul_pd(th, th);
  Doubles series = _mm256_fmadd_pd(broadcast(kArctanC11), t2, broadcast(kArctanC9));
  series = _mm256_fmadd_pd(series, t2, broadcast(kArctanC7));
  series = _mm256_fmadd_pd(series, t2, broadcast(kArctanC5));
  series = _mm256_fmadd_pd(series, t2, broadcast(kArctanC3));
  series = _mm256_mul_pd(_mm256_mul_pd(series, t2), th);
  const Doubles small = _mm256_add_pd(_mm256_fnmadd_pd(tl, t2, tl), series);

  // atan(c) + atan(t): |th| <= 2^-7 < atan(c) unless c = 0
  const Pair sum = fastTwoSum(atanCHigh, th);
  return {sum.high, _mm256_add_pd(_mm256_add_pd(sum.low, atanCLow), small)};
}

// The angle of (den, num) as a normalised double-double with num's sign,
// and the lanes of `inRange` where its relative error is below 2^-66 (the
// ratio in range as well).
VECTOR_AVX2 inline PointAngle pointAngle(Pair num, Pair den, Doubles inRange) {
  const Doubles p = magnitude(num.high);
  const Doubles q = magnitude(den.high);
  const Doubles numSign = _mm256_and_pd(signBits(), num.high);
  const Doubles denSign = _mm256_and_pd(signBits(), den.high);
  const Doubles pLow = _mm256_xor_pd(num.low, numSign);
  const Doubles qLow = _mm256_xor_pd(den.low, denSign);
  const Doubles swapped = _mm256_cmp_pd(p, q, _CMP_GT_OQ);
  const Pair v = quotient({select(swapped, q, p), select(swapped, qLow, pLow)},
                          {select(swapped, p, q), select(swapped, pLow, qLow)});
  const Doubles ratioInRange = _mm256_cmp_pd(v.high, broadcast(kAngleSmallest), _CMP_GE_OQ);
  const Pair a = arctanOfRatio(v);

  // K + sigma atan(v): K = pi/2 when swapped, else pi for den < 0, else 0;
  // sigma negative when exactly one of swapped and den < 0 holds.
  const Doubles denNegative =
      _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_castpd_si256(denSign), _mm256_castpd_si256(signBits())));
  const Doubles kHigh = select(swapped, broadcast(kHalfPi1), _mm256_and_pd(denNegative, broadcast(kPi1)));
  const Doubles kLow = select(swapped, broadcast(kHalfPi2), _mm256_and_pd(denNegative, broadcast(kPi2)));
  const Doubles sigma = _mm256_and_pd(_mm256_xor_pd(swapped, denNegative), signBits());
  const Pair lead = fastTwoSum(kHigh, _mm256_xor_pd(a.high, sigma));
  const Doubles low = _mm256_add_pd(_mm256_add_pd(lead.low, kLow), _mm256_xor_pd(a.low, sigma));
  const Pair result = fastTwoSum(lead.high, low);
  return {{_mm256_xor_pd(result.high, numSign), _mm256_xor_pd(result.low, numSign)}, both(inRange, ratioInRange)};
}

// The angle of (den, num) rounded, for the lanes of `inRange`, and the
// lanes where that rounding is certain to be the x87 rule's.
//
// The x87 rule's angle is its partial arctangent, within one unit of its
// 64-bit last place (2^-63); for asin and acos the rounded 1 - x^2 and its
// root add at most 1.5 2^-64, which the angle carries at most in
// proportion: below 2^-62.2 in all, as vec::roundsToHigh assumes. (In parts
// of the complex plane the x87 path's own error can exceed that: on those
// rare inputs the vector result is the correctly rounded one and the x87
// result one unit from it.)
VECTOR_AVX2 inline Block<1> roundedAngle(Pair num, Pair den, Doubles inRange) {
  const PointAngle angle = pointAngle(num, den, inRange);
  return {{angle.value.high}, both(angle.valid, roundsToHigh(angle.value))};
}

// roundedAngle for the real atan, atan2, asin and acos, whose x87 angle is
// within 2^-62.2 of the exact one by the derivation above (on complex input
// it may not be, and roundedAngle keeps its wider margin). With this
// core's 2^-66, the two lie less than 2^-62.1 |high| apart. The test is
// vec::roundIfCertain with the bound B = 1.25 2^-62 |high| = 2^-61.68
// |high| (exact): above = high + (low + B) and below = high + (low - B),
// each inner sum rounded once, within 2^-105 |high| of its value, bracket
// every value within 2^-61.7 |high| of the angle, the x87 rule's among
// them, so where both round alike that is the rule's rounding. The angle
// is normalised (|low| at most the half unit h on low's side of high,
// h >= 2^-54 |high|), so each rounds to high or to its neighbour on its own
// side and they agree only on high: a lane fails where |low| + B >= h
// about, one in 300 or so (one in 128 with roundsToHigh's margin). A NaN
// lane always fails.
VECTOR_AVX2 inline Block<1> roundedRealAngle(Pair num, Pair den, Doubles inRange) {
  const PointAngle angle = pointAngle(num, den, inRange);
  const Doubles bound = _mm256_mul_pd(magnitude(angle.value.high), broadcast(0x1.4p-62));
  const Rounded r = roundIfCertain(angle.value.high, angle.value.low, bound);
  return {{angle.value.high}, _mm256_andnot_pd(r.undecided, angle.valid)};
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_ARCTANGENT_CORE_H
