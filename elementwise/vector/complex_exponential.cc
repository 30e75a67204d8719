// The fast paths of the complex exp and pow2 (elementwise/vector/
// circular.h).
//
// e^z = 2^a cos t + i 2^a sin t with a = x log2e rounded to 64 bits as the
// x87 path has it, and t the reduced angle of y: 2^a from the exponent
// split of the real exp (exponential.h) times the pair of cis, one product
// per part. The x87 path rounds
// 2^a and each product to extended, as the complex hyperbolic cosine does
// with its own factor. For |x| < 1 the product a is taken unrounded, the
// tolerance allowing for its rounding (at most |x| 2^-64 relative in 2^a).
// pow2 is the same with a = x, and with the angle of y ln2
// (reducePowerAngle).
#include "elementwise/vector/circular.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/hyperbolic.h"
#include "elementwise/vector/sine_cosine.h"

namespace vec::circular {
namespace {

// Real parts x with kLowestExponent <= x < kLargestHyperbolic take the vector
// path of exp, zeros included (2^0 = 1 exactly); below it every part is
// under kSmallestComplexPart anyway, and the rule rounds it. The same for
// pow2 with x ln2 in place of x.
constexpr double kLowestExponent = -700.0;
constexpr double kLowestPowerExponent = -1000.0;
constexpr double kLargestPowerExponent = 1023.0;
// Below this |x| exp's a is taken unrounded.
constexpr double kRoundedExponent = 1.0;

template <bool powerOfTwo>
VECTOR_AVX2 Block<2> complexExponentialOf(Doubles re, Doubles im) {
  const Reduced q = powerOfTwo ? reducePowerAngle(im) : reduce(im);
  const SineCosine circular = sineCosineOf(q);
  const __m256d inRange = powerOfTwo ? atLeastAndBelow(re, kLowestPowerExponent, kLargestPowerExponent)
                                     : atLeastAndBelow(re, kLowestExponent, kLargestHyperbolic);
  const __m256d x = _mm256_and_pd(inRange, re);
  // the exponent a = aHigh + aLow, and the part of |x| the tolerance covers
  __m256d aHigh = x;
  __m256d aLow = _mm256_setzero_pd();
  __m256d unrounded = _mm256_setzero_pd();
  __m256d roundingUndecided = _mm256_setzero_pd();
  if constexpr (!powerOfTwo) {
    const ExtendedProduct a = extendedProduct(x, kLog2eOfX87);
    const __m256d rounded = _mm256_cmp_pd(vec::magnitude(x), _mm256_set1_pd(kRoundedExponent), _CMP_GE_OQ);
    aHigh = a.high;
    aLow = select(rounded, a.rounded, a.rest);
    unrounded = _mm256_andnot_pd(rounded, vec::magnitude(x));
    roundingUndecided = _mm256_and_pd(rounded, a.undecided);
  }
  // 2^a with a = aHigh + aLow (|aLow| < 2^-42, |a| < 1024), within 2^-67
  // relative, renormalized
  const Pair e = powerOfTwoOf(aHigh, aLow);
  const __m256d tolerance = _mm256_add_pd(hyperbolicTolerance(unrounded), _mm256_set1_pd(kRoundingTolerance));
  const Pair outRe = multiply(e, circular.cosine);
  const Pair outIm = multiply(e, circular.sine);
  const __m256d normal = normalParts(outRe, outIm);
  const Doubles undecided = either(either(q.forRule, roundingUndecided),
                                   either(undecidedWithin(outRe, tolerance), undecidedWithin(outIm, tolerance)));
  return {{outRe.high, outIm.high}, _mm256_andnot_pd(undecided, _mm256_and_pd(inRange, normal))};
}

}  // namespace

const FastPath<ComplexRule> complexExponential{walk<complexExponentialOf<false>, ComplexRule>};
const FastPath<ComplexRule> complexPowerOfTwo{walk<complexExponentialOf<true>, ComplexRule>};

}  // namespace vec::circular
#endif  // EXACTMEX_VECTOR
