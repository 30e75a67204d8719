#include "elementwise/extended.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/quiet_nan.h"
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

// a + b = sum + error exactly (Knuth's two-sum, for operands of any size).
struct TwoSum {
  long double sum;
  long double error;
};
TwoSum twoSum(long double a, long double b) {
  const long double sum = a + b;
  const long double bPart = sum - a;
  const long double aPart = sum - bPart;
  return {sum, (a - aPart) + (b - bPart)};
}

// The sum of the terms, correct to about one unit of its 64-bit rounding
// however much they cancel. Shewchuk's growing expansion keeps the running
// sum exactly, as components that do not overlap, ordered from the smallest;
// they are then added from the smallest up.
template <size_t N>
long double accurateSum(const long double (&terms)[N]) {
  long double components[N];
  size_t count = 0;
  for (const long double term : terms) {
    long double running = term;
    size_t kept = 0;
    for (size_t k = 0; k < count; ++k) {
      const TwoSum step = twoSum(running, components[k]);
      running = step.sum;
      if (step.error != 0) components[kept++] = step.error;
    }
    components[kept++] = running;
    count = kept;
  }
  long double sum = 0.0L;
  for (size_t k = 0; k < count; ++k) sum += components[k];
  return sum;
}

// Veltkamp's splitter for a 64-bit significand: x * (2^32 + 1) - (that - x)
// is x rounded to its leading 32 bits.
constexpr long double kSplitter = 0x1p32L + 1.0L;

// Within this distance of 1 the squared modulus of a complex logarithm is
// taken as 1 + t (the y*log2(x + 1) operation needs |t| < 1 - sqrt(2)/2).
constexpr long double kNearOne = 0.25L;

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

ExpAndMinus1 extendedExpAndMinus1(long double x) {
  const long double a = x * constants::log2e;
  if (std::fabs(a) > 1.0L) {
    const long double e = extendedExp2(a);
    return {e, e - 1.0L};
  }
  // now |a| <= 1: e^x - 1 is 2^a - 1 itself; where a rounds to n = 0,
  // extendedExp2 takes f = a and returns (2^a - 1) + 1 times 2^0
  const long double m = x87::exp2m1(a);
  if (x87::roundToInteger(a) == 0) return {m + 1.0L, m};
  return {extendedExp2(a), m};
}

long double reduceAngle(long double y) {
  const long double remainder = x87::partialRemainder(y, constants::twoPiDouble);
  return remainder * constants::angleStretch;
}

ExactSquare exactSquare(long double x) {
  const long double scaled = x * kSplitter;
  const long double head = scaled - (scaled - x);  // at most 32 bits
  const long double tail = x - head;               // at most 22 bits with its sign
  const long double high = x * x;
  // head^2 (64 bits), 2 head tail (54 bits) and tail^2 (44 bits) are exact, and
  // so is every sum below: each is a multiple of the next term's unit and
  // small enough to fit 64 bits.
  const long double low = ((head * head - high) + 2.0L * head * tail) + tail * tail;
  return {high, low};
}

long double logOfModulus(long double scale, long double halfScale, double xr, double xi) {
  const long double a = xr;
  const long double b = xi;
  const long double p = a * a;
  const long double q = b * b;
  if (std::fabs((p + q) - 1.0L) < kNearOne) {
    // near the unit circle: t = xr^2 + xi^2 - 1 from the exact squares
    const ExactSquare pExact = exactSquare(a);
    const ExactSquare qExact = exactSquare(b);
    const long double terms[] = {-1.0L, pExact.high, qExact.high, pExact.low, qExact.low};
    return x87::ylog2xp1(halfScale, accurateSum(terms));
  }
  if (constants::ratioLimit * q < p) {
    return x87::ylog2x(scale, std::fabs(a)) + x87::ylog2xp1(halfScale, q / p);
  }
  if (constants::ratioLimit * p < q) {
    return x87::ylog2x(scale, std::fabs(b)) + x87::ylog2xp1(halfScale, p / q);
  }
  return x87::ylog2x(halfScale, p + q);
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

void exponentialOfComplex(const double& re, const double& im, ExponentialBase base, double& yr, double& yi) {
  // A NaN or -Inf real part decides the result alone: no angle is reduced.
  if (std::isnan(re)) {
    yr = yi = nans::quiet(re);
    return;
  }
  if (std::isinf(re) && re < 0) {
    yr = yi = 0.0;
    return;
  }
  long double cosine;
  long double sine;
  if (!std::isfinite(im)) {
    cosine = sine = constants::defaultNaN();
  } else if (im == 0) {
    cosine = 1.0L;
    sine = im;
  } else {
    const long double angle = base == ExponentialBase::two ? im * constants::ln2 : im;
    sineCosine(reduceAngle(angle), sine, cosine);
  }
  // now re is +Inf, +-0 or finite nonzero
  long double scale;
  if (std::isinf(re)) {
    scale = re;
  } else if (re == 0) {
    yr = static_cast<double>(cosine);
    yi = static_cast<double>(sine);
    return;
  } else {
    scale = base == ExponentialBase::two ? extendedExp2(re) : extendedExp(re);
  }
  yr = static_cast<double>(scale * cosine);
  yi = static_cast<double>(scale * sine);
}

}  // namespace extended
