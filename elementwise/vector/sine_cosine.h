// Sine and cosine of a reduced angle (elementwise/vector/angle_reduction.h)
// in double-double arithmetic, to about 2^-65 relative: the table's sine
// and cosine of j/64 (elementwise/vector/tables/sine_cosine.h) turned by the
// offset b, whose cosine and sine come from short series. With the rounding
// test of these values and its margins.
#ifndef ELEMENTWISE_VECTOR_SINE_COSINE_H
#define ELEMENTWISE_VECTOR_SINE_COSINE_H

#include "elementwise/vector/angle_reduction.h"

#if EXACTMEX_VECTOR
#include <array>

#include "elementwise/vector/tables/sine_cosine.h"

namespace vec::circular {

using tables::kCosineHigh;
using tables::kCosineLow;
using tables::kSineHigh;
using tables::kSineLow;
using tables::kTableSize;

// Room left on either side of a double-double result before its rounding
// counts as certain, relative to the result. It covers this path's error,
// below 2^-65 (the series' terms left out are below 2^-71, and the part
// combine adds in double is below 2^-14 of the result, so its few roundings
// stay near 2^-67 each), and the x87 path's: FSINCOS on the reduced angle and
// the rounding of its result to 64 bits. That the x87's stays below
// 2^-63 - 2^-65 relative away from the axes (kNearAxis) is an assumption:
// FSINCOS is documented to about one extended ulp, not less, and it is the
// comparison tests against the x87 path (ten million angles per form, the
// zones near the axes and large angles included) that hold it; a lane where
// it failed would show there as a difference of one ulp.
inline constexpr double kRoundingTolerance = 0x1p-63;
// The same for the tangent, a quotient of two such values on either path.
inline constexpr double kTangentTolerance = 0x1p-62;

// Products of a sine or cosine below this, in magnitude, go to the rule,
// which rounds them once: a low part would be subnormal.
inline constexpr double kSmallestComplexPart = 0x1p-960;

// The lanes whose two products re and im (before any halving) both lie at
// or above kSmallestComplexPart in magnitude.
VECTOR_AVX2 inline Doubles normalParts(const Pair& re, const Pair& im) {
  return _mm256_and_pd(
      _mm256_cmp_pd(vec::magnitude(re.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ),
      _mm256_cmp_pd(vec::magnitude(im.high), _mm256_set1_pd(kSmallestComplexPart), _CMP_GE_OQ));
}

// The lanes whose double-double value v = high + low may not round to high
// when it is off by up to tolerance |high| either way: the rounding test
// (roundIfCertain) with that bound. v is renormalized (|low| at most half
// the gap from high to its neighbour on low's side), so each of the test's
// two roundings gives high or the neighbour on its own side: they agree
// exactly where both give high back, and high is the value of the others.
VECTOR_AVX2 inline Doubles undecidedWithin(const Pair& v, Doubles tolerance) {
  return roundIfCertain(v.high, v.low, _mm256_mul_pd(vec::magnitude(v.high), tolerance)).undecided;
}

// Of the offset b (double-double b + bLow, |b| <= 1/128 + a little): cos b - 1
// and sin b - b, each below 2^-14 of what it is added to.
struct OffsetTerms {
  __m256d cosineMinusOne;
  __m256d sineMinusB;
};

VECTOR_AVX2 inline OffsetTerms offsetTerms(const Pair& offset) {
  const __m256d b = offset.high;
  // b^2 = square + squareLow + 2 b bLow (bLow^2 is far below what counts).
  const Pair square = twoProduct(b, b);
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
VECTOR_AVX2 inline Pair combine(__m256d uHigh, __m256d uLow, __m256d vHigh, __m256d vLow,
                                  const Pair& offset, const OffsetTerms& terms) {
  const Pair product = twoProduct(vHigh, offset.high);
  const Pair lead = twoSum(uHigh, product.high);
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

inline constexpr std::array<TableRow, kTableSize> tableRows() {
  std::array<TableRow, kTableSize> rows{};
  for (int j = 0; j < kTableSize; ++j) rows[j] = {kSineHigh[j], kSineLow[j], kCosineHigh[j], kCosineLow[j]};
  return rows;
}

inline constexpr std::array<TableRow, kTableSize> kTableRows = tableRows();

static_assert(sizeof(TableRow) == 32);

// The row `bytes` bytes into the table, an unsigned offset.
VECTOR_AVX2 inline __m256d tableRowAt(int bytes) {
  const char* const base = reinterpret_cast<const char*>(kTableRows.data());
  return _mm256_loadu_pd(reinterpret_cast<const double*>(base + static_cast<uint32_t>(bytes)));
}

VECTOR_AVX2 inline TablePoint tablePoint(const Reduced& q) {
  // The rows' byte offsets, 32 per row: the indices lie in [0, kTableSize),
  // so each offset addresses its row as an unsigned word, without a sign
  // extension.
  const __m128i offset = _mm_slli_epi32(q.tableIndex, 5);
  const __m256d row0 = tableRowAt(_mm_cvtsi128_si32(offset));
  const __m256d row1 = tableRowAt(_mm_extract_epi32(offset, 1));
  const __m256d row2 = tableRowAt(_mm_extract_epi32(offset, 2));
  const __m256d row3 = tableRowAt(_mm_extract_epi32(offset, 3));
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
VECTOR_AVX2 inline Pair sineOrCosine(const Reduced& q, __m256d useCosine) {
  const TablePoint p = tablePoint(q);
  const __m256d negative = _mm256_set1_pd(-0.0);
  const __m256d uHigh = select(useCosine, p.cosineHigh, p.sineHigh);
  const __m256d uLow = select(useCosine, p.cosineLow, p.sineLow);
  const __m256d vHigh = select(useCosine, _mm256_xor_pd(p.sineHigh, negative), p.cosineHigh);
  const __m256d vLow = select(useCosine, _mm256_xor_pd(p.sineLow, negative), p.cosineLow);
  return combine(uHigh, uLow, vHigh, vLow, q.offset, offsetTerms(q.offset));
}

// sin y and cos y together, from one table point and one set of offset terms.
struct SineCosine {
  Pair sine;
  Pair cosine;
};

VECTOR_AVX2 inline SineCosine sineAndCosine(const Reduced& q) {
  const TablePoint p = tablePoint(q);
  const OffsetTerms terms = offsetTerms(q.offset);
  const __m256d negative = _mm256_set1_pd(-0.0);
  return {combine(p.sineHigh, p.sineLow, p.cosineHigh, p.cosineLow, q.offset, terms),
          combine(p.cosineHigh, p.cosineLow, _mm256_xor_pd(p.sineHigh, negative),
                  _mm256_xor_pd(p.sineLow, negative), q.offset, terms)};
}

// The lanes of the quadrant with bit `bit` set, as a full lane mask.
VECTOR_AVX2 inline __m256d quadrantBit(__m256i quadrant, long long bit) {
  const __m256i mask = _mm256_set1_epi64x(bit);
  return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(quadrant, mask), mask));
}

// sin t and cos t of the reduced angles, signs applied: +-sin y or +-cos y by
// the quadrant k:
//   k = 0: sin y, cos y;  1: cos y, -sin y;  2: -sin y, -cos y;  3: -cos y, sin y
VECTOR_AVX2 inline SineCosine sineCosineOf(const Reduced& q) {
  const SineCosine y = sineAndCosine(q);
  const __m256d odd = quadrantBit(q.quadrant, 1);
  const __m256d negative = _mm256_set1_pd(-0.0);
  const Pair sine = select(odd, y.cosine, y.sine);
  const Pair cosine = select(odd, y.sine, y.cosine);
  const __m256d sineSign = _mm256_xor_pd(_mm256_and_pd(quadrantBit(q.quadrant, 2), negative), q.signOfAngle);
  const __m256d cosineSign = _mm256_and_pd(_mm256_xor_pd(quadrantBit(q.quadrant, 2), odd), negative);
  return {flipSign(sine, sineSign), flipSign(cosine, cosineSign)};
}

}  // namespace vec::circular
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_SINE_COSINE_H
