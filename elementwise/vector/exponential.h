// The one exponential of the fast paths and its table of 2^(j/128)
// (elementwise/vector/tables/exp2.h).
#ifndef ELEMENTWISE_VECTOR_EXPONENTIAL_H
#define ELEMENTWISE_VECTOR_EXPONENTIAL_H

#include "elementwise/vector/double_double.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/tables/exp2.h"

namespace vec {

// 2^(j/128) for four indices j in [0, 128) as double-doubles, by one load
// per pair of values and an unpack.
VECTOR_AVX2 inline Pair exp2TableEntries(Words index) {
  const Indices j = indicesOf(index);
  const Doubles even = loadHalves(tables::kExp2[j.lane[0]], tables::kExp2[j.lane[2]]);
  const Doubles odd = loadHalves(tables::kExp2[j.lane[1]], tables::kExp2[j.lane[3]]);
  return {_mm256_unpacklo_pd(even, odd), _mm256_unpackhi_pd(even, odd)};
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_EXPONENTIAL_H
