// The constants of the vector fast paths by their bits, beside the x87
// path's in elementwise/constants.h: each a value split into doubles, the
// first part rounded to nearest (at fewer bits where a product with it must
// be exact), each further part the double nearest what the parts before it
// leave. tests/elementwise/constants_test.cc holds every one to its MPFR
// value. The constants a fast path derives from the x87's own (its log2 e
// and ln 2 of 64 bits) stay beside the steps that use them.
#ifndef ELEMENTWISE_VECTOR_CONSTANTS_H
#define ELEMENTWISE_VECTOR_CONSTANTS_H

namespace vec {

// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 to about 160 bits; pi = kPi1 + kPi2
// (twice the first two, exactly).
inline constexpr double kHalfPi1 = 0x1.921fb54442d18p+0;
inline constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
inline constexpr double kHalfPi3 = -0x1.f1976b7ed8fbcp-110;
inline constexpr double kPi1 = 2 * kHalfPi1;
inline constexpr double kPi2 = 2 * kHalfPi2;
// 2/pi, only to choose an angle's quadrant.
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// ln 2 in two doubles.
inline constexpr double kLn2Head = 0x1.62e42fefa39efp-1;
inline constexpr double kLn2Tail = 0x1.abc9e3b39803fp-56;
// ln 2 in two doubles, the head with 42 significant bits so that it times
// any exponent is exact.
inline constexpr double kLn2Head42 = 0x1.62e42fefa3800p-1;
inline constexpr double kLn2Tail42 = 0x1.ef35793c76730p-45;
// ln 2 / 64 in three parts, the first of 36 bits, so that n times it is
// exact for n < 2^17.
inline constexpr double kLn2By64High = 0x1.62e42fefa0000p-7;
inline constexpr double kLn2By64Middle = 0x1.cf79abc9e3b3ap-46;
inline constexpr double kLn2By64Low = -0x1.ff0342542fc33p-100;
// 64 / ln 2, only to choose the table's row.
inline constexpr double kSixtyFourOverLn2 = 0x1.71547652b82fep+6;

// 1/ln 2 = log2 e and 1/ln 10 = log10 e in two doubles each, within 2^-106.
inline constexpr double kLog2eHead53 = 0x1.71547652b82fep+0;
inline constexpr double kLog2eTail53 = 0x1.777d0ffda0d24p-56;
inline constexpr double kLog10eHead = 0x1.bcb7b1526e50ep-2;
inline constexpr double kLog10eTail = 0x1.95355baaafad3p-57;

// 2^r - 1 = r ln2 + c2 r^2 + ... + c6 r^6 + O(2^-72) for |r| <= 1/256:
// c_k = ln2^k / k!, rounded to double.
inline constexpr double kExpC2 = 0x1.ebfbdff82c58fp-3;
inline constexpr double kExpC3 = 0x1.c6b08d704a0c0p-5;
inline constexpr double kExpC4 = 0x1.3b2ab6fba4e77p-7;
inline constexpr double kExpC5 = 0x1.5d87fe78a6731p-10;
inline constexpr double kExpC6 = 0x1.430912f86c787p-13;

// ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + ... + r^6/9) + O(r^10 / 10) for
// |r| < 2^-7.4, a relative error below 2^-70 where the result is r and below
// 2^-68 elsewhere (results of at least 2^-9): the Taylor coefficients
// rounded to double.
inline constexpr double kLogC3 = 1.0 / 3;
inline constexpr double kLogC4 = -1.0 / 4;
inline constexpr double kLogC5 = 1.0 / 5;
inline constexpr double kLogC6 = -1.0 / 6;
inline constexpr double kLogC7 = 1.0 / 7;
inline constexpr double kLogC8 = -1.0 / 8;
inline constexpr double kLogC9 = 1.0 / 9;

}  // namespace vec

#endif  // ELEMENTWISE_VECTOR_CONSTANTS_H
