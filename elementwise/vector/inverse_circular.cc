// The real inverse circular functions, four elements at a time, each the
// angle of a point (arctangent_core.h):
//   atan(x) = angle(x, 1), atan2(y, x) = angle(y, x),
//   asin(x) = angle(x, sqrt(1 - x^2)), acos(x) = angle(sqrt(1 - x^2), x),
// with the point given as (num, den); atan's angle of (1, x) takes one
// division (slopeAngle), and a block of small elements the series alone.
// Elements in range: the point's (see arctangent_core.h); |x| < 1 for asin
// and acos. Every other element, and
// every result the rounding test leaves undecided, goes to the module's
// rule.
#include "elementwise/vector/inverse.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/arctangent_core.h"

namespace vec::inverse {
namespace {

using vec::Block;
using vec::Doubles;
using vec::Pair;

// sqrt(1 - x^2) for |x| < 1, as a double-double: (1 - a)(1 + a) with both
// factors exact double-doubles, then one Newton correction of the root.
VECTOR_AVX2 inline Pair cosineOfArcsine(Doubles x) {
  const Doubles one = vec::broadcast(1.0);
  const Doubles a = vec::magnitude(x);
  const Pair u = vec::fastTwoSum(one, _mm256_xor_pd(a, vec::signBits()));
  const Pair w = vec::fastTwoSum(one, a);
  return vec::squareRoot(vec::productOfSums(u, w));
}

// A block whose every element is small takes the series alone.
VECTOR_AVX2 Block<1> arcTangentOf(Doubles x) {
  const bool small = vec::allLanes(vec::lessOrEqual(vec::magnitude(x), vec::broadcast(vec::kSmallSlope)));
  return vec::roundedRealAngle(small ? vec::smallSlopeAngle(x) : vec::slopeAngle(x), vec::kArctanRuleMargin);
}

VECTOR_AVX2 Block<1> arcTangent2Of(Doubles y, Doubles x) {
  const Doubles zero = vec::zero();
  const Doubles inRange = vec::both(vec::coordinateInRange(y), vec::coordinateInRange(x));
  return vec::roundedRealAngle(vec::pointAngleSum({y, zero}, {x, zero}, inRange), vec::kArctanRuleMargin);
}

// The real part of asin or acos, whose imaginary part is +0 on every lane
// in range.
template <bool cosine>
VECTOR_AVX2 inline Block<1> arcSineCosineOf(Doubles x) {
  const Doubles zero = vec::zero();
  const Doubles inRange = vec::magnitudeWithin(x, vec::kAngleSmallest, vec::kBelowOne);
  const Pair s = cosineOfArcsine(x);
  const vec::PointAngle angle =
      cosine ? vec::pointAngleSum(s, {x, zero}, inRange) : vec::pointAngleSum({x, zero}, s, inRange);
  return vec::roundedRealAngle(angle, vec::kArcsineRuleMargin);
}

VECTOR_AVX2 Block<1> arcSineRealPartOf(Doubles x) { return arcSineCosineOf<false>(x); }
VECTOR_AVX2 Block<1> arcCosineRealPartOf(Doubles x) { return arcSineCosineOf<true>(x); }

// Both parts, the imaginary +0.
VECTOR_AVX2 Block<2> arcSineOf(Doubles x) {
  const Block<1> r = arcSineRealPartOf(x);
  return {{r.value[0], vec::zero()}, r.certain};
}
VECTOR_AVX2 Block<2> arcCosineOf(Doubles x) {
  const Block<1> r = arcCosineRealPartOf(x);
  return {{r.value[0], vec::zero()}, r.certain};
}

}  // namespace

const vec::FastPath<RealRule> arcTangent{vec::walk<arcTangentOf, RealRule>};
const vec::FastPath<TwoOperandRule> arcTangent2{vec::walk<arcTangent2Of, TwoOperandRule>};
const vec::FastPath<MaybeComplexRule> arcSine{vec::walk<arcSineOf, MaybeComplexRule>};
const vec::FastPath<MaybeComplexRule> arcCosine{vec::walk<arcCosineOf, MaybeComplexRule>};
const vec::FastPath<RealPartRule> arcSineRealPart{vec::walk<arcSineRealPartOf, RealPartRule>};
const vec::FastPath<RealPartRule> arcCosineRealPart{vec::walk<arcCosineRealPartOf, RealPartRule>};

}  // namespace vec::inverse
#endif  // EXACTMEX_VECTOR
