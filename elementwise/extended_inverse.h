// Extended-precision routines shared by the inverse circular and
// hyperbolic kernels (asin, acos, atan, asinh, acosh, atanh). They run under
// x87::FixedFpuState.
#ifndef ELEMENTWISE_EXTENDED_INVERSE_H
#define ELEMENTWISE_EXTENDED_INVERSE_H

namespace extended {

// Where the textbook formulas of asin, acos, atan, asinh, acosh and atanh
// take a small difference of rounded extended values (1 - x^2 near |x| = 1,
// a logarithm of a value near 1), these routines form the difference
// without cancellation; everywhere else they evaluate the formulas as
// written. Every result has close to full extended relative precision.

// |1 - a^2| for finite a >= 0. For 1/2 <= a <= 2 it is |(1 - a)(1 + a)|
// (both factors exact for a double a), since 1 - a*a with a*a rounded to 64
// bits keeps only the leading bits of a small difference; elsewhere
// |1 - a*a|, where nothing cancels.
long double distanceOfSquareFromOne(long double a);

// ln(a + sqrt(a^2 + 1)) = asinh(a) for finite a >= 0. Below 1/4 the sum is
// close to 1, so it is ln(1 + t) with t = a + a^2 / (1 + sqrt(1 + a^2)):
// asinh(1e-20) = 1e-20, not 0.
long double inverseHyperbolicSine(long double a);

// ln(a + sqrt(a^2 - 1)) = acosh(a) for finite a >= 1. Below 2 it is
// ln(1 + t) with t = (a - 1) + sqrt((a - 1)(a + 1)), exact differences
// near a = 1 where the sum a + sqrt(a^2 - 1) is close to 1.
long double inverseHyperbolicCosine(long double a);

// (-ln 2 / 2) * log2|Q| with Q = (1 - x) / (1 + x), the real part of
// atanh(x), for finite nonzero x; x = 1 gives +Inf, x = -1 gives -Inf.
// Where |Q| is close to 1 its logarithm comes from log2(1 + t) with
// t = Q - 1 formed exactly: t = -2x / (1 + x) for |x| <= 1/8, and
// |Q| = 1 / (1 + t) with t = 2 / (|x| - 1) for |x| >= 8. Keeps the sign of
// the true value: atanh(1e-20) = 1e-20.
long double inverseHyperbolicTangentOfReal(long double x);

// The two parts of asin(z) and asinh(z) for z = a + b i with a and b finite
// and positive. With u - 2g i = 1 - z^2, written out:
//   u = (b b - a a) + 1, g = a b, m = sqrt(u u + (2g)^2)
//   p = sqrt((m + |u|) / 2), q = g / p
//   (P0, P1) = (p, q) for u >= 0, (q, p) otherwise
//   A = b + P0, B = a + P1
//   scaledLog = c * log2(A A + B B)       (ln|A + B i| for c = ln 2 / 2)
// asin(a + b i) = atan2(B, A) + i ln|A + B i|, and asinh(b + a i) =
// ln|A + B i| + i atan2(B, A). For 1/2 <= a <= 2 (around z = 1), u is
// (1 - a)(1 + a) + b b; where A A + B B - 1 is below 1/4 the logarithm
// takes that excess, 2 (b A + P1 B), a sum of positive terms, through
// log2(1 + t).
struct InverseParts {
  long double A;
  long double B;
  long double scaledLog;
};
InverseParts inverseSineParts(long double a, long double b, long double c);

// The same for acos(z) and acosh(z), from the square root P0 + i P1 of
// z^2 - 1: u = (a a - b b) - 1, g = a b, the rest as above with
// A = a + P0, B = b + P1: acos(a + b i) = atan2(B, A) - i ln|A + B i| and
// acosh(a + b i) = ln|A + B i| + i atan2(B, A). For 1/2 <= a <= 2, u is
// (a - 1)(a + 1) - b b; the excess A A + B B - 1 is 2 (P0 A + b B).
InverseParts inverseCosineParts(long double a, long double b, long double c);

// The two parts of atanh(z) for z = a + b i with a and b finite and
// positive, and so of atan(b + a i):
//   s = b b + a a, D = ((a + a) + s) + 1 = (1 + a)^2 + b^2, N = 1 - s
//   angle = atan2(b + b, N) * 0.5
//   scaledLog = (-ln 2 / 4) * log2((N N + (b + b)(b + b)) / (D D))
// The quotient is ((1 - a)^2 + b^2) / ((1 + a)^2 + b^2) = 1 - 4a / D; where
// it is within 1/4 of 1 the logarithm takes t = -4a / D through
// log2(1 + t). For 1/2 <= a <= 2 (around z = 1), N is (1 - a)(1 + a) - b b.
struct TangentInverseParts {
  long double angle;
  long double scaledLog;
};
TangentInverseParts inverseTangentParts(long double a, long double b);

}  // namespace extended

#endif  // ELEMENTWISE_EXTENDED_INVERSE_H
