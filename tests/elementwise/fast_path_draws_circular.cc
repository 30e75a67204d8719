// The draws of the circular and hyperbolic fast paths (sin, cos, tan, cis,
// sinh, cosh, tanh, complex exp and pow2).
#include "tests/elementwise/fast_path_draws.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"

namespace fastpath {

namespace {

using accuracy::logUniform;
using sampling::kInf;
using sampling::single;

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

// Every special value: zeros, infinities, NaNs of both signs with payloads,
// subnormals, the extremes, and the edges of the fast paths' ranges; each
// with its negation and its neighbours.
const std::vector<double>* circularSpecials() {
  static const std::vector<double> values = [] {
    std::vector<double> plain = {0.0, -0.0, kInf, -kInf, std::nan(""), -std::nan(""),
                                 fromBits(0x7FF0000000000001),  // signalling NaN
                                 fromBits(0xFFF8000000000123),  // quiet NaN with a payload
                                 DBL_TRUE_MIN, DBL_MIN, DBL_MAX, 0x1p-900, 0x1p30, 0x1p52, 0x1p-26, 20.0, 0.5,
                                 kHalfPi, 2 * kHalfPi, 3 * kHalfPi, kTwoPi, 0x1p-20, 0x1p-7, 0x1p-300, 1.0,
                                 710.0, 711.0, 373.0,
                                 700.0,                 // its negation: complex exp's vector edge
                                 0x1.62e42fefa39efp+9,  // e^x overflows beyond it
                                 745.1332191019411,     // its negation: e^x underflows to 0 below
                                 1000.0,                // its negation: complex pow2's vector edge
                                 1023.0, 1074.0};
    const size_t n = plain.size();
    for (size_t k = 0; k < n; ++k) {
      plain.push_back(-plain[k]);
      plain.push_back(std::nextafter(plain[k], 0.0));
      plain.push_back(std::nextafter(plain[k], kInf));
    }
    return plain;
  }();
  return &values;
}

// kTwoPi is kTwoPiUnits 2^-50, and kTwoPiUnits = 8 kOddPart.
constexpr uint64_t kTwoPiUnits = 0x1921FB54442D18;
constexpr uint64_t kOddPart = kTwoPiUnits / 8;

uint64_t productModOdd(uint64_t a, uint64_t b) {
  return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % kOddPart);
}

// A double x with 2^exponent <= x < 2^(exponent + 1), 30 <= exponent <= 1023,
// whose exact remainder by kTwoPi is units 2^-50 (units a multiple of 8 below
// kTwoPiUnits), found with integers: x = A 2^(exponent - 52) for a 53-bit A
// with A 2^(exponent - 2) = units (mod kTwoPiUnits), that is
// A = units/8 2^-(exponent - 5) (mod kOddPart).
double angleWithRemainder(Random& random, int exponent, uint64_t units) {
  uint64_t inverse = 1;  // 2^-(exponent - 5) mod kOddPart
  uint64_t power = (kOddPart + 1) / 2;
  for (int bits = exponent - 5; bits > 0; bits >>= 1) {
    if (bits & 1) inverse = productModOdd(inverse, power);
    power = productModOdd(power, power);
  }
  uint64_t significand = productModOdd(units / 8, inverse);
  const uint64_t lowest = uint64_t{1} << 52;
  significand += (lowest - significand + kOddPart - 1) / kOddPart * kOddPart;  // the first one from 2^52 up
  significand += random() % ((2 * lowest - significand + kOddPart - 1) / kOddPart) * kOddPart;
  return std::ldexp(static_cast<double>(significand), exponent - 52);
}

// A large angle whose remainder by kTwoPi lies just beside a multiple of a
// quarter period (from 2^-47 to 1 away), with magnitude anywhere from 2^30
// up or close to 2^52, where the vector path starts to fold angles.
double largeAngleNearAxis(Random& random) {
  std::uniform_int_distribution<int> quarter(0, 4);
  const int j = quarter(random);
  const double distance = logUniform(random, -47, 0);
  const double away = j == 0 ? std::fabs(distance) : j == 4 ? -std::fabs(distance) : distance;
  const int64_t target = static_cast<int64_t>(j * (kTwoPiUnits / 4)) + static_cast<int64_t>(away * 0x1p50);
  const uint64_t units = static_cast<uint64_t>(target) / 8 * 8;
  std::uniform_int_distribution<int> anywhere(30, 1023);
  std::uniform_int_distribution<int> nearFold(48, 56);
  const double x = angleWithRemainder(random, (random() & 1) ? anywhere(random) : nearFold(random), units);
  return (random() & 1) ? -x : x;
}

// A real input from one of the zones: a few periods around zero, anywhere
// in the double range, a few ulps from a multiple of pi/2, next to a
// multiple of 2*pi (moderate or large), small, across the range of sinh and
// cosh, or any bit pattern at all.
double circularInput(Random& random, size_t k) {
  std::uniform_real_distribution<double> periods(-20, 20);
  std::uniform_int_distribution<int> quarter(-4000, 4000);
  std::uniform_int_distribution<int> ulps(-1000, 1000);
  std::uniform_real_distribution<double> multiple(1, 1e8);
  std::uniform_real_distribution<double> hyperbolicRange(-720, 720);
  switch (k % 8) {
    case 0:
    case 1:
    case 2:
      return periods(random);
    case 3:
      return logUniform(random, -1074, 1024);
    case 4: {
      const double x = quarter(random) * kHalfPi;
      const int64_t step = ulps(random);
      return fromBits(bitsOf(x == 0 ? kHalfPi : x) + step);
    }
    case 5:
      if (k % 16 == 13) return largeAngleNearAxis(random);
      return std::nextafter(std::floor(multiple(random)) * kTwoPi, 0.0);
    case 6:
      return k % 16 == 6 ? logUniform(random, -40, 6) : hyperbolicRange(random);
    default:
      return fromBits(random());
  }
}

// The parts from different zones, so that every pairing occurs.
Point circularPair(Random& random, size_t k) {
  const double a = circularInput(random, k);
  return {a, circularInput(random, k / 8)};
}

// pow2's angle y ln2 and exponent x ln2 fall into the zones.
Point circularPairOverLn2(Random& random, size_t k) {
  const double scale = 1 / std::log(2.0);
  const Point point = circularPair(random, k);
  return {scale * point.a, scale * point.b};
}

// From below the range of the series of sinh and tanh (2^-300) to just
// above it (2^-7), so that whole blocks take it.
double nearZeroInput(Random& random, size_t) { return logUniform(random, -330, -6); }

// One part across the series of the complex sin, cos, tan, sinh, cosh and
// tanh (below 2^-9, and a little above, so that most blocks take them
// whole), the other a few periods around zero: the small part first (the
// real part of sinh, cosh and tanh), or second (the imaginary part of sin,
// cos and tan).
Point smallPartFirst(Random& random, size_t) {
  std::uniform_real_distribution<double> periods(-20, 20);
  return {logUniform(random, -40, -8), periods(random)};
}
Point smallPartSecond(Random& random, size_t k) {
  const Point point = smallPartFirst(random, k);
  return {point.b, point.a};
}

}  // namespace

Draw circularZones() { return {"zones", single<circularInput>, circularSpecials()}; }
Draw circularZonePairs() { return {"zone pairs", circularPair, circularSpecials()}; }
Draw circularZonePairsOverLn2() { return {"zone pairs over ln 2", circularPairOverLn2, circularSpecials()}; }
Draw nearZero() { return {"near zero", single<nearZeroInput>, circularSpecials()}; }
Draw smallRealPart() { return {"small real part", smallPartFirst, circularSpecials()}; }
Draw smallImaginaryPart() { return {"small imaginary part", smallPartSecond, circularSpecials()}; }

}  // namespace fastpath
