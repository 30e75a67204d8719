// The one arctangent core of the fast paths: the angle of the point (x, y),
// atan2(y, x), of four lanes as a double-double with a relative error below
// 2^-66, and the lanes where that holds (|y| and |x| within
// [2^-900, 2^900], and their ratio at least 2^-900). Defined in
// arctangent.cc; the core itself, inline for points of double-doubles, is
// in arctangent_core.h.
#ifndef ELEMENTWISE_VECTOR_ARCTANGENT_H
#define ELEMENTWISE_VECTOR_ARCTANGENT_H

#include "elementwise/vector/double_double.h"

#if EXACTMEX_VECTOR
namespace vec {

struct PointAngle {
  Pair value;
  Doubles valid;
};
VECTOR_AVX2 PointAngle angleOfPoint(Doubles y, Doubles x);

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_ARCTANGENT_H
