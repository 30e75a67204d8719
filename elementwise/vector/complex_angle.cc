// The block evaluator of the angle of complex numbers (see exact.h).
//
// The module's rule rounds the x87's full-quadrant arctangent A of the
// exact parts to double. FPATAN's error is below one ulp of its 64-bit
// result (the processor manuals' bound for the transcendental
// instructions), so |A - T| < 2^-63 |A| for the true angle T. The
// arctangent core gives P = high + low with |P - T| < 2^-66 |T| on its
// valid lanes, so |A - P| < (2^-63 + 2^-66)(1 + 2^-62) |P|, below
// 1.2 2^-63 |high|. The rounding test takes the bound 2^-62 |high|, which
// leaves more than 0.8 2^-63 |high| for its own roundings of low +- bound
// (below 2^-105 |high|): where it decides, P's rounding is A's. The angle
// is at least about 2^-900 in magnitude on the valid lanes, so nothing
// there is subnormal. Zeros, infinities, NaN and parts or ratios beyond
// the core's range go to the rule, as do the undecided roundings.
#include "elementwise/vector/exact.h"

#include "elementwise/vector/arctangent.h"
#include "elementwise/vector/double_double.h"

#if EXACTMEX_VECTOR
namespace vec::exact {
namespace {

VECTOR_AVX2 inline Block<1> complexAngleOf(Doubles re, Doubles im) {
  const PointAngle angle = angleOfPoint(im, re);
  const Doubles bound = _mm256_mul_pd(clearSign(angle.value.high), broadcast(0x1p-62));
  const Rounded rounded = roundIfCertain(angle.value.high, angle.value.low, bound);
  return {{rounded.value}, _mm256_andnot_pd(rounded.undecided, angle.valid)};
}

}  // namespace

const FastPath<PairRule> complexAngle{walk<complexAngleOf, PairRule>};

}  // namespace vec::exact
#endif  // EXACTMEX_VECTOR
