#include "elementwise/extended_inverse.h"

#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/x87.h"

namespace extended {
namespace {

// Below this |t|, log2(1 + t) comes from the x87's y*log2(x + 1), whose
// domain is |t| < 1 - sqrt(2)/2 = 0.2929.
constexpr long double kSmallLogArgument = 0.25L;
// Where a*a may be close to 1: 1 - a*a is then formed as (1 - a)(1 + a).
constexpr long double kNearOneLow = 0.5L;
constexpr long double kNearOneHigh = 2.0L;
// atanh of a real x takes log2(1 + t) below and above these |x|.
constexpr long double kTangentSmall = 0.125L;
constexpr long double kTangentLarge = 8.0L;

bool nearOne(long double a) { return a >= kNearOneLow && a <= kNearOneHigh; }

// The square root P0 + P1 i of u + 2g i for g > 0: with m = |u + 2g i|,
// p = sqrt((m + |u|) / 2) and q = g / p, (P0, P1) is (p, q) for u >= 0 and
// (q, p) otherwise. Nothing cancels: m >= |u|.
struct RootParts {
  long double P0;
  long double P1;
};
RootParts squareRootParts(long double u, long double g) {
  const long double twoG = g + g;
  const long double m = x87::squareRoot(u * u + twoG * twoG);
  const long double p = x87::squareRoot((m + std::fabs(u)) * 0.5L);
  const long double q = g / p;
  if (u >= 0) return {p, q};
  return {q, p};
}

// c * log2(1 + t) for t > -1, with one rounding: the x87's y*log2(x + 1)
// for |t| < 1/4, where 1 + t would lose the low bits of t; y*log2(x) of the
// rounded 1 + t beyond.
long double scaledLog2OfOnePlus(long double c, long double t) {
  if (std::fabs(t) < kSmallLogArgument) return x87::ylog2xp1(c, t);
  return x87::ylog2x(c, 1.0L + t);
}

// c * log2(A A + B B), given the excess A A + B B - 1 formed without
// cancellation.
long double scaledLog2OfSumOfSquares(long double c, long double A, long double B, long double excess) {
  if (excess < kSmallLogArgument) return x87::ylog2xp1(c, excess);
  return x87::ylog2x(c, A * A + B * B);
}

}  // namespace

long double distanceOfSquareFromOne(long double a) {
  if (nearOne(a)) return std::fabs((1.0L - a) * (1.0L + a));
  return std::fabs(1.0L - a * a);
}

long double inverseHyperbolicSine(long double a) {
  const long double s = x87::squareRoot(1.0L + a * a);
  if (a < kSmallLogArgument) return scaledLog2OfOnePlus(constants::ln2, a + a * a / (1.0L + s));
  return x87::ylog2x(constants::ln2, a + s);
}

long double inverseHyperbolicCosine(long double a) {
  if (a < kNearOneHigh) {
    const long double e = a - 1.0L;  // exact
    return scaledLog2OfOnePlus(constants::ln2, e + x87::squareRoot(e * (a + 1.0L)));
  }
  return x87::ylog2x(constants::ln2, a + x87::squareRoot(a * a - 1.0L));
}

long double inverseHyperbolicTangentOfReal(long double x) {
  const long double a = std::fabs(x);
  if (a <= kTangentSmall) return scaledLog2OfOnePlus(constants::negHalfLn2, -(x + x) / (1.0L + x));
  if (a >= kTangentLarge) {
    // |Q| = 1 / (1 + t) for x > 1, 1 + t for x < -1
    const long double r = scaledLog2OfOnePlus(constants::negHalfLn2, 2.0L / (a - 1.0L));
    return x > 0 ? -r : r;
  }
  const long double q = (1.0L - x) / (1.0L + x);
  return x87::ylog2x(constants::negHalfLn2, std::fabs(q));
}

InverseParts inverseSineParts(long double a, long double b, long double c) {
  const long double u = nearOne(a) ? (1.0L - a) * (1.0L + a) + b * b : (b * b - a * a) + 1.0L;
  const RootParts root = squareRootParts(u, a * b);
  const long double A = b + root.P0;
  const long double B = a + root.P1;
  const long double excess = 2.0L * (b * A + root.P1 * B);
  return {A, B, scaledLog2OfSumOfSquares(c, A, B, excess)};
}

InverseParts inverseCosineParts(long double a, long double b, long double c) {
  const long double u = nearOne(a) ? (a - 1.0L) * (a + 1.0L) - b * b : (a * a - b * b) - 1.0L;
  const RootParts root = squareRootParts(u, a * b);
  const long double A = a + root.P0;
  const long double B = b + root.P1;
  const long double excess = 2.0L * (root.P0 * A + b * B);
  return {A, B, scaledLog2OfSumOfSquares(c, A, B, excess)};
}

TangentInverseParts inverseTangentParts(long double a, long double b) {
  const long double twoB = b + b;
  const long double s = b * b + a * a;
  const long double D = ((a + a) + s) + 1.0L;
  const long double N = nearOne(a) ? (1.0L - a) * (1.0L + a) - b * b : 1.0L - s;
  const long double angle = x87::partialArctan(twoB, N) * 0.5L;
  const long double t = -4.0L * a / D;
  const long double scaledLog = std::fabs(t) < kSmallLogArgument
                                    ? x87::ylog2xp1(constants::negQuarterLn2, t)
                                    : x87::ylog2x(constants::negQuarterLn2, (N * N + twoB * twoB) / (D * D));
  return {angle, scaledLog};
}

}  // namespace extended
