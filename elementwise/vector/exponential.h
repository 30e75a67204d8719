// The one exponential of the fast paths and its table of 2^(j/128)
// (elementwise/vector/tables/exp2.h): 2^a of an exponent split as
// m/128 + base + r (the real exp and pow2, cosh, sinh, complex exp and
// pow2), and e^z and e^z - 1 of a double-double z.
#ifndef ELEMENTWISE_VECTOR_EXPONENTIAL_H
#define ELEMENTWISE_VECTOR_EXPONENTIAL_H

#include "elementwise/constants.h"
#include "elementwise/vector/constants.h"
#include "elementwise/vector/double_double.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/tables/exp2.h"

namespace vec {

// 2^(j/128) for four indices j in [0, 128) as double-doubles, by one load
// per pair of values and an unpack (at 2j doubles from the table's start:
// an address the processor forms itself, without a shift per lane).
VECTOR_AVX2 inline Pair exp2TableEntries(Words index) {
  const Indices twice = indicesOf(_mm256_add_epi64(index, index));
  const double* table = &tables::kExp2[0][0];
  const Doubles even = loadHalves(table + twice.lane[0], table + twice.lane[2]);
  const Doubles odd = loadHalves(table + twice.lane[1], table + twice.lane[3]);
  return {_mm256_unpacklo_pd(even, odd), _mm256_unpackhi_pd(even, odd)};
}


// The x87 path's log2e (64 bits) in two doubles: the head rounded to 53
// bits, the rest (11 bits) exact.
inline constexpr SplitConstant kLog2eOfX87 = splitConstant(constants::log2e);

// 1.5 * 2^52: adding it rounds a double of magnitude below 2^51 to an
// integer, whose two's complement then sits in the low bits.
inline constexpr double kIntegerShift = 0x1.8p52;

// The integer value of a double holding an integer below 2^51 in magnitude,
// one per 64-bit lane.
VECTOR_AVX2 inline Words integerOf(Doubles integral) {
  const Doubles shift = _mm256_set1_pd(kIntegerShift);
  return _mm256_sub_epi64(bitsOf(_mm256_add_pd(integral, shift)), bitsOf(shift));
}

// An exponent h (a double, |h| < 1023) as m/128 + base: m = 128 h to the
// nearest integer (ties to even), also as an integer, by one fused step
// adding kIntegerShift; base = h - m/128 exact (|base| <= 1/256 + an ulp of
// h, a multiple of h's ulp).
struct ExponentSplit {
  Words mInteger;
  Doubles base;
};
VECTOR_AVX2 inline ExponentSplit exponentSplit(Doubles h) {
  const Doubles shift = _mm256_set1_pd(kIntegerShift);
  const Doubles shifted = _mm256_fmadd_pd(h, _mm256_set1_pd(128.0), shift);
  const Doubles m = _mm256_sub_pd(shifted, shift);
  return {_mm256_sub_epi64(bitsOf(shifted), bitsOf(shift)), _mm256_fnmadd_pd(m, _mm256_set1_pd(1.0 / 128), h)};
}

// 2^(m/128 + base + r) for the split of an exponent (exponentSplit) and a
// double r with |r| <= 2^-40 or so: scale * (high + low), where scale = 2^n
// (n = floor(m / 128), -1022 <= n <= 1023) and high + low = 2^(j/128) (1 + p)
// with j = m mod 128 and 1 + p = 2^(base + r), high + low in [1, 2) to
// within a few ulps, |low| below 2^-15 high (not renormalized: the series'
// terms beyond the first are all in low), and a relative error below
// 2^-67 (the degree-6 series of 2^y - 1 for |y| <= 1/256 + 2^-40 leaves out
// less than 2^-72; the table's entries are within 2^-106).
struct ScaledPower {
  Doubles high;
  Doubles low;
  Doubles scale;
};
VECTOR_AVX2 inline ScaledPower powerOfTwoOfSplit(const ExponentSplit& split, Doubles r) {
  const Doubles base = split.base;
  // 2^(base + r) = 1 + p, p = lead.high + pLow
  const Doubles rSum = _mm256_add_pd(base, r);
  const Pair lead = twoProduct(base, _mm256_set1_pd(kLn2Head));
  Doubles pLow = _mm256_add_pd(
      lead.low, _mm256_fmadd_pd(r, _mm256_set1_pd(kLn2Head), _mm256_mul_pd(base, _mm256_set1_pd(kLn2Tail))));
  const Doubles poly = _mm256_fmadd_pd(
      rSum,
      _mm256_fmadd_pd(rSum,
                      _mm256_fmadd_pd(rSum, _mm256_fmadd_pd(rSum, _mm256_set1_pd(kExpC6), _mm256_set1_pd(kExpC5)),
                                      _mm256_set1_pd(kExpC4)),
                      _mm256_set1_pd(kExpC3)),
      _mm256_set1_pd(kExpC2));
  pLow = _mm256_fmadd_pd(_mm256_mul_pd(rSum, rSum), poly, pLow);
  // 2^(m/128) = 2^n T with j = m mod 128, n = floor(m / 128)
  const Words mInteger = split.mInteger;
  const Words j = _mm256_and_si256(mInteger, broadcastWord(127));
  // 2^n by its bits: (m - j) / 128 = n put in the exponent field, biased
  const Doubles scale = fromBits(
      _mm256_add_epi64(_mm256_slli_epi64(_mm256_sub_epi64(mInteger, j), 45), broadcastWord(0x3FF0000000000000ULL)));
  const Pair t = exp2TableEntries(j);
  const Doubles tHead = t.high;
  const Doubles tTail = t.low;
  // T (1 + p) = tHead + tHead lead.high + (tTail + tHead pLow + tTail lead.high)
  const Pair scaled = twoProduct(tHead, lead.high);
  const Pair sum = fastTwoSum(tHead, scaled.high);
  const Doubles low =
      _mm256_add_pd(_mm256_add_pd(sum.low, scaled.low),
                    _mm256_add_pd(_mm256_fmadd_pd(tHead, pLow, tTail), _mm256_mul_pd(tTail, lead.high)));
  return {sum.high, low, scale};
}

// 2^(h + w) for |h| < 1023 and |w| < 2^-42, with the result normal:
// renormalized, within 2^-67 relative (powerOfTwoOfSplit).
VECTOR_AVX2 inline Pair powerOfTwoOf(Doubles h, Doubles w) {
  const ExponentSplit split = exponentSplit(h);
  const ScaledPower power = powerOfTwoOfSplit(split, w);
  const Pair unscaled = fastTwoSum(power.high, power.low);
  return {_mm256_mul_pd(unscaled.high, power.scale), _mm256_mul_pd(unscaled.low, power.scale)};
}


// e^z and e^z - 1 for -708 < z < 709 given as double-double: in blocks
// with every |z| at least kDirectExponential by exponentialBySplit, else
// each to about 2^-70 relative:
// z = n ln2/64 + r with |r| <= ln2/128, e^z = 2^(n/64) e^r, and
// 2^(n/64) = 2^q 2^(j/64), the last the table's 2^(i/128) at i = 2j. Where
// n = 0 the result is e^r - 1 itself, so that small z keep their relative
// precision.
struct Exponential {
  Pair value;     // e^z
  Pair minusOne;  // e^z - 1
};

// From |z| = 1/2 up, e^z - 1 may come from e^z itself: the subtraction
// multiplies e^z's relative error by at most 2.6 (1 / (1 - e^-1/2)).
inline constexpr double kDirectExponential = 0.5;

// The lanes of a block all at or above kDirectExponential in magnitude.
VECTOR_AVX2 inline bool directExponential(Doubles z) {
  const Doubles size = _mm256_andnot_pd(_mm256_set1_pd(-0.0), z);
  return _mm256_movemask_pd(_mm256_cmp_pd(size, _mm256_set1_pd(kDirectExponential), _CMP_GE_OQ)) == 0xF;
}

// e^z and e^z - 1 for 1/2 <= |z| < 709 by the exponent split of
// a = z log2e (log2e in two doubles within 2^-106; a within 2^-100 relative,
// its low part below 2^-42): e^z within 2^-67 relative (powerOfTwoOfSplit),
// e^z - 1 within 2^-65.6.
VECTOR_AVX2 inline Exponential exponentialBySplit(const Pair& z) {
  const Pair product = twoProduct(z.high, _mm256_set1_pd(kLog2eHead53));
  const __m256d rest = _mm256_fmadd_pd(z.high, _mm256_set1_pd(kLog2eTail53),
                                       _mm256_fmadd_pd(z.low, _mm256_set1_pd(kLog2eHead53), product.low));
  const ExponentSplit split = exponentSplit(product.high);
  const ScaledPower power = powerOfTwoOfSplit(split, rest);
  const Pair unscaled = fastTwoSum(power.high, power.low);
  const Pair value = {_mm256_mul_pd(unscaled.high, power.scale), _mm256_mul_pd(unscaled.low, power.scale)};
  const Pair m = twoSum(value.high, _mm256_set1_pd(-1.0));
  const __m256d mLow = _mm256_add_pd(value.low, m.low);
  const __m256d mHigh = _mm256_add_pd(m.high, mLow);
  return {value, {mHigh, _mm256_sub_pd(mLow, _mm256_sub_pd(mHigh, m.high))}};
}

VECTOR_AVX2 inline Exponential exponential(const Pair& z) {
  if (directExponential(z.high)) return exponentialBySplit(z);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d n = _mm256_round_pd(_mm256_mul_pd(z.high, _mm256_set1_pd(kSixtyFourOverLn2)),
                                    _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const __m256d head = _mm256_fnmadd_pd(n, _mm256_set1_pd(kLn2By64High), z.high);  // exact
  const Pair middle = twoProduct(n, _mm256_set1_pd(kLn2By64Middle));
  const Pair difference = twoSum(head, _mm256_sub_pd(zero, middle.high));
  const __m256d tail = _mm256_fnmadd_pd(n, _mm256_set1_pd(kLn2By64Low), _mm256_sub_pd(z.low, middle.low));
  const Pair r = twoSum(difference.high, _mm256_add_pd(difference.low, tail));

  // e^r - 1 = r + r^2/2 + r^3 (1/6 + r/24 + ... + r^5/40320), the next term
  // below 2^-78 of the result
  const __m256d rh = r.high;
  const Pair square = twoProduct(rh, rh);
  __m256d series = _mm256_fmadd_pd(rh, _mm256_set1_pd(1.0 / 40320), _mm256_set1_pd(1.0 / 5040));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 720));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 120));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 24));
  series = _mm256_fmadd_pd(rh, series, _mm256_set1_pd(1.0 / 6));
  const __m256d cubic = _mm256_mul_pd(_mm256_mul_pd(square.high, rh), series);
  const Pair lead = twoSum(rh, _mm256_mul_pd(_mm256_set1_pd(0.5), square.high));
  __m256d rest = _mm256_add_pd(lead.low, r.low);
  rest = _mm256_fmadd_pd(_mm256_set1_pd(0.5), square.low, rest);
  rest = _mm256_fmadd_pd(rh, r.low, rest);
  rest = _mm256_add_pd(rest, cubic);
  const __m256d pHigh = _mm256_add_pd(lead.high, rest);
  const Pair p = {pHigh, _mm256_sub_pd(rest, _mm256_sub_pd(pHigh, lead.high))};

  // 2^q T (1 + p) - 1 with T = 2^(j/64)
  const __m128i count = _mm256_cvtpd_epi32(n);
  const __m128i j = _mm_and_si128(count, _mm_set1_epi32(63));
  const __m256i q = _mm256_cvtepi32_epi64(_mm_srai_epi32(count, 6));
  const __m256d power =
      _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_add_epi64(q, _mm256_set1_epi64x(1023)), 52));
  const Pair t = exp2TableEntries(_mm256_cvtepi32_epi64(_mm_slli_epi32(j, 1)));
  const __m256d tHigh = t.high;
  const __m256d tLow = t.low;
  const Pair product = twoProduct(tHigh, p.high);
  const Pair w = twoSum(tHigh, product.high);
  __m256d wLow = _mm256_add_pd(w.low, product.low);
  wLow = _mm256_fmadd_pd(tHigh, p.low, wLow);
  wLow = _mm256_add_pd(wLow, _mm256_fmadd_pd(tLow, p.high, tLow));
  const Pair value = {_mm256_mul_pd(w.high, power), _mm256_mul_pd(wLow, power)};
  const Pair m = twoSum(value.high, _mm256_set1_pd(-1.0));
  const __m256d mLow = _mm256_add_pd(value.low, m.low);
  const __m256d mHigh = _mm256_add_pd(m.high, mLow);
  const Pair full = {mHigh, _mm256_sub_pd(mLow, _mm256_sub_pd(mHigh, m.high))};
  return {value, select(_mm256_cmp_pd(n, zero, _CMP_EQ_OQ), p, full)};
}

VECTOR_AVX2 inline Pair expMinusOne(const Pair& z) { return exponential(z).minusOne; }

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_EXPONENTIAL_H
