// The inverse circular and hyperbolic functions, four elements at a time:
// the real angles first, then the logarithm of a double-double (asinh,
// acosh, atanh), then complex input. Every result is a double-double
// checked by the rounding test; elements outside a section's range, and
// results the test leaves undecided, go to the module's scalar rule.
//
// The real circular functions are each an angle of a point (den, num):
//   atan(x) = angle(x, 1), asin(x) = angle(x, sqrt(1 - x^2)),
//   acos(x) = angle(sqrt(1 - x^2), x), atan2(y, x) = angle(y, x),
// with (num, den) ordered as (y, x). With p = |num| and q = |den|, the
// ratio v = min(p, q) / max(p, q) lies in [0, 1], and
//   p <= q, den > 0:  angle =        atan(v)
//   p >  q, den > 0:  angle = pi/2 - atan(v)
//   p <= q, den < 0:  angle = pi   - atan(v)
//   p >  q, den < 0:  angle = pi/2 + atan(v)
// with the sign of num. atan(v) = atan(c) + atan(t) with c = i/64 the
// nearest table point and t = (v - c) / (1 + v c), |t| <= 1/128, whose
// arctangent is its odd series to t^11 (the first term left out,
// t^13 / 13, is below 2^-91 |t|). The double-double result carries a
// relative error below 2^-66. The x87 path's own is below 2^-62.2: the
// partial arctangent is within one unit of its 64-bit last place (2^-63),
// and for asin and acos the rounded 1 - x^2 and its root add at most
// 1.5 * 2^-64, which the angle carries at most in proportion. A result
// that rounds to the same double with a margin of 2^-61
// (vec::inverseRoundsToHi) is therefore the correctly rounded angle and the
// x87 path's result; every other element goes to the scalar rule. (In
// parts of the complex plane the x87 path's own error can exceed that
// margin: on those rare inputs the vector result is the correctly rounded
// one and the x87 result one unit from it.)
//
// Elements in range: |num| and |den| within [2^-900, 2^900] and v at least
// 2^-900, so that no step overflows or leaves the normal range; |x| < 1 for
// asin and acos.
#include "elementwise/fast_inverse.h"

#include "elementwise/cpu_features.h"
#include "elementwise/vector.h"

namespace fast {

#if EXACTMEX_VECTOR

namespace {

#define AVX2 __attribute__((target("avx2,fma")))

using vec::Pair;

// atan(i/64) for i = 0..64, each the double nearest it and the double
// nearest the remainder.
struct TablePoint {
  double high;
  double low;
};
constexpr TablePoint kArctanTable[65] = {
    {0x0p+0, 0x0p+0},  // atan(0/64)
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff5p-61},  // atan(1/64)
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60},  // atan(2/64)
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63},  // atan(3/64)
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},  // atan(4/64)
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58},  // atan(5/64)
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58},  // atan(6/64)
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58},  // atan(7/64)
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},  // atan(8/64)
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59},  // atan(9/64)
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},  // atan(10/64)
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58},  // atan(11/64)
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},  // atan(12/64)
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59},  // atan(13/64)
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},  // atan(14/64)
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57},  // atan(15/64)
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},  // atan(16/64)
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56},  // atan(17/64)
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},  // atan(18/64)
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56},  // atan(19/64)
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},  // atan(20/64)
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56},  // atan(21/64)
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57},  // atan(22/64)
    {0x1.614840309cfe2p-2, -0x1.a725715711fp-56},  // atan(23/64)
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},  // atan(24/64)
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56},  // atan(25/64)
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},  // atan(26/64)
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56},  // atan(27/64)
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},  // atan(28/64)
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca504p-56},  // atan(29/64)
    {0x1.c0db4c94ec9fp-2, -0x1.cc1ce70934c34p-56},  // atan(30/64)
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56},  // atan(31/64)
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},  // atan(32/64)
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56},  // atan(33/64)
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57},  // atan(34/64)
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55},  // atan(35/64)
    {0x1.0657e94db30dp-1, -0x1.d5b495f6349e6p-56},  // atan(36/64)
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58},  // atan(37/64)
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58},  // atan(38/64)
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},  // atan(39/64)
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},  // atan(40/64)
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57},  // atan(41/64)
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56},  // atan(42/64)
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},  // atan(43/64)
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},  // atan(44/64)
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55},  // atan(45/64)
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644fp-56},  // atan(46/64)
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56},  // atan(47/64)
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},  // atan(48/64)
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55},  // atan(49/64)
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55},  // atan(50/64)
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a95p-56},  // atan(51/64)
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},  // atan(52/64)
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57},  // atan(53/64)
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56},  // atan(54/64)
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55},  // atan(55/64)
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},  // atan(56/64)
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59},  // atan(57/64)
    {0x1.78f6bbd5d315ep-1, 0x1.406a08980374p-55},  // atan(58/64)
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},  // atan(59/64)
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},  // atan(60/64)
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57},  // atan(61/64)
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55},  // atan(62/64)
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56},  // atan(63/64)
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},  // atan(64/64)
};
constexpr double kTableScale = 64.0;

// pi/2 and pi as the double nearest each and the double nearest the rest.
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;

// Range of the fast paths (see the top of the file).
constexpr double kSmallest = 0x1p-900;
constexpr double kLargest = 0x1p+900;
// The largest double below 1: asin and acos take |x| < 1.
constexpr double kBelowOne = 0x1.fffffffffffffp-1;

// Odd series of atan(t) = t + t^3 (c3 + c5 t^2 + ... + c11 t^8).
constexpr double kC3 = -1.0 / 3;
constexpr double kC5 = 1.0 / 5;
constexpr double kC7 = -1.0 / 7;
constexpr double kC9 = 1.0 / 9;
constexpr double kC11 = -1.0 / 11;

AVX2 inline __m256d absolute(__m256d x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
AVX2 inline __m256d signBit(__m256d x) { return _mm256_and_pd(_mm256_set1_pd(-0.0), x); }
AVX2 inline __m256d select(__m256d mask, __m256d ifTrue, __m256d ifFalse) {
  return _mm256_blendv_pd(ifFalse, ifTrue, mask);
}

// (ph + pl) / (qh + ql) for 0 < p, q, as a double-double.
AVX2 inline Pair quotient(__m256d ph, __m256d pl, __m256d qh, __m256d ql) {
  const __m256d inverse = _mm256_div_pd(_mm256_set1_pd(1.0), qh);
  const __m256d vh = _mm256_mul_pd(ph, inverse);
  // the rest p - vh q, its leading part by one fused multiply-add
  const __m256d rest = _mm256_sub_pd(_mm256_add_pd(_mm256_fnmadd_pd(vh, qh, ph), pl), _mm256_mul_pd(vh, ql));
  return {vh, _mm256_mul_pd(rest, inverse)};
}

// atan(vh + vl) for 0 <= vh <= 1 + 2^-50, |vl| within a few units of vh's
// last place.
AVX2 inline Pair arctanOfRatio(__m256d vh, __m256d vl) {
  const __m256d index = _mm256_min_pd(_mm256_round_pd(_mm256_mul_pd(vh, _mm256_set1_pd(kTableScale)),
                                                      _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC),
                                      _mm256_set1_pd(kTableScale));
  const __m256d c = _mm256_div_pd(index, _mm256_set1_pd(kTableScale));  // exact
  // the four table points, each a (high, low) pair, transposed into a high and
  // a low vector
  const __m128i slot = _mm256_cvtpd_epi32(index);
  const __m128d p0 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 0)].high);
  const __m128d p1 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 1)].high);
  const __m128d p2 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 2)].high);
  const __m128d p3 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 3)].high);
  const __m256d p02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p0), p2, 1);
  const __m256d p13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p1), p3, 1);
  const __m256d atanCHi = _mm256_unpacklo_pd(p02, p13);
  const __m256d atanCLo = _mm256_unpackhi_pd(p02, p13);

  // t = (v - c) / (1 + v c); vh - c is exact (c = 0, or vh within a factor
  // of 2 of c).
  const __m256d nh = _mm256_sub_pd(vh, c);
  const __m256d product = _mm256_mul_pd(vh, c);
  const __m256d productError = _mm256_fmsub_pd(vh, c, product);
  const Pair d = vec::fastTwoSum(_mm256_set1_pd(1.0), product);
  const __m256d dl = _mm256_add_pd(_mm256_add_pd(d.low, productError), _mm256_mul_pd(vl, c));
  const __m256d inverse = _mm256_div_pd(_mm256_set1_pd(1.0), d.high);
  const __m256d th = _mm256_mul_pd(_mm256_add_pd(nh, vl), inverse);
  const __m256d rest = _mm256_sub_pd(_mm256_add_pd(_mm256_fnmadd_pd(th, d.high, nh), vl), _mm256_mul_pd(th, dl));
  const __m256d tl = _mm256_mul_pd(rest, inverse);

  // atan(th + tl) = th + tl (1 - th^2) + th^3 P(th^2), within 2^-66 |t|
  const __m256d t2 = _mm256_mul_pd(th, th);
  __m256d series = _mm256_fmadd_pd(_mm256_set1_pd(kC11), t2, _mm256_set1_pd(kC9));
  series = _mm256_fmadd_pd(series, t2, _mm256_set1_pd(kC7));
  series = _mm256_fmadd_pd(series, t2, _mm256_set1_pd(kC5));
  series = _mm256_fmadd_pd(series, t2, _mm256_set1_pd(kC3));
  series = _mm256_mul_pd(_mm256_mul_pd(series, t2), th);
  const __m256d small = _mm256_add_pd(_mm256_fnmadd_pd(tl, t2, tl), series);

  // atan(c) + atan(t): |th| <= 2^-7 < atan(c) unless c = 0
  const Pair sum = vec::fastTwoSum(atanCHi, th);
  return {sum.high, _mm256_add_pd(_mm256_add_pd(sum.low, atanCLo), small)};
}

// The angle of (den, num) as a double-double with num's sign, and the
// lanes of `inRange` where its relative error is below 2^-66 (the ratio
// in range as well).
struct AngleParts {
  Pair value;
  __m256d valid;
};
AVX2 inline AngleParts angleParts(__m256d numHi, __m256d numLo, __m256d denHi, __m256d denLo, __m256d inRange) {
  const __m256d p = absolute(numHi);
  const __m256d q = absolute(denHi);
  const __m256d numSign = signBit(numHi);
  const __m256d denSign = signBit(denHi);
  const __m256d pLo = _mm256_xor_pd(numLo, numSign);
  const __m256d qLo = _mm256_xor_pd(denLo, denSign);
  const __m256d swapped = _mm256_cmp_pd(p, q, _CMP_GT_OQ);
  const Pair v = quotient(select(swapped, q, p), select(swapped, qLo, pLo), select(swapped, p, q),
                               select(swapped, pLo, qLo));
  const __m256d ratioInRange = _mm256_cmp_pd(v.high, _mm256_set1_pd(kSmallest), _CMP_GE_OQ);
  const Pair a = arctanOfRatio(v.high, v.low);

  // K + sigma atan(v): K = pi/2 when swapped, else pi for den < 0, else 0;
  // sigma negative when exactly one of swapped and den < 0 holds.
  const __m256d denNegative = _mm256_castsi256_pd(
      _mm256_cmpeq_epi64(_mm256_castpd_si256(denSign), _mm256_castpd_si256(_mm256_set1_pd(-0.0))));
  const __m256d kHi = select(swapped, _mm256_set1_pd(kHalfPiHi),
                             _mm256_and_pd(denNegative, _mm256_set1_pd(kPiHi)));
  const __m256d kLo = select(swapped, _mm256_set1_pd(kHalfPiLo),
                             _mm256_and_pd(denNegative, _mm256_set1_pd(kPiLo)));
  const __m256d sigma = _mm256_and_pd(_mm256_xor_pd(swapped, denNegative), _mm256_set1_pd(-0.0));
  const Pair lead = vec::fastTwoSum(kHi, _mm256_xor_pd(a.high, sigma));
  const __m256d low = _mm256_add_pd(_mm256_add_pd(lead.low, kLo), _mm256_xor_pd(a.low, sigma));
  const Pair result = vec::fastTwoSum(lead.high, low);
  return {{_mm256_xor_pd(result.high, numSign), _mm256_xor_pd(result.low, numSign)},
          _mm256_and_pd(inRange, ratioInRange)};
}

// The angle of (den, num), rounded, for the lanes of `inRange`; returns
// the lanes whose rounding is certain.
struct Angle {
  __m256d value;
  __m256d certain;
};
AVX2 inline Angle angle(__m256d numHi, __m256d numLo, __m256d denHi, __m256d denLo, __m256d inRange) {
  const AngleParts parts = angleParts(numHi, numLo, denHi, denLo, inRange);
  return {parts.value.high, _mm256_and_pd(parts.valid, vec::inverseRoundsToHi(parts.value))};
}

// sqrt(1 - x^2) for |x| < 1, as a double-double: (1 - a)(1 + a) with both
// factors exact double-doubles, then one Newton correction of the root.
AVX2 inline Pair cosineOfArcsine(__m256d x) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d a = absolute(x);
  const Pair u = vec::fastTwoSum(one, _mm256_xor_pd(a, _mm256_set1_pd(-0.0)));
  const Pair w = vec::fastTwoSum(one, a);
  const __m256d ph = _mm256_mul_pd(u.high, w.high);
  const __m256d pl = _mm256_add_pd(_mm256_fmsub_pd(u.high, w.high, ph),
                                   _mm256_add_pd(_mm256_mul_pd(u.high, w.low), _mm256_mul_pd(u.low, w.high)));
  const __m256d sh = _mm256_sqrt_pd(ph);
  const __m256d sl = _mm256_div_pd(_mm256_add_pd(_mm256_fnmadd_pd(sh, sh, ph), pl), _mm256_add_pd(sh, sh));
  return {sh, sl};
}

// Stores the four results of a block, handing the undecided lanes to the
// rule with their operands.
inline void finishRealBlock(double* out, const double* operand, const double* values, int certain, RealRule rule) {
  for (int lane = 0; lane < 4; ++lane) {
    out[lane] = (certain >> lane & 1) ? values[lane] : rule(operand[lane]);
  }
}

AVX2 void arcTangentBlock(double* out, const double* x, RealRule rule) {
  const __m256d xv = _mm256_loadu_pd(x);
  const __m256d zero = _mm256_setzero_pd();
  const Angle r = angle(xv, zero, _mm256_set1_pd(1.0), zero, vec::inverseMagnitudeWithin(xv, kSmallest, kLargest));
  const int certain = _mm256_movemask_pd(r.certain);
  if (certain == 0xF) {
    _mm256_storeu_pd(out, r.value);
    return;
  }
  double operand[4];
  double values[4];
  _mm256_storeu_pd(operand, xv);
  _mm256_storeu_pd(values, r.value);
  finishRealBlock(out, operand, values, certain, rule);
}

AVX2 void arcTangent2Block(double* out, __m256d yv, __m256d xv, PairRule rule) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = _mm256_and_pd(vec::inverseMagnitudeWithin(yv, kSmallest, kLargest),
                                        vec::inverseMagnitudeWithin(xv, kSmallest, kLargest));
  const Angle r = angle(yv, zero, xv, zero, inRange);
  const int certain = _mm256_movemask_pd(r.certain);
  if (certain == 0xF) {
    _mm256_storeu_pd(out, r.value);
    return;
  }
  double ys[4];
  double xs[4];
  double values[4];
  _mm256_storeu_pd(ys, yv);
  _mm256_storeu_pd(xs, xv);
  _mm256_storeu_pd(values, r.value);
  for (int lane = 0; lane < 4; ++lane) {
    out[lane] = (certain >> lane & 1) ? values[lane] : rule(ys[lane], xs[lane]);
  }
}

// asin (cosine = false) or acos of a block; returns whether a rule gave an
// imaginary part. Only the first `lanes` elements are real ones: the rest
// pad a short last block, and no rule runs for them.
AVX2 bool arcSineCosineBlock(double* yr, double* yi, const double* x, int lanes, bool cosine, ComplexRule rule) {
  const __m256d xv = _mm256_loadu_pd(x);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = vec::inverseMagnitudeWithin(xv, kSmallest, kBelowOne);
  const Pair s = cosineOfArcsine(xv);
  const Angle r = cosine ? angle(s.high, s.low, xv, zero, inRange) : angle(xv, zero, s.high, s.low, inRange);
  const int certain = _mm256_movemask_pd(r.certain);
  if (certain == 0xF) {
    _mm256_storeu_pd(yr, r.value);
    _mm256_storeu_pd(yi, zero);
    return false;
  }
  double operand[4];
  double values[4];
  _mm256_storeu_pd(operand, xv);
  _mm256_storeu_pd(values, r.value);
  bool imaginary = false;
  for (int lane = 0; lane < lanes; ++lane) {
    if (certain >> lane & 1) {
      yr[lane] = values[lane];
      yi[lane] = 0.0;
    } else if (rule(operand[lane], yr[lane], yi[lane])) {
      imaginary = true;
    }
  }
  return imaginary;
}

// --- logarithm of a double-double, for asinh, acosh and atanh ---------------
//
// ln W for W = Wh + Wl >= 1: W = 2^e m with 1 <= m < 2, m = (1 + i/128) (1 + r)
// with i the nearest table point, r = m inv_i - 1 (|r| <= 2^-8), and
//   ln W = e ln 2 - ln inv_i + ln(1 + r)
// ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + ... + r^6/9), the first term
// left out, r^10 / 10, below 2^-83 |r|; r^2 is formed exactly. No sum
// cancels (every term but ln(1 + r) is at least 0, and ln(1 + r) is the
// whole result or at most half of it), so the relative error stays below
// 2^-66. Near W = 1 (e = 0, i = 0) the low part Wl carries W - 1 in full:
// r is then (Wh - 1) + Wl exactly.

// inv_i, the double nearest 1 / (1 + i/128), and -ln inv_i as the double
// nearest it and the double nearest the remainder, for i = 0..128.
struct LogPoint {
  double inverse;
  double high;
  double low;
  double unused;  // pads a row to four doubles, loaded as one vector
};
constexpr LogPoint kLogTable[129] = {
    {0x1p+0, 0x0p+0, 0x0p+0, 0.0},  // 1 / (1 + 0/128)
    {0x1.fc07f01fc07fp-1, 0x1.fe02a6b106799p-8, -0x1.e44b7e3711e7fp-67, 0.0},  // 1 / (1 + 1/128)
    {0x1.f81f81f81f82p-1, 0x1.fc0a8b0fc03c4p-7, -0x1.83092c5964281p-62, 0.0},  // 1 / (1 + 2/128)
    {0x1.f44659e4a4271p-1, 0x1.7b91b07d5b126p-6, -0x1.6d80ab38e943p-62, 0.0},  // 1 / (1 + 3/128)
    {0x1.f07c1f07c1f08p-1, 0x1.f829b0e7832f8p-6, 0x1.33e3f04f1ef25p-60, 0.0},  // 1 / (1 + 4/128)
    {0x1.ecc07b301eccp-1, 0x1.39e87b9febd68p-5, -0x1.5bfa937f551b7p-59, 0.0},  // 1 / (1 + 5/128)
    {0x1.e9131abf0b767p-1, 0x1.77458f632dcffp-5, 0x1.8d3ca87b92968p-63, 0.0},  // 1 / (1 + 6/128)
    {0x1.e573ac901e574p-1, 0x1.b42dd711971b9p-5, 0x1.0a34531f67db5p-59, 0.0},  // 1 / (1 + 7/128)
    {0x1.e1e1e1e1e1e1ep-1, 0x1.f0a30c01162a8p-5, 0x1.85f325c5bbacdp-59, 0.0},  // 1 / (1 + 8/128)
    {0x1.de5d6e3f8868ap-1, 0x1.16536eea37ae3p-4, 0x1.2189705cf74cap-58, 0.0},  // 1 / (1 + 9/128)
    {0x1.dae6076b981dbp-1, 0x1.341d7961bd1dp-4, -0x1.3599f227becbbp-58, 0.0},  // 1 / (1 + 10/128)
    {0x1.d77b654b82c34p-1, 0x1.51b073f06183cp-4, -0x1.5b61c65e5741ap-58, 0.0},  // 1 / (1 + 11/128)
    {0x1.d41d41d41d41dp-1, 0x1.6f0d28ae56b4ep-4, -0x1.20db323097324p-59, 0.0},  // 1 / (1 + 12/128)
    {0x1.d0cb58f6ec074p-1, 0x1.8c345d6319b23p-4, -0x1.294d2f5668495p-58, 0.0},  // 1 / (1 + 13/128)
    {0x1.cd85689039b0bp-1, 0x1.a926d3a4ad562p-4, -0x1.d7a16eab1e2adp-59, 0.0},  // 1 / (1 + 14/128)
    {0x1.ca4b3055ee191p-1, 0x1.c5e548f5bc743p-4, 0x1.2eb0bf7c0b0d9p-59, 0.0},  // 1 / (1 + 15/128)
    {0x1.c71c71c71c71cp-1, 0x1.e27076e2af2eap-4, -0x1.61578001e015ap-60, 0.0},  // 1 / (1 + 16/128)
    {0x1.c3f8f01c3f8fp-1, 0x1.fec9131dbeabcp-4, -0x1.5746b9981b36cp-58, 0.0},  // 1 / (1 + 17/128)
    {0x1.c0e070381c0ep-1, 0x1.0d77e7cd08e5bp-3, 0x1.9a5dc5e9030adp-57, 0.0},  // 1 / (1 + 18/128)
    {0x1.bdd2b899406f7p-1, 0x1.1b72ad52f67a2p-3, -0x1.fbe7ee5c69946p-57, 0.0},  // 1 / (1 + 19/128)
    {0x1.bacf914c1badp-1, 0x1.29552f81ff521p-3, 0x1.301771c407dcp-57, 0.0},  // 1 / (1 + 20/128)
    {0x1.b7d6c3dda338bp-1, 0x1.371fc201e8f75p-3, 0x1.e6cb62af18a02p-62, 0.0},  // 1 / (1 + 21/128)
    {0x1.b4e81b4e81b4fp-1, 0x1.44d2b6ccb7d1cp-3, 0x1.7d3d950f87e23p-59, 0.0},  // 1 / (1 + 22/128)
    {0x1.b2036406c80d9p-1, 0x1.526e5e3a1b438p-3, -0x1.546ff8a470d3ap-57, 0.0},  // 1 / (1 + 23/128)
    {0x1.af286bca1af28p-1, 0x1.5ff3070a793d6p-3, -0x1.bc60efafc6f6cp-58, 0.0},  // 1 / (1 + 24/128)
    {0x1.ac5701ac5701bp-1, 0x1.6d60fe719d21bp-3, 0x1.d551d97132e87p-57, 0.0},  // 1 / (1 + 25/128)
    {0x1.a98ef606a63bep-1, 0x1.7ab890210d907p-3, -0x1.1072534a57e7dp-57, 0.0},  // 1 / (1 + 26/128)
    {0x1.a6d01a6d01a6dp-1, 0x1.87fa06520c911p-3, -0x1.9f7fdbfa08d9ap-57, 0.0},  // 1 / (1 + 27/128)
    {0x1.a41a41a41a41ap-1, 0x1.9525a9cf456b6p-3, -0x1.26fb3e2b1d1dap-57, 0.0},  // 1 / (1 + 28/128)
    {0x1.a16d3f97a4b02p-1, 0x1.a23bc1fe2b561p-3, 0x1.24dc46c1ea664p-57, 0.0},  // 1 / (1 + 29/128)
    {0x1.9ec8e951033d9p-1, 0x1.af3c94e80bff3p-3, 0x1.a3398064df33ep-57, 0.0},  // 1 / (1 + 30/128)
    {0x1.9c2d14ee4a102p-1, 0x1.bc286742d8cd4p-3, 0x1.cfce744870f57p-58, 0.0},  // 1 / (1 + 31/128)
    {0x1.999999999999ap-1, 0x1.c8ff7c79a9a2p-3, -0x1.4f689f8434011p-57, 0.0},  // 1 / (1 + 32/128)
    {0x1.970e4f80cb872p-1, 0x1.d5c216b4fbb94p-3, -0x1.a37794d03657dp-58, 0.0},  // 1 / (1 + 33/128)
    {0x1.948b0fcd6e9ep-1, 0x1.e27076e2af2e8p-3, -0x1.61578001e015ep-59, 0.0},  // 1 / (1 + 34/128)
    {0x1.920fb49d0e229p-1, 0x1.ef0adcbdc5935p-3, 0x1.e8637950dc20dp-57, 0.0},  // 1 / (1 + 35/128)
    {0x1.8f9c18f9c18fap-1, 0x1.fb9186d5e3e29p-3, 0x1.355519b0de535p-57, 0.0},  // 1 / (1 + 36/128)
    {0x1.8d3018d3018d3p-1, 0x1.0402594b4d041p-2, -0x1.08ec217a5022dp-57, 0.0},  // 1 / (1 + 37/128)
    {0x1.8acb90f6bf3aap-1, 0x1.0a324e27390e2p-2, 0x1.bdcfde8061c03p-56, 0.0},  // 1 / (1 + 38/128)
    {0x1.886e5f0abb04ap-1, 0x1.1058bf9ae4ad4p-2, 0x1.3f415699663ecp-63, 0.0},  // 1 / (1 + 39/128)
    {0x1.8618618618618p-1, 0x1.1675cababa60fp-2, 0x1.ce63eab883727p-61, 0.0},  // 1 / (1 + 40/128)
    {0x1.83c977ab2beddp-1, 0x1.1c898c16999fbp-2, 0x1.9f1a39d500e3cp-56, 0.0},  // 1 / (1 + 41/128)
    {0x1.8181818181818p-1, 0x1.22941fbcf7966p-2, -0x1.dbd7ac258a2bdp-58, 0.0},  // 1 / (1 + 42/128)
    {0x1.7f405fd017f4p-1, 0x1.2895a13de86a4p-2, 0x1.7ad24c13f040fp-56, 0.0},  // 1 / (1 + 43/128)
    {0x1.7d05f417d05f4p-1, 0x1.2e8e2bae11d31p-2, -0x1.1e99b72bd7bf2p-57, 0.0},  // 1 / (1 + 44/128)
    {0x1.7ad2208e0ecc3p-1, 0x1.347dd9a987d56p-2, -0x1.16ea62c048cfbp-56, 0.0},  // 1 / (1 + 45/128)
    {0x1.78a4c8178a4c8p-1, 0x1.3a64c556945eap-2, 0x1.cbcd735d03424p-60, 0.0},  // 1 / (1 + 46/128)
    {0x1.767dce434a9b1p-1, 0x1.404308686a7e4p-2, -0x1.f79f6c1059cdbp-57, 0.0},  // 1 / (1 + 47/128)
    {0x1.745d1745d1746p-1, 0x1.4618bc21c5ec2p-2, -0x1.7a42642661c62p-61, 0.0},  // 1 / (1 + 48/128)
    {0x1.724287f46debcp-1, 0x1.4be5f957778a1p-2, -0x1.4b366b609027ap-58, 0.0},  // 1 / (1 + 49/128)
    {0x1.702e05c0b817p-1, 0x1.51aad872df82ep-2, -0x1.d8db0a7cc1543p-56, 0.0},  // 1 / (1 + 50/128)
    {0x1.6e1f76b4337c7p-1, 0x1.5767717455a6cp-2, -0x1.fb2a49af933e8p-57, 0.0},  // 1 / (1 + 51/128)
    {0x1.6c16c16c16c17p-1, 0x1.5d1bdbf5809cap-2, -0x1.7dc9c7c23801fp-56, 0.0},  // 1 / (1 + 52/128)
    {0x1.6a13cd153729p-1, 0x1.62c82f2b9c796p-2, -0x1.090a0dd59fe35p-58, 0.0},  // 1 / (1 + 53/128)
    {0x1.6816816816817p-1, 0x1.686c81e9b14adp-2, 0x1.710af840538e3p-56, 0.0},  // 1 / (1 + 54/128)
    {0x1.661ec6a5122f9p-1, 0x1.6e08eaa2ba1e4p-2, -0x1.bfb1b39ca3a0fp-56, 0.0},  // 1 / (1 + 55/128)
    {0x1.642c8590b2164p-1, 0x1.739d7f6bbd007p-2, 0x1.ce24c53fad3fp-58, 0.0},  // 1 / (1 + 56/128)
    {0x1.623fa7701624p-1, 0x1.792a55fdd47a1p-2, 0x1.f057691fe9ed7p-56, 0.0},  // 1 / (1 + 57/128)
    {0x1.6058160581606p-1, 0x1.7eaf83b82afc2p-2, -0x1.698b43096b576p-59, 0.0},  // 1 / (1 + 58/128)
    {0x1.5e75bb8d015e7p-1, 0x1.842d1da1e8b18p-2, 0x1.54ec519784677p-56, 0.0},  // 1 / (1 + 59/128)
    {0x1.5c9882b931057p-1, 0x1.89a3386c1425bp-2, 0x1.2d38c40881e0bp-57, 0.0},  // 1 / (1 + 60/128)
    {0x1.5ac056b015acp-1, 0x1.8f11e873662c8p-2, 0x1.f85da755a61a3p-56, 0.0},  // 1 / (1 + 61/128)
    {0x1.58ed2308158edp-1, 0x1.947941c2116fbp-2, 0x1.1266e8a3e8838p-57, 0.0},  // 1 / (1 + 62/128)
    {0x1.571ed3c506b3ap-1, 0x1.99d958117e08ap-2, -0x1.315b444ee1f38p-56, 0.0},  // 1 / (1 + 63/128)
    {0x1.5555555555555p-1, 0x1.9f323ecbf984dp-2, -0x1.a92e513217f58p-59, 0.0},  // 1 / (1 + 64/128)
    {0x1.5390948f40febp-1, 0x1.a484090e5bb09p-2, 0x1.fff29adc3ad3bp-56, 0.0},  // 1 / (1 + 65/128)
    {0x1.51d07eae2f815p-1, 0x1.a9cec9a9a084ap-2, -0x1.ab7b00ad0dabcp-58, 0.0},  // 1 / (1 + 66/128)
    {0x1.5015015015015p-1, 0x1.af1293247786bp-2, 0x1.533844a15dc28p-58, 0.0},  // 1 / (1 + 67/128)
    {0x1.4e5e0a72f0539p-1, 0x1.b44f77bcc8f64p-2, -0x1.a0892a8b38eedp-61, 0.0},  // 1 / (1 + 68/128)
    {0x1.4cab88725af6ep-1, 0x1.b9858969310fdp-2, -0x1.f3827583b8877p-57, 0.0},  // 1 / (1 + 69/128)
    {0x1.4afd6a052bf5bp-1, 0x1.beb4d9da71b7ap-2, 0x1.be1874deaef08p-56, 0.0},  // 1 / (1 + 70/128)
    {0x1.49539e3b2d067p-1, 0x1.c3dd7a7cdad4dp-2, 0x1.7d9e0a5bd4d37p-57, 0.0},  // 1 / (1 + 71/128)
    {0x1.47ae147ae147bp-1, 0x1.c8ff7c79a9a21p-2, 0x1.3097607bcbfeep-56, 0.0},  // 1 / (1 + 72/128)
    {0x1.460cbc7f5cf9ap-1, 0x1.ce1af0b85f3ecp-2, -0x1.6416a1aa97b31p-57, 0.0},  // 1 / (1 + 73/128)
    {0x1.446f86562d9fbp-1, 0x1.d32fe7e00ebd5p-2, 0x1.4ef6465f5f46ep-57, 0.0},  // 1 / (1 + 74/128)
    {0x1.42d6625d51f87p-1, 0x1.d83e7258a2f3ep-2, 0x1.c515ba2ec9444p-58, 0.0},  // 1 / (1 + 75/128)
    {0x1.4141414141414p-1, 0x1.dd46a04c1c4a1p-2, -0x1.19d95b62e2476p-62, 0.0},  // 1 / (1 + 76/128)
    {0x1.3fb013fb013fbp-1, 0x1.e24881a7c6c26p-2, 0x1.05ec7a2caa523p-57, 0.0},  // 1 / (1 + 77/128)
    {0x1.3e22cbce4a902p-1, 0x1.e744261d68789p-2, 0x1.cdf68dbcf2ed3p-56, 0.0},  // 1 / (1 + 78/128)
    {0x1.3c995a47babe7p-1, 0x1.ec399d2468cc1p-2, -0x1.94623581958cfp-59, 0.0},  // 1 / (1 + 79/128)
    {0x1.3b13b13b13b14p-1, 0x1.f128f5faf06ecp-2, -0x1.328df13bb38c2p-56, 0.0},  // 1 / (1 + 80/128)
    {0x1.3991c2c187f63p-1, 0x1.f6123fa7028adp-2, 0x1.5456c3cb6cd06p-58, 0.0},  // 1 / (1 + 81/128)
    {0x1.3813813813814p-1, 0x1.faf588f78f31dp-2, 0x1.cd7d9f2754362p-57, 0.0},  // 1 / (1 + 82/128)
    {0x1.3698df3de0748p-1, 0x1.ffd2e0857f497p-2, -0x1.4d05f9366f27fp-59, 0.0},  // 1 / (1 + 83/128)
    {0x1.3521cfb2b78c1p-1, 0x1.02552a5a5d0ffp-1, 0x1.e9c695d7ee8p-57, 0.0},  // 1 / (1 + 84/128)
    {0x1.33ae45b57bcb2p-1, 0x1.04bdf9da926d2p-1, 0x1.8fe60804593bfp-56, 0.0},  // 1 / (1 + 85/128)
    {0x1.323e34a2b10bfp-1, 0x1.0723e5c1cdf41p-1, -0x1.6a1a71dbba44ep-59, 0.0},  // 1 / (1 + 86/128)
    {0x1.30d190130d19p-1, 0x1.0986f4f573521p-1, -0x1.37012b5805e02p-56, 0.0},  // 1 / (1 + 87/128)
    {0x1.2f684bda12f68p-1, 0x1.0be72e4252a83p-1, 0x1.b4c4bdd99efffp-56, 0.0},  // 1 / (1 + 88/128)
    {0x1.2e025c04b8097p-1, 0x1.0e44985d1cc8cp-1, -0x1.c546885a5a707p-59, 0.0},  // 1 / (1 + 89/128)
    {0x1.2c9fb4d812cap-1, 0x1.109f39e2d4c96p-1, 0x1.f78fb26c2de46p-55, 0.0},  // 1 / (1 + 90/128)
    {0x1.2b404ad012b4p-1, 0x1.12f719593efbdp-1, -0x1.67f6e731c1795p-56, 0.0},  // 1 / (1 + 91/128)
    {0x1.29e4129e4129ep-1, 0x1.154c3d2f4d5eap-1, 0x1.98f33a3965e29p-57, 0.0},  // 1 / (1 + 92/128)
    {0x1.288b01288b013p-1, 0x1.179eabbd899ap-1, -0x1.c73e320bf059fp-58, 0.0},  // 1 / (1 + 93/128)
    {0x1.27350b8812735p-1, 0x1.19ee6b467c96fp-1, -0x1.fa3422887e218p-57, 0.0},  // 1 / (1 + 94/128)
    {0x1.25e22708092f1p-1, 0x1.1c3b81f713c25p-1, -0x1.0b583899021d1p-56, 0.0},  // 1 / (1 + 95/128)
    {0x1.2492492492492p-1, 0x1.1e85f5e7040d1p-1, -0x1.084e99683070ep-55, 0.0},  // 1 / (1 + 96/128)
    {0x1.23456789abcdfp-1, 0x1.20cdcd192ab6ep-1, -0x1.aabf0bc229014p-55, 0.0},  // 1 / (1 + 97/128)
    {0x1.21fb78121fb78p-1, 0x1.23130d7bebf43p-1, -0x1.748725e374d6ep-55, 0.0},  // 1 / (1 + 98/128)
    {0x1.20b470c67c0d9p-1, 0x1.2555bce98f7cap-1, 0x1.9810eb6b440f4p-55, 0.0},  // 1 / (1 + 99/128)
    {0x1.1f7047dc11f7p-1, 0x1.2795e1289b11bp-1, 0x1.ade0fcf6e5a1dp-55, 0.0},  // 1 / (1 + 100/128)
    {0x1.1e2ef3b3fb874p-1, 0x1.29d37fec2b08bp-1, 0x1.01735b2e9733fp-55, 0.0},  // 1 / (1 + 101/128)
    {0x1.1cf06ada2811dp-1, 0x1.2c0e9ed448e8cp-1, -0x1.8a158f3917586p-55, 0.0},  // 1 / (1 + 102/128)
    {0x1.1bb4a4046ed29p-1, 0x1.2e47436e40268p-1, 0x1.0950861a4886bp-55, 0.0},  // 1 / (1 + 103/128)
    {0x1.1a7b9611a7b96p-1, 0x1.307d7334f10bep-1, 0x1.fdac850fab36dp-56, 0.0},  // 1 / (1 + 104/128)
    {0x1.19453808ca29cp-1, 0x1.32b1339121d71p-1, 0x1.d02ab5b3d916bp-56, 0.0},  // 1 / (1 + 105/128)
    {0x1.1811811811812p-1, 0x1.34e289d9ce1d2p-1, 0x1.775c96c42e729p-56, 0.0},  // 1 / (1 + 106/128)
    {0x1.16e0689427379p-1, 0x1.37117b54747b6p-1, -0x1.808bf6deec882p-55, 0.0},  // 1 / (1 + 107/128)
    {0x1.15b1e5f75270dp-1, 0x1.393e0d3562a1ap-1, -0x1.38eef67f2483ap-55, 0.0},  // 1 / (1 + 108/128)
    {0x1.1485f0e0acd3bp-1, 0x1.3b68449fffc23p-1, 0x1.c63b7b06164dap-55, 0.0},  // 1 / (1 + 109/128)
    {0x1.135c81135c811p-1, 0x1.3d9026a7156fbp-1, 0x1.0084c7a15a4f5p-58, 0.0},  // 1 / (1 + 110/128)
    {0x1.12358e75d3033p-1, 0x1.3fb5b84d16f43p-1, 0x1.0a74ea82e55dfp-56, 0.0},  // 1 / (1 + 111/128)
    {0x1.1111111111111p-1, 0x1.41d8fe84672afp-1, -0x1.ee6d0cf42e7fap-55, 0.0},  // 1 / (1 + 112/128)
    {0x1.0fef010fef011p-1, 0x1.43f9fe2f9ce67p-1, 0x1.e1c9ee6d83b86p-55, 0.0},  // 1 / (1 + 113/128)
    {0x1.0ecf56be69c9p-1, 0x1.4618bc21c5ec2p-1, 0x1.e85bd9bd99e3ap-56, 0.0},  // 1 / (1 + 114/128)
    {0x1.0db20a88f4696p-1, 0x1.48353d1ea88dfp-1, -0x1.40a85d133f80bp-55, 0.0},  // 1 / (1 + 115/128)
    {0x1.0c9714fbcda3bp-1, 0x1.4a4f85db03ebbp-1, -0x1.d76102e1644f2p-55, 0.0},  // 1 / (1 + 116/128)
    {0x1.0b7e6ec259dc8p-1, 0x1.4c679afccee39p-1, -0x1.e971322ce79p-57, 0.0},  // 1 / (1 + 117/128)
    {0x1.0a6810a6810a7p-1, 0x1.4e7d811b75bbp-1, -0x1.5d3d9ea6e9ea8p-55, 0.0},  // 1 / (1 + 118/128)
    {0x1.0953f39010954p-1, 0x1.50913cc01686bp-1, 0x1.9e59d2d85ab62p-56, 0.0},  // 1 / (1 + 119/128)
    {0x1.0842108421084p-1, 0x1.52a2d265bc5abp-1, 0x1.73be4578ad97bp-56, 0.0},  // 1 / (1 + 120/128)
    {0x1.073260a47f7c6p-1, 0x1.54b2467999498p-1, 0x1.f4550a2d0f60cp-55, 0.0},  // 1 / (1 + 121/128)
    {0x1.0624dd2f1a9fcp-1, 0x1.56bf9d5b3f399p-1, 0x1.11c6217363fcbp-57, 0.0},  // 1 / (1 + 122/128)
    {0x1.05197f7d73404p-1, 0x1.58cadb5cd7989p-1, 0x1.624bc9764c22cp-55, 0.0},  // 1 / (1 + 123/128)
    {0x1.041041041041p-1, 0x1.5ad404c359f2dp-1, 0x1.eca6aa97c08e7p-55, 0.0},  // 1 / (1 + 124/128)
    {0x1.03091b51f5e1ap-1, 0x1.5cdb1dc6c1765p-1, 0x1.47b71e2eb8419p-56, 0.0},  // 1 / (1 + 125/128)
    {0x1.0204081020408p-1, 0x1.5ee02a9241676p-1, -0x1.bca7da80b6f7ep-55, 0.0},  // 1 / (1 + 126/128)
    {0x1.010101010101p-1, 0x1.60e32f44788d9p-1, -0x1.58376a5f4b135p-57, 0.0},  // 1 / (1 + 127/128)
    {0x1p-1, 0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56, 0.0},  // 1 / (1 + 128/128)
};
constexpr double kLn2Hi = 0x1.62e42fefa39efp-1;
constexpr double kLn2Lo = 0x1.abc9e3b39803fp-56;
constexpr double kLogTableScale = 128.0;

// ln(1 + r) = r - r^2/2 + r^3 (l3 + l4 r + ... + l9 r^6)
constexpr double kL3 = 1.0 / 3;
constexpr double kL4 = -1.0 / 4;
constexpr double kL5 = 1.0 / 5;
constexpr double kL6 = -1.0 / 6;
constexpr double kL7 = 1.0 / 7;
constexpr double kL8 = -1.0 / 8;
constexpr double kL9 = 1.0 / 9;

AVX2 inline Pair logarithm(__m256d wh, __m256d wl) {
  const __m256i bits = _mm256_castpd_si256(wh);
  const __m256i exponentField = _mm256_srli_epi64(bits, 52);  // 1023 + e, W positive and normal
  const __m256i mantissaMask = _mm256_set1_epi64x(0x000FFFFFFFFFFFFFLL);
  const __m256i oneBits = _mm256_set1_epi64x(0x3FF0000000000000LL);
  const __m256d mh = _mm256_castsi256_pd(_mm256_or_si256(_mm256_and_si256(bits, mantissaMask), oneBits));
  // 2^-e = bits of (2046 - (1023 + e)) << 52
  const __m256d down =
      _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_sub_epi64(_mm256_set1_epi64x(2046), exponentField), 52));
  const __m256d ml = _mm256_mul_pd(wl, down);
  // e as a double: 2^52 + field read as a double, less 2^52 + 1023
  const __m256d e = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(exponentField, _mm256_castpd_si256(
                                                                                          _mm256_set1_pd(0x1p52)))),
                                  _mm256_set1_pd(0x1p52 + 1023));

  const __m256d index = _mm256_round_pd(_mm256_mul_pd(_mm256_sub_pd(mh, _mm256_set1_pd(1.0)),
                                                      _mm256_set1_pd(kLogTableScale)),
                                        _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  // the four table rows (inverse, high, low, unused), transposed
  const __m128i slot = _mm256_cvtpd_epi32(index);
  const __m256d row0 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 0)].inverse);
  const __m256d row1 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 1)].inverse);
  const __m256d row2 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 2)].inverse);
  const __m256d row3 = _mm256_loadu_pd(&kLogTable[_mm_extract_epi32(slot, 3)].inverse);
  const __m256d low01 = _mm256_unpacklo_pd(row0, row1);   // inverse0 inverse1 lo0 lo1
  const __m256d high01 = _mm256_unpackhi_pd(row0, row1);  // hi0 hi1 - -
  const __m256d low23 = _mm256_unpacklo_pd(row2, row3);
  const __m256d high23 = _mm256_unpackhi_pd(row2, row3);
  const __m256d inverse = _mm256_permute2f128_pd(low01, low23, 0x20);
  const __m256d tableHi = _mm256_permute2f128_pd(high01, high23, 0x20);
  const __m256d tableLo = _mm256_permute2f128_pd(low01, low23, 0x31);

  // r = m inv - 1: the product exact as p + pe, p - 1 exact (p within 2^-7 of 1)
  const __m256d p = _mm256_mul_pd(mh, inverse);
  const __m256d pe = _mm256_fmsub_pd(mh, inverse, p);
  // normalised, so that rl is below a unit of rh's last place and the
  // terms of second order and beyond may leave it out
  const Pair r = vec::twoSum(_mm256_sub_pd(p, _mm256_set1_pd(1.0)), _mm256_fmadd_pd(ml, inverse, pe));
  const __m256d rh = r.high;
  const __m256d rl = r.low;

  const __m256d q = _mm256_mul_pd(rh, rh);
  const __m256d qe = _mm256_fmsub_pd(rh, rh, q);
  __m256d series = _mm256_fmadd_pd(_mm256_set1_pd(kL9), rh, _mm256_set1_pd(kL8));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL7));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL6));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL5));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL4));
  series = _mm256_fmadd_pd(series, rh, _mm256_set1_pd(kL3));
  series = _mm256_mul_pd(_mm256_mul_pd(series, q), rh);
  const __m256d half = _mm256_set1_pd(0.5);
  // rh - q/2, |q/2| <= 2^-9 |rh|
  const Pair lead = vec::fastTwoSum(rh, _mm256_mul_pd(_mm256_xor_pd(q, _mm256_set1_pd(-0.0)), half));
  const __m256d small = _mm256_add_pd(
      _mm256_add_pd(lead.low, rl),
      _mm256_add_pd(_mm256_fnmadd_pd(half, qe, series), _mm256_mul_pd(_mm256_xor_pd(rh, _mm256_set1_pd(-0.0)), rl)));

  // e ln 2 - ln inv, both at least 0
  const __m256d eLn2 = _mm256_mul_pd(e, _mm256_set1_pd(kLn2Hi));
  const __m256d eLn2Error = _mm256_fmsub_pd(e, _mm256_set1_pd(kLn2Hi), eLn2);
  const Pair base = vec::twoSum(eLn2, tableHi);
  const Pair total = vec::twoSum(base.high, lead.high);
  const __m256d eLn2Low = _mm256_add_pd(eLn2Error, _mm256_mul_pd(e, _mm256_set1_pd(kLn2Lo)));
  const __m256d low = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(base.low, total.low), eLn2Low),
                                    _mm256_add_pd(tableLo, small));
  return vec::fastTwoSum(total.high, low);
}

// (1 + a)(1 - a) or (a + 1)(a - 1) as a double-double: the factors' sums
// exact, their product exact but for the low parts' cross terms.
AVX2 inline Pair productOfSums(Pair u, Pair w) {
  const __m256d ph = _mm256_mul_pd(u.high, w.high);
  const __m256d pl = _mm256_add_pd(_mm256_fmsub_pd(u.high, w.high, ph),
                                   _mm256_add_pd(_mm256_mul_pd(u.high, w.low), _mm256_mul_pd(u.low, w.high)));
  return {ph, pl};
}

// sqrt(ph + pl) for ph > 0, one Newton correction of the double root.
AVX2 inline Pair squareRoot(Pair p) {
  const __m256d sh = _mm256_sqrt_pd(p.high);
  const __m256d sl = _mm256_div_pd(_mm256_add_pd(_mm256_fnmadd_pd(sh, sh, p.high), p.low), _mm256_add_pd(sh, sh));
  return {sh, sl};
}

// a + (sh + sl) for a, sh >= 0.
AVX2 inline Pair plus(__m256d a, Pair s) {
  const Pair sum = vec::twoSum(a, s.high);
  return {sum.high, _mm256_add_pd(sum.low, s.low)};
}

// The functions of a block of four: asinh (a result with x's sign), acosh
// (x > 1), atanh (|x| < 1, x's sign, half the logarithm).
enum class Hyperbolic { sine, cosine, tangent };

// Elements in range: asinh 2^-30 <= |x| <= 2^500 (below, W - 1 would keep
// too few bits of x, and a block of such x takes the series below; above,
// 1 + x^2 would overflow); acosh 1 < x <= 2^500;
// atanh 2^-30 <= |x| < 1.
constexpr double kHyperbolicSmallest = 0x1p-30;
constexpr double kHyperbolicLargest = 0x1p+500;
constexpr double kAboveOne = 0x1.0000000000001p+0;

AVX2 inline Angle hyperbolic(__m256d xv, Hyperbolic function) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d a = absolute(xv);
  __m256d inRange;
  Pair w;
  if (function == Hyperbolic::sine) {
    // W = a + sqrt(1 + a^2)
    inRange = vec::inverseMagnitudeWithin(xv, kHyperbolicSmallest, kHyperbolicLargest);
    const __m256d square = _mm256_mul_pd(a, a);
    const Pair sum = vec::twoSum(one, square);
    const Pair p = {sum.high, _mm256_add_pd(sum.low, _mm256_fmsub_pd(a, a, square))};
    w = plus(a, squareRoot(p));
  } else if (function == Hyperbolic::cosine) {
    // W = a + sqrt((a - 1)(a + 1)), x itself positive
    inRange = _mm256_and_pd(_mm256_cmp_pd(xv, _mm256_set1_pd(kAboveOne), _CMP_GE_OQ),
                            _mm256_cmp_pd(xv, _mm256_set1_pd(kHyperbolicLargest), _CMP_LE_OQ));
    const Pair u = vec::twoSum(a, _mm256_set1_pd(-1.0));
    const Pair v = vec::twoSum(a, one);
    w = plus(a, squareRoot(productOfSums(u, v)));
  } else {
    // W = (1 + a) / (1 - a)
    inRange = vec::inverseMagnitudeWithin(xv, kHyperbolicSmallest, kBelowOne);
    const Pair u = vec::fastTwoSum(one, a);
    const Pair v = vec::fastTwoSum(one, _mm256_xor_pd(a, _mm256_set1_pd(-0.0)));
    w = quotient(u.high, u.low, v.high, v.low);
  }
  // NaN and out-of-range lanes compute on W = 2 and are not certain
  w.high = select(inRange, w.high, _mm256_set1_pd(2.0));
  w.low = _mm256_and_pd(inRange, w.low);
  Pair r = logarithm(w.high, w.low);
  if (function == Hyperbolic::tangent) {
    r.high = _mm256_mul_pd(r.high, _mm256_set1_pd(0.5));
    r.low = _mm256_mul_pd(r.low, _mm256_set1_pd(0.5));
  }
  const __m256d certain = _mm256_and_pd(inRange, vec::inverseRoundsToHi(r));
  const __m256d sign = function == Hyperbolic::cosine ? _mm256_setzero_pd() : signBit(xv);
  return {_mm256_xor_pd(r.high, sign), certain};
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

AVX2 inline Angle hyperbolicArcSineSeries(__m256d xv) {
  const __m256d a = absolute(xv);
  const __m256d z = _mm256_mul_pd(a, a);
  __m256d q = _mm256_fmadd_pd(_mm256_set1_pd(kAsinhC9), z, _mm256_set1_pd(kAsinhC7));
  q = _mm256_fmadd_pd(q, z, _mm256_set1_pd(kAsinhC5));
  q = _mm256_fmadd_pd(q, z, _mm256_set1_pd(kAsinhC3));
  const __m256d u = _mm256_mul_pd(_mm256_mul_pd(a, z), q);
  const Pair r = vec::fastTwoSum(a, u);
  const __m256d inRange = vec::inverseMagnitudeWithin(xv, kSeriesSmallest, kSeriesLargest);
  return {_mm256_xor_pd(r.high, signBit(xv)), _mm256_and_pd(inRange, vec::inverseRoundsToHi(r))};
}

// Whether every lane of the block is at most the series' limit in magnitude
// (NaNs are not).
AVX2 inline bool allWithinSeries(__m256d xv) {
  return _mm256_movemask_pd(_mm256_cmp_pd(absolute(xv), _mm256_set1_pd(kSeriesLargest), _CMP_LE_OQ)) == 0xF;
}

AVX2 void hyperbolicArcSineBlock(double* out, const double* x, RealRule rule) {
  const __m256d xv = _mm256_loadu_pd(x);
  const Angle r = allWithinSeries(xv) ? hyperbolicArcSineSeries(xv) : hyperbolic(xv, Hyperbolic::sine);
  const int certain = _mm256_movemask_pd(r.certain);
  if (certain == 0xF) {
    _mm256_storeu_pd(out, r.value);
    return;
  }
  double operand[4];
  double values[4];
  _mm256_storeu_pd(operand, xv);
  _mm256_storeu_pd(values, r.value);
  finishRealBlock(out, operand, values, certain, rule);
}

// acosh or atanh of a block, imaginary parts +0 where certain; returns
// whether a rule gave an imaginary part. `lanes` as for arcSineCosineBlock.
AVX2 bool hyperbolicComplexBlock(double* yr, double* yi, const double* x, int lanes, Hyperbolic function,
                                 ComplexRule rule) {
  const __m256d xv = _mm256_loadu_pd(x);
  const Angle r = hyperbolic(xv, function);
  const int certain = _mm256_movemask_pd(r.certain);
  if (certain == 0xF) {
    _mm256_storeu_pd(yr, r.value);
    _mm256_storeu_pd(yi, _mm256_setzero_pd());
    return false;
  }
  double operand[4];
  double values[4];
  _mm256_storeu_pd(operand, xv);
  _mm256_storeu_pd(values, r.value);
  bool imaginary = false;
  for (int lane = 0; lane < lanes; ++lane) {
    if (certain >> lane & 1) {
      yr[lane] = values[lane];
      yi[lane] = 0.0;
    } else if (rule(operand[lane], yr[lane], yi[lane])) {
      imaginary = true;
    }
  }
  return imaginary;
}

// --- atan of complex input ----------------------------------------------
//
// For z = x + y i with a = |x| and b = |y|, both parts from double-doubles:
//   real part       atan2(2a, 1 - a^2 - b^2) / 2, with x's sign
//   imaginary part  ln(((1 + b)^2 + a^2) / ((1 - b)^2 + a^2)) / 4, with y's sign
// Both squares and both sums of squares are exact but for the low parts'
// cross terms, and nothing cancels but 1 - a^2 - b^2, which is kept only
// where it or 2a is at least 2^-30 (1 + a^2 + b^2): the angle then carries
// its error at most in proportion. The quotient in the logarithm is kept
// only where it exceeds 1 by 2^-40 or more, so that its double-double
// still holds that excess to 2^-64. Elements in range: a and b within
// [2^-200, 2^200].
constexpr double kComplexSmallest = 0x1p-200;
constexpr double kComplexLargest = 0x1p+200;
constexpr double kCancellationLimit = 0x1p-30;
constexpr double kLogExcessLimit = 0x1p-40;

// (uh + ul)^2 + (sh + sl) for positive sh, normalised.
AVX2 inline Pair squarePlus(Pair u, Pair square) {
  const __m256d ph = _mm256_mul_pd(u.high, u.high);
  const __m256d pl = _mm256_fmadd_pd(_mm256_add_pd(u.high, u.high), u.low, _mm256_fmsub_pd(u.high, u.high, ph));
  const Pair sum = vec::twoSum(ph, square.high);
  return vec::fastTwoSum(sum.high, _mm256_add_pd(sum.low, _mm256_add_pd(pl, square.low)));
}

struct ComplexValue {
  __m256d re;
  __m256d im;
  __m256d certain;
};

AVX2 inline ComplexValue complexArcTangent(__m256d xv, __m256d yv) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d a = absolute(xv);
  const __m256d b = absolute(yv);
  const __m256d inRange = _mm256_and_pd(vec::inverseMagnitudeWithin(xv, kComplexSmallest, kComplexLargest),
                                        vec::inverseMagnitudeWithin(yv, kComplexSmallest, kComplexLargest));
  const Pair aSquare = {_mm256_mul_pd(a, a), _mm256_fmsub_pd(a, a, _mm256_mul_pd(a, a))};
  const Pair bSquare = {_mm256_mul_pd(b, b), _mm256_fmsub_pd(b, b, _mm256_mul_pd(b, b))};

  // N = 1 - (a^2 + b^2)
  const Pair s = vec::twoSum(aSquare.high, bSquare.high);
  const __m256d sLo = _mm256_add_pd(s.low, _mm256_add_pd(aSquare.low, bSquare.low));
  const Pair difference = vec::twoSum(one, _mm256_xor_pd(s.high, _mm256_set1_pd(-0.0)));
  const Pair n = vec::twoSum(difference.high, _mm256_sub_pd(difference.low, sLo));
  const __m256d twoA = _mm256_add_pd(a, a);
  const __m256d scale = _mm256_mul_pd(_mm256_add_pd(one, s.high), _mm256_set1_pd(kCancellationLimit));
  const __m256d noCancellation = _mm256_cmp_pd(_mm256_max_pd(absolute(n.high), twoA), scale, _CMP_GE_OQ);
  const Angle angleOf = angle(twoA, _mm256_setzero_pd(), n.high, n.low, _mm256_and_pd(inRange, noCancellation));

  // W = ((1 + b)^2 + a^2) / ((1 - b)^2 + a^2) >= 1
  const Pair above = squarePlus(vec::twoSum(one, b), aSquare);
  const Pair below = squarePlus(vec::twoSum(one, _mm256_xor_pd(b, _mm256_set1_pd(-0.0))), aSquare);
  Pair w = quotient(above.high, above.low, below.high, below.low);
  const __m256d logInRange = _mm256_and_pd(
      inRange, _mm256_cmp_pd(_mm256_sub_pd(w.high, one), _mm256_set1_pd(kLogExcessLimit), _CMP_GE_OQ));
  w.high = select(logInRange, w.high, _mm256_set1_pd(2.0));
  w.low = _mm256_and_pd(logInRange, w.low);
  Pair l = logarithm(w.high, w.low);
  l.high = _mm256_mul_pd(l.high, _mm256_set1_pd(0.25));
  l.low = _mm256_mul_pd(l.low, _mm256_set1_pd(0.25));

  const __m256d certain = _mm256_and_pd(_mm256_and_pd(angleOf.certain, logInRange), vec::inverseRoundsToHi(l));
  return {_mm256_xor_pd(_mm256_mul_pd(angleOf.value, _mm256_set1_pd(0.5)), signBit(xv)),
          _mm256_xor_pd(l.high, signBit(yv)), certain};
}

// --- asin of complex input -----------------------------------------------
//
// For z = x + y i with a = |x| and b = |y|, from the square root P0 + P1 i
// of 1 - z^2 = u - 2ab i, u = (1 - a)(1 + a) + b^2 (see
// extended::inverseSineParts): m = |u + 2ab i|, p = sqrt((m + |u|) / 2),
// q = ab / p, (P0, P1) = (p, q) for u >= 0 and (q, p) otherwise, then
// A = b + P0, B = a + P1 and
//   real part       atan2(B, A), with x's sign
//   imaginary part  ln(A^2 + B^2) / 2, with y's sign
// Only u cancels; it is kept where m is at least 2^-30 (1 + a^2 + b^2),
// so that m, and every sum of positive terms after it, keeps its relative
// error. The logarithm's range is that of atan above.

// (ph + pl)^2 as a double-double.
AVX2 inline Pair square(Pair p) {
  const __m256d h = _mm256_mul_pd(p.high, p.high);
  const __m256d l = _mm256_fmadd_pd(_mm256_add_pd(p.high, p.high), p.low, _mm256_fmsub_pd(p.high, p.high, h));
  return {h, l};
}

// The sum of two double-doubles, normalised.
AVX2 inline Pair sum(Pair p, Pair q) {
  const Pair s = vec::twoSum(p.high, q.high);
  return vec::fastTwoSum(s.high, _mm256_add_pd(s.low, _mm256_add_pd(p.low, q.low)));
}

// A and B of asin (cosine = false) or acos (cosine = true) for a = |x|,
// b = |y|, and the lanes where they hold their relative precision.
struct SquareRootParts {
  Pair A;
  Pair B;
  __m256d valid;
};
AVX2 inline SquareRootParts squareRootParts(__m256d a, __m256d b, bool cosine) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d negative = _mm256_set1_pd(-0.0);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = _mm256_and_pd(vec::inverseMagnitudeWithin(a, kComplexSmallest, kComplexLargest),
                                        vec::inverseMagnitudeWithin(b, kComplexSmallest, kComplexLargest));
  const Pair aSquare = square({a, zero});
  const Pair bSquare = square({b, zero});
  // u = (1 - a)(1 + a) + b^2 for asin, (a - 1)(a + 1) - b^2 for acos
  const Pair u =
      cosine ? sum(productOfSums(vec::twoSum(a, _mm256_set1_pd(-1.0)), vec::twoSum(a, one)),
                   {_mm256_xor_pd(bSquare.high, negative), _mm256_xor_pd(bSquare.low, negative)})
             : sum(productOfSums(vec::twoSum(one, _mm256_xor_pd(a, negative)), vec::twoSum(one, a)),
                   bSquare);
  const Pair g = {_mm256_mul_pd(a, b), _mm256_fmsub_pd(a, b, _mm256_mul_pd(a, b))};
  const Pair twoG = {_mm256_add_pd(g.high, g.high), _mm256_add_pd(g.low, g.low)};
  const Pair m = squareRoot(sum(square(u), square(twoG)));
  const __m256d scale =
      _mm256_mul_pd(_mm256_add_pd(one, _mm256_add_pd(aSquare.high, bSquare.high)), _mm256_set1_pd(kCancellationLimit));
  const __m256d noCancellation = _mm256_cmp_pd(m.high, scale, _CMP_GE_OQ);

  const __m256d uSign = signBit(u.high);
  Pair half = sum(m, {_mm256_xor_pd(u.high, uSign), _mm256_xor_pd(u.low, uSign)});
  half.high = _mm256_mul_pd(half.high, _mm256_set1_pd(0.5));
  half.low = _mm256_mul_pd(half.low, _mm256_set1_pd(0.5));
  const Pair p = squareRoot(half);
  const Pair q = quotient(g.high, g.low, p.high, p.low);
  const __m256d uNegative = _mm256_cmp_pd(u.high, zero, _CMP_LT_OQ);
  const Pair p0 = {select(uNegative, q.high, p.high), select(uNegative, q.low, p.low)};
  const Pair p1 = {select(uNegative, p.high, q.high), select(uNegative, p.low, q.low)};
  // asin: A = b + P0, B = a + P1; acos: A = a + P0, B = b + P1
  const Pair bigA = sum({cosine ? a : b, zero}, p0);
  const Pair bigB = sum({cosine ? b : a, zero}, p1);
  return {bigA, bigB, _mm256_and_pd(inRange, noCancellation)};
}

// ln(A^2 + B^2) / 2 where A^2 + B^2 exceeds 1 by 2^-40 or more; `valid`
// narrowed to those lanes.
AVX2 inline Pair logOfModulus(Pair A, Pair B, __m256d& valid) {
  const __m256d one = _mm256_set1_pd(1.0);
  Pair w = sum(square(A), square(B));
  valid = _mm256_and_pd(valid, _mm256_cmp_pd(_mm256_sub_pd(w.high, one), _mm256_set1_pd(kLogExcessLimit), _CMP_GE_OQ));
  w.high = select(valid, w.high, _mm256_set1_pd(2.0));
  w.low = _mm256_and_pd(valid, w.low);
  Pair l = logarithm(w.high, w.low);
  l.high = _mm256_mul_pd(l.high, _mm256_set1_pd(0.5));
  l.low = _mm256_mul_pd(l.low, _mm256_set1_pd(0.5));
  return l;
}

AVX2 inline ComplexValue complexArcSine(__m256d xv, __m256d yv) {
  SquareRootParts parts = squareRootParts(absolute(xv), absolute(yv), false);
  const Angle angleOf = angle(parts.B.high, parts.B.low, parts.A.high, parts.A.low, parts.valid);
  const Pair l = logOfModulus(parts.A, parts.B, parts.valid);
  const __m256d certain = _mm256_and_pd(_mm256_and_pd(angleOf.certain, parts.valid), vec::inverseRoundsToHi(l));
  return {_mm256_xor_pd(angleOf.value, signBit(xv)), _mm256_xor_pd(l.high, signBit(yv)), certain};
}

// acos(x + y i) = atan2(B, A) - i ln|A + B i| with B taking y's sign and A
// x's (see extended::inverseCosineParts).
AVX2 inline ComplexValue complexArcCosine(__m256d xv, __m256d yv) {
  SquareRootParts parts = squareRootParts(absolute(xv), absolute(yv), true);
  const __m256d xSign = signBit(xv);
  const __m256d ySign = signBit(yv);
  const Angle angleOf = angle(_mm256_xor_pd(parts.B.high, ySign), _mm256_xor_pd(parts.B.low, ySign),
                              _mm256_xor_pd(parts.A.high, xSign), _mm256_xor_pd(parts.A.low, xSign), parts.valid);
  const Pair l = logOfModulus(parts.A, parts.B, parts.valid);
  const __m256d certain = _mm256_and_pd(_mm256_and_pd(angleOf.certain, parts.valid), vec::inverseRoundsToHi(l));
  return {angleOf.value, _mm256_xor_pd(l.high, _mm256_set1_pd(-0.0)), certain};
}

// The complex evaluations, and the hyperbolic functions from them:
// atanh(x + y i) and asinh(x + y i) have the parts of atan(y + x i) and
// asin(y + x i) swapped; acosh(x + y i) is -Im acos(x + y i) + i Re acos(x + y i).
enum class ComplexFunction { tangent, sine, cosine };

AVX2 inline ComplexValue evaluate(ComplexFunction function, bool hyperbolic, __m256d xv, __m256d yv) {
  if (function == ComplexFunction::cosine) {
    const ComplexValue r = complexArcCosine(xv, yv);
    if (!hyperbolic) return r;
    return {_mm256_xor_pd(r.im, _mm256_set1_pd(-0.0)), r.re, r.certain};
  }
  const __m256d first = hyperbolic ? yv : xv;
  const __m256d second = hyperbolic ? xv : yv;
  const ComplexValue r =
      function == ComplexFunction::tangent ? complexArcTangent(first, second) : complexArcSine(first, second);
  if (!hyperbolic) return r;
  return {r.im, r.re, r.certain};
}

// A complex block of a module whose output is complex exactly when its
// input is. `lanes` as for arcSineCosineBlock.
AVX2 void complexFollowingBlock(double* yr, double* yi, __m256d xv, __m256d yv, int lanes, ComplexFunction function,
                                bool hyperbolic, ComplexPairRule rule) {
  const ComplexValue r = evaluate(function, hyperbolic, xv, yv);
  const int certain = _mm256_movemask_pd(r.certain);
  if (certain == 0xF) {
    _mm256_storeu_pd(yr, r.re);
    _mm256_storeu_pd(yi, r.im);
    return;
  }
  double xs[4];
  double ys[4];
  double re[4];
  double im[4];
  _mm256_storeu_pd(xs, xv);
  _mm256_storeu_pd(ys, yv);
  _mm256_storeu_pd(re, r.re);
  _mm256_storeu_pd(im, r.im);
  for (int lane = 0; lane < lanes; ++lane) {
    if (certain >> lane & 1) {
      yr[lane] = re[lane];
      yi[lane] = im[lane];
    } else {
      rule(xs[lane], ys[lane], yr[lane], yi[lane]);
    }
  }
}

// A complex block of a module that keeps its imaginary plane on demand;
// returns whether an element has an imaginary part (every certain one has:
// both its parts are nonzero).
AVX2 bool complexOnDemandBlock(double* yr, double* yi, __m256d xv, __m256d yv, int lanes, ComplexFunction function,
                               bool hyperbolic, ComplexPairFlagRule rule) {
  const ComplexValue r = evaluate(function, hyperbolic, xv, yv);
  const int certain = _mm256_movemask_pd(r.certain);
  if (certain == 0xF) {
    _mm256_storeu_pd(yr, r.re);
    _mm256_storeu_pd(yi, r.im);
    return true;
  }
  double xs[4];
  double ys[4];
  double re[4];
  double im[4];
  _mm256_storeu_pd(xs, xv);
  _mm256_storeu_pd(ys, yv);
  _mm256_storeu_pd(re, r.re);
  _mm256_storeu_pd(im, r.im);
  bool imaginary = false;
  for (int lane = 0; lane < lanes; ++lane) {
    if (certain >> lane & 1) {
      yr[lane] = re[lane];
      yi[lane] = im[lane];
      imaginary = true;
    } else if (rule(xs[lane], ys[lane], yr[lane], yi[lane])) {
      imaginary = true;
    }
  }
  return imaginary;
}

// Elements per vector block.
constexpr std::size_t kBlock = 4;
// Operand value of the lanes past the end of a short last block.
constexpr double kPadding = 0.5;

AVX2 void arcTangentLoop(double* out, const double* x, std::size_t n, RealRule rule) {
  std::size_t k = 0;
  for (; k + kBlock <= n; k += kBlock) arcTangentBlock(out + k, x + k, rule);
  if (k == n) return;
  double in[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double res[kBlock];
  for (std::size_t j = k; j < n; ++j) in[j - k] = x[j];
  arcTangentBlock(res, in, rule);
  for (std::size_t j = k; j < n; ++j) out[j] = res[j - k];
}

AVX2 void arcTangent2Loop(double* out, const double* y, const double* x, std::size_t n, bool yScalar,
                          bool xScalar, PairRule rule) {
  std::size_t k = 0;
  for (; k + kBlock <= n; k += kBlock) {
    const __m256d yv = yScalar ? _mm256_set1_pd(y[0]) : _mm256_loadu_pd(y + k);
    const __m256d xv = xScalar ? _mm256_set1_pd(x[0]) : _mm256_loadu_pd(x + k);
    arcTangent2Block(out + k, yv, xv, rule);
  }
  if (k == n) return;
  double ys[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double xs[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double res[kBlock];
  for (std::size_t j = k; j < n; ++j) {
    ys[j - k] = yScalar ? y[0] : y[j];
    xs[j - k] = xScalar ? x[0] : x[j];
  }
  arcTangent2Block(res, _mm256_loadu_pd(ys), _mm256_loadu_pd(xs), rule);
  for (std::size_t j = k; j < n; ++j) out[j] = res[j - k];
}

AVX2 bool arcSineCosineLoop(double* yr, double* yi, const double* x, std::size_t n, bool cosine,
                            ComplexRule rule) {
  bool imaginary = false;
  std::size_t k = 0;
  for (; k + kBlock <= n; k += kBlock) {
    if (arcSineCosineBlock(yr + k, yi + k, x + k, kBlock, cosine, rule)) imaginary = true;
  }
  if (k == n) return imaginary;
  double in[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double re[kBlock];
  double im[kBlock];
  for (std::size_t j = k; j < n; ++j) in[j - k] = x[j];
  if (arcSineCosineBlock(re, im, in, static_cast<int>(n - k), cosine, rule)) imaginary = true;
  for (std::size_t j = k; j < n; ++j) {
    yr[j] = re[j - k];
    yi[j] = im[j - k];
  }
  return imaginary;
}

AVX2 void hyperbolicArcSineLoop(double* out, const double* x, std::size_t n, RealRule rule) {
  std::size_t k = 0;
  for (; k + kBlock <= n; k += kBlock) hyperbolicArcSineBlock(out + k, x + k, rule);
  if (k == n) return;
  double in[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double res[kBlock];
  for (std::size_t j = k; j < n; ++j) in[j - k] = x[j];
  hyperbolicArcSineBlock(res, in, rule);
  for (std::size_t j = k; j < n; ++j) out[j] = res[j - k];
}

AVX2 bool hyperbolicComplexLoop(double* yr, double* yi, const double* x, std::size_t n, Hyperbolic function,
                                ComplexRule rule) {
  bool imaginary = false;
  std::size_t k = 0;
  for (; k + kBlock <= n; k += kBlock) {
    if (hyperbolicComplexBlock(yr + k, yi + k, x + k, kBlock, function, rule)) imaginary = true;
  }
  if (k == n) return imaginary;
  double in[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double re[kBlock];
  double im[kBlock];
  for (std::size_t j = k; j < n; ++j) in[j - k] = x[j];
  if (hyperbolicComplexBlock(re, im, in, static_cast<int>(n - k), function, rule)) imaginary = true;
  for (std::size_t j = k; j < n; ++j) {
    yr[j] = re[j - k];
    yi[j] = im[j - k];
  }
  return imaginary;
}

AVX2 void complexFollowingLoop(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                               ComplexFunction function, bool hyperbolic, ComplexPairRule rule) {
  std::size_t k = 0;
  for (; k + kBlock <= n; k += kBlock) {
    complexFollowingBlock(yr + k, yi + k, _mm256_loadu_pd(xr + k), _mm256_loadu_pd(xi + k), kBlock, function,
                          hyperbolic, rule);
  }
  if (k == n) return;
  double xs[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double ys[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double re[kBlock];
  double im[kBlock];
  for (std::size_t j = k; j < n; ++j) {
    xs[j - k] = xr[j];
    ys[j - k] = xi[j];
  }
  complexFollowingBlock(re, im, _mm256_loadu_pd(xs), _mm256_loadu_pd(ys), static_cast<int>(n - k), function,
                        hyperbolic, rule);
  for (std::size_t j = k; j < n; ++j) {
    yr[j] = re[j - k];
    yi[j] = im[j - k];
  }
}

AVX2 bool complexOnDemandLoop(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                              ComplexFunction function, bool hyperbolic, ComplexPairFlagRule rule) {
  bool imaginary = false;
  std::size_t k = 0;
  for (; k + kBlock <= n; k += kBlock) {
    if (complexOnDemandBlock(yr + k, yi + k, _mm256_loadu_pd(xr + k), _mm256_loadu_pd(xi + k), kBlock, function,
                             hyperbolic, rule)) {
      imaginary = true;
    }
  }
  if (k == n) return imaginary;
  double xs[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double ys[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double re[kBlock];
  double im[kBlock];
  for (std::size_t j = k; j < n; ++j) {
    xs[j - k] = xr[j];
    ys[j - k] = xi[j];
  }
  if (complexOnDemandBlock(re, im, _mm256_loadu_pd(xs), _mm256_loadu_pd(ys), static_cast<int>(n - k), function,
                           hyperbolic, rule)) {
    imaginary = true;
  }
  for (std::size_t j = k; j < n; ++j) {
    yr[j] = re[j - k];
    yi[j] = im[j - k];
  }
  return imaginary;
}

}  // namespace

AVX2 PointAngle angleOfPoint(__m256d y, __m256d x) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = _mm256_and_pd(vec::inverseMagnitudeWithin(y, kSmallest, kLargest),
                                        vec::inverseMagnitudeWithin(x, kSmallest, kLargest));
  const AngleParts parts = angleParts(y, zero, x, zero, inRange);
  return {parts.value, parts.valid};
}

bool arcTangent(double* out, const double* x, std::size_t n, RealRule rule) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  arcTangentLoop(out, x, n, rule);
  return true;
}

bool arcTangent2(double* out, const double* y, const double* x, std::size_t n, bool yScalar, bool xScalar,
                 PairRule rule) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  arcTangent2Loop(out, y, x, n, yScalar, xScalar, rule);
  return true;
}

bool arcSine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = arcSineCosineLoop(yr, yi, x, n, false, rule);
  return true;
}

bool arcCosine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = arcSineCosineLoop(yr, yi, x, n, true, rule);
  return true;
}

bool hyperbolicArcSine(double* out, const double* x, std::size_t n, RealRule rule) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  hyperbolicArcSineLoop(out, x, n, rule);
  return true;
}

bool hyperbolicArcCosine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule,
                         bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = hyperbolicComplexLoop(yr, yi, x, n, Hyperbolic::cosine, rule);
  return true;
}

bool hyperbolicArcTangent(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule,
                          bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = hyperbolicComplexLoop(yr, yi, x, n, Hyperbolic::tangent, rule);
  return true;
}

bool complexArcTangent(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                       ComplexPairRule rule) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  complexFollowingLoop(yr, yi, xr, xi, n, ComplexFunction::tangent, false, rule);
  return true;
}

bool complexHyperbolicArcTangent(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                                 ComplexPairFlagRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = complexOnDemandLoop(yr, yi, xr, xi, n, ComplexFunction::tangent, true, rule);
  return true;
}

bool complexArcSine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                    ComplexPairFlagRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = complexOnDemandLoop(yr, yi, xr, xi, n, ComplexFunction::sine, false, rule);
  return true;
}

bool complexHyperbolicArcSine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                              ComplexPairRule rule) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  complexFollowingLoop(yr, yi, xr, xi, n, ComplexFunction::sine, true, rule);
  return true;
}

bool complexArcCosine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                      ComplexPairFlagRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = complexOnDemandLoop(yr, yi, xr, xi, n, ComplexFunction::cosine, false, rule);
  return true;
}

bool complexHyperbolicArcCosine(double* yr, double* yi, const double* xr, const double* xi, std::size_t n,
                                ComplexPairFlagRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  const vec::FixedSseState sse;
  imaginary = complexOnDemandLoop(yr, yi, xr, xi, n, ComplexFunction::cosine, true, rule);
  return true;
}

#else  // no vector paths: the x87 loops compute every element

bool arcTangent(double*, const double*, std::size_t, RealRule) { return false; }
bool arcTangent2(double*, const double*, const double*, std::size_t, bool, bool, PairRule) { return false; }
bool arcSine(double*, double*, const double*, std::size_t, ComplexRule, bool&) { return false; }
bool arcCosine(double*, double*, const double*, std::size_t, ComplexRule, bool&) { return false; }
bool hyperbolicArcSine(double*, const double*, std::size_t, RealRule) { return false; }
bool complexArcTangent(double*, double*, const double*, const double*, std::size_t, ComplexPairRule) {
  return false;
}
bool complexHyperbolicArcTangent(double*, double*, const double*, const double*, std::size_t, ComplexPairFlagRule,
                                 bool&) {
  return false;
}
bool complexArcSine(double*, double*, const double*, const double*, std::size_t, ComplexPairFlagRule, bool&) {
  return false;
}
bool complexHyperbolicArcSine(double*, double*, const double*, const double*, std::size_t, ComplexPairRule) {
  return false;
}
bool complexArcCosine(double*, double*, const double*, const double*, std::size_t, ComplexPairFlagRule, bool&) {
  return false;
}
bool complexHyperbolicArcCosine(double*, double*, const double*, const double*, std::size_t, ComplexPairFlagRule,
                                bool&) {
  return false;
}
bool hyperbolicArcCosine(double*, double*, const double*, std::size_t, ComplexRule, bool&) { return false; }
bool hyperbolicArcTangent(double*, double*, const double*, std::size_t, ComplexRule, bool&) { return false; }

#endif

}  // namespace fast
