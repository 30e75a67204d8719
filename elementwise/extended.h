// Extended-precision routines shared by the exponential, power-of-two,
// circular and hyperbolic kernels and their inverses. They run under
// x87::FixedFpuState.
#ifndef ELEMENTWISE_EXTENDED_H
#define ELEMENTWISE_EXTENDED_H

namespace extended {

// 2^a for finite a: n = a rounded to the nearest integer (ties to even),
// f = a - n (exact, |f| <= 1/2), result (2^f - 1) + 1 times the exact power
// 2^n. n <= -16383 gives +0 and n >= 16384 gives +Inf, however large |a| is.
long double extendedExp2(long double a);

// e^x for finite x: extendedExp2 of the rounded extended product x * log2 e.
long double extendedExp(long double x);

// e^x - 1 for finite x, with full relative precision also near x = 0, where
// extendedExp(x) - 1 would cancel: for |x log2 e| <= 1 it is 2^a - 1 of the
// product a = x * log2 e, from the x87's 2^x - 1 directly; beyond, the
// difference extendedExp(x) - 1 loses nothing. Keeps the sign of x.
long double extendedExpMinus1(long double x);

// extendedExp(x) and extendedExpMinus1(x) together, bit for bit, for finite
// x, with one 2^x - 1 where the two share it: beyond |x log2 e| = 1 the
// second is the first minus 1, and where x log2 e rounds to the integer 0
// the first is the second plus 1.
struct ExpAndMinus1 {
  long double exp;
  long double minus1;
};
ExpAndMinus1 extendedExpAndMinus1(long double x);

// For finite nonzero y: the exact remainder of y by twoPiDouble (sign of y,
// magnitude below twoPiDouble), stretched by angleStretch so that the period
// twoPiDouble becomes 2 pi. Sine and cosine of the result are those of y.
long double reduceAngle(long double y);

// Sine and cosine of a reduced angle t (|t| < 2 pi + a little), each to
// extended precision also where it is close to zero: t is first brought to
// |r| <= pi/4 by the nearest multiple k of pi/2, with pi/2 split in two parts
// so that r keeps its relative precision, and the x87 evaluates r.
void sineCosine(long double t, long double& sine, long double& cosine);

// x^2 = high + low exactly, for an x of at most 54 significant bits (a
// double, or the point halfway between two adjacent doubles): high is x * x
// rounded to 64 bits, low the rest, at most 44 bits wide. x is split into a
// 32-bit head and a short tail (Veltkamp's split with 2^32 + 1), so that every
// partial product is exact in extended.
struct ExactSquare {
  long double high;
  long double low;
};
ExactSquare exactSquare(long double x);

// The real part of a complex logarithm, scale * log2|z|, for z = xr + xi i with
// both parts nonzero and neither NaN (infinities allowed); halfScale is
// scale / 2 (log: ln 2 and ln 2 / 2; log2: 1 and 1/2; log10: log10 2 and h).
// With p = xr^2 and q = xi^2 in extended, the rules' three branches:
//   512 q < p:  scale * log2|xr| + halfScale * log2(1 + q/p)
//   512 p < q:  scale * log2|xi| + halfScale * log2(1 + p/q)
//   otherwise:  halfScale * log2(p + q)
// Where p + q lies within 1/4 of 1 (|z| near the unit circle) every one of
// them cancels: p + q - 1 is far smaller than the rounding errors of p and q,
// and the two terms of an unbalanced branch nearly cancel each other. There
// t = xr^2 + xi^2 - 1 is formed from the exact squares by an exact sum and
// rounded once, and the result is halfScale * log2(1 + t) by the
// y*log2(x + 1) operation (|t| < 1/4 + 2^-62, inside its domain).
long double logOfModulus(long double scale, long double halfScale, double xr, double xi);

// The tangent of a complex number, shared by tan (angle from the real part)
// and tanh (angle from the imaginary part). With sn, cs the sine and cosine
// of the reduced angle t, e = e^(2w) of the other part w and eMinus1 = e - 1
// to full relative precision (extendedExpMinus1), the two parts of
// (sin 2t + i sinh 2w) / (cos 2t + cosh 2w), multiplied through by 2e:
//   A = (e - 1) sn;  B = (e + 1) cs;  D = A A + B B;  q = 1 / D
//   circular part   ((e cs) 4) (sn q)        the part along the angle
//   hyperbolic part ((e + 1) q) (e - 1)      the part along w
// D = (e + 1)^2 cos^2 t + (e - 1)^2 sin^2 t has no cancellation near the
// poles; e - 1 taken as eMinus1 keeps small w exact to the last bit.
struct TangentParts {
  long double circular;
  long double hyperbolic;
};
TangentParts complexTangent(long double sn, long double cs, long double e, long double eMinus1);

// e^x + e^-x and e^x - e^-x (twice the hyperbolic cosine and sine) for
// finite x, from one exponential; shared by sinh and cosh. For |x| >= 1/2
// they are e + 1/e and e - 1/e with e = extendedExp(x): the two terms are
// at least a factor e apart and the difference loses at most a bit. Below
// 1/2 the difference cancels (e is rounded to 64 bits near 1, and is
// exactly 1 below 2^-66), so there m = extendedExpMinus1(x), e = m + 1 and
// the difference is m (m + 2) / e, which keeps full relative precision and
// the sign of x down to the smallest subnormal.
struct ExpSumAndDifference {
  long double sum;
  long double difference;
};
ExpSumAndDifference expSumAndDifference(long double x);

// The base of exponentialOfComplex: e, or 2 (whose angle is im * ln 2,
// rounded to extended first, with the x87's own ln 2).
enum class ExponentialBase { e, two };

// b^z of one complex element z = re + im i into yr + yi i, the rule of
// complex exp and pow2 (their sources list its special values): a NaN or
// -Inf real part decides alone; otherwise the cosine and sine of the reduced
// angle (1 and im for im = +-0, the default NaN for im NaN or +-Inf) times
// b^re, kept in extended until both products are rounded. The parts come by
// reference, as the vector paths pass them.
void exponentialOfComplex(const double& re, const double& im, ExponentialBase base, double& yr, double& yi);

}  // namespace extended

#endif  // ELEMENTWISE_EXTENDED_H
