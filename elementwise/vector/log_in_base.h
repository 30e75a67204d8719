// The base of the fast paths' logarithms: ln x from the one logarithm
// (elementwise/vector/logarithm.h), times 1/ln b for base 2 and 10, here and
// nowhere else.
#ifndef ELEMENTWISE_VECTOR_LOG_IN_BASE_H
#define ELEMENTWISE_VECTOR_LOG_IN_BASE_H

#include "elementwise/vector/constants.h"
#include "elementwise/vector/logarithm.h"

#if EXACTMEX_VECTOR
namespace vec {

enum class LogBase { natural, two, ten };


// The double-double v of ln x times 1/ln(base): for base 2 and 10 the
// product with 1/ln(base) in two doubles (within 2^-106).
template <LogBase base>
VECTOR_AVX2 inline Pair inBase(Pair v) {
  if constexpr (base == LogBase::natural) {
    return v;
  } else {
    const double scaleHead = base == LogBase::two ? kLog2eHead53 : kLog10eHead;
    const double scaleTail = base == LogBase::two ? kLog2eTail53 : kLog10eTail;
    const Pair scaled = twoProduct(v.high, broadcast(scaleHead));
    return {scaled.high,
            _mm256_fmadd_pd(v.high, broadcast(scaleTail), _mm256_fmadd_pd(v.low, broadcast(scaleHead), scaled.low))};
  }
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_LOG_IN_BASE_H
