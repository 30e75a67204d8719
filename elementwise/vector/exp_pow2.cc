// e^x and 2^x of real elements, and pow2's scaling f * 2^e.
//
// The x87 path's e^x (elementwise/exp.cc): a = x * log2e rounded to 64
// bits, then 2^a in extended (error below 1.5 units of 2^-64 on a
// significand in [1/2, 2)), rounded to double. The fast path forms the exact
// product x * log2e, rounds it to 64 bits as the x87 does, and evaluates 2^a
// with a relative error below 2^-67; the x87 result is then within kExpBound
// (relative) of the fast value, and the rounding test decides the rest. 2^x
// (elementwise/pow2.cc) is the same with a = x exactly.
#include "elementwise/constants.h"
#include "elementwise/vector/constants.h"
#include "elementwise/vector/exp_log.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/exponential.h"

namespace vec::exp_log {
namespace {

constexpr double kExpBound = 0x1p-62;
// Up to kExpNearZero the fast path may leave out the rounding of a' to 64
// bits, bounding its effect by |a'| kExpUnroundedBound (> 2^-64 ln2) instead.
constexpr double kExpNearZero = 8.0;
constexpr double kExpUnroundedBound = 0x1.8p-65;
// log2e of the x87 in two doubles (exponential.h).
constexpr double kLog2eHead = kLog2eOfX87.head;
constexpr double kLog2eTail = kLog2eOfX87.tail;
// Limits of the fast domain: below 2^-30 the result is within 2^-43 of 1,
// beyond 708 (pow2: 1020) it nears the subnormals and the overflow.
constexpr double kExpSmallest = 0x1p-30;
constexpr double kExpLargest = 708.0;
constexpr double kPow2Largest = 1020.0;

constexpr uint64_t kExponentField = 0x7FF0000000000000ULL;
constexpr uint64_t kSignificandField = 0x000FFFFFFFFFFFFFULL;

VECTOR_AVX2 inline Doubles add(Doubles a, Doubles b) { return _mm256_add_pd(a, b); }
VECTOR_AVX2 inline Doubles sub(Doubles a, Doubles b) { return _mm256_sub_pd(a, b); }
VECTOR_AVX2 inline Doubles mul(Doubles a, Doubles b) { return _mm256_mul_pd(a, b); }
VECTOR_AVX2 inline Doubles fma(Doubles a, Doubles b, Doubles c) { return _mm256_fmadd_pd(a, b, c); }
VECTOR_AVX2 inline Doubles constant(double v) { return _mm256_set1_pd(v); }

// e^x for a block, the undecided lanes marked (valid in the fast domain).
// With roundAsX87, a' is rounded to 64 bits as the x87 rounds it; without,
// for |x| < kExpNearZero, the fast path works with a' itself and the bound
// covers the x87's rounding of it (below 2^(e-64), a relative error below
// |a'| 2^-64 ln2 in the result).
//
// As ExpForm::powerOfTwo it is 2^x (pow2), where a' = x exactly.
enum class ExpForm { nearZero, roundAsX87, powerOfTwo };

template <ExpForm form>
VECTOR_AVX2 inline Rounded expBlock(Doubles x) {
  constexpr bool roundAsX87 = form == ExpForm::roundAsX87;
  // a' = x * log2e exactly = h1 + l1 + h2 + l2, with |l1| <= 2^(e-53),
  // |h2| < 2^(e-52) and |l2| <= 2^(e-106) for a' in [2^e, 2^(e+1))
  const Pair p1 = form == ExpForm::powerOfTwo ? Pair{x, zero()} : twoProduct(x, constant(kLog2eHead));
  const Doubles h1 = p1.high;
  // a' = m/128 + base + w (exponentSplit)
  const ExponentSplit split = exponentSplit(h1);
  const Doubles w = form == ExpForm::powerOfTwo ? zero() : fma(x, constant(kLog2eTail), p1.low);
  Doubles r = w;
  Doubles undecided = zero();
  Doubles bound = constant(kExpBound);
  if constexpr (roundAsX87) {
    // The x87 rounds a' to 64 bits: a grid of u = 2^(e - 63). m/128 and base
    // lie on that grid (as even multiples of u), so rounding a' is rounding
    // w = l1 + h2 + l2 to it, by adding and taking away C = 1.5 * 2^52 u
    // (ties to even, as the x87's). w is taken as l1 + h2 rounded, within
    // 2^(e-104) of it; where that leaves w within 2^(e-103) of a point halfway
    // between grid points, the rounding is not certain and the element goes to
    // the x87. So do the elements whose h1 lies within four ulps of a power of
    // two, where e may not be h1's exponent. (vec::extendedProduct takes the
    // same steps for the complex forms; called here, it gave the same
    // instructions in another register allocation, measured up to 40% slower
    // on wide arguments.)
    const Words h1Bits = bitsOf(h1);
    const Words exponent = _mm256_and_si256(h1Bits, broadcastWord(kExponentField));
    const Doubles halfU = fromBits(_mm256_sub_epi64(exponent, broadcastWord(64ULL << 52)));
    const Doubles tolerance = fromBits(_mm256_sub_epi64(exponent, broadcastWord(103ULL << 52)));
    const Doubles shift = fromBits(
        _mm256_or_si256(_mm256_sub_epi64(exponent, broadcastWord(11ULL << 52)), broadcastWord(1ULL << 51)));
    const Words nearPower = _mm256_cmpgt_epi64(
        broadcastWord(8), _mm256_and_si256(_mm256_add_epi64(h1Bits, broadcastWord(4)), broadcastWord(kSignificandField)));
    r = sub(add(w, shift), shift);
    undecided = lessOrEqual(magnitude(sub(magnitude(sub(w, r)), halfU)), tolerance);
    undecided = either(undecided, _mm256_castsi256_pd(nearPower));
  } else if constexpr (form == ExpForm::nearZero) {
    bound = fma(magnitude(h1), constant(kExpUnroundedBound), bound);
  }
  // now a = m/128 + base + r
  const ScaledPower power = powerOfTwoOfSplit(split, r);
  Rounded result = roundIfCertain(power.high, power.low, mul(power.high, bound));
  result.value = mul(result.value, power.scale);
  result.undecided = either(result.undecided, undecided);
  return result;
}

// The lanes with smallest <= |x| <= largest (not NaN).
VECTOR_AVX2 inline Doubles magnitudeWithin(Doubles x, double smallest, double largest) {
  const Doubles size = magnitude(x);
  return both(lessOrEqual(constant(smallest), size), lessOrEqual(size, constant(largest)));
}

// The certain lanes of an exponential: in the fast domain and decided.
VECTOR_AVX2 inline Block<1> certainLanes(Rounded result, Doubles inDomain) {
  return {{result.value}, _mm256_andnot_pd(result.undecided, inDomain)};
}

VECTOR_AVX2 Block<1> expOfBlock(Doubles x) {
  const Doubles inDomain = magnitudeWithin(x, kExpSmallest, kExpLargest);
  const Rounded result = allLanes(lessThan(magnitude(x), constant(kExpNearZero))) ? expBlock<ExpForm::nearZero>(x)
                                                                                   : expBlock<ExpForm::roundAsX87>(x);
  return certainLanes(result, inDomain);
}

VECTOR_AVX2 Block<1> pow2OfBlock(Doubles x) {
  return certainLanes(expBlock<ExpForm::powerOfTwo>(x), magnitudeWithin(x, kExpSmallest, kPow2Largest));
}

// f * 2^trunc(e) where trunc(e) lies in [-1022, 1023] and f is not NaN: 2^k
// is a double, and one multiplication rounds f 2^k once, as the x87 path
// rounds its exact scaled value once (to a subnormal, or to Inf, as well).
VECTOR_AVX2 Block<1> scaleOfBlock(Doubles fraction, Doubles exponent) {
  const Doubles inDomain =
      both(both(lessThan(constant(-1023.0), exponent), lessThan(exponent, constant(1024.0))),
           _mm256_cmp_pd(fraction, fraction, _CMP_ORD_Q));
  const Doubles power = powerOfTwo(integerOf(_mm256_round_pd(exponent, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)));
  return {{mul(fraction, power)}, inDomain};
}

}  // namespace

const FastPath<RealRule> expOfReal{walk<expOfBlock, RealRule>};
const FastPath<RealRule> pow2OfReal{walk<pow2OfBlock, RealRule>};
const FastPath<ScaleRule> scaleByPowerOfTwo{walk<scaleOfBlock, ScaleRule>};

}  // namespace vec::exp_log
#endif  // EXACTMEX_VECTOR
