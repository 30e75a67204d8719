// The real inverse hyperbolic functions, four elements at a time, each the
// logarithm of a double-double W >= 1:
//   asinh x = ln(a + sqrt(1 + a^2)) with x's sign,
//   acosh x = ln(a + sqrt((a - 1)(a + 1))) for x > 1,
//   atanh x = ln((1 + a) / (1 - a)) / 2 with x's sign, |x| < 1,
// with a = |x|, and asinh of small x and acosh just above 1 by their
// series. Every other element, and every result the rounding test leaves
// undecided, goes to the module's rule.
//
// W is formed from exact sums and products but for the roundings of low
// parts, a relative error below 2^-100 and no cancellation; the logarithm
// turns it into an absolute error below 2^-100, at most 2^-70 of
// ln W >= 2^-30 (a >= 2^-30, or for acosh x >= 1 + 2^-52, W >= 1 + 2^-25.5),
// and adds its own 2^-66 (vec::naturalLog): the result is within 2^-65.9
// of its value, relatively, as vec::roundsToHigh asks.
#include "elementwise/vector/inverse.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/inverse_steps.h"

namespace vec::inverse {
namespace {

using vec::Block;
using vec::Doubles;
using vec::Pair;

enum class Hyperbolic { sine, cosine, tangent };

// Elements in range: asinh 2^-30 <= |x| <= 2^500 (below, W - 1 would keep
// too few bits of x, and a block of such x takes the series below; above,
// 1 + x^2 would overflow); acosh 1 < x <= 2^500; atanh 2^-30 <= |x| < 1.
constexpr double kSmallest = 0x1p-30;
constexpr double kLargest = 0x1p+500;
constexpr double kAboveOne = 0x1.0000000000001p+0;

// asinh, acosh or atanh of a block by the logarithm of W.
template <Hyperbolic function>
VECTOR_AVX2 inline Block<1> byLogarithm(Doubles x) {
  const Doubles one = vec::broadcast(1.0);
  const Doubles a = vec::magnitude(x);
  Doubles inRange;
  Pair w;
  if constexpr (function == Hyperbolic::sine) {
    // W = a + sqrt(1 + a^2)
    inRange = vec::magnitudeWithin(x, kSmallest, kLargest);
    const vec::Pair square = vec::twoProduct(a, a);
    const Pair sum = vec::twoSum(one, square.high);
    w = vec::plus(a, vec::squareRoot({sum.high, _mm256_add_pd(sum.low, square.low)}));
  } else if constexpr (function == Hyperbolic::cosine) {
    // W = a + sqrt((a - 1)(a + 1)), x itself positive
    inRange = vec::both(_mm256_cmp_pd(x, vec::broadcast(kAboveOne), _CMP_GE_OQ),
                        vec::lessOrEqual(x, vec::broadcast(kLargest)));
    const Pair u = vec::twoSum(a, vec::broadcast(-1.0));
    const Pair v = vec::twoSum(a, one);
    w = vec::plus(a, vec::squareRoot(vec::productOfSums(u, v)));
  } else {
    // W = (1 + a) / (1 - a)
    inRange = vec::magnitudeWithin(x, kSmallest, vec::kBelowOne);
    const Pair u = vec::fastTwoSum(one, a);
    const Pair v = vec::fastTwoSum(one, _mm256_xor_pd(a, vec::signBits()));
    w = vec::quotient(u, v);
  }
  Pair r = vec::logarithmWhere(inRange, w);
  if constexpr (function == Hyperbolic::tangent) r = vec::scaled(r, 0.5);
  const Doubles certain = vec::both(inRange, vec::roundsToHigh(r));
  if constexpr (function == Hyperbolic::cosine) return {{r.high}, certain};
  return {{_mm256_xor_pd(r.high, _mm256_and_pd(vec::signBits(), x))}, certain};
}

// acosh just above 1, where the logarithm of W = a + sqrt((a - 1)(a + 1))
// costs more than needed: with d = x - 1 (exact, x <= 2),
//   acosh(1 + d) = sqrt(2d) (1 + c1 d + c2 d^2 + ... + c10 d^10),
// c_k = (-1)^k (2k)! / (4^k k!^2 (2k + 1) 2^k), rounded to double, c1 in
// two parts. For 2^-52 <= d <= 2^-5 the first term left out, |c11| d^11
// with |c11| < 2^-18, is below 2^-73; the root is a double-double within
// 2^-104 (vec::squareRoot), c1 d is exact as a double-double (one fused
// step), and the rest, d^2 (c2 + ... + c10 d^8) below 2^-15.7, is within
// four roundings of its value, 2^-66.7; the product with the root rounds
// only terms below 2^-15.7 of the result (2^-68.7 each): in all the value is
// within 2^-66 of acosh x, relatively, as vec::roundsToHigh asks.
constexpr double kSeriesAboveOne = 1 + 0x1p-5;
constexpr double kAcoshC1Head = -0x1.5555555555555p-4;
constexpr double kAcoshC1Tail = -0x1.5555555555555p-58;
constexpr double kAcoshC2 = 3.0 / 160;
constexpr double kAcoshC3 = -5.0 / 896;
constexpr double kAcoshC4 = 35.0 / 18432;
constexpr double kAcoshC5 = -63.0 / 90112;
constexpr double kAcoshC6 = 231.0 / 851968;
constexpr double kAcoshC7 = -143.0 / 1310720;
constexpr double kAcoshC8 = 6435.0 / 142606336;
constexpr double kAcoshC9 = -12155.0 / 637534208;
constexpr double kAcoshC10 = 46189.0 / 5637144576;

VECTOR_AVX2 inline Block<1> hyperbolicArcCosineBySeries(Doubles x) {
  const Doubles d = _mm256_sub_pd(x, vec::broadcast(1.0));
  const Pair root = vec::squareRoot({_mm256_add_pd(d, d), vec::zero()});
  Doubles p = _mm256_fmadd_pd(vec::broadcast(kAcoshC10), d, vec::broadcast(kAcoshC9));
  p = _mm256_fmadd_pd(p, d, vec::broadcast(kAcoshC8));
  p = _mm256_fmadd_pd(p, d, vec::broadcast(kAcoshC7));
  p = _mm256_fmadd_pd(p, d, vec::broadcast(kAcoshC6));
  p = _mm256_fmadd_pd(p, d, vec::broadcast(kAcoshC5));
  p = _mm256_fmadd_pd(p, d, vec::broadcast(kAcoshC4));
  p = _mm256_fmadd_pd(p, d, vec::broadcast(kAcoshC3));
  p = _mm256_fmadd_pd(p, d, vec::broadcast(kAcoshC2));
  // the series' sum less 1: lead.high + rest
  const Pair lead = vec::twoProduct(d, vec::broadcast(kAcoshC1Head));
  const Doubles rest = _mm256_add_pd(
      lead.low, _mm256_fmadd_pd(_mm256_mul_pd(d, d), p, _mm256_mul_pd(d, vec::broadcast(kAcoshC1Tail))));
  // root (1 + lead.high + rest), lead.high's product exact
  const Pair product = vec::twoProduct(root.high, lead.high);
  const Pair head = vec::fastTwoSum(root.high, product.high);
  const Doubles low = _mm256_add_pd(_mm256_add_pd(head.low, product.low),
                                    _mm256_fmadd_pd(root.high, rest, _mm256_fmadd_pd(root.low, lead.high, root.low)));
  const Pair r = vec::fastTwoSum(head.high, low);
  const Doubles inRange = vec::both(_mm256_cmp_pd(x, vec::broadcast(kAboveOne), _CMP_GE_OQ),
                                    vec::lessOrEqual(x, vec::broadcast(kSeriesAboveOne)));
  return {{r.high}, vec::both(inRange, vec::roundsToHigh(r))};
}

// asinh near zero, where the logarithm of W = a + sqrt(1 + a^2) keeps too
// few bits of a below 2^-30 and costs more than needed above: the odd series
//   asinh a = a + a^3 (c3 + c5 a^2 + c7 a^4 + c9 a^6),
// c_(2k+1) = (-1)^k (2k)! / (4^k k!^2 (2k + 1)), rounded to double. For
// 2^-300 <= a <= 2^-7 the first term left out, |c11| a^11 with
// |c11| < 1/32, is below 2^-75 a; the correction u = a^3 (...) is below
// 2^-16.5 a and within 5 units of 2^-53 of its value (the roundings of a^2,
// a^3, c3 and the last two steps), so a + u, exact as a double-double, is
// within 2^-67 of asinh a, relatively. Every step stays in the normal
// range; lanes outside those bounds are not in range.
constexpr double kSeriesSmallest = 0x1p-300;
constexpr double kSeriesLargest = 0x1p-7;
constexpr double kAsinhC3 = -1.0 / 6;
constexpr double kAsinhC5 = 3.0 / 40;
constexpr double kAsinhC7 = -5.0 / 112;
constexpr double kAsinhC9 = 35.0 / 1152;

VECTOR_AVX2 inline Block<1> hyperbolicArcSineBySeries(Doubles x) {
  const Doubles a = vec::magnitude(x);
  const Doubles z = _mm256_mul_pd(a, a);
  Doubles q = _mm256_fmadd_pd(vec::broadcast(kAsinhC9), z, vec::broadcast(kAsinhC7));
  q = _mm256_fmadd_pd(q, z, vec::broadcast(kAsinhC5));
  q = _mm256_fmadd_pd(q, z, vec::broadcast(kAsinhC3));
  const Doubles u = _mm256_mul_pd(_mm256_mul_pd(a, z), q);
  const Pair r = vec::fastTwoSum(a, u);
  const Doubles inRange = vec::magnitudeWithin(x, kSeriesSmallest, kSeriesLargest);
  return {{_mm256_xor_pd(r.high, _mm256_and_pd(vec::signBits(), x))}, vec::both(inRange, vec::roundsToHigh(r))};
}

// A block all of whose lanes are at most the series' limit in magnitude
// (NaNs are not) takes the series.
VECTOR_AVX2 Block<1> hyperbolicArcSineOf(Doubles x) {
  if (vec::allLanes(vec::lessOrEqual(vec::magnitude(x), vec::broadcast(kSeriesLargest)))) {
    return hyperbolicArcSineBySeries(x);
  }
  return byLogarithm<Hyperbolic::sine>(x);
}

// acosh and atanh: the real parts alone, and both parts with the imaginary
// +0 (on every lane in range).
VECTOR_AVX2 Block<1> hyperbolicArcCosineRealPartOf(Doubles x) {
  // a block all of whose lanes are at most the series' limit (NaNs are not)
  // takes the series; the logarithm, the general case, is laid out first
  if (!vec::allLanes(vec::lessOrEqual(x, vec::broadcast(kSeriesAboveOne)))) [[likely]] {
    return byLogarithm<Hyperbolic::cosine>(x);
  }
  return hyperbolicArcCosineBySeries(x);
}
VECTOR_AVX2 Block<1> hyperbolicArcTangentRealPartOf(Doubles x) { return byLogarithm<Hyperbolic::tangent>(x); }
VECTOR_AVX2 Block<2> hyperbolicArcCosineOf(Doubles x) {
  const Block<1> r = hyperbolicArcCosineRealPartOf(x);
  return {{r.value[0], vec::zero()}, r.certain};
}
VECTOR_AVX2 Block<2> hyperbolicArcTangentOf(Doubles x) {
  const Block<1> r = hyperbolicArcTangentRealPartOf(x);
  return {{r.value[0], vec::zero()}, r.certain};
}

}  // namespace

const vec::FastPath<RealRule> hyperbolicArcSine{vec::walk<hyperbolicArcSineOf, RealRule>};
const vec::FastPath<MaybeComplexRule> hyperbolicArcCosine{vec::walk<hyperbolicArcCosineOf, MaybeComplexRule>};
const vec::FastPath<MaybeComplexRule> hyperbolicArcTangent{vec::walk<hyperbolicArcTangentOf, MaybeComplexRule>};
const vec::FastPath<RealPartRule> hyperbolicArcCosineRealPart{
    vec::walk<hyperbolicArcCosineRealPartOf, RealPartRule>};
const vec::FastPath<RealPartRule> hyperbolicArcTangentRealPart{
    vec::walk<hyperbolicArcTangentRealPartOf, RealPartRule>};

}  // namespace vec::inverse
#endif  // EXACTMEX_VECTOR
