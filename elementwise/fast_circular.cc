#include "elementwise/fast_circular.h"

#include <array>
#include <cstdint>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/cpu_features.h"
#include "elementwise/vector.h"
#include "elementwise/vector/tables/sine_cosine.h"

namespace fast_circular {

#if EXACTMEX_VECTOR
namespace {

using vec::tables::kCosineHigh;
using vec::tables::kCosineLow;
using vec::tables::kSineHigh;
using vec::tables::kSineLow;
using vec::tables::kTableOffset;
using vec::tables::kTableSize;

#define AVX2 __attribute__((target("avx2,fma")))

// What the vector path handles: every finite angle with |x| >= 2^-900.
// Below, the stretch of the reduced angle would reach subnormal products.
constexpr double kSmallestAngle = 0x1p-900;
constexpr double kLargestAngle = std::numeric_limits<double>::infinity();
// Angles from here up are first folded (foldLargeAngle) into a smaller one
// with the same remainder by the period; below, one estimate of the quotient
// gives the remainder exactly (reduce).
constexpr double kFoldedAngle = 0x1p52;
// Within this distance of a nonzero multiple of pi/2 the x87 path's own
// reduction by its 124-bit pi/2 is less accurate than its final rounding,
// so those angles go to the per-element function.
constexpr double kNearAxis = 0x1p-20;
// Room left on either side of a double-double result before its rounding
// counts as certain: this path's error (below 2^-65 relative) plus the x87
// path's (FSINCOS and the rounding of its reduced angle; measured far below
// one extended ulp, 2^-63, on every comparison so far).
constexpr double kRoundingTolerance = 0x1p-63;
// The same for the tangent, a quotient of two such values on either path.
constexpr double kTangentTolerance = 0x1p-62;

constexpr double kPeriod = constants::twoPiDouble;
constexpr double kInversePeriod = 1.0 / constants::twoPiDouble;  // only to estimate the quotient
// The period in units of 2^-50: its 53-bit significand as an integer. Every
// double from 4 up, and so every remainder of one by the period, is a whole
// number of these units.
constexpr uint64_t kPeriodUnits = 0x1921FB54442D18;
static_assert(static_cast<double>(kPeriodUnits) * 0x1p-50 == kPeriod);
// angleStretch - 1 = 360 * 2^-63.
constexpr double kStretchExcess = 0x1.68p-55;
static_assert(static_cast<long double>(kStretchExcess) + 1.0L == constants::angleStretch);
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 to about 160 bits.
constexpr double kHalfPi1 = 0x1.921fb54442d18p+0;
constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
constexpr double kHalfPi3 = -0x1.f1976b7ed8fbcp-110;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;  // only to choose the quadrant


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
constexpr int kFoldExponents = 972;   // e = 0 ... 971
constexpr int kSignificandHalf = 26;  // the bits of low
struct alignas(16) FoldRow {
  double powerOfLow;   // R(e)
  double powerOfHigh;  // R(e + 26)
};

constexpr std::array<FoldRow, kFoldExponents> foldRows() {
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

constexpr std::array<FoldRow, kFoldExponents> kFoldRows = foldRows();
static_assert(kFoldRows[0].powerOfLow == 1.0 && kFoldRows[2].powerOfLow == 4.0);
static_assert(kFoldRows[3].powerOfLow == 8.0 - kPeriod);

struct Folded {
  __m256d angle;  // below 2^31
  __m256d rest;   // below 2^-20
};

AVX2 Folded foldLargeAngle(__m256d a) {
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
  const vec::Indices row = vec::indicesOf(e);
  const auto rowOf = [&row](int lane) { return &kFoldRows[row.lane[lane]].powerOfLow; };
  const __m256d rows02 = vec::loadHalves(rowOf(0), rowOf(2));
  const __m256d rows13 = vec::loadHalves(rowOf(1), rowOf(3));
  const vec::Pair lowProduct = vec::twoProduct(low, _mm256_unpacklo_pd(rows02, rows13));
  const vec::Pair highProduct = vec::twoProduct(high, _mm256_unpackhi_pd(rows02, rows13));
  const vec::Pair sum = vec::twoSum(highProduct.high, lowProduct.high);
  return {sum.high, _mm256_add_pd(_mm256_add_pd(highProduct.low, lowProduct.low), sum.low)};
}

// The reduction of four angles x: t = reduceAngle(x) of the x87 path,
// written as t = quadrant pi/2 + tableIndex/64 + b, where |b| <= 1/128 and b
// is the double-double offset from the table point.
struct Reduced {
  vec::Pair offset;
  __m128i tableIndex;   // j + kTableOffset
  __m256i quadrant;     // 0 ... 4, 64-bit lanes
  __m256d signOfAngle;  // the sign bit of x
  __m256d perElement;   // lanes the per-element function computes
};

// t = r + stretch, r a double in [0, kPeriod) and stretch a small double
// (both exact), written as quadrant pi/2 + tableIndex/64 + offset; lanes in
// perElement stay there, and so do the lanes near an axis.
AVX2 Reduced reduceSum(__m256d r, __m256d stretch, __m256d signOfAngle, __m256d perElement) {
  const __m256d zero = _mm256_setzero_pd();
  // y = t - k pi/2 with k the nearest quadrant: r - k kHalfPi1 is exact
  // (both are multiples of 2^-53 and the difference is below 1).
  const __m256d k = _mm256_round_pd(_mm256_mul_pd(r, _mm256_set1_pd(kTwoOverPi)),
                                    _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const __m256d head = _mm256_fnmadd_pd(k, _mm256_set1_pd(kHalfPi1), r);
  const vec::Pair middle = vec::twoProduct(k, _mm256_set1_pd(kHalfPi2));
  const vec::Pair difference = vec::twoSum(head, _mm256_sub_pd(zero, middle.high));
  const __m256d tail = _mm256_fnmadd_pd(k, _mm256_set1_pd(kHalfPi3), _mm256_sub_pd(stretch, middle.low));
  const vec::Pair y = vec::twoSum(difference.high, _mm256_add_pd(difference.low, tail));

  // near a nonzero multiple of pi/2, or exactly on a multiple of 2 pi (a
  // zero result whose sign the per-element function decides)
  const __m256d nearAxis = _mm256_or_pd(
      _mm256_and_pd(_mm256_cmp_pd(k, zero, _CMP_NEQ_OQ),
                    _mm256_cmp_pd(vec::magnitude(y.high), _mm256_set1_pd(kNearAxis), _CMP_LT_OQ)),
      _mm256_cmp_pd(y.high, zero, _CMP_EQ_OQ));
  const __m256d j = _mm256_round_pd(_mm256_mul_pd(y.high, _mm256_set1_pd(64.0)),
                                    _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  Reduced reduced;
  reduced.offset.high = _mm256_fnmadd_pd(j, _mm256_set1_pd(1.0 / 64), y.high);  // exact
  reduced.offset.low = y.low;
  reduced.tableIndex = _mm_add_epi32(_mm256_cvtpd_epi32(j), _mm_set1_epi32(kTableOffset));
  reduced.quadrant = _mm256_cvtepi32_epi64(_mm256_cvtpd_epi32(k));
  reduced.signOfAngle = signOfAngle;
  reduced.perElement = _mm256_or_pd(perElement, nearAxis);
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
AVX2 __m256d remainderByPeriod(__m256d a, __m256d rest) {
  const __m256d period = _mm256_set1_pd(kPeriod);
  const __m256d n = _mm256_floor_pd(_mm256_mul_pd(a, _mm256_set1_pd(kInversePeriod)));
  __m256d r = _mm256_add_pd(_mm256_fnmadd_pd(n, period, a), rest);
  r = _mm256_blendv_pd(r, _mm256_add_pd(r, period), _mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_LT_OQ));
  return _mm256_blendv_pd(r, _mm256_sub_pd(r, period), _mm256_cmp_pd(r, period, _CMP_GE_OQ));
}

AVX2 Reduced reduce(__m256d x) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = vec::circularWithin(vec::magnitude(x), kSmallestAngle, kLargestAngle);
  // Lanes out of range continue with the harmless angle 1.
  const __m256d a = _mm256_blendv_pd(_mm256_set1_pd(1.0), vec::magnitude(x), inRange);

  // Angles from 2^52 up become angle + rest, congruent to a modulo the period.
  __m256d angle = a;
  __m256d rest = zero;
  const __m256d large = _mm256_cmp_pd(a, _mm256_set1_pd(kFoldedAngle), _CMP_GE_OQ);
  if (_mm256_movemask_pd(large) != 0) {
    const Folded folded = foldLargeAngle(_mm256_blendv_pd(_mm256_set1_pd(kFoldedAngle), a, large));
    angle = _mm256_blendv_pd(a, folded.angle, large);
    rest = _mm256_and_pd(large, folded.rest);
  }
  // r: the exact remainder in [0, kPeriod), the one FPREM gives
  const __m256d r = remainderByPeriod(angle, rest);

  // t = r angleStretch rounded to 64 bits, as the x87 path has it: r plus
  // the extra r 360 2^-63 rounded to a multiple of unit = ulp(r) 2^-11 (t has
  // the exponent of r). The extra is exactly above + below; above is rounded
  // by adding and removing 1.5 2^52 unit (ties to even, which is the 64-bit
  // significand's tie rule, since r contributes only multiples of 2^11 unit);
  // where above sits exactly halfway, below says which way the true value lies.
  const vec::Pair extra = vec::twoProduct(r, _mm256_set1_pd(kStretchExcess));
  const __m256d power = _mm256_and_pd(r, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FF0000000000000)));
  const __m256d rounder = _mm256_mul_pd(power, _mm256_set1_pd(0x1.8p-11));
  __m256d stretch = _mm256_sub_pd(_mm256_add_pd(extra.high, rounder), rounder);
  const __m256d halfUnit = _mm256_mul_pd(power, _mm256_set1_pd(0x1p-64));
  const __m256d unit = _mm256_add_pd(halfUnit, halfUnit);
  const __m256d left = _mm256_sub_pd(extra.high, stretch);
  const __m256d up =
      _mm256_and_pd(_mm256_cmp_pd(left, halfUnit, _CMP_EQ_OQ), _mm256_cmp_pd(extra.low, zero, _CMP_GT_OQ));
  const __m256d down = _mm256_and_pd(_mm256_cmp_pd(left, _mm256_sub_pd(zero, halfUnit), _CMP_EQ_OQ),
                                     _mm256_cmp_pd(extra.low, zero, _CMP_LT_OQ));
  stretch = _mm256_add_pd(stretch, _mm256_and_pd(up, unit));
  stretch = _mm256_sub_pd(stretch, _mm256_and_pd(down, unit));
  return reduceSum(r, stretch, vec::circularSignBit(x),
                   _mm256_andnot_pd(inRange, _mm256_castsi256_pd(_mm256_set1_epi64x(-1))));
}

// Of the offset b (double-double b + bLow, |b| <= 1/128 + a little): cos b - 1
// and sin b - b, each below 2^-14 of what it is added to.
struct OffsetTerms {
  __m256d cosineMinusOne;
  __m256d sineMinusB;
};

AVX2 OffsetTerms offsetTerms(const vec::Pair& offset) {
  const __m256d b = offset.high;
  // b^2 = square + squareLow + 2 b bLow (bLow^2 is far below what counts).
  const vec::Pair square = vec::twoProduct(b, b);
  const __m256d z = square.high;
  // cos b - 1 = -b^2/2 + z^2 (1/24 - z/720 + z^2/40320), the next term below 2^-71
  __m256d even = _mm256_fmadd_pd(z, _mm256_set1_pd(1.0 / 40320), _mm256_set1_pd(-1.0 / 720));
  even = _mm256_fmadd_pd(z, even, _mm256_set1_pd(1.0 / 24));
  even = _mm256_mul_pd(_mm256_mul_pd(z, z), even);
  const __m256d halfSquare =
      _mm256_fmadd_pd(b, offset.low, _mm256_mul_pd(_mm256_set1_pd(0.5), _mm256_add_pd(z, square.low)));
  // (sin b - b) / b = z (-1/6 + z (1/120 - z/5040)), the next term below 2^-74
  __m256d odd = _mm256_fmadd_pd(z, _mm256_set1_pd(-1.0 / 5040), _mm256_set1_pd(1.0 / 120));
  odd = _mm256_fmadd_pd(z, odd, _mm256_set1_pd(-1.0 / 6));
  return {_mm256_sub_pd(even, halfSquare), _mm256_add_pd(offset.low, _mm256_mul_pd(_mm256_mul_pd(z, odd), b))};
}

// U cos b + V sin b = U + V b + (U (cos b - 1) + V (sin b - b)), the leading
// U + V b exact in double-double and the rest, below 2^-14 of the result, in
// double (sineMinusB here includes bLow).
AVX2 vec::Pair combine(__m256d uHigh, __m256d uLow, __m256d vHigh, __m256d vLow,
                                  const vec::Pair& offset, const OffsetTerms& terms) {
  const vec::Pair product = vec::twoProduct(vHigh, offset.high);
  const vec::Pair lead = vec::twoSum(uHigh, product.high);
  __m256d rest = _mm256_add_pd(lead.low, product.low);
  rest = _mm256_add_pd(rest, uLow);
  rest = _mm256_fmadd_pd(vLow, offset.high, rest);
  rest = _mm256_fmadd_pd(vHigh, terms.sineMinusB, rest);
  rest = _mm256_fmadd_pd(uHigh, terms.cosineMinusOne, rest);
  const __m256d high = _mm256_add_pd(lead.high, rest);
  return {high, _mm256_sub_pd(rest, _mm256_sub_pd(high, lead.high))};
}

// The table's sine and cosine of j/64 for the four lanes.
struct TablePoint {
  __m256d sineHigh;
  __m256d sineLow;
  __m256d cosineHigh;
  __m256d cosineLow;
};

// The table in rows, one 32-byte load per lane (gathers are slow on many
// processors).
struct alignas(32) TableRow {
  double sineHigh;
  double sineLow;
  double cosineHigh;
  double cosineLow;
};

constexpr std::array<TableRow, kTableSize> tableRows() {
  std::array<TableRow, kTableSize> rows{};
  for (int j = 0; j < kTableSize; ++j) rows[j] = {kSineHigh[j], kSineLow[j], kCosineHigh[j], kCosineLow[j]};
  return rows;
}

constexpr std::array<TableRow, kTableSize> kTableRows = tableRows();

AVX2 TablePoint tablePoint(const Reduced& q) {
  int index[4];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(index), q.tableIndex);
  const __m256d row0 = _mm256_loadu_pd(&kTableRows[index[0]].sineHigh);
  const __m256d row1 = _mm256_loadu_pd(&kTableRows[index[1]].sineHigh);
  const __m256d row2 = _mm256_loadu_pd(&kTableRows[index[2]].sineHigh);
  const __m256d row3 = _mm256_loadu_pd(&kTableRows[index[3]].sineHigh);
  // transpose: rows of four lanes into columns
  const __m256d even01 = _mm256_unpacklo_pd(row0, row1);
  const __m256d odd01 = _mm256_unpackhi_pd(row0, row1);
  const __m256d even23 = _mm256_unpacklo_pd(row2, row3);
  const __m256d odd23 = _mm256_unpackhi_pd(row2, row3);
  return {_mm256_permute2f128_pd(even01, even23, 0x20), _mm256_permute2f128_pd(odd01, odd23, 0x20),
          _mm256_permute2f128_pd(even01, even23, 0x31), _mm256_permute2f128_pd(odd01, odd23, 0x31)};
}

// sin y (or cos y in the lanes of useCosine) for y = j/64 + b:
//   sin y = S cos b + C sin b,  cos y = C cos b - S sin b
// with S, C the table's sine and cosine of j/64.
AVX2 vec::Pair evaluate(const Reduced& q, __m256d useCosine) {
  const TablePoint p = tablePoint(q);
  const __m256d negative = _mm256_set1_pd(-0.0);
  const __m256d uHigh = _mm256_blendv_pd(p.sineHigh, p.cosineHigh, useCosine);
  const __m256d uLow = _mm256_blendv_pd(p.sineLow, p.cosineLow, useCosine);
  const __m256d vHigh = _mm256_blendv_pd(p.cosineHigh, _mm256_xor_pd(p.sineHigh, negative), useCosine);
  const __m256d vLow = _mm256_blendv_pd(p.cosineLow, _mm256_xor_pd(p.sineLow, negative), useCosine);
  return combine(uHigh, uLow, vHigh, vLow, q.offset, offsetTerms(q.offset));
}

// sin y and cos y together, from one table point and one set of offset terms.
struct SineCosine {
  vec::Pair sine;
  vec::Pair cosine;
};

AVX2 SineCosine evaluateBoth(const Reduced& q) {
  const TablePoint p = tablePoint(q);
  const OffsetTerms terms = offsetTerms(q.offset);
  const __m256d negative = _mm256_set1_pd(-0.0);
  return {combine(p.sineHigh, p.sineLow, p.cosineHigh, p.cosineLow, q.offset, terms),
          combine(p.cosineHigh, p.cosineLow, _mm256_xor_pd(p.sineHigh, negative),
                  _mm256_xor_pd(p.sineLow, negative), q.offset, terms)};
}

// n / d in double-double: first + (n - first d) / d, the remainder's head
// exact by one fused step.
AVX2 vec::Pair divide(const vec::Pair& n, const vec::Pair& d) {
  const __m256d first = _mm256_div_pd(n.high, d.high);
  __m256d remainder = _mm256_fnmadd_pd(first, d.high, n.high);
  remainder = _mm256_add_pd(remainder, n.low);
  remainder = _mm256_fnmadd_pd(first, d.low, remainder);
  const __m256d second = _mm256_div_pd(remainder, d.high);
  const __m256d high = _mm256_add_pd(first, second);
  return {high, _mm256_sub_pd(second, _mm256_sub_pd(high, first))};
}

// a + b in double-double, for a and b of the same sign.
AVX2 vec::Pair add(const vec::Pair& a, const vec::Pair& b) {
  const vec::Pair sum = vec::twoSum(a.high, b.high);
  const __m256d low = _mm256_add_pd(sum.low, _mm256_add_pd(a.low, b.low));
  const __m256d high = _mm256_add_pd(sum.high, low);
  return {high, _mm256_sub_pd(low, _mm256_sub_pd(high, sum.high))};
}

// a b in double-double.
AVX2 vec::Pair multiply(const vec::Pair& a, const vec::Pair& b) {
  const vec::Pair product = vec::twoProduct(a.high, b.high);
  const __m256d low = _mm256_fmadd_pd(a.high, b.low, _mm256_fmadd_pd(a.low, b.high, product.low));
  const __m256d high = _mm256_add_pd(product.high, low);
  return {high, _mm256_sub_pd(low, _mm256_sub_pd(high, product.high))};
}

AVX2 vec::Pair half(const vec::Pair& a) {
  const __m256d factor = _mm256_set1_pd(0.5);
  return {_mm256_mul_pd(a.high, factor), _mm256_mul_pd(a.low, factor)};
}

AVX2 __m256d allLanes() { return _mm256_castsi256_pd(_mm256_set1_epi64x(-1)); }

// The lanes of the quadrant with bit `bit` set, as a full lane mask.
AVX2 __m256d quadrantBit(__m256i quadrant, long long bit) {
  const __m256i mask = _mm256_set1_epi64x(bit);
  return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(quadrant, mask), mask));
}

// The sine (quadrantShift 0) or cosine (quadrantShift 1, cos t = sin(t + pi/2))
// of the reduced angles; lanes whose rounding is not certain join undecided.
AVX2 __m256d sineOfQuadrant(const Reduced& q, int quadrantShift, bool odd, __m256d& undecided) {
  const __m256i one = _mm256_set1_epi64x(1);
  const __m256i k = _mm256_add_epi64(q.quadrant, _mm256_set1_epi64x(quadrantShift));
  // sin(k pi/2 + y) is sin y, cos y, -sin y, -cos y for k = 0, 1, 2, 3 (mod 4)
  const __m256d useCosine = _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(k, one), one));
  __m256d sign = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(k, _mm256_set1_epi64x(2)), 62));
  if (odd) sign = _mm256_xor_pd(sign, q.signOfAngle);
  const vec::Pair value = evaluate(q, useCosine);
  undecided = _mm256_or_pd(
      undecided, _mm256_andnot_pd(vec::circularRoundsToHigh(value, _mm256_set1_pd(kRoundingTolerance)),
                                  _mm256_castsi256_pd(_mm256_set1_epi64x(-1))));
  return _mm256_xor_pd(value.high, sign);
}

// The tangent of the reduced angles: tan(k pi/2 + y) is tan y for even k and
// -cos y / sin y for odd k, the quotient in double-double.
AVX2 __m256d tangentOfQuadrant(const Reduced& q, __m256d& undecided) {
  const __m256d odd = quadrantBit(q.quadrant, 1);
  const SineCosine y = evaluateBoth(q);
  const vec::Pair numerator = vec::select(odd, y.cosine, y.sine);
  const vec::Pair denominator = vec::select(odd, y.sine, y.cosine);
  const vec::Pair value = divide(numerator, denominator);
  undecided = _mm256_or_pd(
      undecided, _mm256_andnot_pd(vec::circularRoundsToHigh(value, _mm256_set1_pd(kTangentTolerance)),
                                  _mm256_castsi256_pd(_mm256_set1_epi64x(-1))));
  const __m256d sign = _mm256_xor_pd(_mm256_and_pd(odd, _mm256_set1_pd(-0.0)), q.signOfAngle);
  return _mm256_xor_pd(value.high, sign);
}

// sin t and cos t of the reduced angles, signs applied: +-sin y or +-cos y by
// the quadrant k:
//   k = 0: sin y, cos y;  1: cos y, -sin y;  2: -sin y, -cos y;  3: -cos y, sin y
AVX2 SineCosine circularPair(const Reduced& q) {
  const SineCosine y = evaluateBoth(q);
  const __m256d odd = quadrantBit(q.quadrant, 1);
  const __m256d negative = _mm256_set1_pd(-0.0);
  const vec::Pair sine = vec::select(odd, y.cosine, y.sine);
  const vec::Pair cosine = vec::select(odd, y.sine, y.cosine);
  const __m256d sineSign = _mm256_xor_pd(_mm256_and_pd(quadrantBit(q.quadrant, 2), negative), q.signOfAngle);
  const __m256d cosineSign = _mm256_and_pd(_mm256_xor_pd(quadrantBit(q.quadrant, 2), odd), negative);
  return {{_mm256_xor_pd(sine.high, sineSign), _mm256_xor_pd(sine.low, sineSign)},
          {_mm256_xor_pd(cosine.high, cosineSign), _mm256_xor_pd(cosine.low, cosineSign)}};
}

// --- sinh, cosh and tanh of real x ---
// All three come from m = e^z - 1 for z = |x| or 2|x|, which has no
// cancellation for z >= 0: sinh = (m + m/(m + 1))/2, cosh = (m + 2 -
// m/(m + 1))/2 (e^-z = 1 - m/(m + 1)), tanh = m/(m + 2). The x87 path takes
// e^z as 2^a with a = z log2e, where log2e is rounded to 64 bits (a factor
// 1 + kLog2eExcess) and the product a is rounded to 64 bits again: the first
// is reproduced here, the second (up to z 2^-64 relative in e^z) is part of
// the rounding tolerance.

// What the vector path handles: 2^-1000 <= |x| < 709 for sinh and cosh
// (e^|x| stays below the double range), |x| < 20 for tanh (beyond, the rule
// gives +-1 on the bits).
constexpr double kSmallestHyperbolic = 0x1p-1000;
constexpr double kLargestHyperbolic = 709.0;
constexpr double kTanhSaturation = 20.0;
// ln 2 / 64 in three parts, the first of 36 bits, so that n times it is exact
// for n < 2^17.
constexpr double kLn2By64High = 0x1.62e42fefa0000p-7;
constexpr double kLn2By64Middle = 0x1.cf79abc9e3b3ap-46;
constexpr double kLn2By64Low = -0x1.ff0342542fc33p-100;
constexpr double kSixtyFourOverLn2 = 0x1.71547652b82fep+6;  // only to choose n
// The x87 path's log2e (constants::log2e, 64 bits) over the true log2 e,
// minus 1.
constexpr double kLog2eExcess = 0x1.6b09331cb8836p-66;
// Rounding tolerance of tanh (the rounding of a moves tanh by at most 2^-64
// relative), and of sinh and cosh per unit of |x| and at |x| = 0.
constexpr double kTanhTolerance = 0x1p-61;
constexpr double kHyperbolicTolerancePerUnit = 0x1p-64;
constexpr double kHyperbolicToleranceBase = 0x1.8p-62;

// 2^(j/64) for j = 0 ... 63, each the double-double nearest to the true value.
alignas(32) constexpr double kPowerHigh[64] = {
    0x1.0000000000000p+0, 0x1.02c9a3e778061p+0, 0x1.059b0d3158574p+0, 0x1.0874518759bc8p+0,
    0x1.0b5586cf9890fp+0, 0x1.0e3ec32d3d1a2p+0, 0x1.11301d0125b51p+0, 0x1.1429aaea92de0p+0,
    0x1.172b83c7d517bp+0, 0x1.1a35beb6fcb75p+0, 0x1.1d4873168b9aap+0, 0x1.2063b88628cd6p+0,
    0x1.2387a6e756238p+0, 0x1.26b4565e27cddp+0, 0x1.29e9df51fdee1p+0, 0x1.2d285a6e4030bp+0,
    0x1.306fe0a31b715p+0, 0x1.33c08b26416ffp+0, 0x1.371a7373aa9cbp+0, 0x1.3a7db34e59ff7p+0,
    0x1.3dea64c123422p+0, 0x1.4160a21f72e2ap+0, 0x1.44e086061892dp+0, 0x1.486a2b5c13cd0p+0,
    0x1.4bfdad5362a27p+0, 0x1.4f9b2769d2ca7p+0, 0x1.5342b569d4f82p+0, 0x1.56f4736b527dap+0,
    0x1.5ab07dd485429p+0, 0x1.5e76f15ad2148p+0, 0x1.6247eb03a5585p+0, 0x1.6623882552225p+0,
    0x1.6a09e667f3bcdp+0, 0x1.6dfb23c651a2fp+0, 0x1.71f75e8ec5f74p+0, 0x1.75feb564267c9p+0,
    0x1.7a11473eb0187p+0, 0x1.7e2f336cf4e62p+0, 0x1.82589994cce13p+0, 0x1.868d99b4492edp+0,
    0x1.8ace5422aa0dbp+0, 0x1.8f1ae99157736p+0, 0x1.93737b0cdc5e5p+0, 0x1.97d829fde4e50p+0,
    0x1.9c49182a3f090p+0, 0x1.a0c667b5de565p+0, 0x1.a5503b23e255dp+0, 0x1.a9e6b5579fdbfp+0,
    0x1.ae89f995ad3adp+0, 0x1.b33a2b84f15fbp+0, 0x1.b7f76f2fb5e47p+0, 0x1.bcc1e904bc1d2p+0,
    0x1.c199bdd85529cp+0, 0x1.c67f12e57d14bp+0, 0x1.cb720dcef9069p+0, 0x1.d072d4a07897cp+0,
    0x1.d5818dcfba487p+0, 0x1.da9e603db3285p+0, 0x1.dfc97337b9b5fp+0, 0x1.e502ee78b3ff6p+0,
    0x1.ea4afa2a490dap+0, 0x1.efa1bee615a27p+0, 0x1.f50765b6e4540p+0, 0x1.fa7c1819e90d8p+0,
};
alignas(32) constexpr double kPowerLow[64] = {
    0.0,
    -0x1.19083535b085dp-56,
    0x1.d73e2a475b465p-55,
    0x1.186be4bb284ffp-57,
    0x1.8a62e4adc610bp-54,
    0x1.03a1727c57b53p-59,
    -0x1.6c51039449b3ap-54,
    -0x1.32fbf9af1369ep-54,
    -0x1.19041b9d78a76p-55,
    0x1.e5b4c7b4968e4p-55,
    0x1.e016e00a2643cp-54,
    0x1.dc775814a8495p-55,
    0x1.9b07eb6c70573p-54,
    0x1.2bd339940e9d9p-55,
    0x1.612e8afad1255p-55,
    0x1.0024754db41d5p-54,
    0x1.6f46ad23182e4p-55,
    0x1.32721843659a6p-54,
    -0x1.63aeabf42eae2p-54,
    -0x1.5e436d661f5e3p-56,
    0x1.ada0911f09ebcp-55,
    -0x1.ef3691c309278p-58,
    0x1.89b7a04ef80d0p-59,
    0x1.3c1a3b69062f0p-56,
    0x1.d4397afec42e2p-56,
    -0x1.4b309d25957e3p-54,
    -0x1.07abe1db13cadp-55,
    0x1.9bb2c011d93adp-54,
    0x1.6324c054647adp-54,
    0x1.ba6f93080e65ep-54,
    -0x1.383c17e40b497p-54,
    -0x1.bb60987591c34p-54,
    -0x1.bdd3413b26456p-54,
    -0x1.bbe3a683c88abp-57,
    -0x1.16e4786887a99p-55,
    -0x1.0245957316dd3p-54,
    -0x1.41577ee04992fp-55,
    0x1.05d02ba15797ep-56,
    -0x1.d4c1dd41532d8p-54,
    -0x1.fc6f89bd4f6bap-54,
    0x1.6e9f156864b27p-54,
    0x1.5cc13a2e3976cp-55,
    -0x1.75fc781b57ebcp-57,
    -0x1.d185b7c1b85d1p-54,
    0x1.c7c46b071f2bep-56,
    -0x1.359495d1cd533p-54,
    -0x1.d2f6edb8d41e1p-54,
    0x1.0fac90ef7fd31p-54,
    0x1.7a1cd345dcc81p-54,
    -0x1.2805e3084d708p-57,
    -0x1.5584f7e54ac3bp-56,
    0x1.23dd07a2d9e84p-55,
    0x1.11065895048ddp-55,
    0x1.2884dff483cadp-54,
    0x1.503cbd1e949dbp-56,
    -0x1.cbc3743797a9cp-54,
    0x1.2ed02d75b3707p-55,
    0x1.c2300696db532p-54,
    -0x1.1a5cd4f184b5cp-54,
    0x1.39e8980a9cc8fp-55,
    -0x1.e9c23179c2893p-54,
    0x1.dc7f486a4b6b0p-54,
    0x1.9d3e12dd8a18bp-54,
    0x1.74853f3a5931ep-55,
};

struct alignas(16) PowerRow {
  double high;
  double low;
};

constexpr std::array<PowerRow, 64> powerRows() {
  std::array<PowerRow, 64> rows{};
  for (int j = 0; j < 64; ++j) rows[j] = {kPowerHigh[j], kPowerLow[j]};
  return rows;
}

constexpr std::array<PowerRow, 64> kPowerRows = powerRows();

// e^z and e^z - 1 for -708 < z < 710 given as double-double, each to about
// 2^-70 relative:
// z = n ln2/64 + r with |r| <= ln2/128, e^z = 2^(n/64) e^r, and
// 2^(n/64) = 2^q 2^(j/64) from the table. Where n = 0 the result is
// e^r - 1 itself, so that small z keep their relative precision.
struct Exponential {
  vec::Pair value;     // e^z
  vec::Pair minusOne;  // e^z - 1
};

AVX2 Exponential exponential(const vec::Pair& z) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d n = _mm256_round_pd(_mm256_mul_pd(z.high, _mm256_set1_pd(kSixtyFourOverLn2)),
                                    _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const __m256d head = _mm256_fnmadd_pd(n, _mm256_set1_pd(kLn2By64High), z.high);  // exact
  const vec::Pair middle = vec::twoProduct(n, _mm256_set1_pd(kLn2By64Middle));
  const vec::Pair difference = vec::twoSum(head, _mm256_sub_pd(zero, middle.high));
  const __m256d tail = _mm256_fnmadd_pd(n, _mm256_set1_pd(kLn2By64Low), _mm256_sub_pd(z.low, middle.low));
  const vec::Pair r = vec::twoSum(difference.high, _mm256_add_pd(difference.low, tail));

  // e^r - 1 = r + r^2/2 + r^3 (1/6 + r/24 + ... + r^5/40320), the next term
  // below 2^-78 of the result
  const __m256d rh = r.high;
  const vec::Pair square = vec::twoProduct(rh, rh);
  __m256d series = _mm256_fmadd_pd(rh, _mm256_set1_pd(1.0 / 40320), _mm256_set1_pd(1.0 / 5040));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 720));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 120));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 24));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 6));
  const __m256d cubic = _mm256_mul_pd(_mm256_mul_pd(square.high, rh), series);
  const vec::Pair lead = vec::twoSum(rh, _mm256_mul_pd(_mm256_set1_pd(0.5), square.high));
  __m256d rest = _mm256_add_pd(lead.low, r.low);
  rest = _mm256_fmadd_pd(_mm256_set1_pd(0.5), square.low, rest);
  rest = _mm256_fmadd_pd(rh, r.low, rest);
  rest = _mm256_add_pd(rest, cubic);
  const __m256d pHigh = _mm256_add_pd(lead.high, rest);
  const vec::Pair p = {pHigh, _mm256_sub_pd(rest, _mm256_sub_pd(pHigh, lead.high))};

  // 2^q T (1 + p) - 1 with T = 2^(j/64)
  const __m128i count = _mm256_cvtpd_epi32(n);
  const __m128i j = _mm_and_si128(count, _mm_set1_epi32(63));
  const __m256i q = _mm256_cvtepi32_epi64(_mm_srai_epi32(count, 6));
  const __m256d power =
      _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_add_epi64(q, _mm256_set1_epi64x(1023)), 52));
  int index[4];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(index), j);
  const __m256d rows02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&kPowerRows[index[0]].high)),
                                              _mm_loadu_pd(&kPowerRows[index[2]].high), 1);
  const __m256d rows13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&kPowerRows[index[1]].high)),
                                              _mm_loadu_pd(&kPowerRows[index[3]].high), 1);
  const __m256d tHigh = _mm256_unpacklo_pd(rows02, rows13);
  const __m256d tLow = _mm256_unpackhi_pd(rows02, rows13);
  const vec::Pair product = vec::twoProduct(tHigh, p.high);
  const vec::Pair w = vec::twoSum(tHigh, product.high);
  __m256d wLow = _mm256_add_pd(w.low, product.low);
  wLow = _mm256_fmadd_pd(tHigh, p.low, wLow);
  wLow = _mm256_add_pd(wLow, _mm256_fmadd_pd(tLow, p.high, tLow));
  const vec::Pair value = {_mm256_mul_pd(w.high, power), _mm256_mul_pd(wLow, power)};
  const vec::Pair m = vec::twoSum(value.high, _mm256_set1_pd(-1.0));
  const __m256d mLow = _mm256_add_pd(value.low, m.low);
  const __m256d mHigh = _mm256_add_pd(m.high, mLow);
  const vec::Pair full = {mHigh, _mm256_sub_pd(mLow, _mm256_sub_pd(mHigh, m.high))};
  return {value, vec::select(_mm256_cmp_pd(n, zero, _CMP_EQ_OQ), p, full)};
}

AVX2 vec::Pair expMinusOne(const vec::Pair& z) { return exponential(z).minusOne; }

// e^a + e^-a and e^a - e^-a for 0 <= a < 709, from m = e^a - 1 and
// m / (m + 1) = 1 - e^-a: the sum is m + (2 - m/(m + 1)) and the difference
// m + m/(m + 1), neither of which cancels.
struct HyperbolicPair {
  vec::Pair sum;
  vec::Pair difference;
};

AVX2 HyperbolicPair hyperbolicPair(__m256d a) {
  const vec::Pair m = expMinusOne({a, _mm256_mul_pd(a, _mm256_set1_pd(kLog2eExcess))});
  const vec::Pair e = vec::twoSum(_mm256_set1_pd(1.0), m.high);
  const vec::Pair ratio = divide(m, {e.high, _mm256_add_pd(e.low, m.low)});
  const vec::Pair rest =
      vec::twoSum(_mm256_set1_pd(2.0), _mm256_sub_pd(_mm256_setzero_pd(), ratio.high));
  return {add(m, {rest.high, _mm256_sub_pd(rest.low, ratio.low)}), add(m, ratio)};
}

// The tolerance of sinh and cosh at |x| = a (and of the complex forms, whose
// parts carry one more rounding): the x87 path's rounding of a log2e moves e^a by
// up to a 2^-64 relative.
AVX2 __m256d hyperbolicTolerance(__m256d a) {
  return _mm256_fmadd_pd(a, _mm256_set1_pd(kHyperbolicTolerancePerUnit),
                         _mm256_set1_pd(kHyperbolicToleranceBase));
}

// The rounding test of the real sinh, cosh and tanh, cheaper than
// vec::circularRoundsToHigh: with s = tolerance 2^54 (below 0.7 for
// |x| < 709) and k = s (1 + 4 s), the lanes where high + low (1 + k),
// rounded once, gives high back. Then |low| (1 + k) is at most g, half the
// gap from high to its neighbour on low's side (g >= 2^-54 |high|), so the
// value lies at least g k / (1 + k) > g s >= tolerance |high| inside the
// boundary there (k / (1 + k) > s for s < 3/4); the boundary on the other
// side is g or more away.
AVX2 __m256d roundsToHighWithin(const vec::Pair& value, __m256d tolerance) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d s = _mm256_mul_pd(tolerance, _mm256_set1_pd(0x1p54));
  const __m256d widening = _mm256_fmadd_pd(s, _mm256_fmadd_pd(s, _mm256_set1_pd(4.0), one), one);
  return _mm256_cmp_pd(_mm256_fmadd_pd(value.low, widening, value.high), value.high, _CMP_EQ_OQ);
}

enum class Hyperbolic { sine, cosine, tangent };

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
// in the normal range; lanes outside those bounds go to the per-element
// function. A block takes the series when all its x are below 2^-7.
constexpr double kSeriesSmallest = 0x1p-300;
constexpr double kSeriesLargest = 0x1p-7;

AVX2 __m256d hyperbolicSeriesOf(__m256d x, __m256d magnitude, Hyperbolic function, __m256d& undecided) {
  const __m256d a = magnitude;
  const __m256d z = _mm256_mul_pd(a, a);
  __m256d q;
  __m256d tolerance;
  if (function == Hyperbolic::tangent) {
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
  const vec::Pair value = vec::fastTwoSum(a, _mm256_fmadd_pd(a, _mm256_set1_pd(kLog2eExcess), u));
  const __m256d inRange = vec::circularWithin(a, kSeriesSmallest, kSeriesLargest);
  const __m256d certain = _mm256_and_pd(inRange, roundsToHighWithin(value, tolerance));
  undecided = _mm256_or_pd(undecided, _mm256_andnot_pd(certain, allLanes()));
  return _mm256_xor_pd(value.high, vec::circularSignBit(x));
}

// sinh, cosh or tanh of four x; lanes out of the vector path's range or
// with an uncertain rounding join undecided.
AVX2 __m256d hyperbolicOf(__m256d x, Hyperbolic function, __m256d& undecided) {
  const __m256d magnitude = vec::magnitude(x);
  if (function != Hyperbolic::cosine &&
      _mm256_movemask_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(kSeriesLargest), _CMP_LT_OQ)) == 0xF) {
    return hyperbolicSeriesOf(x, magnitude, function, undecided);
  }
  const __m256d inRange = vec::circularWithin(
      magnitude, kSmallestHyperbolic, function == Hyperbolic::tangent ? kTanhSaturation : kLargestHyperbolic);
  const __m256d a = _mm256_blendv_pd(_mm256_set1_pd(1.0), magnitude, inRange);
  __m256d tolerance;
  vec::Pair value;
  if (function == Hyperbolic::tangent) {
    const __m256d twice = _mm256_add_pd(a, a);
    const vec::Pair m = expMinusOne({twice, _mm256_mul_pd(twice, _mm256_set1_pd(kLog2eExcess))});
    const vec::Pair sum = vec::twoSum(_mm256_set1_pd(2.0), m.high);
    value = divide(m, {sum.high, _mm256_add_pd(sum.low, m.low)});
    tolerance = _mm256_set1_pd(kTanhTolerance);
  } else {
    if (function == Hyperbolic::cosine) {
      // e + 1/e from e = e^a directly: the cheaper form, as nothing cancels;
      // e >= 1 >= 1/e, so one fast two-sum adds them
      const vec::Pair e = exponential({a, _mm256_mul_pd(a, _mm256_set1_pd(kLog2eExcess))}).value;
      const __m256d inverse = _mm256_div_pd(_mm256_set1_pd(1.0), e.high);
      const __m256d residual =
          _mm256_fnmadd_pd(e.low, inverse, _mm256_fnmadd_pd(e.high, inverse, _mm256_set1_pd(1.0)));
      const vec::Pair sum = vec::fastTwoSum(e.high, inverse);
      const __m256d low = _mm256_add_pd(sum.low, _mm256_fmadd_pd(residual, inverse, e.low));
      value = half(vec::fastTwoSum(sum.high, low));
    } else {
      value = half(hyperbolicPair(a).difference);
    }
    tolerance = hyperbolicTolerance(a);
  }
  const __m256d certain = roundsToHighWithin(value, tolerance);
  undecided = _mm256_or_pd(undecided, _mm256_andnot_pd(_mm256_and_pd(certain, inRange), allLanes()));
  if (function == Hyperbolic::cosine) return value.high;
  return _mm256_xor_pd(value.high, vec::circularSignBit(x));
}

enum class Function { sine, cosine, tangent, hyperbolicSine, hyperbolicCosine, hyperbolicTangent };

AVX2 __m256d functionOf(__m256d x, Function function, __m256d& undecided) {
  undecided = _mm256_setzero_pd();
  switch (function) {
    case Function::hyperbolicSine:
      return hyperbolicOf(x, Hyperbolic::sine, undecided);
    case Function::hyperbolicCosine:
      return hyperbolicOf(x, Hyperbolic::cosine, undecided);
    case Function::hyperbolicTangent:
      return hyperbolicOf(x, Hyperbolic::tangent, undecided);
    default:
      break;
  }
  const Reduced q = reduce(x);
  undecided = q.perElement;
  switch (function) {
    case Function::sine:
      return sineOfQuadrant(q, 0, true, undecided);
    case Function::cosine:
      return sineOfQuadrant(q, 1, false, undecided);
    default:
      return tangentOfQuadrant(q, undecided);
  }
}

// Flattened: every step of the function inlined into the loop, so that the
// four elements stay in registers (the calls handed the vectors through
// memory, a fifth of the time of cosh).
__attribute__((flatten)) AVX2 void realLoop(double* y, const double* x, size_t n, RealFunction scalar,
                                            Function function) {
  const vec::FixedSseState state;
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d angle = _mm256_loadu_pd(x + k);
    __m256d undecided;
    const __m256d result = functionOf(angle, function, undecided);
    const int lanes = _mm256_movemask_pd(undecided);
    if (lanes == 0) {
      _mm256_storeu_pd(y + k, result);
      continue;
    }
    double in[4];
    double out[4];
    _mm256_storeu_pd(in, angle);
    _mm256_storeu_pd(out, result);
    for (int lane = 0; lane < 4; ++lane) {
      if (lanes >> lane & 1) out[lane] = scalar(in[lane]);
    }
    _mm256_storeu_pd(y + k, _mm256_loadu_pd(out));
  }
  for (; k < n; ++k) y[k] = scalar(x[k]);
}

AVX2 void cosineSineLoop(double* c, double* s, const double* x, size_t n, PairFunction scalar) {
  const vec::FixedSseState state;
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d angle = _mm256_loadu_pd(x + k);
    const Reduced q = reduce(angle);
    __m256d undecided = q.perElement;
    const SineCosine pair = circularPair(q);
    const __m256d tolerance = _mm256_set1_pd(kRoundingTolerance);
    undecided = _mm256_or_pd(
        undecided, _mm256_andnot_pd(_mm256_and_pd(vec::circularRoundsToHigh(pair.sine, tolerance),
                                                  vec::circularRoundsToHigh(pair.cosine, tolerance)),
                                    allLanes()));
    const __m256d sine = pair.sine.high;
    const __m256d cosine = pair.cosine.high;
    const int lanes = _mm256_movemask_pd(undecided);
    if (lanes == 0) {
      _mm256_storeu_pd(c + k, cosine);
      _mm256_storeu_pd(s + k, sine);
      continue;
    }
    double in[4];
    double outCosine[4];
    double outSine[4];
    _mm256_storeu_pd(in, angle);
    _mm256_storeu_pd(outCosine, cosine);
    _mm256_storeu_pd(outSine, sine);
    for (int lane = 0; lane < 4; ++lane) {
      if (lanes >> lane & 1) scalar(in[lane], outCosine[lane], outSine[lane]);
    }
    _mm256_storeu_pd(c + k, _mm256_loadu_pd(outCosine));
    _mm256_storeu_pd(s + k, _mm256_loadu_pd(outSine));
  }
  for (; k < n; ++k) {
    const double angle = x[k];
    scalar(angle, c[k], s[k]);
  }
}

// --- complex sin, cos, sinh and cosh ---
// With t the reduced angle of the circular part (x for sin and cos, y for
// sinh and cosh) and s, d = e^a + e^-a, e^a - e^-a of the other part a
// (d with the sign of a), each part is one product, halved:
//   sin:  (sin t s, cos t d)      cos:  (cos t s, -sin t d)
//   sinh: (d cos t, s sin t)      cosh: (s cos t, d sin t)
// The x87 path rounds each product once more than the real functions, which
// the tolerance allows for.

// |a| below this goes to the per-element function (a zero part among them),
// so that no low part of a product is subnormal.
constexpr double kSmallestComplexHyperbolic = 0x1p-900;
// Parts (before halving) below this go to the per-element function.
constexpr double kSmallestComplexPart = 0x1p-960;

enum class ComplexForm { sine, cosine, hyperbolicSine, hyperbolicCosine };

AVX2 void complexLoop(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                      ComplexFunction scalar, ComplexForm form) {
  const vec::FixedSseState state;
  const bool circularReal = form == ComplexForm::sine || form == ComplexForm::cosine;
  const __m256d negative = _mm256_set1_pd(-0.0);
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d re = _mm256_loadu_pd(xr + k);
    const __m256d im = _mm256_loadu_pd(xi + k);
    const __m256d angle = circularReal ? re : im;
    const __m256d other = circularReal ? im : re;
    const Reduced q = reduce(angle);
    const SineCosine circular = circularPair(q);
    const __m256d magnitude = vec::magnitude(other);
    const __m256d inRange = vec::circularWithin(magnitude, kSmallestComplexHyperbolic, kLargestHyperbolic);
    const __m256d a = _mm256_blendv_pd(_mm256_set1_pd(1.0), magnitude, inRange);
    const HyperbolicPair pair = hyperbolicPair(a);
    const __m256d otherSign = vec::circularSignBit(other);
    const vec::Pair sum = pair.sum;
    const vec::Pair difference = {_mm256_xor_pd(pair.difference.high, otherSign),
                                             _mm256_xor_pd(pair.difference.low, otherSign)};
    vec::Pair outRe;
    vec::Pair outIm;
    switch (form) {
      case ComplexForm::sine:
        outRe = multiply(circular.sine, sum);
        outIm = multiply(circular.cosine, difference);
        break;
      case ComplexForm::cosine: {
        outRe = multiply(circular.cosine, sum);
        const vec::Pair product = multiply(circular.sine, difference);
        outIm = {_mm256_xor_pd(product.high, negative), _mm256_xor_pd(product.low, negative)};
        break;
      }
      case ComplexForm::hyperbolicSine:
        outRe = multiply(difference, circular.cosine);
        outIm = multiply(sum, circular.sine);
        break;
      default:
        outRe = multiply(sum, circular.cosine);
        outIm = multiply(difference, circular.sine);
        break;
    }
    // Parts near the subnormal range (a tiny sine times a tiny difference)
    // go to the per-element function, which rounds them once.
    const __m256d normal = _mm256_and_pd(
        _mm256_cmp_pd(vec::magnitude(outRe.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ),
        _mm256_cmp_pd(vec::magnitude(outIm.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ));
    outRe = half(outRe);
    outIm = half(outIm);
    const __m256d tolerance = _mm256_add_pd(hyperbolicTolerance(a), _mm256_set1_pd(kRoundingTolerance));
    const __m256d certain = _mm256_and_pd(_mm256_and_pd(vec::circularRoundsToHigh(outRe, tolerance),
                                                        vec::circularRoundsToHigh(outIm, tolerance)),
                                          _mm256_and_pd(inRange, normal));
    const __m256d undecided = _mm256_or_pd(q.perElement, _mm256_andnot_pd(certain, allLanes()));
    const int lanes = _mm256_movemask_pd(undecided);
    if (lanes == 0) {
      _mm256_storeu_pd(yr + k, outRe.high);
      _mm256_storeu_pd(yi + k, outIm.high);
      continue;
    }
    double inRe[4];
    double inIm[4];
    double resultRe[4];
    double resultIm[4];
    _mm256_storeu_pd(inRe, re);
    _mm256_storeu_pd(inIm, im);
    _mm256_storeu_pd(resultRe, outRe.high);
    _mm256_storeu_pd(resultIm, outIm.high);
    for (int lane = 0; lane < 4; ++lane) {
      if (lanes >> lane & 1) scalar(inRe[lane], inIm[lane], resultRe[lane], resultIm[lane]);
    }
    _mm256_storeu_pd(yr + k, _mm256_loadu_pd(resultRe));
    _mm256_storeu_pd(yi + k, _mm256_loadu_pd(resultIm));
  }
  for (; k < n; ++k) {
    const double re = xr[k];
    const double im = xi[k];
    scalar(re, im, yr[k], yi[k]);
  }
}

// --- complex exp and pow2 ---
// e^z = 2^a cos t + i 2^a sin t with a = x log2e rounded to 64 bits as the
// x87 path has it, and t the reduced angle of y: the exponential of the
// hyperbolic functions (of a ln2) times the pair of cis, one product per
// part. The x87 path rounds 2^a and each product to extended, as the complex
// hyperbolic cosine does with its own factor. For |x| < 1 the product a is
// taken unrounded, the tolerance allowing for its rounding (at most
// |x| 2^-64 relative in 2^a). pow2 is the same with a = x, and with the
// angle of y ln2 (reducePowerAngle).

// Real parts x with kLowestExponent <= x < kLargestHyperbolic take the vector
// path of exp, zeros included (2^0 = 1 exactly); below it every part is
// under kSmallestComplexPart anyway, and the per-element function rounds it.
// The same for pow2 with x ln2 in place of x.
constexpr double kLowestExponent = -700.0;
constexpr double kLowestPowerExponent = -1000.0;
constexpr double kLargestPowerExponent = 1023.0;
// Below this |x| exp's a is taken unrounded.
constexpr double kRoundedExponent = 1.0;

// The x87 path's ln 2 and log2 e (64 bits) in two doubles each.
constexpr vec::SplitConstant kLn2x87 = vec::splitConstant(constants::ln2);
constexpr vec::SplitConstant kLog2ex87 = vec::splitConstant(constants::log2e);
// Angles of pow2 with |y| from here up go to the per-element function.
constexpr double kLargestPowerAngle = 0x1p15;

// The lanes whose significand lies within `ulps` units of a power of two.
AVX2 __m256d nearPowerOfTwo(__m256d v, int64_t ulps) {
  const __m256i significand = _mm256_and_si256(_mm256_add_epi64(_mm256_castpd_si256(v), _mm256_set1_epi64x(ulps)),
                                               _mm256_set1_epi64x(0x000FFFFFFFFFFFFF));
  return _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(2 * ulps), significand));
}

// pow2's angle of y: t = reduceAngle(a) for a = y ln2 rounded to 64 bits, as
// the x87 path has it: a = h + w with h the head of the exact product and w
// the rest rounded to a's grid (vec::extendedProduct). The remainder
// R = (h - n kPeriod) + w is exact, and t = R angleStretch rounded to 64 bits
// is R plus R 360 2^-63 rounded to R's grid, as in reduce. With
// |y| < kLargestPowerAngle, w is below 2^-38 and a multiple of R's grid, so
// that for R at least kNearAxis the sum of w and the stretch is exact and
// reduceSum takes it as its stretch. To the per-element function: uncertain
// roundings of the product, remainders within kNearAxis of 0 or kPeriod, R
// near a power of two, and stretches near halfway between grid points.
AVX2 Reduced reducePowerAngle(__m256d y) {
  const __m256d magnitude = vec::magnitude(y);
  const __m256d inRange = vec::circularWithin(magnitude, kSmallestAngle, kLargestPowerAngle);
  const __m256d b = _mm256_blendv_pd(_mm256_set1_pd(1.0), magnitude, inRange);
  const vec::ExtendedProduct a = vec::extendedProduct(b, kLn2x87);
  const __m256d w = a.rounded;

  const __m256d r = remainderByPeriod(a.high, _mm256_setzero_pd());
  const __m256d remainderInside =
      _mm256_and_pd(_mm256_cmp_pd(r, _mm256_set1_pd(kNearAxis), _CMP_GE_OQ),
                    _mm256_cmp_pd(r, _mm256_set1_pd(kPeriod - kNearAxis), _CMP_LE_OQ));
  const __m256d approximate = _mm256_add_pd(r, w);  // R within half an ulp

  // the extra R 360 2^-63 = extra.high + extra.low + w 360 2^-63, to within
  // 2^-40 of half a grid unit
  const vec::Pair product = vec::twoProduct(r, _mm256_set1_pd(kStretchExcess));
  const vec::Pair extra = vec::twoSum(product.high, _mm256_mul_pd(w, _mm256_set1_pd(kStretchExcess)));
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
  return reduceSum(r, _mm256_add_pd(w, stretch), vec::circularSignBit(y), _mm256_andnot_pd(certain, allLanes()));
}

AVX2 void complexExponentialLoop(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                                 ComplexFunction scalar, bool powerOfTwo) {
  const vec::FixedSseState state;
  // ln 2 to within 2^-92: the leading two parts of ln2/64 times 64, the
  // first of 36 bits
  const __m256d ln2High = _mm256_set1_pd(64 * kLn2By64High);
  const __m256d ln2Low = _mm256_set1_pd(64 * kLn2By64Middle);
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d re = _mm256_loadu_pd(xr + k);
    const __m256d im = _mm256_loadu_pd(xi + k);
    const Reduced q = powerOfTwo ? reducePowerAngle(im) : reduce(im);
    const SineCosine circular = circularPair(q);
    const __m256d inRange = powerOfTwo ? vec::circularWithin(re, kLowestPowerExponent, kLargestPowerExponent)
                                       : vec::circularWithin(re, kLowestExponent, kLargestHyperbolic);
    const __m256d x = _mm256_and_pd(inRange, re);
    // the exponent a = aHigh + aLow, and the part of |x| the tolerance covers
    __m256d aHigh = x;
    __m256d aLow = _mm256_setzero_pd();
    __m256d unrounded = _mm256_setzero_pd();
    __m256d roundingUndecided = _mm256_setzero_pd();
    if (!powerOfTwo) {
      const vec::ExtendedProduct a = vec::extendedProduct(x, kLog2ex87);
      const __m256d rounded = _mm256_cmp_pd(vec::magnitude(x), _mm256_set1_pd(kRoundedExponent), _CMP_GE_OQ);
      aHigh = a.high;
      aLow = _mm256_blendv_pd(a.rest, a.rounded, rounded);
      unrounded = _mm256_andnot_pd(rounded, vec::magnitude(x));
      roundingUndecided = _mm256_and_pd(rounded, a.undecided);
    }
    // z = a ln2 to within 2^-82 (|a| < 1024)
    const vec::Pair product = vec::twoProduct(aHigh, ln2High);
    const vec::Pair z = {product.high,
                         _mm256_fmadd_pd(aHigh, ln2Low, _mm256_fmadd_pd(aLow, ln2High, product.low))};
    const __m256d tolerance = _mm256_add_pd(hyperbolicTolerance(unrounded), _mm256_set1_pd(kRoundingTolerance));
    const vec::Pair e = exponential(z).value;
    const vec::Pair outRe = multiply(e, circular.cosine);
    const vec::Pair outIm = multiply(e, circular.sine);
    const __m256d normal = _mm256_and_pd(
        _mm256_cmp_pd(vec::magnitude(outRe.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ),
        _mm256_cmp_pd(vec::magnitude(outIm.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ));
    const __m256d certain = _mm256_andnot_pd(
        roundingUndecided, _mm256_and_pd(_mm256_and_pd(vec::circularRoundsToHigh(outRe, tolerance),
                                                       vec::circularRoundsToHigh(outIm, tolerance)),
                                         _mm256_and_pd(inRange, normal)));
    const __m256d undecided = _mm256_or_pd(q.perElement, _mm256_andnot_pd(certain, allLanes()));
    const int lanes = _mm256_movemask_pd(undecided);
    if (lanes == 0) {
      _mm256_storeu_pd(yr + k, outRe.high);
      _mm256_storeu_pd(yi + k, outIm.high);
      continue;
    }
    double inRe[4];
    double inIm[4];
    double resultRe[4];
    double resultIm[4];
    _mm256_storeu_pd(inRe, re);
    _mm256_storeu_pd(inIm, im);
    _mm256_storeu_pd(resultRe, outRe.high);
    _mm256_storeu_pd(resultIm, outIm.high);
    for (int lane = 0; lane < 4; ++lane) {
      if (lanes >> lane & 1) scalar(inRe[lane], inIm[lane], resultRe[lane], resultIm[lane]);
    }
    _mm256_storeu_pd(yr + k, _mm256_loadu_pd(resultRe));
    _mm256_storeu_pd(yi + k, _mm256_loadu_pd(resultIm));
  }
  for (; k < n; ++k) {
    const double re = xr[k];
    const double im = xi[k];
    scalar(re, im, yr[k], yi[k]);
  }
}

// --- complex tan and tanh ---
// With t the reduced angle of the circular part (x for tan, y for tanh),
// a = |w| of the other part w, sn, cs = sin t, cos t and mn = e^(-2a) - 1 (so
// that u = e^(-2a) = 1 + mn), the quotient of the x87 path's complexTangent
// divided through by e^(4a), which keeps every term below 4:
//   Q = mn^2 sn^2 + (2 + mn)^2 cs^2
//   circular part    4 u sn cs / Q        (sin 2t / (cosh 2w + cos 2t))
//   hyperbolic part  -mn (2 + mn) / Q     (sinh 2a / (cosh 2w + cos 2t)), sign of w
// No term cancels. tan is (circular, hyperbolic), tanh (hyperbolic, circular).

// |w| from here up goes to the per-element function (e^(-2a) would leave the
// normal range).
constexpr double kLargestComplexTangentPart = 354.0;
// Rounding tolerance per unit of 2|w| and at w = 0: the x87 path's quotient
// carries about ten roundings of its own.
constexpr double kComplexTangentToleranceBase = 0x1p-60;

AVX2 void complexTangentLoop(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                             ComplexFunction scalar, bool hyperbolicForm) {
  const vec::FixedSseState state;
  const __m256d negative = _mm256_set1_pd(-0.0);
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d re = _mm256_loadu_pd(xr + k);
    const __m256d im = _mm256_loadu_pd(xi + k);
    const __m256d angle = hyperbolicForm ? im : re;
    const __m256d other = hyperbolicForm ? re : im;
    const Reduced q = reduce(angle);
    const SineCosine circular = circularPair(q);
    const __m256d magnitude = vec::magnitude(other);
    const __m256d inRange =
        vec::circularWithin(magnitude, kSmallestComplexHyperbolic, kLargestComplexTangentPart);
    const __m256d a = _mm256_blendv_pd(_mm256_set1_pd(1.0), magnitude, inRange);
    const __m256d minusTwice = _mm256_mul_pd(a, _mm256_set1_pd(-2.0));
    // u itself from the exponential, not as 1 + mn, which would cancel for large a
    const Exponential power =
        exponential({minusTwice, _mm256_mul_pd(minusTwice, _mm256_set1_pd(kLog2eExcess))});
    const vec::Pair u = power.value;
    const vec::Pair mn = power.minusOne;
    const vec::Pair twoPlus = vec::twoSum(_mm256_set1_pd(2.0), mn.high);
    const vec::Pair twoPlusMn = {twoPlus.high, _mm256_add_pd(twoPlus.low, mn.low)};
    const vec::Pair termA = multiply(mn, circular.sine);
    const vec::Pair termB = multiply(twoPlusMn, circular.cosine);
    const vec::Pair quotient = add(multiply(termA, termA), multiply(termB, termB));
    const vec::Pair sineCosine = multiply(multiply(u, circular.sine), circular.cosine);
    const __m256d four = _mm256_set1_pd(4.0);
    const vec::Pair circularPart =
        divide({_mm256_mul_pd(sineCosine.high, four), _mm256_mul_pd(sineCosine.low, four)}, quotient);
    const vec::Pair minusMn = {_mm256_xor_pd(mn.high, negative), _mm256_xor_pd(mn.low, negative)};
    const vec::Pair hyperbolicMagnitude = divide(multiply(minusMn, twoPlusMn), quotient);
    const __m256d otherSign = vec::circularSignBit(other);
    const vec::Pair hyperbolicPart = {_mm256_xor_pd(hyperbolicMagnitude.high, otherSign),
                                                 _mm256_xor_pd(hyperbolicMagnitude.low, otherSign)};
    const __m256d tolerance =
        _mm256_fmadd_pd(_mm256_add_pd(a, a), _mm256_set1_pd(kHyperbolicTolerancePerUnit),
                        _mm256_set1_pd(kComplexTangentToleranceBase));
    const __m256d normal = _mm256_and_pd(
        _mm256_cmp_pd(vec::magnitude(circularPart.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ),
        _mm256_cmp_pd(vec::magnitude(hyperbolicPart.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ));
    const __m256d certain = _mm256_and_pd(_mm256_and_pd(vec::circularRoundsToHigh(circularPart, tolerance),
                                                        vec::circularRoundsToHigh(hyperbolicPart, tolerance)),
                                          _mm256_and_pd(inRange, normal));
    const __m256d outRe = hyperbolicForm ? hyperbolicPart.high : circularPart.high;
    const __m256d outIm = hyperbolicForm ? circularPart.high : hyperbolicPart.high;
    const __m256d undecided = _mm256_or_pd(q.perElement, _mm256_andnot_pd(certain, allLanes()));
    const int lanes = _mm256_movemask_pd(undecided);
    if (lanes == 0) {
      _mm256_storeu_pd(yr + k, outRe);
      _mm256_storeu_pd(yi + k, outIm);
      continue;
    }
    double inRe[4];
    double inIm[4];
    double resultRe[4];
    double resultIm[4];
    _mm256_storeu_pd(inRe, re);
    _mm256_storeu_pd(inIm, im);
    _mm256_storeu_pd(resultRe, outRe);
    _mm256_storeu_pd(resultIm, outIm);
    for (int lane = 0; lane < 4; ++lane) {
      if (lanes >> lane & 1) scalar(inRe[lane], inIm[lane], resultRe[lane], resultIm[lane]);
    }
    _mm256_storeu_pd(yr + k, _mm256_loadu_pd(resultRe));
    _mm256_storeu_pd(yi + k, _mm256_loadu_pd(resultIm));
  }
  for (; k < n; ++k) {
    const double re = xr[k];
    const double im = xi[k];
    scalar(re, im, yr[k], yi[k]);
  }
}

// --- cis with magnitudes ---
// r cos t and r sin t: the double-double cosine and sine times the double r,
// with room for the x87 path's rounding of the product to 64 bits.

// Magnitudes with |r| from here up to the largest finite double take the
// vector path (no low part of a product is subnormal).
constexpr double kSmallestMagnitude = 0x1p-900;
constexpr double kScaledTolerance = 0x1.8p-63;

AVX2 void scaledCosineSineLoop(double* c, double* s, const double* x, const double* r, size_t n,
                               bool oneMagnitude, ScaledPairFunction scalar) {
  const vec::FixedSseState state;
  const __m256d tolerance = _mm256_set1_pd(kScaledTolerance);
  const __m256d smallestPart = _mm256_set1_pd(kSmallestComplexPart);
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d angle = _mm256_loadu_pd(x + k);
    const __m256d magnitude = oneMagnitude ? _mm256_set1_pd(r[0]) : _mm256_loadu_pd(r + k);
    const Reduced q = reduce(angle);
    const SineCosine pair = circularPair(q);
    const __m256d inRange = vec::circularWithin(vec::magnitude(magnitude), kSmallestMagnitude,
                                                std::numeric_limits<double>::max());
    const vec::Pair m = {_mm256_blendv_pd(_mm256_set1_pd(1.0), magnitude, inRange),
                                    _mm256_setzero_pd()};
    const vec::Pair cosine = multiply(m, pair.cosine);
    const vec::Pair sine = multiply(m, pair.sine);
    const __m256d normal = _mm256_and_pd(_mm256_cmp_pd(vec::magnitude(cosine.high), smallestPart, _CMP_GE_OQ),
                                         _mm256_cmp_pd(vec::magnitude(sine.high), smallestPart, _CMP_GE_OQ));
    const __m256d certain = _mm256_and_pd(_mm256_and_pd(vec::circularRoundsToHigh(cosine, tolerance),
                                                        vec::circularRoundsToHigh(sine, tolerance)),
                                          _mm256_and_pd(inRange, normal));
    const __m256d undecided = _mm256_or_pd(q.perElement, _mm256_andnot_pd(certain, allLanes()));
    const int lanes = _mm256_movemask_pd(undecided);
    if (lanes == 0) {
      _mm256_storeu_pd(c + k, cosine.high);
      _mm256_storeu_pd(s + k, sine.high);
      continue;
    }
    double inAngle[4];
    double inMagnitude[4];
    double outCosine[4];
    double outSine[4];
    _mm256_storeu_pd(inAngle, angle);
    _mm256_storeu_pd(inMagnitude, magnitude);
    _mm256_storeu_pd(outCosine, cosine.high);
    _mm256_storeu_pd(outSine, sine.high);
    for (int lane = 0; lane < 4; ++lane) {
      if (lanes >> lane & 1) scalar(inAngle[lane], inMagnitude[lane], outCosine[lane], outSine[lane]);
    }
    _mm256_storeu_pd(c + k, _mm256_loadu_pd(outCosine));
    _mm256_storeu_pd(s + k, _mm256_loadu_pd(outSine));
  }
  for (; k < n; ++k) {
    const double angle = x[k];
    const double magnitude = oneMagnitude ? r[0] : r[k];
    scalar(angle, magnitude, c[k], s[k]);
  }
}

#undef AVX2

}  // namespace

bool available() { return cpu::hasAvx2(); }

void sine(double* y, const double* x, size_t n, RealFunction scalar) {
  realLoop(y, x, n, scalar, Function::sine);
}

void cosine(double* y, const double* x, size_t n, RealFunction scalar) {
  realLoop(y, x, n, scalar, Function::cosine);
}

void tangent(double* y, const double* x, size_t n, RealFunction scalar) {
  realLoop(y, x, n, scalar, Function::tangent);
}

void hyperbolicSine(double* y, const double* x, size_t n, RealFunction scalar) {
  realLoop(y, x, n, scalar, Function::hyperbolicSine);
}

void hyperbolicCosine(double* y, const double* x, size_t n, RealFunction scalar) {
  realLoop(y, x, n, scalar, Function::hyperbolicCosine);
}

void hyperbolicTangent(double* y, const double* x, size_t n, RealFunction scalar) {
  realLoop(y, x, n, scalar, Function::hyperbolicTangent);
}

void cosineSine(double* c, double* s, const double* x, size_t n, PairFunction scalar) {
  cosineSineLoop(c, s, x, n, scalar);
}

void scaledCosineSine(double* c, double* s, const double* x, const double* r, size_t n, bool oneMagnitude,
                      ScaledPairFunction scalar) {
  scaledCosineSineLoop(c, s, x, r, n, oneMagnitude, scalar);
}

void complexSine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                 ComplexFunction scalar) {
  complexLoop(yr, yi, xr, xi, n, scalar, ComplexForm::sine);
}

void complexCosine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                   ComplexFunction scalar) {
  complexLoop(yr, yi, xr, xi, n, scalar, ComplexForm::cosine);
}

void complexHyperbolicSine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                           ComplexFunction scalar) {
  complexLoop(yr, yi, xr, xi, n, scalar, ComplexForm::hyperbolicSine);
}

void complexHyperbolicCosine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                             ComplexFunction scalar) {
  complexLoop(yr, yi, xr, xi, n, scalar, ComplexForm::hyperbolicCosine);
}

void complexExponential(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                        ComplexFunction scalar) {
  complexExponentialLoop(yr, yi, xr, xi, n, scalar, false);
}

void complexPowerOfTwo(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                       ComplexFunction scalar) {
  complexExponentialLoop(yr, yi, xr, xi, n, scalar, true);
}

void complexTangent(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                    ComplexFunction scalar) {
  complexTangentLoop(yr, yi, xr, xi, n, scalar, false);
}

void complexHyperbolicTangent(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                              ComplexFunction scalar) {
  complexTangentLoop(yr, yi, xr, xi, n, scalar, true);
}

#else  // no vector paths in this build: the x87 path computes everything

bool available() { return false; }

void sine(double* y, const double* x, size_t n, RealFunction scalar) {
  for (size_t k = 0; k < n; ++k) y[k] = scalar(x[k]);
}

void cosine(double* y, const double* x, size_t n, RealFunction scalar) {
  for (size_t k = 0; k < n; ++k) y[k] = scalar(x[k]);
}

void tangent(double* y, const double* x, size_t n, RealFunction scalar) {
  for (size_t k = 0; k < n; ++k) y[k] = scalar(x[k]);
}

void hyperbolicSine(double* y, const double* x, size_t n, RealFunction scalar) {
  for (size_t k = 0; k < n; ++k) y[k] = scalar(x[k]);
}

void hyperbolicCosine(double* y, const double* x, size_t n, RealFunction scalar) {
  for (size_t k = 0; k < n; ++k) y[k] = scalar(x[k]);
}

void hyperbolicTangent(double* y, const double* x, size_t n, RealFunction scalar) {
  for (size_t k = 0; k < n; ++k) y[k] = scalar(x[k]);
}

void cosineSine(double* c, double* s, const double* x, size_t n, PairFunction scalar) {
  for (size_t k = 0; k < n; ++k) {
    const double angle = x[k];
    scalar(angle, c[k], s[k]);
  }
}

namespace {

void complexElements(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                     ComplexFunction scalar) {
  for (size_t k = 0; k < n; ++k) {
    const double re = xr[k];
    const double im = xi[k];
    scalar(re, im, yr[k], yi[k]);
  }
}

}  // namespace

void scaledCosineSine(double* c, double* s, const double* x, const double* r, size_t n, bool oneMagnitude,
                      ScaledPairFunction scalar) {
  for (size_t k = 0; k < n; ++k) {
    const double angle = x[k];
    const double magnitude = oneMagnitude ? r[0] : r[k];
    scalar(angle, magnitude, c[k], s[k]);
  }
}

void complexSine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                 ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

void complexCosine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                   ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

void complexHyperbolicSine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                           ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

void complexHyperbolicCosine(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                             ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

void complexExponential(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                        ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

void complexPowerOfTwo(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                       ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

void complexTangent(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                    ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

void complexHyperbolicTangent(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                              ComplexFunction scalar) {
  complexElements(yr, yi, xr, xi, n, scalar);
}

#endif

}  // namespace fast_circular
