// Vector fast paths of the exact functions: rounding, abs, sign, angle,
// mod, rem, complex, xor and lxor. Their results are the reference's bit
// for bit: the rounding, sign and copy operations are exact by
// construction; the remainder, the modulus and the complex angle are
// decided by a rounding test, and the lanes it cannot decide go to the
// module's own per-element function.
//
// Every function returns false, touching nothing, where the processor lacks
// AVX2 or the plane is shorter than one vector (n < 4); the caller then runs
// its scalar loop. Returning true, it has filled all n elements.
#ifndef ELEMENTWISE_FAST_EXACT_H
#define ELEMENTWISE_FAST_EXACT_H

#include <cstdint>

#include "elementwise/x87.h"
#include "gateway/hostapi.h"

namespace fast_exact {

// Every element rounded to an integer in `direction`, as FRNDINT does it.
bool toInteger(double* y, const double* x, mwSize n, x87::Rounding direction);

// floor(x + 1/2), the sum taken under downward rounding.
bool roundHalfUp(double* y, const double* x, mwSize n);

// |x|: the sign bit cleared.
bool magnitude(double* y, const double* x, mwSize n);

// -1, +1, or x itself for +-0 and NaN.
bool signum(double* y, const double* x, mwSize n);

// Angle of real input: `pi` for x < 0, x for a NaN, +0 otherwise.
bool realAngle(double* y, const double* x, mwSize n, double pi);

// A copy with every signalling NaN made quiet.
bool quietCopy(double* y, const double* x, mwSize n);

// The operands of a two-operand kernel: which of them is a scalar.
enum class Layout { arrayByArray, scalarByArray, arrayByScalar };

// The module's rule for one pair of operands, called for the lanes the
// vector code leaves undecided (special values, huge quotients, roundings
// too close to call). It runs under the caller's x87 state.
using PairRule = double (*)(double x, double y);

// rem(x, y) for finite operands whose quotient is below 2^52 in magnitude.
bool remainders(double* out, const double* x, const double* y, mwSize n, Layout layout, PairRule rule);

// mod(x, y): the remainder, plus y where the signs differ and it is nonzero,
// the sum rounded as the x87 rounds it (to 64 bits, then to double).
bool moduli(double* out, const double* x, const double* y, mwSize n, Layout layout, PairRule rule);

// The phase angle atan2(im, re) rounded as the x87 path rounds it, where the
// decision is certain; `rule` gives the others. Runs under the caller's x87
// state (its table of arctangents is made there, on the first call).
bool complexAngle(double* y, const double* re, const double* im, mwSize n, PairRule rule);

// Exclusive or of the truth of two operands (real or imaginary part
// nonzero, NaN true); a null imaginary plane is all zeros. scalarSecond: the
// second operand is one element. The result is 0 or 1, as doubles or bytes.
bool exclusiveOr(double* y, const double* ar, const double* ai, const double* br, const double* bi, mwSize n,
                 bool scalarSecond);
bool exclusiveOr(uint8_t* y, const double* ar, const double* ai, const double* br, const double* bi, mwSize n,
                 bool scalarSecond);

}  // namespace fast_exact

#endif  // ELEMENTWISE_FAST_EXACT_H
