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
#include "elementwise/vector/tables/arctangent.h"
#include "elementwise/vector/tables/logarithm_of_inverse.h"

namespace fast {

#if EXACTMEX_VECTOR

namespace {

#define AVX2 __attribute__((target("avx2,fma")))

using vec::Pair;
using vec::tables::kArctanTable;
using vec::tables::kLogTable;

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


}  // namespace fast

AVX2 vec::PointAngle vec::angleOfPoint(__m256d y, __m256d x) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inRange = _mm256_and_pd(vec::inverseMagnitudeWithin(y, fast::kSmallest, fast::kLargest),
                                        vec::inverseMagnitudeWithin(x, fast::kSmallest, fast::kLargest));
  const fast::AngleParts parts = fast::angleParts(y, zero, x, zero, inRange);
  return {parts.value, parts.valid};
}

namespace fast {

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
