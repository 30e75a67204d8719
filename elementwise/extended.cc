#include "elementwise/extended.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/x87.h"

namespace extended {
namespace {

// The extended number with significand 1 and exponent n, for
// -16382 <= n <= 16383 (a normal number, so the power is exact).
long double powerOfTwo(int n) {
  const uint64_t significand = 0x8000000000000000ULL;
  const uint16_t biasedExponent = static_cast<uint16_t>(n + 16383);
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + sizeof significand, &biasedExponent, sizeof biasedExponent);
  long double power;
  std::memcpy(&power, bytes, sizeof power);
  return power;
}

// pi/2 in two parts: the leading 60 bits (so k * kHalfPiHigh is exact for
// |k| <= 4) = 1.570796326794896618714303, and the rest rounded to 64 bits
// = 5.170182981794105568791208e-19.
constexpr long double kHalfPiHigh = 0xC90FDAA22168C230p-63L;
constexpr long double kHalfPiLow = 0x9898CC51701B839Ap-124L;
// 2/pi, only to choose k.
constexpr long double kTwoOverPi = 0xA2F9836E4E44152Ap-64L;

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

long double extendedExp2(long double a) {
  const long double n = x87::roundToInteger(a);
  const long double f = a - n;
  if (n <= -16383.0L) return 0.0L;
  if (n >= 16384.0L) return std::numeric_limits<long double>::infinity();
  // now -16382 <= n <= 16383 and |f| <= 1/2, inside the domain of 2^x - 1
  return (x87::exp2m1(f) + 1.0L) * powerOfTwo(static_cast<int>(n));
}

long double extendedExp(long double x) { return extendedExp2(x * constants::log2e); }

long double extendedExpMinus1(long double x) {
  const long double a = x * constants::log2e;
  if (std::fabs(a) <= 1.0L) return x87::exp2m1(a);
  return extendedExp2(a) - 1.0L;
}

long double reduceAngle(long double y) {
  const long double remainder = x87::partialRemainder(y, constants::twoPiDouble);
  return remainder * constants::angleStretch;
}

TangentParts complexTangent(long double sn, long double cs, long double e, long double eMinus1) {
  const long double ePlus1 = e + 1.0L;
  const long double a = eMinus1 * sn;
  const long double b = ePlus1 * cs;
  const long double q = 1.0L / (a * a + b * b);
  return {((e * cs) * 4.0L) * (sn * q), (ePlus1 * q) * eMinus1};
}

void sineCosine(long double t, long double& sine, long double& cosine) {
  const long double k = x87::roundToInteger(t * kTwoOverPi);
  if (k == 0) {
    x87::sinCos(t, sine, cosine);
    return;
  }
  // t - k * kHalfPiHigh is exact: the two are within a factor of two.
  const long double r = (t - k * kHalfPiHigh) - k * kHalfPiLow;
  long double s;
  long double c;
  x87::sinCos(r, s, c);
  switch (static_cast<int>(k) & 3) {
    case 1: sine = c; cosine = -s; break;
    case 2: sine = -s; cosine = -c; break;
    case 3: sine = -c; cosine = s; break;
    default: sine = s; cosine = c; break;
  }
}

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
