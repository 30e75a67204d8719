// The block evaluators of rem and mod (see exact.h).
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
// and e = r - (s - y) hold the exact sum S = s + e. The extended sum E is
// S itself where |S| < 2^-1010 (S is a multiple of 2^-1074 then, and 64
// bits hold it), and within half an extended ulp, 2^-64 |S|, of it
// elsewhere. The rounding test takes the bound b = 2^-62 |s|: where b is
// at least 2^-1072 it exceeds 2^-64 |S| by far more than the roundings of
// b and of e +- b (below 2^-1075 and 2^-105 |s|), and below that E = S;
// lanes whose rounding it cannot decide go to the rule.
#include "elementwise/vector/exact.h"

#include "elementwise/vector/double_double.h"

#if EXACTMEX_VECTOR
namespace vec::exact {
namespace {

VECTOR_AVX2 inline Block<1> remainderOf(Doubles x, Doubles y) {
  const Doubles q = _mm256_div_pd(x, y);
  const Doubles t = _mm256_round_pd(q, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  const Doubles size = clearSign(q);
  const Doubles whole = clearSign(t);
  const Doubles margin = _mm256_mul_pd(size, broadcast(0x1p-52));
  const Doubles below = _mm256_sub_pd(size, whole);
  const Doubles above = _mm256_sub_pd(_mm256_add_pd(whole, broadcast(1.0)), size);
  const Doubles between = _mm256_and_pd(_mm256_cmp_pd(below, margin, _CMP_GT_OQ),
                                        _mm256_cmp_pd(above, margin, _CMP_GT_OQ));
  const Doubles small = _mm256_cmp_pd(size, broadcast(0.5), _CMP_LT_OQ);
  const Doubles multiple = _mm256_and_pd(_mm256_cmp_pd(below, zero(), _CMP_EQ_OQ),
                                         _mm256_cmp_pd(_mm256_fnmadd_pd(q, y, x), zero(), _CMP_EQ_OQ));
  const Doubles inRange = _mm256_cmp_pd(size, broadcast(0x1p52), _CMP_LT_OQ);

  Doubles r = _mm256_fnmadd_pd(t, y, x);
  r = select(multiple, _mm256_and_pd(x, signBits()), r);
  r = select(small, x, r);
  const Doubles certain = _mm256_and_pd(inRange, _mm256_or_pd(_mm256_or_pd(between, multiple), small));
  return {{r}, certain};
}

VECTOR_AVX2 inline Block<1> modulusOf(Doubles x, Doubles y) {
  const Block<1> remainder = remainderOf(x, y);
  const Doubles r = remainder.value[0];
  // Only the sign bit of a lane mask counts (blend and movemask read no
  // other): here it is set where the signs differ and r is nonzero.
  const Doubles wrap = _mm256_and_pd(_mm256_xor_pd(x, y), isNonzero(r));
  // r + y = s + e exactly (|r| < |y|), rounded to s where the test decides
  const Pair sum = fastTwoSum(y, r);
  const Doubles bound = _mm256_mul_pd(clearSign(sum.high), broadcast(0x1p-62));
  const Rounded rounded = roundIfCertain(sum.high, sum.low, bound);
  const Doubles undecided = _mm256_and_pd(wrap, rounded.undecided);
  return {{select(wrap, rounded.value, r)}, _mm256_andnot_pd(undecided, remainder.certain)};
}

}  // namespace

const FastPath<PairRule> remainder{walk<remainderOf, PairRule>};
const FastPath<PairRule> modulus{walk<modulusOf, PairRule>};

}  // namespace vec::exact
#endif  // EXACTMEX_VECTOR
