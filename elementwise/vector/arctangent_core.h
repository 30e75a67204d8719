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
// t = (v - c) / (1 + v c), |t| <= 1/128 (2^-6.9 where c comes from an
// estimate of v, slopeAngle), whose arctangent is its odd series to t^11
// (the first term left out, t^13 / 13, is below 2^-86 |t|).
//
// pointAngleSum forms v and then t, two divisions; slopeAngle, the real
// atan's angle of (1, x), forms t from the point at once, one division;
// smallSlopeAngle takes atan x for |x| <= 2^-8 by its series alone.
// roundedRealAngle tests their sums against the margins of the real
// functions' x87 rules; roundedAngle tests a normalised angle (pointAngle).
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

// A table point: c = i/64 and atan(c) as a double-double.
struct ArctanTablePoint {
  Doubles c;
  Pair atanC;
};

// The table point of each lane's slot i (a whole number within [0, 64]).
VECTOR_AVX2 inline ArctanTablePoint arctanTablePoint(Doubles index) {
  const Doubles c = _mm256_mul_pd(index, broadcast(1.0 / kArctanTableScale));  // exact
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
  return {c, {_mm256_unpacklo_pd(p02, p13), _mm256_unpackhi_pd(p02, p13)}};
}

// The slot of the table point nearest a ratio v within [0, 1 + 2^-7] (or a
// NaN, which takes slot 64: the minimum gives its second operand then).
VECTOR_AVX2 inline Doubles arctanTableSlot(Doubles v) {
  return _mm256_min_pd(
      _mm256_round_pd(_mm256_mul_pd(v, broadcast(kArctanTableScale)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC),
      broadcast(kArctanTableScale));
}

// Where the angle lies: K + sigma atan(v) with num's sign, K = pi/2 when
// swapped (|num| > |den|), else pi for den < 0, else 0; sigma negative
// when exactly one of swapped and den < 0 holds.
struct AngleQuadrant {
  Doubles swapped;
  Doubles denNegative;
  Doubles numSign;
};

// The angle K + sigma (atan(c) + atan(th + tl)) with num's sign, for the
// table point c and |th| <= 2^-6.9, th + tl within 2^-100 |t| of t, as a
// double-double not normalised: |low| is below 2^-15 |high| (at c = 0,
// not swapped, high is th and low about th^3 / 3).
//
// K + sigma atan(c) does not wait for t: an exact two-sum (|K| >= atan(c),
// or K = 0) and its low parts, whose roundings weigh 2^-104 of the angle.
// atan(th + tl) = th + tl (1 - th^2) + th^3 P(th^2), within 2^-66 |t|: P
// by two independent fused steps in th^2 joined by th^4, then one more for
// c3, so that P carries the roundings of Horner's rule (c3's and the last
// step's). Then base + sigma th by an exact two-sum (|th| < atan(1/64) <=
// |base| unless base is zero), and the low parts added once.
VECTOR_AVX2 inline Pair angleNearTablePoint(const ArctanTablePoint& point, const AngleQuadrant& quadrant, Doubles th,
                                            Doubles tl) {
  const Doubles swapped = quadrant.swapped;
  const Doubles denNegative = quadrant.denNegative;
  const Doubles kHigh = select(swapped, broadcast(kHalfPi1), _mm256_and_pd(denNegative, broadcast(kPi1)));
  const Doubles kLow = select(swapped, broadcast(kHalfPi2), _mm256_and_pd(denNegative, broadcast(kPi2)));
  const Doubles sigma = _mm256_and_pd(_mm256_xor_pd(swapped, denNegative), signBits());
  const Pair base = fastTwoSum(kHigh, _mm256_xor_pd(point.atanC.high, sigma));
  const Doubles baseLow = _mm256_add_pd(_mm256_add_pd(base.low, kLow), _mm256_xor_pd(point.atanC.low, sigma));

  const Doubles t2 = _mm256_mul_pd(th, th);
  const Doubles t3 = _mm256_mul_pd(t2, th);
  const Doubles t4 = _mm256_mul_pd(t2, t2);
  const Doubles inner =
      _mm256_fmadd_pd(t4, _mm256_fmadd_pd(broadcast(kArctanC11), t2, broadcast(kArctanC9)),
                      _mm256_fmadd_pd(broadcast(kArctanC7), t2, broadcast(kArctanC5)));
  const Doubles series = _mm256_mul_pd(_mm256_fmadd_pd(inner, t2, broadcast(kArctanC3)), t3);
  const Doubles small = _mm256_add_pd(_mm256_fnmadd_pd(tl, t2, tl), series);

  const Pair lead = fastTwoSum(base.high, _mm256_xor_pd(th, sigma));
  const Doubles low = _mm256_add_pd(lead.low, _mm256_add_pd(baseLow, _mm256_xor_pd(small, sigma)));
  return {_mm256_xor_pd(lead.high, quadrant.numSign), _mm256_xor_pd(low, quadrant.numSign)};
}

// t = (v - c) / (1 + v c) as th + tl for the table point c of v, for
// 0 <= v.high <= 1 + 2^-50, |v.low| within a few units of v.high's last
// place.
VECTOR_AVX2 inline Pair offsetFromTablePoint(Pair v, Doubles c) {
  const Doubles vh = v.high;
  const Doubles vl = v.low;
  // vh - c is exact (c = 0, or vh within a factor of 2 of c).
  const Doubles nh = _mm256_sub_pd(vh, c);
  const Pair product = twoProduct(vh, c);
  const Pair d = fastTwoSum(broadcast(1.0), product.high);
  const Doubles dl = _mm256_add_pd(_mm256_add_pd(d.low, product.low), _mm256_mul_pd(vl, c));
  const Doubles inverse = _mm256_div_pd(broadcast(1.0), d.high);
  const Doubles th = _mm256_mul_pd(_mm256_add_pd(nh, vl), inverse);
  const Doubles rest = _mm256_sub_pd(_mm256_add_pd(_mm256_fnmadd_pd(th, d.high, nh), vl), _mm256_mul_pd(th, dl));
  return {th, _mm256_mul_pd(rest, inverse)};
}

// The angle of (den, num) with num's sign, a double-double not normalised
// (|low| below 2^-15 |high|), and the lanes of `inRange` where its relative
// error is below 2^-66 (the ratio in range as well).
VECTOR_AVX2 inline PointAngle pointAngleSum(Pair num, Pair den, Doubles inRange) {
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
  const ArctanTablePoint point = arctanTablePoint(arctanTableSlot(v.high));
  const Pair t = offsetFromTablePoint(v, point.c);
  const Doubles denNegative =
      _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_castpd_si256(denSign), _mm256_castpd_si256(signBits())));
  return {angleNearTablePoint(point, {swapped, denNegative, numSign}, t.high, t.low), both(inRange, ratioInRange)};
}

// pointAngleSum normalised.
VECTOR_AVX2 inline PointAngle pointAngle(Pair num, Pair den, Doubles inRange) {
  const PointAngle angle = pointAngleSum(num, den, inRange);
  return {fastTwoSum(angle.value.high, angle.value.low), angle.valid};
}

// The angle of (1, x), atan x, as pointAngleSum gives it for the point
// ({x, 0}, {1, 0}), without forming the ratio v = min(|x|, 1/|x|) first:
// with p = min(|x|, 1) and q = max(|x|, 1), t = (v - c) / (1 + v c) is
// (p - c q) / (q + c p), one division instead of two.
//
// The table point c comes from an estimate of v: |x| itself where
// |x| <= 1 (c then as in pointAngleSum), and 1/|x| by the single precision
// reciprocal estimate elsewhere. That estimate lies within 1.5 2^-12 of
// 1/f relative (the instruction's documented bound), f being |x| rounded to
// single precision (within 2^-24 relative; above 2^128, f is infinite and
// the estimate 0, as is the slot of every v below 2^-128 anyway), so within
// 2^-11 v of v; hence |v - c| <= 2^-7 + 2^-11 v, and |t| <= 2^-6.9 as
// angleNearTablePoint takes. Near the small table points the bound barely
// moves (at c = 1/64, v <= 2^-5.4 and the excess is below 2^-16.4), so the
// ratio of |t| to the angle, which the core's 2^-66 rests on, grows by less
// than a factor 1 + 2^-9: inside that bound's margin.
//
// The steps are exact but for the division: p - c q with c q = ch + cl
// (twoProduct); where |x| <= 1, q = 1 and p - c is offsetFromTablePoint's
// exact difference; where |x| > 1, p = 1 and ch = c/v rounded lies within
// [1/2, 4) for c > 0 (v within [c/2 - 2^-11 v, 3c/2 + 2^-11 v] at c = 1/64,
// nearer c above), where 1 - ch is exact (both multiples of ch's unit, the
// difference below 2^53 of them), and 1 - 0 for c = 0. The denominator
// q + c p as in offsetFromTablePoint: c p exact, its sum with q >= c p by
// a fast two-sum, the low parts added once, within 2^-105 of q + c p. The
// quotient then takes offsetFromTablePoint's steps, within 2^-100 |t| of t.
//
// Lanes valid: |x| within [2^-900, 2^900] (then v >= 2^-900 as well).
VECTOR_AVX2 inline PointAngle slopeAngle(Doubles x) {
  const Doubles one = broadcast(1.0);
  const Doubles a = magnitude(x);
  const Doubles swapped = _mm256_cmp_pd(a, one, _CMP_GT_OQ);
  const Doubles reciprocal = _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(a)));
  const ArctanTablePoint point = arctanTablePoint(arctanTableSlot(select(swapped, reciprocal, a)));
  const Doubles c = point.c;
  const Doubles p = select(swapped, one, a);
  const Doubles q = select(swapped, a, one);

  const Pair cq = twoProduct(c, q);
  const Doubles nh = _mm256_sub_pd(p, cq.high);
  const Pair cp = twoProduct(c, p);
  const Pair d = fastTwoSum(q, cp.high);
  const Doubles dl = _mm256_add_pd(d.low, cp.low);
  const Doubles inverse = _mm256_div_pd(one, d.high);
  const Doubles th = _mm256_mul_pd(_mm256_sub_pd(nh, cq.low), inverse);
  const Doubles rest =
      _mm256_sub_pd(_mm256_sub_pd(_mm256_fnmadd_pd(th, d.high, nh), cq.low), _mm256_mul_pd(th, dl));
  const Doubles tl = _mm256_mul_pd(rest, inverse);
  return {angleNearTablePoint(point, {swapped, zero(), signBitOf(x)}, th, tl), coordinateInRange(x)};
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

// The largest |x| smallSlopeAngle takes.
constexpr double kSmallSlope = 0x1p-8;

// atan x for |x| <= 2^-8 by its odd series alone, without the table and
// the division: atan x = x + s, s = x^3 (c3 + c5 x^2 + c7 x^4 + c9 x^6),
// the first term left out, x^11 / 11, below 2^-83 |x|. |s| is below
// 2^-17.5 |x|, and its computed value lies within five roundings of 2^-53
// (x^2, the last fused step, c3 = -1/3 rounded, the two products; the
// inner steps weigh 2^-16 less) of it, within 2^-50.6 |s| < 2^-68 |x|;
// atan x >= |x| (1 - 2^-17.5), so the relative error is below 2^-67.9,
// inside the core's 2^-66. The sum is left as the pair (x, s).
// Below |x| = 2^-537 the square underflows: s is then off by a few
// 2^-1074 at most, below 2^-170 |x| for |x| >= 2^-900.
//
// Lanes valid: |x| within [2^-900, 2^-8].
VECTOR_AVX2 inline PointAngle smallSlopeAngle(Doubles x) {
  const Doubles x2 = _mm256_mul_pd(x, x);
  Doubles series = _mm256_fmadd_pd(broadcast(kArctanC9), x2, broadcast(kArctanC7));
  series = _mm256_fmadd_pd(series, x2, broadcast(kArctanC5));
  series = _mm256_fmadd_pd(series, x2, broadcast(kArctanC3));
  series = _mm256_mul_pd(_mm256_mul_pd(series, x2), x);
  return {{x, series}, magnitudeWithin(x, kAngleSmallest, kSmallSlope)};
}

// The margins of roundedRealAngle, each a bound B on how far the x87
// rule's angle may lie from this core's, relative to |high| (exact
// constants). The rule's angle is its partial arctangent, within one unit
// of its 64-bit last place (2^-63) of the exact angle of its operands;
// this core's within 2^-66; high is the angle within 2^-14.9.
//   atan and atan2: the rule's operands are the inputs themselves, so the
//     two lie less than (2^-63 + 2^-66)(1 + 2^-14.8) < 1.126 2^-63 |high|
//     apart: B = 1.25 2^-63.
//   asin and acos: the rounded 1 - x^2 and its root add at most 1.5 2^-64
//     (see roundedAngle), 2^-62.2 in all, less than 2^-62.1 |high| with
//     the core's: B = 1.25 2^-62 = 2^-61.68.
constexpr double kArctanRuleMargin = 0x1.4p-63;
constexpr double kArcsineRuleMargin = 0x1.4p-62;

// The rounded angle of the real atan, atan2, asin and acos from their
// angle high + low (pointAngleSum, |low| below 2^-15 |high|), whose x87
// angle lies within margin |high| of it (see the margins above; on complex
// input it may not, and roundedAngle keeps its wider margin), and the
// lanes where that rounding is certain to be the rule's.
// The test is vec::roundIfCertain with the bound B = margin |high| (exact):
// above = high + (low + B) and below = high + (low - B), each inner sum
// rounded once, within 2^-53 (|low| + B) < 0.034 2^-63 |high| of its
// value, bracket every value within B - 0.034 2^-63 |high| of the angle
// (1.216 2^-63 |high| for atan and atan2, 0.95 2^-62 |high| for asin and
// acos), the x87 rule's among them; rounding is monotonic, so where both
// round alike, to `above`, that is the rule's rounding. A lane fails where
// the angle lies within about B of a point halfway between doubles, one in
// 600 or so for atan (one in 300 for asin and acos, one in 128 with
// roundsToHigh's margin). A NaN lane always fails.
VECTOR_AVX2 inline Block<1> roundedRealAngle(const PointAngle& angle, double margin) {
  const Doubles bound = _mm256_mul_pd(magnitude(angle.value.high), broadcast(margin));
  const Rounded r = roundIfCertain(angle.value.high, angle.value.low, bound);
  return {{r.value}, _mm256_andnot_pd(r.undecided, angle.valid)};
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_ARCTANGENT_CORE_H
