#include "elementwise/fast_exp_log.h"

#include "elementwise/constants.h"
#include "elementwise/cpu_features.h"
#include "elementwise/vector.h"

#if EXACTMEX_VECTOR
#include "elementwise/fast_exp_log_tables.h"
#endif

namespace fast {

#if EXACTMEX_VECTOR
namespace {

using vec::Doubles;
using vec::Pair;
using vec::Words;

// The x87 path's e^x: a = x * log2e rounded to 64 bits, then 2^a in
// extended (error below 1.5 units of 2^-64 on a significand in [1/2, 2)),
// rounded to double. The fast path forms the exact product x * log2e,
// rounds it to 64 bits as the x87 does, and evaluates 2^a with a relative
// error below 2^-67; the x87 result is then within kExpBound (relative) of
// the fast value, and the rounding test decides the rest.
constexpr double kExpBound = 0x1p-62;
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
// beyond 708 it nears the subnormals and the overflow.
constexpr double kExpSmallest = 0x1p-30;
constexpr double kExpLargest = 708.0;

// The x87 path's ln x: ln2 (rounded to 64 bits, relative error 2^-65.4)
// times log2 x by FYL2X (within an ulp of extended), rounded to double.
// The fast value has a relative error below 2^-66.
constexpr double kLogBound = 0x1.6p-62;
// ln 2 in two doubles, the head with 42 significant bits so that it times
// any exponent is exact.
constexpr double kLn2Head42 = 0x1.62e42fefa3800p-1;
constexpr double kLn2Tail42 = 0x1.ef35793c76730p-45;
// ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + ... - r^7/10) + O(2^-77) for
// |r| < 2^-7: the Taylor coefficients rounded to double.
constexpr double kLogC3 = 1.0 / 3;
constexpr double kLogC4 = -1.0 / 4;
constexpr double kLogC5 = 1.0 / 5;
constexpr double kLogC6 = -1.0 / 6;
constexpr double kLogC7 = 1.0 / 7;
constexpr double kLogC8 = -1.0 / 8;
constexpr double kLogC9 = 1.0 / 9;
constexpr double kLogC10 = -1.0 / 10;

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

// e^x for a block in the fast domain; the undecided lanes marked.
VECTOR_AVX2 inline vec::Rounded expBlock(Doubles x) {
  // a' = x * log2e exactly = h1 + l1 + h2 + l2
  const Pair p1 = vec::twoProduct(x, constant(kLog2eHead));
  const Pair p2 = vec::twoProduct(x, constant(kLog2eTail));
  const Doubles h1 = p1.high;
  // m = a' * 128 to the nearest integer; a' = m/128 + base + w with base
  // exact (|base| <= 1/256 + an ulp, a multiple of h1's ulp).
  const Doubles m = _mm256_round_pd(mul(h1, constant(128.0)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const Doubles base = sub(h1, mul(m, constant(1.0 / 128)));
  // The x87 rounds a' to 64 bits: a grid of u = 2^(e - 63), e the exponent
  // of a'. m/128 and base lie on that grid (even multiples of u), so
  // rounding a' is rounding w = l1 + h2 + l2 to it: by adding and taking
  // away C = 1.5 * 2^52 u, then mending by the part below w's head. Ties to
  // even come out as the x87's, but exact and near ties, and h1 within four
  // ulps of a power of two (where e may not be h1's), go to the x87.
  const Words h1Bits = vec::bitsOf(h1);
  const Words exponent = _mm256_and_si256(h1Bits, vec::broadcastWord(kExponentField));
  const Doubles u = vec::fromBits(_mm256_sub_epi64(exponent, vec::broadcastWord(63ULL << 52)));
  const Doubles shift = vec::fromBits(
      _mm256_or_si256(_mm256_sub_epi64(exponent, vec::broadcastWord(11ULL << 52)), vec::broadcastWord(1ULL << 51)));
  const Words nearPower = _mm256_cmpgt_epi64(
      vec::broadcastWord(8),
      _mm256_and_si256(_mm256_add_epi64(h1Bits, vec::broadcastWord(4)), vec::broadcastWord(kSignificandField)));
  const Pair w = vec::twoSum(p1.low, p2.high);
  const Doubles wLow = add(w.low, p2.low);
  Doubles r = sub(add(w.high, shift), shift);
  const Doubles d = add(sub(w.high, r), wLow);
  const Doubles halfU = mul(u, constant(0.5));
  const Doubles up = vec::lessThan(halfU, d);
  const Doubles down = vec::lessThan(d, sub(vec::zero(), halfU));
  const Doubles tie = vec::lessOrEqual(vec::magnitude(sub(vec::magnitude(d), halfU)), mul(u, constant(0x1p-40)));
  r = add(r, sub(vec::onlyWhere(up, u), vec::onlyWhere(down, u)));
  // now a = m/128 + base + r; 2^(base + r) = 1 + p
  const Doubles rSum = add(base, r);
  const Pair lead = vec::twoProduct(base, constant(kLn2Head));
  Doubles pLow = add(lead.low, fma(r, constant(kLn2Head), mul(base, constant(kLn2Tail))));
  const Doubles poly =
      fma(rSum, fma(rSum, fma(rSum, fma(rSum, constant(kExpC6), constant(kExpC5)), constant(kExpC4)), constant(kExpC3)),
          constant(kExpC2));
  pLow = fma(mul(rSum, rSum), poly, pLow);
  // 2^(m/128) = 2^n T with j = m mod 128, n = floor(m / 128)
  const Words j = _mm256_and_si256(integerOf(m), vec::broadcastWord(127));
  const Doubles n = _mm256_floor_pd(mul(m, constant(1.0 / 128)));
  const Doubles tHead = _mm256_i64gather_pd(tables::kExp2Head, j, 8);
  const Doubles tTail = _mm256_i64gather_pd(tables::kExp2Tail, j, 8);
  // T (1 + p) = tHead + tHead lead.high + (tTail + tHead pLow + tTail lead.high)
  const Pair scaled = vec::twoProduct(tHead, lead.high);
  const Pair sum = vec::fastTwoSum(tHead, scaled.high);
  const Doubles low =
      add(add(sum.low, scaled.low), add(fma(tHead, pLow, tTail), mul(tTail, lead.high)));
  vec::Rounded result = vec::roundIfCertain(sum.high, low, mul(sum.high, constant(kExpBound)));
  result.value = mul(result.value, vec::powerOfTwo(integerOf(n)));
  result.undecided = vec::either(vec::either(result.undecided, tie), _mm256_castsi256_pd(nearPower));
  return result;
}

VECTOR_AVX2 size_t expBlocks(double* y, const double* x, size_t k, ScalarFunction exact) {
  while (k >= vec::kLanes) {
    const Doubles v = vec::load(x + k - vec::kLanes);
    const Doubles size = vec::magnitude(v);
    if (!vec::allLanes(vec::both(vec::lessOrEqual(constant(kExpSmallest), size),
                                 vec::lessOrEqual(size, constant(kExpLargest))))) {
      return k;
    }
    k -= vec::kLanes;
    const vec::Rounded result = expBlock(v);
    storeBlock(y + k, x + k, result.value, result.undecided, exact);
  }
  return k;
}

// ln x for a block of positive normal finite x; the undecided lanes marked.
VECTOR_AVX2 inline vec::Rounded logBlock(Doubles x) {
  // x = 2^e mx with mx in [1, 2); i = the nearest multiple of 1/128 of mx - 1
  const Words bits = vec::bitsOf(x);
  const Words significand = _mm256_and_si256(bits, vec::broadcastWord(kSignificandField));
  const Words i = _mm256_srli_epi64(_mm256_add_epi64(significand, vec::broadcastWord(1ULL << 44)), 45);
  const Doubles mx = vec::fromBits(_mm256_or_si256(significand, vec::broadcastWord(kOneBits)));
  // e, plus one where i = 128 (mx near 2 counts as the next binade's 1),
  // as a double: the biased exponent added to 2^52's bits is 2^52 + it
  const Words biased = _mm256_add_epi64(_mm256_srli_epi64(bits, 52), _mm256_srli_epi64(i, 7));
  const Doubles e = sub(vec::fromBits(_mm256_add_epi64(biased, vec::bitsOf(constant(0x1p52)))),
                        constant(0x1p52 + 1023));
  const Doubles inverse = _mm256_i64gather_pd(tables::kLogInverse, i, 8);
  const Doubles cHead = _mm256_i64gather_pd(tables::kLogHead, i, 8);
  const Doubles cTail = _mm256_i64gather_pd(tables::kLogTail, i, 8);
  // ln x = e ln2 + ln(1/inverse) + ln(1 + r), r = mx * inverse - 1 exactly
  const Doubles r = _mm256_fmsub_pd(mx, inverse, constant(1.0));
  const Pair square = vec::twoProduct(r, r);
  const Pair head = vec::twoSum(mul(e, constant(kLn2Head42)), cHead);
  const Pair withR = vec::twoSum(head.high, r);
  const Pair withSquare = vec::twoSum(withR.high, mul(square.high, constant(-0.5)));
  Doubles poly = fma(r, constant(kLogC10), constant(kLogC9));
  poly = fma(r, poly, constant(kLogC8));
  poly = fma(r, poly, constant(kLogC7));
  poly = fma(r, poly, constant(kLogC6));
  poly = fma(r, poly, constant(kLogC5));
  poly = fma(r, poly, constant(kLogC4));
  poly = fma(r, poly, constant(kLogC3));
  Doubles low = mul(mul(square.high, r), poly);
  low = add(low, fma(e, constant(kLn2Tail42), cTail));
  low = fma(square.low, constant(-0.5), low);
  low = add(low, add(add(head.low, withR.low), withSquare.low));
  return vec::roundIfCertain(withSquare.high, low, mul(vec::magnitude(withSquare.high), constant(kLogBound)));
}

VECTOR_AVX2 size_t logBlocks(double* y, const double* x, size_t k, ScalarFunction exact, bool magnitude) {
  while (k >= vec::kLanes) {
    Doubles v = vec::load(x + k - vec::kLanes);
    if (magnitude) v = vec::magnitude(v);
    if (!vec::allLanes(vec::both(vec::lessOrEqual(constant(kSmallestNormal), v),
                                 vec::lessOrEqual(v, constant(kLargestFinite))))) {
      return k;
    }
    k -= vec::kLanes;
    const vec::Rounded result = logBlock(v);
    storeBlock(y + k, x + k, result.value, result.undecided, exact);
  }
  return k;
}

}  // namespace

size_t sqrtOfNonNegative(double* y, const double* x, size_t k) {
  return cpu::hasAvx2() ? sqrtBlocks(y, x, k, false) : k;
}
size_t sqrtOfMagnitude(double* y, const double* x, size_t k) {
  return cpu::hasAvx2() ? sqrtBlocks(y, x, k, true) : k;
}
size_t expOfReal(double* y, const double* x, size_t k, ScalarFunction exact) {
  return cpu::hasAvx2() ? expBlocks(y, x, k, exact) : k;
}
size_t logOfPositive(double* y, const double* x, size_t k, ScalarFunction exact) {
  return cpu::hasAvx2() ? logBlocks(y, x, k, exact, false) : k;
}
size_t logOfMagnitude(double* y, const double* x, size_t k, ScalarFunction exact) {
  return cpu::hasAvx2() ? logBlocks(y, x, k, exact, true) : k;
}

#else  // no vector fast paths: every element takes the x87 path

size_t sqrtOfNonNegative(double*, const double*, size_t k) { return k; }
size_t sqrtOfMagnitude(double*, const double*, size_t k) { return k; }
size_t expOfReal(double*, const double*, size_t k, ScalarFunction) { return k; }
size_t logOfPositive(double*, const double*, size_t k, ScalarFunction) { return k; }
size_t logOfMagnitude(double*, const double*, size_t k, ScalarFunction) { return k; }

#endif

}  // namespace fast
