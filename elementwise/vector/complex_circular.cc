// The fast paths of the complex sin, cos, sinh, cosh, tan and tanh
// (elementwise/vector/circular.h): the sine and cosine of the circular part
// t, one reduced angle, and e^a +- e^-a or e^(-2a) of the other part a,
// from their series in blocks whose every a is below 2^-9.
#include "elementwise/vector/circular.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/hyperbolic.h"
#include "elementwise/vector/sine_cosine.h"

namespace vec::circular {
namespace {

// |a| below this goes to the rule (a zero part among them), so that no low
// part of a product is subnormal.
constexpr double kSmallestComplexHyperbolic = 0x1p-900;

// --- complex sin, cos, sinh and cosh ---
// With t the reduced angle of the circular part (x for sin and cos, y for
// sinh and cosh) and s, d = e^a + e^-a, e^a - e^-a of the other part a
// (d with the sign of a), each part is one product, halved:
//   sin:  (sin t s, cos t d)      cos:  (cos t s, -sin t d)
//   sinh: (d cos t, s sin t)      cosh: (s cos t, d sin t)
// The x87 path rounds each product once more than the real functions, which
// the tolerance allows for.

enum class ComplexForm { sine, cosine, hyperbolicSine, hyperbolicCosine };

// e^a + e^-a and e^a - e^-a in blocks whose every a is below
// kSeriesLargestComplex, where the exponential and the quotient of
// hyperbolicPair cost far more than the series
//   e^a - e^-a = 2 (a + a^3 (1/6 + a^2/120 + a^4/5040))
//   e^a + e^-a = 2 + a^2 + a^4 (1/12 + a^2/360)
// of a (1 + kLog2eExcess), the x87 path's exponent, as in the real sinh's
// series (hyperbolic.cc): its excess a kLog2eExcess joins the odd
// correction, and moves the sum by below 2^-82 relative, which is left out.
// For a < 2^-9 the terms left out are below 2^-84 a and 2^-86; the odd
// correction u is below 2^-20.5 a and within 5 units of 2^-53 of its value
// (the roundings of a^2, a^3, the leading coefficient and the last steps),
// so the difference is within 2^-70 of its value, relatively; in the sum
// a^2 is exact (twoProduct) and the rest, below 2^-38, is within a few units
// of 2^-53 of itself. Both are as close as hyperbolicPair's (2^-70 below
// a = 1/2), inside the same tolerance.
constexpr double kSeriesLargestComplex = 0x1p-9;

VECTOR_AVX2 inline bool allBelow(__m256d a, double bound) {
  return _mm256_movemask_pd(_mm256_cmp_pd(a, _mm256_set1_pd(bound), _CMP_LT_OQ)) == 0xF;
}

VECTOR_AVX2 inline HyperbolicPair smallHyperbolicPair(__m256d a) {
  const Pair square = twoProduct(a, a);
  const __m256d z = square.high;
  __m256d odd = _mm256_fmadd_pd(_mm256_set1_pd(1.0 / 5040), z, _mm256_set1_pd(1.0 / 120));
  odd = _mm256_fmadd_pd(odd, z, _mm256_set1_pd(1.0 / 6));
  const __m256d u = _mm256_fmadd_pd(a, _mm256_set1_pd(kLog2eExcess), _mm256_mul_pd(_mm256_mul_pd(a, z), odd));
  const Pair sine = fastTwoSum(a, u);
  const __m256d even =
      _mm256_mul_pd(_mm256_mul_pd(z, z), _mm256_fmadd_pd(z, _mm256_set1_pd(1.0 / 360), _mm256_set1_pd(1.0 / 12)));
  const Pair lead = fastTwoSum(_mm256_set1_pd(2.0), z);
  const Pair sum = fastTwoSum(lead.high, _mm256_add_pd(lead.low, _mm256_add_pd(square.low, even)));
  const __m256d two = _mm256_set1_pd(2.0);
  return {sum, {_mm256_mul_pd(sine.high, two), _mm256_mul_pd(sine.low, two)}};
}

template <ComplexForm form>
VECTOR_AVX2 Block<2> complexOf(Doubles re, Doubles im) {
  constexpr bool circularReal = form == ComplexForm::sine || form == ComplexForm::cosine;
  const __m256d angle = circularReal ? re : im;
  const __m256d other = circularReal ? im : re;
  const Reduced q = reduce(angle);
  const SineCosine circular = sineCosineOf(q);
  const __m256d magnitude = vec::magnitude(other);
  const __m256d inRange = atLeastAndBelow(magnitude, kSmallestComplexHyperbolic, kLargestHyperbolic);
  const __m256d a = select(inRange, magnitude, broadcast(1.0));
  const HyperbolicPair pair = allBelow(a, kSeriesLargestComplex) ? smallHyperbolicPair(a) : hyperbolicPair(a);
  const Pair sum = pair.sum;
  const Pair difference = flipSign(pair.difference, signBitOf(other));
  Pair outRe;
  Pair outIm;
  if constexpr (form == ComplexForm::sine) {
    outRe = multiply(circular.sine, sum);
    outIm = multiply(circular.cosine, difference);
  } else if constexpr (form == ComplexForm::cosine) {
    outRe = multiply(circular.cosine, sum);
    outIm = flipSign(multiply(circular.sine, difference), _mm256_set1_pd(-0.0));
  } else if constexpr (form == ComplexForm::hyperbolicSine) {
    outRe = multiply(difference, circular.cosine);
    outIm = multiply(sum, circular.sine);
  } else {
    outRe = multiply(sum, circular.cosine);
    outIm = multiply(difference, circular.sine);
  }
  // Parts near the subnormal range (a tiny sine times a tiny difference)
  // go to the rule, which rounds them once.
  const __m256d normal = normalParts(outRe, outIm);
  outRe = half(outRe);
  outIm = half(outIm);
  const __m256d tolerance = _mm256_add_pd(hyperbolicTolerance(a), _mm256_set1_pd(kRoundingTolerance));
  const Doubles undecided =
      either(q.forRule, either(undecidedWithin(outRe, tolerance), undecidedWithin(outIm, tolerance)));
  return {{outRe.high, outIm.high}, _mm256_andnot_pd(undecided, _mm256_and_pd(inRange, normal))};
}

// --- complex tan and tanh ---
// With t the reduced angle of the circular part (x for tan, y for tanh),
// a = |w| of the other part w, sn, cs = sin t, cos t and mn = e^(-2a) - 1 (so
// that u = e^(-2a) = 1 + mn), the quotient of the x87 path's complexTangent
// divided through by e^(4a), which keeps every term below 4:
//   Q = mn^2 sn^2 + (2 + mn)^2 cs^2
//   circular part    4 u sn cs / Q        (sin 2t / (cosh 2w + cos 2t))
//   hyperbolic part  -mn (2 + mn) / Q     (sinh 2a / (cosh 2w + cos 2t)), sign of w
// No term cancels. tan is (circular, hyperbolic), tanh (hyperbolic, circular).
// Both parts share the one reciprocal 1/Q.
//
// The x87 path takes e^(2w) and e^(2w) - 1 from one exponent, the product
// a' = 2w log2e rounded to 64 bits (extended::extendedExpAndMinus1). That
// rounding is reproduced here (extendedProduct on -2a, whose rounding is
// that of 2w with the sign turned, ties to even being symmetric), so that
// both paths evaluate the quotient at the same e^(2w) and the tolerance
// holds only the roundings after it; lanes where the rounding of a' is not
// certain go to the rule.

// |w| from here up goes to the rule (e^(-2a) would leave the normal range).
constexpr double kLargestComplexTangentPart = 354.0;
// Rounding tolerance: the x87 path's quotient carries about ten roundings
// of its own after its exponent a'.
constexpr double kComplexTangentTolerance = 0x1p-60;

// In blocks whose every a is below 2^-9 (|z| = 2a (1 + kLog2eExcess) plus
// the rounding's shift below 2^-8), e^z - 1 from the series
//   z + z^2/2 + z^3 (1/6 + z/24 + z^2/120 + z^3/720 + z^4/5040),
// far cheaper than the exponential's reduction and table: the first term
// left out is below 2^-71 of the result; z^2 is exact (twoProduct) and its
// cross term with z.low kept, and the cubic rest, below 2^-18.5 of the
// result, is within a few units of 2^-53 of itself, so the sum is within
// 2^-69 of e^z - 1, relatively, as close as the exponential's (2^-70 there).
// u = 1 + mn then loses nothing (|mn| < 2^-8).
constexpr double kSeriesLargestTangent = 0x1p-9;

VECTOR_AVX2 inline Exponential smallExponential(const Pair& z) {
  const __m256d h = z.high;
  const Pair square = twoProduct(h, h);
  __m256d series = _mm256_fmadd_pd(h, _mm256_set1_pd(1.0 / 5040), _mm256_set1_pd(1.0 / 720));
  series = _mm256_fmadd_pd(h, series, _mm256_set1_pd(1.0 / 120));
  series = _mm256_fmadd_pd(h, series, _mm256_set1_pd(1.0 / 24));
  series = _mm256_fmadd_pd(h, series, _mm256_set1_pd(1.0 / 6));
  const __m256d cubic = _mm256_mul_pd(_mm256_mul_pd(square.high, h), series);
  const Pair lead = fastTwoSum(h, _mm256_mul_pd(_mm256_set1_pd(0.5), square.high));
  __m256d rest = _mm256_add_pd(lead.low, z.low);
  rest = _mm256_fmadd_pd(_mm256_set1_pd(0.5), square.low, rest);
  rest = _mm256_fmadd_pd(h, z.low, rest);
  rest = _mm256_add_pd(rest, cubic);
  const Pair minusOne = fastTwoSum(lead.high, rest);
  const Pair one = fastTwoSum(_mm256_set1_pd(1.0), minusOne.high);
  return {fastTwoSum(one.high, _mm256_add_pd(one.low, minusOne.low)), minusOne};
}

template <bool hyperbolicForm>
VECTOR_AVX2 Block<2> complexTangentOf(Doubles re, Doubles im) {
  const __m256d negative = _mm256_set1_pd(-0.0);
  const __m256d angle = hyperbolicForm ? im : re;
  const __m256d other = hyperbolicForm ? re : im;
  const Reduced q = reduce(angle);
  const SineCosine circular = sineCosineOf(q);
  const __m256d magnitude = vec::magnitude(other);
  const __m256d inRange = atLeastAndBelow(magnitude, kSmallestComplexHyperbolic, kLargestComplexTangentPart);
  const __m256d a = select(inRange, magnitude, broadcast(1.0));
  const __m256d minusTwice = _mm256_mul_pd(a, _mm256_set1_pd(-2.0));
  // The x87 path's exponent, -2a log2e rounded to 64 bits, is p.high +
  // p.rounded; the exact product is p.high + p.rest (within 2^-104 of it) and
  // minusTwice (1 + kLog2eExcess) in natural units. The exponent taken here is
  // that, moved by (p.rounded - p.rest) ln2: the difference is exact (both
  // are multiples of rest's ulp, and it is below half a unit of the 64-bit
  // grid) and its product with ln2 adds below 2^-113 of a', against the
  // exponential's own 2^-67.
  const ExtendedProduct p = extendedProduct(minusTwice, kLog2eOfX87);
  const __m256d shift = _mm256_mul_pd(_mm256_sub_pd(p.rounded, p.rest), _mm256_set1_pd(kLn2Head));
  // u itself from the exponential, not as 1 + mn, which would cancel for large a
  const Pair z = {minusTwice, _mm256_fmadd_pd(minusTwice, _mm256_set1_pd(kLog2eExcess), shift)};
  const Exponential power = allBelow(a, kSeriesLargestTangent) ? smallExponential(z) : exponential(z);
  const Pair u = power.value;
  const Pair mn = power.minusOne;
  const Pair twoPlus = twoSum(_mm256_set1_pd(2.0), mn.high);
  const Pair twoPlusMn = {twoPlus.high, _mm256_add_pd(twoPlus.low, mn.low)};
  const Pair termA = multiply(mn, circular.sine);
  const Pair termB = multiply(twoPlusMn, circular.cosine);
  const Pair quotient = addSameSign(multiply(termA, termA), multiply(termB, termB));
  const Pair reciprocal = divide({_mm256_set1_pd(1.0), _mm256_setzero_pd()}, quotient);
  const Pair sineCosine = multiply(multiply(u, circular.sine), circular.cosine);
  const __m256d four = _mm256_set1_pd(4.0);
  const Pair circularPart =
      multiply({_mm256_mul_pd(sineCosine.high, four), _mm256_mul_pd(sineCosine.low, four)}, reciprocal);
  const Pair minusMn = flipSign(mn, negative);
  const Pair hyperbolicMagnitude = multiply(multiply(minusMn, twoPlusMn), reciprocal);
  const Pair hyperbolicPart = flipSign(hyperbolicMagnitude, signBitOf(other));
  const __m256d tolerance = _mm256_set1_pd(kComplexTangentTolerance);
  const __m256d normal = normalParts(circularPart, hyperbolicPart);
  const Doubles undecided = either(either(q.forRule, p.undecided),
                                   either(undecidedWithin(circularPart, tolerance), undecidedWithin(hyperbolicPart, tolerance)));
  const __m256d certain = _mm256_andnot_pd(undecided, _mm256_and_pd(inRange, normal));
  if constexpr (hyperbolicForm) return {{hyperbolicPart.high, circularPart.high}, certain};
  return {{circularPart.high, hyperbolicPart.high}, certain};
}

}  // namespace

const FastPath<ComplexRule> complexSine{walk<complexOf<ComplexForm::sine>, ComplexRule>};
const FastPath<ComplexRule> complexCosine{walk<complexOf<ComplexForm::cosine>, ComplexRule>};
const FastPath<ComplexRule> complexHyperbolicSine{walk<complexOf<ComplexForm::hyperbolicSine>, ComplexRule>};
const FastPath<ComplexRule> complexHyperbolicCosine{walk<complexOf<ComplexForm::hyperbolicCosine>, ComplexRule>};
const FastPath<ComplexRule> complexTangent{walk<complexTangentOf<false>, ComplexRule>};
const FastPath<ComplexRule> complexHyperbolicTangent{walk<complexTangentOf<true>, ComplexRule>};

}  // namespace vec::circular
#endif  // EXACTMEX_VECTOR
