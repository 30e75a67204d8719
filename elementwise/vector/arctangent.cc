// vec::angleOfPoint: the arctangent core (elementwise/vector/arctangent_core.h)
// for a point of doubles, out of line for the fast paths of other families.
#include "elementwise/vector/arctangent.h"

#include "elementwise/vector/arctangent_core.h"

#if EXACTMEX_VECTOR
VECTOR_AVX2 vec::PointAngle vec::angleOfPoint(Doubles y, Doubles x) {
  const Doubles inRange = both(coordinateInRange(y), coordinateInRange(x));
  return pointAngle({y, zero()}, {x, zero()}, inRange);
}
#endif
