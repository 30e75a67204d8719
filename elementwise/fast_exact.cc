// The AVX2 loops of the exact functions' fast paths (see fast_exact.h).
//
// Each loop takes four elements at a time from the first; a plane whose
// length is not a multiple of four ends with one more vector over its last
// four elements, overlapping the one before (the results are the same, the
// planes are distinct). The functions are pure in their lanes, so nothing
// depends on the order.
//
// Remainders. For finite x and y, y nonzero, the quotient q = x/y is
// rounded once: |q - x/y| <= 2^-53 |q|. When the fraction of |q| keeps
// more than 2^-52 |q| from both neighbouring integers, trunc(x/y) is
// trunc(q) = t, and x - t*y, the exact remainder, is a double: the fused
// multiply-add gives it exactly. When |q| < 1/2, the remainder is x. When q
// is an integer and x - q*y is exactly zero, the remainder is a zero with
// the sign of x. Any other lane (a quotient near an integer, |q| >= 2^52,
// a zero divisor, infinities, NaN) goes to the module's rule.
//
// Modulus. Where the signs of x and y differ and the remainder r is not
// zero, the x87 path adds y in extended (64-bit significand, to nearest)
// and rounds the sum to double. |r| < |y|, so s = r + y rounded to double
// and e = r - (s - y) hold the exact sum s + e. Rounding twice gives s
// unless the extended rounding lands on the midpoint between s and its
// neighbour: only when |e| lies within an extended half-ulp of that
// midpoint, and such lanes go to the rule.
//
// Complex angle. The x87's full-quadrant arctangent is within about 2^-63
// of atan2, then rounded to double. The loop takes t = min/max of |re|,
// |im| as a double-double, the nearest table point c = k/64 with atan(c)
// from the x87 (a double-double, within 2^-64), and atan(t) = atan(c) +
// atan(u), u = (t - c) / (1 + t c), |u| <= 1/128, by its series to u^11;
// then pi/2 - a, pi - a and the sign of im place it in its quadrant. The
// same rounding test as for the modulus, with a margin of 2^-60, decides
// the lanes both paths round alike; zeros, infinities, NaN and parts
// outside [2^-500, 2^500] go to the rule.
#include "elementwise/fast_exact.h"

#include <cstring>

#include "elementwise/constants.h"
#include "elementwise/cpu_features.h"
#include "elementwise/vector.h"

namespace fast_exact {

#if EXACTMEX_VECTOR

namespace {

using namespace vec;

constexpr int kLanes = 4;

bool vectorUsable(mwSize n) { return n >= kLanes && cpu::hasAvx2(); }

// Every public function runs under FixedSseState: the caller's register may
// flush subnormals or treat them as zero, which would change comparisons.

// Runs `op` over the plane: y = op(x), four lanes at a time.
template <class Op>
VECTOR_AVX2 void mapPlane(double* y, const double* x, mwSize n, Op op) {
  mwSize k = 0;
  for (; k + kLanes <= n; k += kLanes) _mm256_storeu_pd(y + k, op(_mm256_loadu_pd(x + k)));
  if (k < n) {
    k = n - kLanes;
    _mm256_storeu_pd(y + k, op(_mm256_loadu_pd(x + k)));
  }
}

template <int mode>
struct ToInteger {
  VECTOR_AVX2 __m256d operator()(__m256d v) const { return _mm256_round_pd(v, mode | _MM_FROUND_NO_EXC); }
};

struct RoundHalfUp {
  // Under downward rounding (set by the caller): the sum is below x + 1/2
  // by less than the distance to the next integer down, so its floor is
  // floor(x + 1/2); -1/2 + 1/2 is -0, as on the x87.
  VECTOR_AVX2 __m256d operator()(__m256d v) const {
    return _mm256_round_pd(_mm256_add_pd(v, _mm256_set1_pd(0.5)), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
  }
};

struct Magnitude {
  VECTOR_AVX2 __m256d operator()(__m256d v) const { return clearSign(quietNaNs(v)); }
};

struct Signum {
  VECTOR_AVX2 __m256d operator()(__m256d v) const {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d positive = _mm256_cmp_pd(v, zero, _CMP_GT_OQ);
    const __m256d negative = _mm256_cmp_pd(v, zero, _CMP_LT_OQ);
    const __m256d unit = _mm256_or_pd(_mm256_and_pd(negative, signBits()), _mm256_set1_pd(1.0));
    return select(_mm256_or_pd(positive, negative), unit, quietNaNs(v));
  }
};

struct RealAngle {
  double pi;
  VECTOR_AVX2 __m256d operator()(__m256d v) const {
    const __m256d negative = _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_LT_OQ);
    return select(negative, _mm256_set1_pd(pi), _mm256_and_pd(isNan(v), quietNaNs(v)));
  }
};

struct QuietCopy {
  VECTOR_AVX2 __m256d operator()(__m256d v) const { return quietNaNs(v); }
};

// --- remainders ---------------------------------------------------------

struct Lanes {
  __m256d value;
  __m256d decided;  // all ones where value is the rule's result
};

VECTOR_AVX2 inline Lanes remainderLanes(__m256d x, __m256d y) {
  const __m256d q = _mm256_div_pd(x, y);
  const __m256d t = _mm256_round_pd(q, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  const __m256d size = clearSign(q);
  const __m256d whole = clearSign(t);
  const __m256d margin = _mm256_mul_pd(size, _mm256_set1_pd(0x1p-52));
  const __m256d below = _mm256_sub_pd(size, whole);
  const __m256d above = _mm256_sub_pd(_mm256_add_pd(whole, _mm256_set1_pd(1.0)), size);
  const __m256d between = _mm256_and_pd(_mm256_cmp_pd(below, margin, _CMP_GT_OQ),
                                        _mm256_cmp_pd(above, margin, _CMP_GT_OQ));
  const __m256d small = _mm256_cmp_pd(size, _mm256_set1_pd(0.5), _CMP_LT_OQ);
  const __m256d multiple = _mm256_and_pd(_mm256_cmp_pd(below, _mm256_setzero_pd(), _CMP_EQ_OQ),
                                         _mm256_cmp_pd(_mm256_fnmadd_pd(q, y, x), _mm256_setzero_pd(), _CMP_EQ_OQ));
  const __m256d inRange = _mm256_cmp_pd(size, _mm256_set1_pd(0x1p52), _CMP_LT_OQ);

  __m256d r = _mm256_fnmadd_pd(t, y, x);
  r = select(multiple, _mm256_and_pd(x, signBits()), r);
  r = select(small, x, r);
  const __m256d decided = _mm256_and_pd(inRange, _mm256_or_pd(_mm256_or_pd(between, multiple), small));
  return {r, decided};
}

VECTOR_AVX2 inline Lanes modulusLanes(__m256d x, __m256d y) {
  const Lanes rem = remainderLanes(x, y);
  const __m256d r = rem.value;
  // Only the sign bit of a lane mask counts (blend and movemask read no
  // other): here it is set where the signs differ and r is nonzero.
  const __m256d wrap = _mm256_and_pd(_mm256_xor_pd(x, y), isNonzero(r));
  const __m256d s = _mm256_add_pd(r, y);
  const __m256d e = _mm256_sub_pd(r, _mm256_sub_pd(s, y));
  // The midpoints next to s lie 2^(E-53) away, and 2^(E-54) below a power
  // of two; an extended half-ulp there is at most 2^(E-64).
  const __m256d p = binade(s);
  const __m256d band = _mm256_mul_pd(p, _mm256_set1_pd(0x1p-62));
  const __m256d size = clearSign(e);
  const __m256d nearUpper = _mm256_cmp_pd(
      clearSign(_mm256_sub_pd(size, _mm256_mul_pd(p, _mm256_set1_pd(0x1p-53)))), band, _CMP_LE_OQ);
  const __m256d nearLower = _mm256_and_pd(
      significandZero(s),
      _mm256_cmp_pd(clearSign(_mm256_sub_pd(size, _mm256_mul_pd(p, _mm256_set1_pd(0x1p-54)))), band, _CMP_LE_OQ));
  const __m256d undecided = _mm256_and_pd(_mm256_and_pd(wrap, isNonzero(e)), _mm256_or_pd(nearUpper, nearLower));
  return {select(wrap, s, r), _mm256_andnot_pd(undecided, rem.decided)};
}

// Lanes the vector code left undecided, from the rule.
template <bool scalarX, bool scalarY>
void settle(double* out, const double* x, const double* y, mwSize k, int decidedBits, PairRule rule) {
  for (int lane = 0; lane < kLanes; ++lane) {
    if (decidedBits & (1 << lane)) continue;
    const mwSize j = k + lane;
    out[j] = rule(scalarX ? *x : x[j], scalarY ? *y : y[j]);
  }
}

template <bool scalarX, bool scalarY, class LaneFunction>
VECTOR_AVX2 inline void pairStep(double* out, const double* x, const double* y, mwSize k, PairRule rule,
                                   LaneFunction lanes) {
  const __m256d xv = scalarX ? _mm256_broadcast_sd(x) : _mm256_loadu_pd(x + k);
  const __m256d yv = scalarY ? _mm256_broadcast_sd(y) : _mm256_loadu_pd(y + k);
  const Lanes result = lanes(xv, yv);
  _mm256_storeu_pd(out + k, result.value);
  const int decided = _mm256_movemask_pd(result.decided);
  if (decided != 0xF) settle<scalarX, scalarY>(out, x, y, k, decided, rule);
}

template <bool scalarX, bool scalarY, class LaneFunction>
VECTOR_AVX2 void pairPlane(double* out, const double* x, const double* y, mwSize n, PairRule rule,
                             LaneFunction lanes) {
  mwSize k = 0;
  for (; k + kLanes <= n; k += kLanes) pairStep<scalarX, scalarY>(out, x, y, k, rule, lanes);
  if (k < n) pairStep<scalarX, scalarY>(out, x, y, n - kLanes, rule, lanes);
}

template <class LaneFunction>
VECTOR_AVX2 void pairs(double* out, const double* x, const double* y, mwSize n, Layout layout, PairRule rule,
                         LaneFunction lanes) {
  switch (layout) {
    case Layout::arrayByArray: pairPlane<false, false>(out, x, y, n, rule, lanes); return;
    case Layout::scalarByArray: pairPlane<true, false>(out, x, y, n, rule, lanes); return;
    case Layout::arrayByScalar: pairPlane<false, true>(out, x, y, n, rule, lanes); return;
  }
}

struct RemainderLanes {
  VECTOR_AVX2 Lanes operator()(__m256d x, __m256d y) const { return remainderLanes(x, y); }
};
struct ModulusLanes {
  VECTOR_AVX2 Lanes operator()(__m256d x, __m256d y) const { return modulusLanes(x, y); }
};

// --- complex modulus ----------------------------------------------------

// The double nearest to hi + lo, and whether it is certainly the one the x87
// path gives: its own result lies within `margin` (relative) of the true
// value, so the true value must stay further than that from the midpoint
// between the double and its neighbour on that side.
VECTOR_AVX2 inline Lanes roundedWithMargin(__m256d hi, __m256d lo, double margin) {
  const __m256d c = _mm256_add_pd(hi, lo);
  const __m256d offset = _mm256_sub_pd(lo, _mm256_sub_pd(c, hi));  // hi + lo - c
  const __m256d p = binade(c);
  const __m256d band = clearSign(_mm256_mul_pd(c, _mm256_set1_pd(margin)));
  const __m256d half = _mm256_mul_pd(p, _mm256_set1_pd(0x1p-53));
  const __m256d clearAbove = _mm256_cmp_pd(clearSign(offset), _mm256_sub_pd(half, band), _CMP_LT_OQ);
  // Below a power of two the midpoint is half as far.
  const __m256d towardZero = _mm256_xor_pd(offset, c);  // sign set where offset points toward zero
  const __m256d belowPower = _mm256_and_pd(significandZero(c), towardZero);
  const __m256d clearBelow = _mm256_cmp_pd(clearSign(offset),
                                           _mm256_sub_pd(_mm256_mul_pd(half, _mm256_set1_pd(0.5)), band), _CMP_LT_OQ);
  return {c, select(belowPower, clearBelow, clearAbove)};
}

struct DoubleDouble {
  __m256d hi;
  __m256d lo;
};

// --- complex angle ------------------------------------------------------

// atan(k/64) for k = 0 ... 64 as a double-double, from the x87's own
// arctangent (64-bit significand) under the caller's fixed x87 state.
struct ArctanTable {
  double hi[65];
  double lo[65];
  ArctanTable() {
    for (int k = 0; k <= 64; ++k) {
      const long double v = x87::partialArctan(k / 64.0L, 1.0L);
      hi[k] = static_cast<double>(v);
      lo[k] = static_cast<double>(v - hi[k]);
    }
  }
};

const ArctanTable& arctanTable() {
  static const ArctanTable table;
  return table;
}

// a + b exactly, as the rounded sum and its error.
VECTOR_AVX2 inline DoubleDouble twoSum(__m256d a, __m256d b) {
  const __m256d s = _mm256_add_pd(a, b);
  const __m256d bPart = _mm256_sub_pd(s, a);
  const __m256d error = _mm256_add_pd(_mm256_sub_pd(a, _mm256_sub_pd(s, bPart)), _mm256_sub_pd(b, bPart));
  return {s, error};
}

// (a.hi + a.lo) + (b.hi + b.lo), to about 2^-104 of the larger part.
VECTOR_AVX2 inline DoubleDouble add(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = twoSum(a.hi, b.hi);
  return {s.hi, _mm256_add_pd(s.lo, _mm256_add_pd(a.lo, b.lo))};
}

struct ComplexAngleLanes {
  const ArctanTable* table;
  double piHi;
  double piLo;

  VECTOR_AVX2 Lanes operator()(__m256d x, __m256d y) const {
    const __m256d ax = clearSign(x);
    const __m256d ay = clearSign(y);
    const __m256d num = _mm256_min_pd(ax, ay);
    const __m256d den = _mm256_max_pd(ax, ay);
    // (min and max pass a NaN operand over: the ordered test catches it.)
    const __m256d inRange = _mm256_and_pd(
        _mm256_cmp_pd(x, y, _CMP_ORD_Q), _mm256_and_pd(_mm256_cmp_pd(num, _mm256_set1_pd(0x1p-500), _CMP_GE_OQ),
                                                       _mm256_cmp_pd(den, _mm256_set1_pd(0x1p500), _CMP_LE_OQ)));
    // t = num / den in [0, 1] as t0 + t1.
    const __m256d t0 = _mm256_div_pd(num, den);
    const __m256d t1 = _mm256_div_pd(_mm256_fnmadd_pd(t0, den, num), den);
    // The nearest table point c = k/64; u = (t - c) / (1 + t c), |u| <= 1/128.
    // Lanes out of range (NaN, infinite or zero parts among them) index 0.
    const __m256d kd = _mm256_and_pd(
        inRange, _mm256_round_pd(_mm256_mul_pd(t0, _mm256_set1_pd(64.0)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    const __m256d c = _mm256_mul_pd(kd, _mm256_set1_pd(1.0 / 64));
    const DoubleDouble n = twoSum(_mm256_sub_pd(t0, c), t1);
    const __m256d p = _mm256_mul_pd(t0, c);
    const __m256d pLow = _mm256_fmsub_pd(t0, c, p);
    const __m256d dHi = _mm256_add_pd(_mm256_set1_pd(1.0), p);
    const __m256d dLo = _mm256_add_pd(_mm256_sub_pd(p, _mm256_sub_pd(dHi, _mm256_set1_pd(1.0))),
                                      _mm256_fmadd_pd(t1, c, pLow));
    const __m256d u0 = _mm256_div_pd(n.hi, dHi);
    const __m256d r = _mm256_fnmadd_pd(u0, dLo, _mm256_add_pd(_mm256_fnmadd_pd(u0, dHi, n.hi), n.lo));
    const __m256d u1 = _mm256_div_pd(r, dHi);
    // atan(u) = u - u^3/3 + u^5/5 - u^7/7 + u^9/9 - u^11/11 + O(u^13).
    const __m256d q = _mm256_mul_pd(u0, u0);
    __m256d poly = _mm256_set1_pd(-1.0 / 11);
    poly = _mm256_fmadd_pd(poly, q, _mm256_set1_pd(1.0 / 9));
    poly = _mm256_fmadd_pd(poly, q, _mm256_set1_pd(-1.0 / 7));
    poly = _mm256_fmadd_pd(poly, q, _mm256_set1_pd(1.0 / 5));
    poly = _mm256_fmadd_pd(poly, q, _mm256_set1_pd(-1.0 / 3));
    poly = _mm256_mul_pd(_mm256_mul_pd(poly, q), u0);
    const __m128i k = _mm256_cvtpd_epi32(kd);
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    const DoubleDouble atanC = {_mm256_mask_i32gather_pd(_mm256_setzero_pd(), table->hi, k, all, 8),
                                _mm256_mask_i32gather_pd(_mm256_setzero_pd(), table->lo, k, all, 8)};
    DoubleDouble angle = add(atanC, {u0, _mm256_add_pd(u1, poly)});
    // Octant, half and sign: pi/2 - a where |y| > |x|, pi - a where x < 0.
    const __m256d swapped = _mm256_cmp_pd(ay, ax, _CMP_GT_OQ);
    const DoubleDouble fromHalfPi = add({_mm256_set1_pd(piHi * 0.5), _mm256_set1_pd(piLo * 0.5)},
                                        {_mm256_sub_pd(_mm256_setzero_pd(), angle.hi),
                                         _mm256_sub_pd(_mm256_setzero_pd(), angle.lo)});
    angle = {select(swapped, fromHalfPi.hi, angle.hi), select(swapped, fromHalfPi.lo, angle.lo)};
    const DoubleDouble fromPi = add({_mm256_set1_pd(piHi), _mm256_set1_pd(piLo)},
                                    {_mm256_sub_pd(_mm256_setzero_pd(), angle.hi),
                                     _mm256_sub_pd(_mm256_setzero_pd(), angle.lo)});
    angle = {select(x, fromPi.hi, angle.hi), select(x, fromPi.lo, angle.lo)};
    const Lanes rounded = roundedWithMargin(angle.hi, angle.lo, 0x1p-60);
    return {_mm256_or_pd(rounded.value, _mm256_and_pd(y, signBits())), _mm256_and_pd(inRange, rounded.decided)};
  }
};

// --- exclusive or -------------------------------------------------------

template <bool complexPlane>
VECTOR_AVX2 inline __m256d truthAt(const double* re, const double* im, mwSize k) {
  const __m256d t = isNonzero(_mm256_loadu_pd(re + k));
  if (!complexPlane) return t;
  return _mm256_or_pd(t, isNonzero(_mm256_loadu_pd(im + k)));
}

// One result lane per bit of `differ`, stored as doubles 0 and 1 or as bytes.
VECTOR_AVX2 inline void storeResult(double* y, mwSize k, __m256d differ) {
  _mm256_storeu_pd(y + k, _mm256_and_pd(differ, _mm256_set1_pd(1.0)));
}
VECTOR_AVX2 inline void storeResult(uint8_t* y, mwSize k, __m256d differ) {
  // Bit j of the mask becomes byte j (0 or 1) of a little-endian word.
  const uint32_t bitsToBytes = static_cast<uint32_t>(_mm256_movemask_pd(differ)) * 0x00204081u & 0x01010101u;
  std::memcpy(y + k, &bitsToBytes, sizeof bitsToBytes);
}

template <bool complexA, bool complexB, bool scalarB, class Element>
VECTOR_AVX2 inline void xorStep(Element* y, const double* ar, const double* ai, const double* br,
                                  const double* bi, mwSize k, __m256d scalarTruth) {
  const __m256d b = scalarB ? scalarTruth : truthAt<complexB>(br, bi, k);
  storeResult(y, k, _mm256_xor_pd(truthAt<complexA>(ar, ai, k), b));
}

template <bool complexA, bool complexB, bool scalarB, class Element>
VECTOR_AVX2 void xorPlane(Element* y, const double* ar, const double* ai, const double* br, const double* bi,
                            mwSize n) {
  __m256d scalarTruth = _mm256_setzero_pd();
  if (scalarB) {
    const bool truth = (*br != 0) | (complexB && *bi != 0);
    scalarTruth = _mm256_castsi256_pd(_mm256_set1_epi64x(truth ? -1 : 0));
  }
  mwSize k = 0;
  for (; k + kLanes <= n; k += kLanes) xorStep<complexA, complexB, scalarB>(y, ar, ai, br, bi, k, scalarTruth);
  if (k < n) xorStep<complexA, complexB, scalarB>(y, ar, ai, br, bi, n - kLanes, scalarTruth);
}

template <class Element>
VECTOR_AVX2 void xorPlanes(Element* y, const double* ar, const double* ai, const double* br, const double* bi,
                             mwSize n, bool scalarSecond) {
  const bool complexA = ai != nullptr;
  const bool complexB = bi != nullptr;
  if (scalarSecond) {
    if (complexA) {
      complexB ? xorPlane<true, true, true>(y, ar, ai, br, bi, n) : xorPlane<true, false, true>(y, ar, ai, br, bi, n);
    } else {
      complexB ? xorPlane<false, true, true>(y, ar, ai, br, bi, n) : xorPlane<false, false, true>(y, ar, ai, br, bi, n);
    }
    return;
  }
  if (complexA) {
    complexB ? xorPlane<true, true, false>(y, ar, ai, br, bi, n) : xorPlane<true, false, false>(y, ar, ai, br, bi, n);
  } else {
    complexB ? xorPlane<false, true, false>(y, ar, ai, br, bi, n) : xorPlane<false, false, false>(y, ar, ai, br, bi, n);
  }
}

}  // namespace

bool toInteger(double* y, const double* x, mwSize n, x87::Rounding direction) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  switch (direction) {
    case x87::Rounding::toNearest: mapPlane(y, x, n, ToInteger<_MM_FROUND_TO_NEAREST_INT>{}); break;
    case x87::Rounding::downward: mapPlane(y, x, n, ToInteger<_MM_FROUND_TO_NEG_INF>{}); break;
    case x87::Rounding::upward: mapPlane(y, x, n, ToInteger<_MM_FROUND_TO_POS_INF>{}); break;
    case x87::Rounding::towardZero: mapPlane(y, x, n, ToInteger<_MM_FROUND_TO_ZERO>{}); break;
  }
  return true;
}

bool roundHalfUp(double* y, const double* x, mwSize n) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse(_MM_ROUND_DOWN);
  mapPlane(y, x, n, RoundHalfUp{});
  return true;
}

bool magnitude(double* y, const double* x, mwSize n) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  mapPlane(y, x, n, Magnitude{});
  return true;
}

bool signum(double* y, const double* x, mwSize n) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  mapPlane(y, x, n, Signum{});
  return true;
}

bool realAngle(double* y, const double* x, mwSize n, double pi) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  mapPlane(y, x, n, RealAngle{pi});
  return true;
}

bool quietCopy(double* y, const double* x, mwSize n) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  mapPlane(y, x, n, QuietCopy{});
  return true;
}

bool remainders(double* out, const double* x, const double* y, mwSize n, Layout layout, PairRule rule) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  pairs(out, x, y, n, layout, rule, RemainderLanes{});
  return true;
}

bool moduli(double* out, const double* x, const double* y, mwSize n, Layout layout, PairRule rule) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  pairs(out, x, y, n, layout, rule, ModulusLanes{});
  return true;
}

bool complexAngle(double* y, const double* re, const double* im, mwSize n, PairRule rule) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  const ArctanTable& table = arctanTable();
  const double piHi = static_cast<double>(constants::pi);
  const double piLo = static_cast<double>(constants::pi - piHi);
  pairs(y, re, im, n, Layout::arrayByArray, rule, ComplexAngleLanes{&table, piHi, piLo});
  return true;
}

bool exclusiveOr(double* y, const double* ar, const double* ai, const double* br, const double* bi, mwSize n,
                 bool scalarSecond) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  xorPlanes(y, ar, ai, br, bi, n, scalarSecond);
  return true;
}

bool exclusiveOr(uint8_t* y, const double* ar, const double* ai, const double* br, const double* bi, mwSize n,
                 bool scalarSecond) {
  if (!vectorUsable(n)) return false;
  FixedSseState sse;
  xorPlanes(y, ar, ai, br, bi, n, scalarSecond);
  return true;
}

#else  // no vector paths in this build: every caller runs its scalar loop

bool toInteger(double*, const double*, mwSize, x87::Rounding) { return false; }
bool roundHalfUp(double*, const double*, mwSize) { return false; }
bool magnitude(double*, const double*, mwSize) { return false; }
bool signum(double*, const double*, mwSize) { return false; }
bool realAngle(double*, const double*, mwSize, double) { return false; }
bool quietCopy(double*, const double*, mwSize) { return false; }
bool remainders(double*, const double*, const double*, mwSize, Layout, PairRule) { return false; }
bool moduli(double*, const double*, const double*, mwSize, Layout, PairRule) { return false; }
bool complexAngle(double*, const double*, const double*, mwSize, PairRule) { return false; }
bool exclusiveOr(double*, const double*, const double*, const double*, const double*, mwSize, bool) { return false; }
bool exclusiveOr(uint8_t*, const double*, const double*, const double*, const double*, mwSize, bool) { return false; }

#endif

}  // namespace fast_exact
