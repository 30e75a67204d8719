// The fast paths of the real sin, cos, tan and cis and of cis with
// magnitudes (elementwise/vector/circular.h): one reduction of the angle,
// the sine or cosine of the reduced angle with its quadrant's sign, and the
// rounding test with room for the x87 path's error.
#include "elementwise/vector/circular.h"

#if EXACTMEX_VECTOR
#include <limits>

#include "elementwise/vector/sine_cosine.h"

namespace vec::circular {
namespace {

// sin t, or cos t = sin(t + pi/2) with quadrantShift 1, of four angles x.
template <int quadrantShift>
VECTOR_AVX2 Block<1> sineOfQuadrant(Doubles x) {
  const Reduced q = reduce(x);
  const __m256i one = _mm256_set1_epi64x(1);
  const __m256i k = _mm256_add_epi64(q.quadrant, _mm256_set1_epi64x(quadrantShift));
  // sin(k pi/2 + y) is sin y, cos y, -sin y, -cos y for k = 0, 1, 2, 3 (mod 4)
  const __m256d useCosine = _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(k, one), one));
  __m256d sign = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(k, _mm256_set1_epi64x(2)), 62));
  if constexpr (quadrantShift == 0) sign = _mm256_xor_pd(sign, q.signOfAngle);  // the sine is odd
  const Pair value = sineOrCosine(q, useCosine);
  const Doubles undecided = either(q.forRule, undecidedWithin(value, broadcast(kRoundingTolerance)));
  return {{_mm256_xor_pd(value.high, sign)}, _mm256_andnot_pd(undecided, everyLane())};
}

// tan t of four angles x: tan(k pi/2 + y) is tan y for even k and
// -cos y / sin y for odd k, the quotient in double-double.
VECTOR_AVX2 Block<1> tangentOf(Doubles x) {
  const Reduced q = reduce(x);
  const __m256d odd = quadrantBit(q.quadrant, 1);
  const SineCosine y = sineAndCosine(q);
  const Pair numerator = select(odd, y.cosine, y.sine);
  const Pair denominator = select(odd, y.sine, y.cosine);
  const Pair value = divide(numerator, denominator);
  const Doubles undecided = either(q.forRule, undecidedWithin(value, broadcast(kTangentTolerance)));
  const __m256d sign = _mm256_xor_pd(_mm256_and_pd(odd, _mm256_set1_pd(-0.0)), q.signOfAngle);
  return {{_mm256_xor_pd(value.high, sign)}, _mm256_andnot_pd(undecided, everyLane())};
}

// cos t and sin t of four angles x.
VECTOR_AVX2 Block<2> cosineSineOf(Doubles x) {
  const Reduced q = reduce(x);
  const SineCosine pair = sineCosineOf(q);
  const __m256d tolerance = broadcast(kRoundingTolerance);
  const Doubles undecided =
      either(q.forRule, either(undecidedWithin(pair.sine, tolerance), undecidedWithin(pair.cosine, tolerance)));
  return {{pair.cosine.high, pair.sine.high}, _mm256_andnot_pd(undecided, everyLane())};
}

// r cos t and r sin t: the double-double cosine and sine times the double r,
// with room for the x87 path's rounding of the product to 64 bits.

// Magnitudes with |r| from here up to the largest finite double take the
// vector path (no low part of a product is subnormal).
constexpr double kSmallestMagnitude = 0x1p-900;
constexpr double kScaledTolerance = 0x1.8p-63;

VECTOR_AVX2 Block<2> scaledCosineSineOf(Doubles x, Doubles r) {
  const __m256d tolerance = broadcast(kScaledTolerance);
  const Reduced q = reduce(x);
  const SineCosine pair = sineCosineOf(q);
  const __m256d inRange =
      atLeastAndBelow(vec::magnitude(r), kSmallestMagnitude, std::numeric_limits<double>::max());
  const Pair m = {select(inRange, r, broadcast(1.0)), _mm256_setzero_pd()};
  const Pair cosine = multiply(m, pair.cosine);
  const Pair sine = multiply(m, pair.sine);
  const __m256d normal = normalParts(cosine, sine);
  const Doubles undecided =
      either(q.forRule, either(undecidedWithin(cosine, tolerance), undecidedWithin(sine, tolerance)));
  return {{cosine.high, sine.high}, _mm256_andnot_pd(undecided, _mm256_and_pd(inRange, normal))};
}

}  // namespace

const FastPath<RealRule> sine{walk<sineOfQuadrant<0>, RealRule>};
const FastPath<RealRule> cosine{walk<sineOfQuadrant<1>, RealRule>};
const FastPath<RealRule> tangent{walk<tangentOf, RealRule>};
const FastPath<CosineSineRule> cosineSine{walk<cosineSineOf, CosineSineRule>};
const FastPath<ScaledCosineSineRule> scaledCosineSine{walk<scaledCosineSineOf, ScaledCosineSineRule>};

}  // namespace vec::circular
#endif  // EXACTMEX_VECTOR
