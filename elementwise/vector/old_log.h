// TEMPORARY: the family's old logarithm, replaced in the next step.
#ifndef ELEMENTWISE_VECTOR_OLD_LOG_H
#define ELEMENTWISE_VECTOR_OLD_LOG_H
#include "elementwise/vector/double_double.h"
#if EXACTMEX_VECTOR
#include "elementwise/vector/tables/logarithm_of_inverse.h"
namespace vec {
namespace oldlog {
using tables::kLogTable;

constexpr double kLn2Hi = 0x1.62e42fefa39efp-1;
constexpr double kLn2Lo = 0x1.abc9e3b39803fp-56;
constexpr double kLogTableScale = 128.0;

// ln(1 + r) = r - r^2/2 + r^3 (l3 + l4 r + ... + l9 r^6)
constexpr double kL3 = 1.0 / 3;
constexpr double kL4 = -1.0 / 4;
constexpr double kL5 = 1.0 / 5;
constexpr double kL6 = -1.0 / 6;
constexpr double kL7 = 1.0 / 7;
constexpr double kL8 = -1.0 / 8;
constexpr double kL9 = 1.0 / 9;

VECTOR_AVX2 inline Pair logarithm(__m256d wh, __m256d wl) {
  const __m256i bits = _mm256_castpd_si256(wh);
  const __m256i exponentField = _mm256_srli_epi64(bits, 52);  // 1023 + e, W positive and normal
  const __m256i mantissaMask = _mm256_set1_epi64x(0x000FFFFFFFFFFFFFLL);
  const __m256i oneBits = _mm256_set1_epi64x(0x3FF0000000000000LL);
  const __m256d mh = _mm256_castsi256_pd(_mm256_or_si256(_mm256_and_si256(bits, mantissaMask), oneBits));
  // 2^-e = bits of (2046 - (1023 + e)) << 52
  const __m256d down =
      _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_sub_epi64(_mm256_set1_epi64x(2046), exponentField), 52));
  const __m256d ml = _mm256_mul_pd(wl, down);
  // e as a double: 2^52 + field read as a double, less 2^52 + 1023
  const __m256d e = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(exponentField, _mm256_castpd_si256(
                                                                                          _mm256_set1_pd(0x1p52)))),
                                  _mm256_set1_pd(0x1p52 + 1023));

  const __m256d index = _mm256_round_pd(_mm256_mul_pd(_mm256_sub_pd(mh, _mm256_set1_pd(1.0)),
                                                      _mm256_set1_pd(kLogTableScale)),
                                        _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  // the four table rows (inverse, high, low, unused), transposed
  const __m128i slot = _mm256_cvtpd_epi32(index);
  const __m256d row0 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 0)].inverse);
  const __m256d row1 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 1)].inverse);
  const __m256d row2 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 2)].inverse);
  const __m256d row3 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 3)].inverse);
  const __m256d low01 = _mm256_unpacklo_pd(row0, row1);   // inverse0 inverse1 lo0 lo1
  const __m256d high01 = _mm256_unpackhi_pd(row0, row1);  // hi0 hi1 - -
  const __m256d low23 = _mm256_unpacklo_pd(row2, row3);
  const __m256d high23 = _mm256_unpackhi_pd(row2, row3);
  const __m256d inverse = _mm256_permute2f128_pd(low01, low23, 0x20);
  const __m256d tableHi = _mm256_permute2f128_pd(high01, high23, 0x20);
  const __m256d tableLo = _mm256_permute2f128_pd(low01, low23, 0x31);

  // r = m inv - 1: the product exact as p + pe, p - 1 exact (p within 2^-7 of 1)
  const __m256d p = _mm256_mul_pd(mh, inverse);
  const __m256d pe = _mm256_fmsub_pd(mh, inverse, p);
  // normalised, so that rl is below a unit of rh's last place and the
  // terms of second order and beyond may leave it out
  const Pair r = vec::twoSum(_mm256_sub_pd(p, _mm256_set1_pd(1.0)), _mm256_fmadd_pd(ml, inverse, pe));
  const __m256d rh = r.high;
  const __m256d rl = r.low;

  const __m256d q = _mm256_mul_pd(rh, rh);
  const __m256d qe = _mm256_fmsub_pd(rh, rh, q);
  __m256d series = _mm256_fmadd_pd(_mm256_set1_pd(kL9), rh, _mm256_set1_pd(kL8));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL7));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL6));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL5));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL4));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL3));
  series = _mm256_mul_pd(_mm256_mul_pd(series, q), rh);
  const __m256d half = _mm256_set1_pd(0.5);
  // rh - q/2, |q/2| <= 2^-9 |rh|
  const Pair lead = vec::fastTwoSum(rh, _mm256_mul_pd(_mm256_xor_pd(q, _mm256_set1_pd(-0.0)), half));
  const __m256d small = _mm256_add_pd(
      _mm256_add_pd(lead.low, rl),
      _mm256_add_pd(_mm256_fnmadd_pd(half, qe, series), _mm256_mul_pd(_mm256_xor_pd(rh, _mm256_set1_pd(-0.0)), rl)));

  // e ln 2 - ln inv, both at least 0
  const __m256d eLn2 = _mm256_mul_pd(e, _mm256_set1_pd(kLn2Hi));
  const __m256d eLn2Error = _mm256_fmsub_pd(e, _mm256_set1_pd(kLn2Hi), eLn2);
  const Pair base = vec::twoSum(eLn2, tableHi);
  const Pair total = vec::twoSum(base.high, lead.high);
  const __m256d eLn2Low = _mm256_add_pd(eLn2Error, _mm256_mul_pd(e, _mm256_set1_pd(kLn2Lo)));
  const __m256d low = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(base.low, total.low), eLn2Low),
                                    _mm256_add_pd(tableLo, small));
  return vec::fastTwoSum(total.high, low);
}
}
}
#endif
#endif
