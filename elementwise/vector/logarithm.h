// The one logarithm of the fast paths: ln of a positive double, or of a
// double-double, as a double-double with a relative error below 2^-66, from
// one table (elementwise/vector/tables/logarithm.h).
#ifndef ELEMENTWISE_VECTOR_LOGARITHM_H
#define ELEMENTWISE_VECTOR_LOGARITHM_H

#include "elementwise/vector/constants.h"
#include "elementwise/vector/double_double.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/tables/logarithm.h"

namespace vec {

constexpr uint64_t kSignificandBits = 0x000FFFFFFFFFFFFFULL;
constexpr uint64_t kOneBits = 0x3FF0000000000000ULL;


// The table entries of four indices, by one load per pair of values and an
// unpack.
VECTOR_AVX2 inline void logTableEntries(Words index, Doubles& inverse, Doubles& head, Doubles& tail) {
  const Indices i = indicesOf(index);
  const Doubles even = loadHalves(&tables::kLog[i.lane[0]][0], &tables::kLog[i.lane[2]][0]);
  const Doubles odd = loadHalves(&tables::kLog[i.lane[1]][0], &tables::kLog[i.lane[3]][0]);
  inverse = _mm256_unpacklo_pd(even, odd);
  head = _mm256_unpackhi_pd(even, odd);
  tail = _mm256_unpacklo_pd(loadHalves(&tables::kLog[i.lane[0]][2], &tables::kLog[i.lane[2]][2]),
                            loadHalves(&tables::kLog[i.lane[1]][2], &tables::kLog[i.lane[3]][2]));
}

// ln x for positive normal finite x as a double-double, or with withLow the
// logarithm of the double-double x + xLow (|xLow| at most half an ulp of x,
// x within [2^-1000, 2^1000]).
template <bool withLow>
VECTOR_AVX2 inline Pair naturalLog(Doubles x, Doubles xLow) {
  // x = 2^e mx with mx in [1, 2); i = the nearest multiple of 1/128 of mx - 1
  const Words bits = bitsOf(x);
  const Words significand = _mm256_and_si256(bits, broadcastWord(kSignificandBits));
  const Words i = _mm256_srli_epi64(_mm256_add_epi64(significand, broadcastWord(1ULL << 44)), 45);
  const Doubles mx = fromBits(_mm256_or_si256(significand, broadcastWord(kOneBits)));
  // e, plus one where i = 128 (mx near 2 counts as the next binade's 1),
  // as a double: the biased exponent added to 2^52's bits is 2^52 + it
  const Words biased = _mm256_add_epi64(_mm256_srli_epi64(bits, 52), _mm256_srli_epi64(i, 7));
  const Doubles e = _mm256_sub_pd(fromBits(_mm256_add_epi64(biased, bitsOf(_mm256_set1_pd(0x1p52)))),
                        _mm256_set1_pd(0x1p52 + 1023));
  Doubles inverse;
  Doubles cHead;
  Doubles cTail;
  logTableEntries(i, inverse, cHead, cTail);
  // ln x = e ln2 + ln(1/inverse) + ln(1 + r), r = mx * inverse - 1 exactly
  const Doubles r = _mm256_fmsub_pd(mx, inverse, _mm256_set1_pd(1.0));
  const Pair square = twoProduct(r, r);
  // e ln2's head plus cHead is exact: both are multiples of 2^-42 below 2^11
  const Doubles head = _mm256_fmadd_pd(e, _mm256_set1_pd(kLn2Head42), cHead);
  // r - r^2/2 (|r| > r^2/2), then head plus that
  const Pair leading = fastTwoSum(r, _mm256_mul_pd(square.high, _mm256_set1_pd(-0.5)));
  const Pair sum = twoSum(head, leading.high);
  Doubles poly = _mm256_fmadd_pd(r, _mm256_set1_pd(kLogC9), _mm256_set1_pd(kLogC8));
  poly = _mm256_fmadd_pd(r, poly, _mm256_set1_pd(kLogC7));
  poly = _mm256_fmadd_pd(r, poly, _mm256_set1_pd(kLogC6));
  poly = _mm256_fmadd_pd(r, poly, _mm256_set1_pd(kLogC5));
  poly = _mm256_fmadd_pd(r, poly, _mm256_set1_pd(kLogC4));
  poly = _mm256_fmadd_pd(r, poly, _mm256_set1_pd(kLogC3));
  Doubles low = _mm256_mul_pd(_mm256_mul_pd(square.high, r), poly);
  low = _mm256_add_pd(low, _mm256_fmadd_pd(e, _mm256_set1_pd(kLn2Tail42), cTail));
  low = _mm256_fmadd_pd(square.low, _mm256_set1_pd(-0.5), low);
  low = _mm256_add_pd(low, _mm256_add_pd(leading.low, sum.low));
  if constexpr (withLow) {
    // x + xLow = 2^e mx (1 + xLow / x): r gains the low part
    // rLow = xLow 2^-e inverse (|rLow| <= 2^-53), and
    // ln(1 + r + rLow) = ln(1 + r) + rLow (1 - r + r^2) with an error below
    // |rLow| |r|^3 + rLow^2 < 2^-75 (|r| < 2^-7.4), which stays below 2^-69
    // of the result where i = 0 or 128 (the result is about r + rLow with
    // |r| <= 2^-8) and below 2^-66 elsewhere (results of at least 2^-9). e
    // here is x's own exponent, before the step for i = 128.
    const Doubles powerDown =
        fromBits(_mm256_slli_epi64(_mm256_sub_epi64(broadcastWord(2046), _mm256_srli_epi64(bits, 52)), 52));
    const Doubles rLow = _mm256_mul_pd(_mm256_mul_pd(xLow, powerDown), inverse);
    const Doubles oneMinusR = _mm256_sub_pd(_mm256_set1_pd(1.0), r);
    low = _mm256_fmadd_pd(rLow, _mm256_fnmadd_pd(r, oneMinusR, _mm256_set1_pd(1.0)), low);
  }
  return {sum.high, low};
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_LOGARITHM_H
