// The real inverse circular functions, four elements at a time. Every
// one of them is an angle of a point (den, num) in double-double:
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
// x87 path's result; every other element goes to the scalar rule.
//
// Elements in range: |num| and |den| within [2^-900, 2^900] and v at least
// 2^-900, so that no step overflows or leaves the normal range; |x| < 1 for
// asin and acos.
#include "elementwise/fast_inverse.h"

#include "elementwise/cpu_features.h"
#include "elementwise/vector.h"

namespace fast {

#ifdef ELEMENTWISE_HAS_VECTOR_PATHS

namespace {

#define AVX2 __attribute__((target("avx2,fma")))

using vec::InverseDd;

// atan(i/64) for i = 0..64, each the double nearest it and the double
// nearest the remainder.
struct TablePoint {
  double hi;
  double lo;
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
AVX2 inline InverseDd quotient(__m256d ph, __m256d pl, __m256d qh, __m256d ql) {
  const __m256d inverse = _mm256_div_pd(_mm256_set1_pd(1.0), qh);
  const __m256d vh = _mm256_mul_pd(ph, inverse);
  // the rest p - vh q, its leading part by one fused multiply-add
  const __m256d rest = _mm256_sub_pd(_mm256_add_pd(_mm256_fnmadd_pd(vh, qh, ph), pl), _mm256_mul_pd(vh, ql));
  return {vh, _mm256_mul_pd(rest, inverse)};
}

// atan(vh + vl) for 0 <= vh <= 1 + 2^-50, |vl| within a few units of vh's
// last place.
AVX2 inline InverseDd arctanOfRatio(__m256d vh, __m256d vl) {
  const __m256d index = _mm256_min_pd(_mm256_round_pd(_mm256_mul_pd(vh, _mm256_set1_pd(kTableScale)),
                                                      _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC),
                                      _mm256_set1_pd(kTableScale));
  const __m256d c = _mm256_div_pd(index, _mm256_set1_pd(kTableScale));  // exact
  // the four table points, each a (hi, lo) pair, transposed into a hi and
  // a lo vector
  const __m128i slot = _mm256_cvtpd_epi32(index);
  const __m128d p0 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 0)].hi);
  const __m128d p1 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 1)].hi);
  const __m128d p2 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 2)].hi);
  const __m128d p3 = _mm_loadu_pd(&kArctanTable[_mm_extract_epi32(slot, 3)].hi);
  const __m256d p02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p0), p2, 1);
  const __m256d p13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p1), p3, 1);
  const __m256d atanCHi = _mm256_unpacklo_pd(p02, p13);
  const __m256d atanCLo = _mm256_unpackhi_pd(p02, p13);

  // t = (v - c) / (1 + v c); vh - c is exact (c = 0, or vh within a factor
  // of 2 of c).
  const __m256d nh = _mm256_sub_pd(vh, c);
  const __m256d product = _mm256_mul_pd(vh, c);
  const __m256d productError = _mm256_fmsub_pd(vh, c, product);
  const InverseDd d = vec::inverseFastTwoSum(_mm256_set1_pd(1.0), product);
  const __m256d dl = _mm256_add_pd(_mm256_add_pd(d.lo, productError), _mm256_mul_pd(vl, c));
  const __m256d inverse = _mm256_div_pd(_mm256_set1_pd(1.0), d.hi);
  const __m256d th = _mm256_mul_pd(_mm256_add_pd(nh, vl), inverse);
  const __m256d rest = _mm256_sub_pd(_mm256_add_pd(_mm256_fnmadd_pd(th, d.hi, nh), vl), _mm256_mul_pd(th, dl));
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
  const InverseDd sum = vec::inverseFastTwoSum(atanCHi, th);
  return {sum.hi, _mm256_add_pd(_mm256_add_pd(sum.lo, atanCLo), small)};
}

// The angle of (den, num), rounded, for the lanes of `inRange`; returns
// the lanes whose rounding is certain.
struct Angle {
  __m256d value;
  __m256d certain;
};
AVX2 inline Angle angle(__m256d numHi, __m256d numLo, __m256d denHi, __m256d denLo, __m256d inRange) {
  const __m256d p = absolute(numHi);
  const __m256d q = absolute(denHi);
  const __m256d numSign = signBit(numHi);
  const __m256d denSign = signBit(denHi);
  const __m256d pLo = _mm256_xor_pd(numLo, numSign);
  const __m256d qLo = _mm256_xor_pd(denLo, denSign);
  const __m256d swapped = _mm256_cmp_pd(p, q, _CMP_GT_OQ);
  const InverseDd v = quotient(select(swapped, q, p), select(swapped, qLo, pLo), select(swapped, p, q),
                               select(swapped, pLo, qLo));
  const __m256d ratioInRange = _mm256_cmp_pd(v.hi, _mm256_set1_pd(kSmallest), _CMP_GE_OQ);
  const InverseDd a = arctanOfRatio(v.hi, v.lo);

  // K + sigma atan(v): K = pi/2 when swapped, else pi for den < 0, else 0;
  // sigma negative when exactly one of swapped and den < 0 holds.
  const __m256d denNegative = _mm256_castsi256_pd(
      _mm256_cmpeq_epi64(_mm256_castpd_si256(denSign), _mm256_castpd_si256(_mm256_set1_pd(-0.0))));
  const __m256d kHi = select(swapped, _mm256_set1_pd(kHalfPiHi),
                             _mm256_and_pd(denNegative, _mm256_set1_pd(kPiHi)));
  const __m256d kLo = select(swapped, _mm256_set1_pd(kHalfPiLo),
                             _mm256_and_pd(denNegative, _mm256_set1_pd(kPiLo)));
  const __m256d sigma = _mm256_and_pd(_mm256_xor_pd(swapped, denNegative), _mm256_set1_pd(-0.0));
  const InverseDd lead = vec::inverseFastTwoSum(kHi, _mm256_xor_pd(a.hi, sigma));
  const __m256d low = _mm256_add_pd(_mm256_add_pd(lead.lo, kLo), _mm256_xor_pd(a.lo, sigma));
  const InverseDd result = vec::inverseFastTwoSum(lead.hi, low);

  const __m256d certain = _mm256_and_pd(_mm256_and_pd(inRange, ratioInRange), vec::inverseRoundsToHi(result));
  return {_mm256_xor_pd(result.hi, numSign), certain};
}

// sqrt(1 - x^2) for |x| < 1, as a double-double: (1 - a)(1 + a) with both
// factors exact double-doubles, then one Newton correction of the root.
AVX2 inline InverseDd cosineOfArcsine(__m256d x) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d a = absolute(x);
  const InverseDd u = vec::inverseFastTwoSum(one, _mm256_xor_pd(a, _mm256_set1_pd(-0.0)));
  const InverseDd w = vec::inverseFastTwoSum(one, a);
  const __m256d ph = _mm256_mul_pd(u.hi, w.hi);
  const __m256d pl = _mm256_add_pd(_mm256_fmsub_pd(u.hi, w.hi, ph),
                                   _mm256_add_pd(_mm256_mul_pd(u.hi, w.lo), _mm256_mul_pd(u.lo, w.hi)));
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
// imaginary part.
AVX2 bool arcSineCosineBlock(double* yr, double* yi, const double* x, bool cosine, ComplexRule rule) {
  const __m256d xv = _mm256_loadu_pd(x);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = vec::inverseMagnitudeWithin(xv, kSmallest, kBelowOne);
  const InverseDd s = cosineOfArcsine(xv);
  const Angle r = cosine ? angle(s.hi, s.lo, xv, zero, inRange) : angle(xv, zero, s.hi, s.lo, inRange);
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
  for (int lane = 0; lane < 4; ++lane) {
    if (certain >> lane & 1) {
      yr[lane] = values[lane];
      yi[lane] = 0.0;
    } else if (rule(operand[lane], yr[lane], yi[lane])) {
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
    if (arcSineCosineBlock(yr + k, yi + k, x + k, cosine, rule)) imaginary = true;
  }
  if (k == n) return imaginary;
  double in[kBlock] = {kPadding, kPadding, kPadding, kPadding};
  double re[kBlock];
  double im[kBlock];
  for (std::size_t j = k; j < n; ++j) in[j - k] = x[j];
  if (arcSineCosineBlock(re, im, in, cosine, rule)) imaginary = true;
  for (std::size_t j = k; j < n; ++j) {
    yr[j] = re[j - k];
    yi[j] = im[j - k];
  }
  return imaginary;
}

}  // namespace

bool arcTangent(double* out, const double* x, std::size_t n, RealRule rule) {
  if (!cpu::hasAvx2()) return false;
  arcTangentLoop(out, x, n, rule);
  return true;
}

bool arcTangent2(double* out, const double* y, const double* x, std::size_t n, bool yScalar, bool xScalar,
                 PairRule rule) {
  if (!cpu::hasAvx2()) return false;
  arcTangent2Loop(out, y, x, n, yScalar, xScalar, rule);
  return true;
}

bool arcSine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  imaginary = arcSineCosineLoop(yr, yi, x, n, false, rule);
  return true;
}

bool arcCosine(double* yr, double* yi, const double* x, std::size_t n, ComplexRule rule, bool& imaginary) {
  if (!cpu::hasAvx2()) return false;
  imaginary = arcSineCosineLoop(yr, yi, x, n, true, rule);
  return true;
}

#else  // no vector paths: the x87 loops compute every element

bool arcTangent(double*, const double*, std::size_t, RealRule) { return false; }
bool arcTangent2(double*, const double*, const double*, std::size_t, bool, bool, PairRule) { return false; }
bool arcSine(double*, double*, const double*, std::size_t, ComplexRule, bool&) { return false; }
bool arcCosine(double*, double*, const double*, std::size_t, ComplexRule, bool&) { return false; }

#endif

}  // namespace fast
