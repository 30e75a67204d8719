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

ExpSumAndDifference expSumAndDifference(long double x) {
  if (std::fabs(x) < constants::smallHyperbolicArgument) {
    const long double m = extendedExpMinus1(x);
    const long double e = m + 1.0L;
    return {e + 1.0L / e, m * (m + 2.0L) / e};
  }
  const long double e = extendedExp(x);
  const long double u = 1.0L / e;
  return {e + u, e - u};
}

}  // namespace extended
