// The branch-free exact rules (rounding, abs, sign, the angle of a real
// number, the quiet copy, exclusive or), each written once over its lane
// type: one lane (a double; a long double where the x87 rounds) for a
// module's scalar rule, four lanes (vec::Doubles) for its block evaluator
// (elementwise/vector/exact.h). The primitives below exist for both lane
// types under the same names; a mask is a bool for one lane and a lane mask
// (all ones or all zeros) for four. Nothing here rounds except the rounding
// rules, and no rule branches on the data: a choice is a select.
//
// The rules are inlined into every caller, so their four-lane versions run
// as part of an evaluator compiled for AVX2 and never pass a vector across a
// call (the files that instantiate them build with -Wno-psabi for that
// reason).
#ifndef ELEMENTWISE_VECTOR_BRANCH_FREE_H
#define ELEMENTWISE_VECTOR_BRANCH_FREE_H

#include <cmath>

#include "elementwise/quiet_nan.h"
#include "elementwise/select.h"
#include "elementwise/vector/lanes.h"
#include "elementwise/x87.h"

namespace branch_free {

// --- one lane ---

// The constant c in the lane type of v.
inline double like(double, double c) { return c; }
inline long double like(long double, double c) { return c; }

inline bool lessThan(double a, double b) { return a < b; }
inline bool greaterThan(double a, double b) { return a > b; }
inline bool isNan(double v) { return std::isnan(v); }
// True for a NaN too.
inline bool isNonzero(double v) { return v != 0; }
inline bool either(bool a, bool b) { return a | b; }
inline bool differ(bool a, bool b) { return a ^ b; }
inline double select(bool mask, double ifTrue, double ifFalse) { return bits::select(mask, ifTrue, ifFalse); }
inline double onlyWhere(bool mask, double v) { return bits::select(mask, v, 0.0); }
inline double quiet(double v) { return nans::quiet(v); }
inline double magnitude(double v) { return std::fabs(v); }
inline double copySign(double size, double sign) { return std::copysign(size, sign); }
inline long double plus(long double a, long double b) { return a + b; }
// x rounded to an integer by FRNDINT, in the direction the caller has set
// in the x87 control word (the direction named here).
template <x87::Rounding direction>
inline long double roundToInteger(long double x) {
  return x87::roundToInteger(x);
}

// --- four lanes ---

#if EXACTMEX_VECTOR
using vec::Doubles;

VECTOR_AVX2 inline Doubles like(Doubles, double c) { return vec::broadcast(c); }
// The mask of all four lanes (a block evaluator's lanes all certain).
VECTOR_AVX2 inline Doubles everyLane() { return vec::fromBits(vec::broadcastWord(~uint64_t{0})); }

VECTOR_AVX2 inline Doubles lessThan(Doubles a, Doubles b) { return vec::lessThan(a, b); }
VECTOR_AVX2 inline Doubles greaterThan(Doubles a, Doubles b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
VECTOR_AVX2 inline Doubles isNan(Doubles v) { return vec::isNan(v); }
VECTOR_AVX2 inline Doubles isNonzero(Doubles v) { return vec::isNonzero(v); }
VECTOR_AVX2 inline Doubles either(Doubles a, Doubles b) { return vec::either(a, b); }
VECTOR_AVX2 inline Doubles differ(Doubles a, Doubles b) { return _mm256_xor_pd(a, b); }
VECTOR_AVX2 inline Doubles select(Doubles mask, Doubles ifTrue, Doubles ifFalse) {
  return vec::select(mask, ifTrue, ifFalse);
}
VECTOR_AVX2 inline Doubles onlyWhere(Doubles mask, Doubles v) { return vec::onlyWhere(mask, v); }
VECTOR_AVX2 inline Doubles quiet(Doubles v) { return vec::quietNaNs(v); }
VECTOR_AVX2 inline Doubles magnitude(Doubles v) { return vec::clearSign(v); }
// `size` is positive: its sign bit is clear.
VECTOR_AVX2 inline Doubles copySign(Doubles size, Doubles sign) {
  return _mm256_or_pd(_mm256_and_pd(sign, vec::signBits()), size);
}
// Rounded as the SSE control register says (the driver's walk sets it).
VECTOR_AVX2 inline Doubles plus(Doubles a, Doubles b) { return _mm256_add_pd(a, b); }
template <x87::Rounding direction>
VECTOR_AVX2 inline Doubles roundToInteger(Doubles x) {
  constexpr int mode = direction == x87::Rounding::toNearest  ? _MM_FROUND_TO_NEAREST_INT
                       : direction == x87::Rounding::downward ? _MM_FROUND_TO_NEG_INF
                       : direction == x87::Rounding::upward   ? _MM_FROUND_TO_POS_INF
                                                               : _MM_FROUND_TO_ZERO;
  return _mm256_round_pd(x, mode | _MM_FROUND_NO_EXC);
}
#endif  // EXACTMEX_VECTOR

// --- the rules ---
// Written once, below, and stamped out twice: as templates over the lane
// type of one lane (double, or long double where the x87 rounds) in
// namespace branch_free, for the modules' scalar rules; and compiled for
// AVX2 in namespace branch_free::four_lanes, for the block evaluators. (One
// template cannot serve both: a function that takes four lanes by value
// must itself be compiled for AVX, and one lane's rule must run on any
// processor.) Inside a rule, the primitives above are found by the lane
// type.
// clang-format off
#define BRANCH_FREE_RULES(RULE) \
/* x rounded to an integer in `direction`. NaN and +-Inf come back (a NaN */ \
/* made quiet), a zero result keeps the operand's sign, and the integer fits */ \
/* a double. One lane: FRNDINT under the caller's control word; four lanes: */ \
/* ROUNDPD with the direction in the instruction. */ \
template <x87::Rounding direction, class L> \
RULE L toInteger(L x) { \
  return roundToInteger<direction>(x); \
} \
 \
/* floor(x + 1/2), the sum taken under downward rounding (set by the caller */ \
/* for the x87 or the SSE unit). One lane adds in extended, exact for */ \
/* |x| < 2^63, and beyond x is an integer that the downward sum gives back; */ \
/* four lanes add in double, below x + 1/2 by less than the distance to the */ \
/* next integer down, so the floor is the same. -1/2 + 1/2 is -0 in both. */ \
template <class L> \
RULE L roundHalfUp(L x) { \
  return roundToInteger<x87::Rounding::downward>(plus(x, like(x, 0.5))); \
} \
 \
/* A copy, a NaN made quiet. */ \
template <class L> \
RULE L quietCopy(L v) { \
  return quiet(v); \
} \
 \
/* |v|: the sign bit cleared, a NaN made quiet. */ \
template <class L> \
RULE L absolute(L v) { \
  return magnitude(quiet(v)); \
} \
 \
/* -1 for v < 0, +1 for v > 0, and v itself for +-0 and NaN (made quiet). */ \
template <class L> \
RULE L signum(L v) { \
  const L zero = like(v, 0.0); \
  return select(either(greaterThan(v, zero), lessThan(v, zero)), copySign(like(v, 1.0), v), quiet(v)); \
} \
 \
/* The angle of a real v: `pi` for v < 0, v itself for a NaN (made quiet), */ \
/* +0 otherwise. */ \
template <class L> \
RULE L realAngle(L v, double pi) { \
  return select(lessThan(v, like(v, 0.0)), like(v, pi), onlyWhere(isNan(v), quiet(v))); \
} \
 \
/* The truth of an element: its real or its imaginary part nonzero, a NaN */ \
/* part counting as nonzero, a zero of either sign as zero. */ \
template <class L> \
RULE auto truth(L re) { \
  return isNonzero(re); \
} \
template <class L> \
RULE auto truth(L re, L im) { \
  return either(isNonzero(re), isNonzero(im)); \
} \
 \
/* 1 where exactly one of two elements is true, else +0: of two real */ \
/* elements, and of two complex ones. */ \
template <class L> \
RULE L exclusiveOr(L a, L b) { \
  return onlyWhere(differ(truth(a), truth(b)), like(a, 1.0)); \
} \
template <class L> \
RULE L exclusiveOr(L ar, L ai, L br, L bi) { \
  return onlyWhere(differ(truth(ar, ai), truth(br, bi)), like(ar, 1.0)); \
}
// clang-format on

BRANCH_FREE_RULES(__attribute__((always_inline)) inline)

#if EXACTMEX_VECTOR
namespace four_lanes {
BRANCH_FREE_RULES(__attribute__((always_inline)) VECTOR_AVX2 inline)
}  // namespace four_lanes
#endif  // EXACTMEX_VECTOR

#undef BRANCH_FREE_RULES

}  // namespace branch_free

#endif  // ELEMENTWISE_VECTOR_BRANCH_FREE_H
