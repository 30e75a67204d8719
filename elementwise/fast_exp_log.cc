#include "elementwise/fast_exp_log.h"

#include "elementwise/constants.h"
#include "elementwise/cpu_features.h"
#include "elementwise/vector.h"
#include "elementwise/vector/arctangent.h"
#include "elementwise/vector/exponential.h"
#include "elementwise/vector/logarithm.h"

#if EXACTMEX_VECTOR
#endif

namespace fast {

#if EXACTMEX_VECTOR
namespace {

using vec::Doubles;
using vec::Pair;
using vec::Words;
using vec::naturalLog;

// The x87 path's e^x: a = x * log2e rounded to 64 bits, then 2^a in
// extended (error below 1.5 units of 2^-64 on a significand in [1/2, 2)),
// rounded to double. The fast path forms the exact product x * log2e,
// rounds it to 64 bits as the x87 does, and evaluates 2^a with a relative
// error below 2^-67; the x87 result is then within kExpBound (relative) of
// the fast value, and the rounding test decides the rest.
constexpr double kExpBound = 0x1p-62;
// Up to kExpNearZero the fast path may leave out the rounding of a' to 64
// bits, bounding its effect by |a'| kExpUnroundedBound (> 2^-64 ln2) instead.
constexpr double kExpNearZero = 8.0;
constexpr double kExpUnroundedBound = 0x1.8p-65;
// log2e of the x87 in two doubles: the head rounded to 53 bits, the rest
// (11 bits) exact.
constexpr double kLog2eHead = static_cast<double>(constants::log2e);
constexpr double kLog2eTail = static_cast<double>(constants::log2e - kLog2eHead);
// ln 2 in two doubles.
constexpr double kLn2Head = 0x1.62e42fefa39efp-1;
constexpr double kLn2Tail = 0x1.abc9e3b39803fp-56;
// 2^r - 1 = r ln2 + c2 r^2 + ... + c6 r^6 + O(2^-72) for |r| <= 1/256:
// c_k = ln2^k / k!, rounded to double.
constexpr double kExpC2 = 0x1.ebfbdff82c58fp-3;
constexpr double kExpC3 = 0x1.c6b08d704a0c0p-5;
constexpr double kExpC4 = 0x1.3b2ab6fba4e77p-7;
constexpr double kExpC5 = 0x1.5d87fe78a6731p-10;
constexpr double kExpC6 = 0x1.430912f86c787p-13;
// Limits of the fast domain: below 2^-30 the result is within 2^-43 of 1,
// beyond 708 (pow2: 1020) it nears the subnormals and the overflow.
constexpr double kExpSmallest = 0x1p-30;
constexpr double kExpLargest = 708.0;
constexpr double kPow2Largest = 1020.0;

// The x87 path's logarithms: a constant (1 for log2, ln 2 or log10 2
// rounded to 64 bits, relative error below 2^-65) times log2 x by FYL2X
// (within an ulp of extended), rounded to double. The fast value has a
// relative error below 2^-66.
constexpr double kLogBound = 0x1.6p-62;

// 1/ln 2 = log2 e and 1/ln 10 = log10 e in two doubles each, within 2^-106.
constexpr double kLog2eHead53 = 0x1.71547652b82fep+0;
constexpr double kLog2eTail53 = 0x1.777d0ffda0d24p-56;
constexpr double kLog10eHead = 0x1.bcb7b1526e50ep-2;
constexpr double kLog10eTail = 0x1.95355baaafad3p-57;

constexpr double kSmallestNormal = 0x1p-1022;
constexpr double kLargestFinite = 0x1.fffffffffffffp+1023;
// 1.5 * 2^52: adding it rounds a double of magnitude below 2^51 to an
// integer, whose two's complement then sits in the low bits.
constexpr double kIntegerShift = 0x1.8p52;
constexpr uint64_t kExponentField = 0x7FF0000000000000ULL;
constexpr uint64_t kSignificandField = 0x000FFFFFFFFFFFFFULL;
constexpr uint64_t kOneBits = 0x3FF0000000000000ULL;

VECTOR_AVX2 inline Doubles add(Doubles a, Doubles b) { return _mm256_add_pd(a, b); }
VECTOR_AVX2 inline Doubles sub(Doubles a, Doubles b) { return _mm256_sub_pd(a, b); }
VECTOR_AVX2 inline Doubles mul(Doubles a, Doubles b) { return _mm256_mul_pd(a, b); }
VECTOR_AVX2 inline Doubles fma(Doubles a, Doubles b, Doubles c) { return _mm256_fmadd_pd(a, b, c); }
VECTOR_AVX2 inline Doubles constant(double v) { return _mm256_set1_pd(v); }

// The integer value of a double holding an integer below 2^51 in magnitude,
// one per 64-bit lane.
VECTOR_AVX2 inline Words integerOf(Doubles integral) {
  return _mm256_sub_epi64(vec::bitsOf(add(integral, constant(kIntegerShift))),
                          vec::bitsOf(constant(kIntegerShift)));
}


// Stores the block's results and hands the undecided lanes to `exact`.
VECTOR_AVX2 inline void storeBlock(double* y, const double* x, Doubles value, Doubles undecided,
                                   ScalarFunction exact) {
  vec::store(y, value);
  int lanes = vec::laneBits(undecided);
  while (lanes != 0) {
    const int lane = __builtin_ctz(lanes);
    y[lane] = exact(x[lane]);
    lanes &= lanes - 1;
  }
}

VECTOR_AVX2 size_t sqrtBlocks(double* y, const double* x, size_t k, bool magnitude) {
  while (k >= vec::kLanes) {
    Doubles v = vec::load(x + k - vec::kLanes);
    if (magnitude) {
      v = vec::magnitude(v);
      if (!vec::allLanes(vec::lessOrEqual(vec::zero(), v))) return k;  // a NaN
    } else {
      // sign bit clear and not NaN: the bits, as signed integers, from those
      // of +0 to those of +Inf
      const Words bits = vec::bitsOf(v);
      const Words nonNegative = _mm256_andnot_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), bits),
                                                    _mm256_cmpgt_epi64(vec::broadcastWord(kExponentField + 1), bits));
      if (!vec::allLanes(_mm256_castsi256_pd(nonNegative))) return k;
    }
    k -= vec::kLanes;
    vec::store(y + k, _mm256_sqrt_pd(v));
  }
  return k;
}

// e^x for a block in the fast domain; the undecided lanes marked. With
// roundAsX87, a' is rounded to 64 bits as the x87 rounds it; without, for
// |x| < kExpNearZero, the fast path works with a' itself and the bound
// covers the x87's rounding of it (below 2^(e-64), a relative error below
// |a'| 2^-64 ln2 in the result).
//
// As ExpForm::powerOfTwo it is 2^x (pow2), where a' = x exactly.
enum class ExpForm { nearZero, roundAsX87, powerOfTwo };

template <ExpForm form>
VECTOR_AVX2 inline vec::Rounded expBlock(Doubles x) {
  constexpr bool roundAsX87 = form == ExpForm::roundAsX87;
  // a' = x * log2e exactly = h1 + l1 + h2 + l2, with |l1| <= 2^(e-53),
  // |h2| < 2^(e-52) and |l2| <= 2^(e-106) for a' in [2^e, 2^(e+1))
  const Pair p1 = form == ExpForm::powerOfTwo ? Pair{x, vec::zero()} : vec::twoProduct(x, constant(kLog2eHead));
  const Doubles h1 = p1.high;
  // m = a' * 128 to the nearest integer; a' = m/128 + base + w with base
  // exact (|base| <= 1/256 + an ulp, a multiple of h1's ulp).
  const Doubles m = _mm256_round_pd(mul(h1, constant(128.0)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const Doubles base = sub(h1, mul(m, constant(1.0 / 128)));
  const Doubles w = form == ExpForm::powerOfTwo ? vec::zero() : fma(x, constant(kLog2eTail), p1.low);
  Doubles r = w;
  Doubles undecided = vec::zero();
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
    const Words h1Bits = vec::bitsOf(h1);
    const Words exponent = _mm256_and_si256(h1Bits, vec::broadcastWord(kExponentField));
    const Doubles halfU = vec::fromBits(_mm256_sub_epi64(exponent, vec::broadcastWord(64ULL << 52)));
    const Doubles tolerance = vec::fromBits(_mm256_sub_epi64(exponent, vec::broadcastWord(103ULL << 52)));
    const Doubles shift = vec::fromBits(
        _mm256_or_si256(_mm256_sub_epi64(exponent, vec::broadcastWord(11ULL << 52)), vec::broadcastWord(1ULL << 51)));
    const Words nearPower = _mm256_cmpgt_epi64(
        vec::broadcastWord(8),
        _mm256_and_si256(_mm256_add_epi64(h1Bits, vec::broadcastWord(4)), vec::broadcastWord(kSignificandField)));
    r = sub(add(w, shift), shift);
    undecided = vec::lessOrEqual(vec::magnitude(sub(vec::magnitude(sub(w, r)), halfU)), tolerance);
    undecided = vec::either(undecided, _mm256_castsi256_pd(nearPower));
  } else if constexpr (form == ExpForm::nearZero) {
    bound = fma(vec::magnitude(h1), constant(kExpUnroundedBound), bound);
  }
  // now a = m/128 + base + r; 2^(base + r) = 1 + p
  const Doubles rSum = add(base, r);
  const Pair lead = vec::twoProduct(base, constant(kLn2Head));
  Doubles pLow = add(lead.low, fma(r, constant(kLn2Head), mul(base, constant(kLn2Tail))));
  const Doubles poly =
      fma(rSum, fma(rSum, fma(rSum, fma(rSum, constant(kExpC6), constant(kExpC5)), constant(kExpC4)), constant(kExpC3)),
          constant(kExpC2));
  pLow = fma(mul(rSum, rSum), poly, pLow);
  // 2^(m/128) = 2^n T with j = m mod 128, n = floor(m / 128)
  const Words mInteger = integerOf(m);
  const Words j = _mm256_and_si256(mInteger, vec::broadcastWord(127));
  // 2^n by its bits: (m - j) / 128 = n put in the exponent field, biased
  const Doubles power =
      vec::fromBits(_mm256_add_epi64(_mm256_slli_epi64(_mm256_sub_epi64(mInteger, j), 45), vec::broadcastWord(kOneBits)));
  const Pair t = vec::exp2TableEntries(j);
  const Doubles tHead = t.high;
  const Doubles tTail = t.low;
  // T (1 + p) = tHead + tHead lead.high + (tTail + tHead pLow + tTail lead.high)
  const Pair scaled = vec::twoProduct(tHead, lead.high);
  const Pair sum = vec::fastTwoSum(tHead, scaled.high);
  const Doubles low =
      add(add(sum.low, scaled.low), add(fma(tHead, pLow, tTail), mul(tTail, lead.high)));
  vec::Rounded result = vec::roundIfCertain(sum.high, low, mul(sum.high, bound));
  result.value = mul(result.value, power);
  result.undecided = vec::either(result.undecided, undecided);
  return result;
}


// The double-double v of ln x times 1/ln(base): for base 2 and 10 the
// product with 1/ln(base) in two doubles (within 2^-106).
template <LogBase base>
VECTOR_AVX2 inline Pair inBase(Pair v) {
  if constexpr (base == LogBase::natural) {
    return v;
  } else {
    const double scaleHead = base == LogBase::two ? kLog2eHead53 : kLog10eHead;
    const double scaleTail = base == LogBase::two ? kLog2eTail53 : kLog10eTail;
    const Pair scaled = vec::twoProduct(v.high, constant(scaleHead));
    return {scaled.high, fma(v.high, constant(scaleTail), fma(v.low, constant(scaleHead), scaled.low))};
  }
}

// log x in the base for a block of positive normal finite x; the undecided
// lanes marked. ln x first, then for base 2 or 10 times 1/ln(base).
template <LogBase base>
VECTOR_AVX2 inline vec::Rounded logBlock(Doubles x) {
  const Pair value = inBase<base>(naturalLog<false>(x, vec::zero()));
  return vec::roundIfCertain(value.high, value.low, mul(vec::magnitude(value.high), constant(kLogBound)));
}

// --- complex logarithms ---
//
// log z = ln|z| + atan2(y, x) i for z = x + y i, in the base: both parts
// times 1/ln(base) (the real part) and the rules' constant (the imaginary
// part). W = |z|^2 = x^2 + y^2 is a double-double from the exact squares
// (a relative error below 2^-103), its logarithm halved is the real part,
// and the angle comes from the arctangent core (vec::angleOfPoint).
//
// The x87 path's real part is H log2 W with H = scale / 2 rounded to 64
// bits (relative error below 2^-65) and one of three forms: log2 of the
// sum of the rounded squares (W within 2^-63 relative, so an absolute error
// below 1.45 |H| 2^-63, plus 2^-63 relative for FYL2X); the unbalanced
// sum of two logarithms (each within 2^-63 of itself, the small one below
// 1.45 |H| 2^-9, and the sum rounded); or, where the rounded W lies within
// 1/4 of 1, H log2(1 + t) with t = W - 1 within 2^-63 relative (that error
// carried at most 1.16-fold) and FYL2XP1's 2^-63. Away from the unit circle
// its error is therefore below (|R| + |H|) 2^-62 and near it (W within
// [0.76, 1.24], where the x87 surely takes the third form) below
// |R| 2^-61, with R the result. The fast value adds a relative error below
// 2^-66 and, near W = 1, an absolute one below 2^-98 (W's own error carried
// into the logarithm, and the roundings of the terms of its low part), which
// the near bound includes; a W too close to 1 for that is left undecided.
//
// The x87 path's imaginary part is the partial arctangent (within 2^-63
// relative) times the rules' constant K in extended (one more rounding, 2^-64);
// the fast value is the angle's double-double times K's 64 bits in two
// doubles, so that (|v| 2^-62) bounds both errors together.
//
// Elements in range: W within [2^-960, 2^960], so that the squares
// neither overflow nor lose more than 2^-1074 to underflow, and both parts
// in the angle's range; both parts nonzero and finite therefore.
constexpr double kModulusSquaredSmallest = 0x1p-960;
constexpr double kModulusSquaredLargest = 0x1p+960;
constexpr double kNearCircleLow = 0.76;
constexpr double kNearCircleHigh = 1.24;
constexpr double kComplexFarBound = 0x1p-62;
constexpr double kComplexNearBound = 0x1p-61;
constexpr double kComplexAbsoluteBound = 0x1p-98;
constexpr double kAngleBound = 0x1p-62;
// The rules' constant for log10 e (64 bits) in two doubles, exactly.
constexpr double kLog10eRuleHead = static_cast<double>(constants::log10eRule);
constexpr double kLog10eRuleTail = static_cast<double>(constants::log10eRule - kLog10eRuleHead);

// H = scale / 2 of the x87 path, as a double for the bound only.
template <LogBase base>
constexpr double kHalfScale = base == LogBase::natural ? static_cast<double>(constants::halfLn2)
                              : base == LogBase::two   ? 0.5
                                                       : static_cast<double>(constants::halfLog10Of2);

struct ComplexBlock {
  Doubles re;
  Doubles im;
  Doubles certain;
};

template <LogBase base>
VECTOR_AVX2 inline ComplexBlock complexLogBlock(Doubles x, Doubles y) {
  const Pair xSquare = vec::twoProduct(x, x);
  const Pair ySquare = vec::twoProduct(y, y);
  const Pair sum = vec::twoSum(xSquare.high, ySquare.high);
  const Pair w = vec::fastTwoSum(sum.high, add(add(sum.low, xSquare.low), ySquare.low));
  const Doubles inRange = vec::both(vec::lessOrEqual(constant(kModulusSquaredSmallest), w.high),
                                    vec::lessOrEqual(w.high, constant(kModulusSquaredLargest)));

  Pair real = inBase<base>(naturalLog<true>(w.high, w.low));
  real = vec::twoSum(mul(real.high, constant(0.5)), mul(real.low, constant(0.5)));
  const Doubles size = vec::magnitude(real.high);
  const Doubles near = vec::both(vec::lessOrEqual(constant(kNearCircleLow), w.high),
                                 vec::lessOrEqual(w.high, constant(kNearCircleHigh)));
  const Doubles bound = _mm256_blendv_pd(mul(add(size, constant(kHalfScale<base>)), constant(kComplexFarBound)),
                                         fma(size, constant(kComplexNearBound), constant(kComplexAbsoluteBound)),
                                         near);
  const vec::Rounded re = vec::roundIfCertain(real.high, real.low, bound);

  const vec::PointAngle angle = vec::angleOfPoint(y, x);
  Pair imaginary = angle.value;
  if constexpr (base != LogBase::natural) {
    const double head = base == LogBase::two ? kLog2eHead : kLog10eRuleHead;
    const double tail = base == LogBase::two ? kLog2eTail : kLog10eRuleTail;
    const Pair scaled = vec::twoProduct(imaginary.high, constant(head));
    imaginary = {scaled.high, fma(imaginary.high, constant(tail), fma(imaginary.low, constant(head), scaled.low))};
  }
  const vec::Rounded im =
      vec::roundIfCertain(imaginary.high, imaginary.low, mul(vec::magnitude(imaginary.high), constant(kAngleBound)));
  const Doubles certain =
      _mm256_andnot_pd(vec::either(re.undecided, im.undecided), vec::both(inRange, angle.valid));
  return {re.value, im.value, certain};
}

// The complex logarithm of x[0, n) in blocks of four from the bottom, the
// last n mod 4 elements and the uncertain lanes by the rule; returns whether
// an element's imaginary part counts (every certain one's does).
template <LogBase base>
VECTOR_AVX2 bool complexLogBlocks(double* yr, double* yi, const double* xr, const double* xi, size_t n,
                                  ComplexLogRule rule) {
  bool imaginary = false;
  size_t k = 0;
  for (; k + vec::kLanes <= n; k += vec::kLanes) {
    const Doubles x = vec::load(xr + k);
    const Doubles y = vec::load(xi + k);
    const ComplexBlock result = complexLogBlock<base>(x, y);
    const int certain = vec::laneBits(result.certain);
    if (certain == 0xF) {
      vec::store(yr + k, result.re);
      vec::store(yi + k, result.im);
      imaginary = true;
      continue;
    }
    // the operands kept apart, for output planes that are the input's
    double xs[vec::kLanes];
    double ys[vec::kLanes];
    double re[vec::kLanes];
    double im[vec::kLanes];
    vec::store(xs, x);
    vec::store(ys, y);
    vec::store(re, result.re);
    vec::store(im, result.im);
    for (int lane = 0; lane < vec::kLanes; ++lane) {
      if (certain >> lane & 1) {
        yr[k + lane] = re[lane];
        yi[k + lane] = im[lane];
        imaginary = true;
      } else if (rule(xs[lane], ys[lane], yr[k + lane], yi[k + lane])) {
        imaginary = true;
      }
    }
  }
  for (; k < n; ++k) {
    if (rule(xr[k], xi[k], yr[k], yi[k])) imaginary = true;
  }
  return imaginary;
}

// The functions evaluated in blocks, each with its fast domain.
enum class Function { exp, pow2, logOfPositive, logOfMagnitude };

template <Function function, LogBase base>
VECTOR_AVX2 inline Doubles argumentOf(Doubles x) {
  return function == Function::logOfMagnitude ? vec::magnitude(x) : x;
}

template <Function function, LogBase base>
VECTOR_AVX2 inline Doubles inDomain(Doubles v) {
  if constexpr (function == Function::exp || function == Function::pow2) {
    const Doubles size = vec::magnitude(v);
    const double largest = function == Function::exp ? kExpLargest : kPow2Largest;
    return vec::both(vec::lessOrEqual(constant(kExpSmallest), size), vec::lessOrEqual(size, constant(largest)));
  } else {
    return vec::both(vec::lessOrEqual(constant(kSmallestNormal), v), vec::lessOrEqual(v, constant(kLargestFinite)));
  }
}

template <Function function, LogBase base>
VECTOR_AVX2 inline vec::Rounded evaluate(Doubles v) {
  if constexpr (function == Function::exp) {
    return vec::allLanes(vec::lessThan(vec::magnitude(v), constant(kExpNearZero)))
               ? expBlock<ExpForm::nearZero>(v)
               : expBlock<ExpForm::roundAsX87>(v);
  } else if constexpr (function == Function::pow2) {
    return expBlock<ExpForm::powerOfTwo>(v);
  } else {
    return logBlock<base>(v);
  }
}

// The blocks of x[0, k) from the top while they lie in the fast domain; two
// at a time where both do, for the processor to overlap their long chains of
// dependent steps.
template <Function function, LogBase base>
VECTOR_AVX2 size_t blocks(double* y, const double* x, size_t k, ScalarFunction exact) {
  constexpr size_t kLanes = vec::kLanes;
  while (k >= 2 * kLanes) {
    const Doubles upper = argumentOf<function, base>(vec::load(x + k - kLanes));
    const Doubles lower = argumentOf<function, base>(vec::load(x + k - 2 * kLanes));
    if (!vec::allLanes(vec::both(inDomain<function, base>(upper), inDomain<function, base>(lower)))) break;
    k -= 2 * kLanes;
    const vec::Rounded upperResult = evaluate<function, base>(upper);
    const vec::Rounded lowerResult = evaluate<function, base>(lower);
    storeBlock(y + k + kLanes, x + k + kLanes, upperResult.value, upperResult.undecided, exact);
    storeBlock(y + k, x + k, lowerResult.value, lowerResult.undecided, exact);
  }
  while (k >= kLanes) {
    const Doubles v = argumentOf<function, base>(vec::load(x + k - kLanes));
    if (!vec::allLanes(inDomain<function, base>(v))) return k;
    k -= kLanes;
    const vec::Rounded result = evaluate<function, base>(v);
    storeBlock(y + k, x + k, result.value, result.undecided, exact);
  }
  return k;
}

// f * 2^trunc(e) where trunc(e) lies in [-1022, 1023] and f is not NaN: 2^k
// is a double, and one multiplication rounds f 2^k once, as the x87 path
// rounds its exact scaled value once (to a subnormal, or to Inf, as well).
VECTOR_AVX2 size_t scaleBlocks(double* y, const double* f, bool fScalar, const double* e, bool eScalar, size_t k) {
  constexpr size_t kLanes = vec::kLanes;
  while (k >= kLanes) {
    const Doubles fraction = fScalar ? constant(f[0]) : vec::load(f + k - kLanes);
    const Doubles exponent = eScalar ? constant(e[0]) : vec::load(e + k - kLanes);
    const Doubles inDomain = vec::both(vec::both(vec::lessThan(constant(-1023.0), exponent),
                                                 vec::lessThan(exponent, constant(1024.0))),
                                       _mm256_cmp_pd(fraction, fraction, _CMP_ORD_Q));
    if (!vec::allLanes(inDomain)) return k;
    k -= kLanes;
    const Doubles power = vec::powerOfTwo(integerOf(_mm256_round_pd(exponent, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)));
    vec::store(y + k, mul(fraction, power));
  }
  return k;
}

// x = f * 2^e with 0.5 <= |f| < 1 for normal finite x, by the bits: f keeps
// x's sign and significand with the exponent of 0.5, e is x's biased
// exponent less 1022.
VECTOR_AVX2 size_t dissectBlocks(double* f, double* e, const double* x, size_t k) {
  constexpr size_t kLanes = vec::kLanes;
  while (k >= kLanes) {
    const Doubles v = vec::load(x + k - kLanes);
    const Doubles size = vec::magnitude(v);
    if (!vec::allLanes(vec::both(vec::lessOrEqual(constant(kSmallestNormal), size),
                                 vec::lessOrEqual(size, constant(kLargestFinite))))) {
      return k;
    }
    k -= kLanes;
    const Words bits = vec::bitsOf(v);
    const Words exponentBits = _mm256_and_si256(bits, vec::broadcastWord(kExponentField));
    vec::store(f + k, vec::fromBits(_mm256_or_si256(_mm256_andnot_si256(vec::broadcastWord(kExponentField), bits),
                                                    vec::broadcastWord(1022ULL << 52))));
    const Words biased = _mm256_srli_epi64(exponentBits, 52);
    vec::store(e + k, sub(vec::fromBits(_mm256_add_epi64(biased, vec::bitsOf(constant(0x1p52)))),
                          constant(0x1p52 + 1022)));
  }
  return k;
}

}  // namespace

size_t dissect(double* f, double* e, const double* x, size_t k) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  return dissectBlocks(f, e, x, k);
}
size_t sqrtOfNonNegative(double* y, const double* x, size_t k) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  return sqrtBlocks(y, x, k, false);
}
size_t sqrtOfMagnitude(double* y, const double* x, size_t k) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  return sqrtBlocks(y, x, k, true);
}
size_t expOfReal(double* y, const double* x, size_t k, ScalarFunction exact) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  return blocks<Function::exp, LogBase::natural>(y, x, k, exact);
}
size_t pow2OfReal(double* y, const double* x, size_t k, ScalarFunction exact) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  return blocks<Function::pow2, LogBase::natural>(y, x, k, exact);
}
size_t scaleByPowerOfTwo(double* y, const double* f, bool fScalar, const double* e, bool eScalar, size_t k) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  return scaleBlocks(y, f, fScalar, e, eScalar, k);
}
size_t logOfPositive(double* y, const double* x, size_t k, ScalarFunction exact, LogBase base) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  switch (base) {
    case LogBase::two: return blocks<Function::logOfPositive, LogBase::two>(y, x, k, exact);
    case LogBase::ten: return blocks<Function::logOfPositive, LogBase::ten>(y, x, k, exact);
    case LogBase::natural: break;
  }
  return blocks<Function::logOfPositive, LogBase::natural>(y, x, k, exact);
}
bool complexLog(double* yr, double* yi, const double* xr, const double* xi, size_t n, ComplexLogRule rule,
                LogBase base, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  vec::FixedSseState sse;
  switch (base) {
    case LogBase::two: imaginary = complexLogBlocks<LogBase::two>(yr, yi, xr, xi, n, rule); return true;
    case LogBase::ten: imaginary = complexLogBlocks<LogBase::ten>(yr, yi, xr, xi, n, rule); return true;
    case LogBase::natural: break;
  }
  imaginary = complexLogBlocks<LogBase::natural>(yr, yi, xr, xi, n, rule);
  return true;
}
size_t logOfMagnitude(double* y, const double* x, size_t k, ScalarFunction exact, LogBase base) {
  if (!cpu::hasAvx2()) return k;
  vec::FixedSseState sse;
  switch (base) {
    case LogBase::two: return blocks<Function::logOfMagnitude, LogBase::two>(y, x, k, exact);
    case LogBase::ten: return blocks<Function::logOfMagnitude, LogBase::ten>(y, x, k, exact);
    case LogBase::natural: break;
  }
  return blocks<Function::logOfMagnitude, LogBase::natural>(y, x, k, exact);
}

#else  // no vector fast paths: every element takes the x87 path

size_t sqrtOfNonNegative(double*, const double*, size_t k) { return k; }
size_t sqrtOfMagnitude(double*, const double*, size_t k) { return k; }
size_t expOfReal(double*, const double*, size_t k, ScalarFunction) { return k; }
size_t dissect(double*, double*, const double*, size_t k) { return k; }
size_t pow2OfReal(double*, const double*, size_t k, ScalarFunction) { return k; }
size_t scaleByPowerOfTwo(double*, const double*, bool, const double*, bool, size_t k) { return k; }
size_t logOfPositive(double*, const double*, size_t k, ScalarFunction, LogBase) { return k; }
size_t logOfMagnitude(double*, const double*, size_t k, ScalarFunction, LogBase) { return k; }
bool complexLog(double*, double*, const double*, const double*, size_t, ComplexLogRule, LogBase, bool&) {
  return false;
}

#endif

}  // namespace fast
