#include "elementwise/extended.h"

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

long double reduceAngle(long double y) {
  const long double remainder = x87::partialRemainder(y, constants::twoPiDouble);
  return remainder * constants::angleStretch;
}

}  // namespace extended
