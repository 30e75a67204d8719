#include "tests/elementwise/fast_path_draws.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"

namespace fastpath {

namespace {

using accuracy::logUniform;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

double anySign(Random& random, double x) { return (random() & 1) ? -x : x; }
double uniform(Random& random, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
int64_t integer(Random& random, int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); }

// A draw of one real value per element.
template <double (*value)(Random&, size_t)>
Point single(Random& random, size_t k) {
  return {value(random, k), 0};
}

// --- circular ---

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

// --- exponential and logarithm ---

// Special values and the edges of every fast domain: of exp and pow2, of
// the logarithms, of sqrt (a negative element among positive ones), of
// pow2(f, e) (exponents at the subnormal and overflow edges) and of
// [f, e] = log2(x).
const std::vector<double>* expLogSpecials() {
  static const std::vector<double> values = {
      0.0, -0.0, kInf, -kInf, kNaN, -kNaN, 1.0, -1.0, 0x1p-1074, -0x1p-1074, 0x1p-1022, -0x1p-1022,
      0x1.fffffffffffffp-1023, 0x1.fffffffffffffp+1023, -0x1.fffffffffffffp+1023, 0x1p-30, -0x1p-30,
      0x1.fffffffffffffp-31, 708.0, -708.0, 0x1.6200000000001p+9, 709.782712893384, 709.79, -745.2, -745.1,
      1.0 - 0x1p-53, 1.0 + 0x1p-52, 0.5, 2.0, 1.0 + 0x1p-8, 1.0 - 0x1p-9, -4.0, -1023.0, -1022.9, -1022.0,
      -1022.5, 1023.9, 1024.0, -0.5, 0.75, 3.7};
  return &values;
}

// The special parts of complex logarithms.
const std::vector<double>* complexLogSpecials() {
  static const std::vector<double> values = {0.0,        -0.0,     kInf,     -kInf,     kNaN,
                                             1.0,        -1.0,     0x1p-1074, -0x1p-1022, 0x1p-480,
                                             0x1p+480,   -0x1p+500, 0x1.fffffffffffffp+1023};
  return &values;
}

double everyMagnitudeValue(Random& random, size_t) { return logUniform(random, -1074, 1024); }
double everyPositiveMagnitudeValue(Random& random, size_t) { return logUniform(random, -1074, 1024, true); }
double uniformExpRangeValue(Random& random, size_t) { return uniform(random, -746, 710); }
double uniformPow2RangeValue(Random& random, size_t) { return uniform(random, -1080, 1030); }
double moderateMagnitudeValue(Random& random, size_t) { return logUniform(random, -40, 10); }
double unitIntervalValue(Random& random, size_t) { return uniform(random, -1, 1); }
double twelveAroundZeroValue(Random& random, size_t) { return 12 * uniform(random, -1, 1); }

double nearExpEdgesValue(Random& random, size_t) {
  const double edges[] = {0x1p-30, 708.0, 8.0, 0.5 * std::log(2.0), std::log(2.0)};
  const double edge = edges[random() % 5];
  const double x = edge * (1 + 0x1p-40 * uniform(random, -1, 1));
  return anySign(random, x);
}

double integersAndHalvesValue(Random& random, size_t) {
  return static_cast<double>(static_cast<int>(random() % 4000) - 2000) / 2;
}

// pow2(f, e): f of every magnitude, e across the exponent range and beyond;
// among the first 4000 elements, special values in either operand.
Point fractionAndExponentPoint(Random& random, size_t k) {
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, -1023.0, -1022.9, -1022.0, 1023.9, 1024.0, 0.5, -0.5};
  Point point{logUniform(random, -1074, 1024), uniform(random, -1100, 1100)};
  if (k < 4000 && k % 2 == 0) point.a = specials[random() % std::size(specials)];
  if (k < 4000 && k % 3 == 0) point.b = specials[random() % std::size(specials)];
  return point;
}

// Every magnitude, and among the first 4000 elements special values.
double everyMagnitudeWithSpecialsValue(Random& random, size_t k) {
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, 0x1p-1074, -0x1p-1022, 0x1.fffffffffffffp+1023, 1.0, -0.5};
  const double x = logUniform(random, -1074, 1024);
  return k < 4000 && k % 3 == 0 ? specials[random() % std::size(specials)] : x;
}

double nearOneValue(Random& random, size_t) { return 1 + uniform(random, -0x1p-6, 0x1p-6); }
double veryNearOneValue(Random& random, size_t) { return 1 + 0x1p-40 * uniform(random, -1, 1); }

double powersOfTwoAndTenValue(Random& random, size_t) {
  const int power = static_cast<int>(random() % 600) - 300;
  return (random() & 1) ? std::ldexp(1.0, power) : std::pow(10.0, power);
}

Point standardNormalPoint(Random& random, size_t) {
  std::normal_distribution<double> normal;
  const double re = normal(random);
  return {re, normal(random)};
}

Point moderatePartsPoint(Random& random, size_t) {
  const double re = logUniform(random, -20, 20);
  return {re, logUniform(random, -20, 20)};
}

// |z| = 1 + d with |d| from 2^-53 to 2^-1: the exact p + q - 1 zone.
Point nearUnitCirclePoint(Random& random, size_t) {
  const double radius = 1 + anySign(random, logUniform(random, -53, -1, true));
  const double angle = uniform(random, -3.14159, 3.14159);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// One part 2^9 to 2^40 times the other.
Point unbalancedPartsPoint(Random& random, size_t) {
  const double big = logUniform(random, -30, 30);
  const double small = big * logUniform(random, -40, -9);
  return (random() & 1) ? Point{big, small} : Point{small, big};
}

Point tinyAndHugeModuliPoint(Random& random, size_t) {
  const int lo = (random() & 1) ? -1074 : 400;
  const double re = logUniform(random, lo, lo + 624);
  return {re, logUniform(random, lo, lo + 624)};
}

Point partsOfEveryMagnitudePoint(Random& random, size_t) {
  const double re = logUniform(random, -1074, 1024);
  return {re, logUniform(random, -1074, 1024)};
}

Point onePartZeroPoint(Random& random, size_t) {
  const double part = logUniform(random, -1074, 1024);
  const double zero = anySign(random, 0.0);
  return (random() & 1) ? Point{part, zero} : Point{zero, part};
}

Point nearNegativeRealAxisPoint(Random& random, size_t) {
  const double im = (random() % 4 == 0) ? anySign(random, 0.0) : logUniform(random, -1074, -10);
  return {-logUniform(random, -20, 20, true), im};
}

// --- inverse ---

// Values at and around every rule and range edge of the fast paths, both
// signs.
const std::vector<double>* inverseSpecials() {
  static const std::vector<double> values = [] {
    const double magnitudes[] = {0.0, kInf, kNaN, 1.0, 0.5, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 0x1p-900,
                                 0x1.fffffffffffffp-901, 0x1p+900, 0x1.0000000000001p+900, 0x1.fffffffffffffp-1,
                                 0x1.0000000000001p+0, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1, 0x1p-26,
                                 0x1p+26, 1.0 / 128, 1.0 / 64, 63.0 / 64, 0x1p-30, 0x1.fffffffffffffp-31,
                                 0x1p+500, 0x1.0000000000001p+500, 0.125, 0.25, 2.0, 8.0,
                                 // the edges of asinh's series near zero, placed so that two
                                 // blocks of four small magnitudes take it in a call of them all
                                 0x1p-20, 0x1p-7, 0x1p-300, 0x1.fffffffffffffp-301, 0x1p-10,
                                 0x1.0000000000001p-7};
    std::vector<double> signed_;
    for (const double m : magnitudes) {
      signed_.push_back(m);
      signed_.push_back(-m);
    }
    return signed_;
  }();
  return &values;
}

// atan: generic magnitudes, around 1 (the ratio's turning point), tiny and
// huge.
double atanValue(Random& random, size_t) {
  switch (random() % 4) {
    case 0: return logUniform(random, -30, 30);
    case 1: return anySign(random, 1 + logUniform(random, -53, -1));
    case 2: return logUniform(random, -1074, -20);
    default: return logUniform(random, 20, 1024);
  }
}

// asin and acos: uniform in (-1, 1), just inside and outside +-1, around
// sqrt(1/2) (where the ratio turns), tiny.
double unitValue(Random& random, size_t) {
  switch (random() % 5) {
    case 0:
    case 1: return uniform(random, -1.0, 1.0);
    case 2: return anySign(random, 1 - logUniform(random, -53, -1, true));
    case 3: return anySign(random, std::sqrt(0.5) * (1 + logUniform(random, -53, -4)));
    default: return logUniform(random, -1074, 4);
  }
}

// asinh: generic, both ends of the range, around the scalar rule's switch
// at 1/4.
double asinhValue(Random& random, size_t) {
  switch (random() % 4) {
    case 0: return logUniform(random, -40, 40);
    case 1: return logUniform(random, -1074, 1024);
    case 2: return anySign(random, 0.25 * (1 + logUniform(random, -53, -2)));
    default: return logUniform(random, -3, 3);
  }
}

// asinh near zero, where whole blocks take the series: from below its
// range (2^-300) to just above it (2^-7).
double asinhNearZeroValue(Random& random, size_t) { return logUniform(random, -330, -6); }

// acosh: just above 1, generic, huge, and below 1.
double acoshValue(Random& random, size_t) {
  switch (random() % 4) {
    case 0: return 1 + logUniform(random, -52, 1, true);
    case 1: return logUniform(random, 0, 10, true);
    case 2: return logUniform(random, 0, 1024, true);
    default: return logUniform(random, -10, 10);
  }
}

// atanh: uniform in (-1, 1), near +-1, tiny, around the scalar rule's
// switches at 1/8 and 8, beyond 1.
double atanhValue(Random& random, size_t) {
  switch (random() % 5) {
    case 0: return uniform(random, -1.0, 1.0);
    case 1: return anySign(random, 1 - logUniform(random, -53, -1, true));
    case 2: return logUniform(random, -1074, 0);
    case 3: return anySign(random, 0.125 * (1 + logUniform(random, -53, -2)));
    default: return logUniform(random, 0, 10);
  }
}

// Complex: generic, near the branch points +-i, around the unit circle
// (where 1 - |z|^2 cancels), one part tiny or huge, anywhere.
Point inverseComplexPoint(Random& random, size_t) {
  switch (random() % 5) {
    case 0: {
      const double re = logUniform(random, -20, 20);
      return {re, logUniform(random, -20, 20)};
    }
    case 1: {
      const double re = logUniform(random, -60, 0);
      return {re, anySign(random, 1 + logUniform(random, -53, -1))};
    }
    case 2: {
      const double angle = uniform(random, 0, 6.283185307179586);
      const double radius = 1 + logUniform(random, -53, -1);
      return {radius * std::cos(angle), radius * std::sin(angle)};
    }
    case 3: {
      const double re = logUniform(random, -1074, -20);
      return {re, logUniform(random, -20, 20)};
    }
    default: {
      const double re = logUniform(random, -1074, 1024);
      return {re, logUniform(random, -1074, 1024)};
    }
  }
}

// atan2(y, x): generic, |y| close to |x| (where the ratio turns), anywhere
// (the range edges included).
Point atan2Point(Random& random, size_t) {
  Point point;
  switch (random() % 3) {
    case 0:
      point.a = logUniform(random, -30, 30);
      point.b = logUniform(random, -30, 30);
      break;
    case 1:
      point.b = logUniform(random, -30, 30);
      point.a = anySign(random, point.b * (1 + logUniform(random, -53, -1)));
      break;
    default:
      point.a = logUniform(random, -1074, 1024);
      point.b = logUniform(random, -1074, 1024);
  }
  return point;
}

// --- exact ---

// Special values: zeros, infinities, NaNs with payloads, halves and their
// neighbours, the range around 2^52, the extremes.
const std::vector<double>* exactSpecials() {
  static const std::vector<double> values = {
      0.0, -0.0, kInf, -kInf, std::nan(""), -std::nan(""),
      fromBits(0x7FF0000000000123ULL),  // signalling NaN with a payload
      fromBits(0xFFF4000000000001ULL),  // negative signalling NaN
      0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994, 1.0, -1.0, 3.0, -3.0,
      DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN, -DBL_MIN, DBL_MAX, -DBL_MAX, 0x1p52, -0x1p52, 0x1p52 + 1, 0x1p53,
      4503599627370495.5, -4503599627370495.5, 0x1p-53, -0x1p-53, 1e-300, -1e300, 3.141592653589793};
  return &values;
}

// Generic values, halves and their neighbours, integers, the range around
// 2^52, the whole exponent range, special values.
double genericValue(Random& random, size_t) {
  const std::vector<double>& specials = *exactSpecials();
  switch (random() % 6) {
    case 0: return logUniform(random, -1074, 1024);
    case 1: return uniform(random, -8, 8);
    case 2: {
      const double half = static_cast<double>(integer(random, -4000, 4000)) / 2;
      const int step = static_cast<int>(random() % 3) - 1;
      return step == 0 ? half : std::nextafter(half, step * kInf);
    }
    case 3: return static_cast<double>(integer(random, -1000000, 1000000));
    case 4: return logUniform(random, 50, 54);
    default: return specials[random() % specials.size()];
  }
}

Point genericPair(Random& random, size_t k) {
  const double a = genericValue(random, k);
  return {a, genericValue(random, k)};
}

// (dividend, divisor) for mod and rem: generic, near multiples of the
// divisor, sums near a rounding midpoint (the modulus's wrap), huge
// quotients, integers.
Point divisionPair(Random& random, size_t k) {
  switch (random() % 5) {
    case 0: return genericPair(random, k);
    case 1: {
      const double y = logUniform(random, -20, 20);
      double x = y * static_cast<double>(integer(random, -1000000, 1000000));
      for (int n = static_cast<int>(random() % 3); n > 0; --n) x = std::nextafter(x, anySign(random, kInf));
      return {x, anySign(random, y)};
    }
    case 2: {
      // |x| near half an ulp of y (or a quarter, below a power of two),
      // signs opposite: y - |x| lies near a midpoint between doubles.
      double y = logUniform(random, -30, 30);
      if (random() % 4 == 0) y = std::exp2(std::floor(std::log2(std::fabs(y)))) * (y < 0 ? -1 : 1);
      const double halfUlp = std::ldexp(1.0, std::ilogb(y) - ((random() & 1) ? 53 : 54));
      const double x = halfUlp * (1 + uniform(random, -0x1p-9, 0x1p-9));
      return {y < 0 ? x : -x, y};
    }
    case 3: {
      const double x = logUniform(random, -1074, 1024);
      return {x, logUniform(random, -1074, 1024)};
    }
    default: {
      const double y = static_cast<double>(integer(random, -1000, 1000));
      return {static_cast<double>(integer(random, -1000000, 1000000)), y};
    }
  }
}

// A complex element for abs, angle and sign: generic, Pythagorean pairs
// (exact moduli), a small part that puts the modulus near a midpoint, the
// whole exponent range, a zero or special part, ratios of the parts near
// the arctangent table's points and near 1.
Point exactComplexPair(Random& random, size_t k) {
  switch (random() % 7) {
    case 5: {
      // the ratio of the parts near a multiple of 1/64, 1 included
      const double a = logUniform(random, -40, 40);
      const double ratio = static_cast<double>(integer(random, 0, 64)) / 64;
      return {a, anySign(random, a * ratio * (1 + uniform(random, -0x1p-40, 0x1p-40)))};
    }
    case 6: {
      // the parts swapped: |im| > |re|, the ratio near a multiple of 1/64
      const double a = logUniform(random, -40, 40);
      const double ratio = static_cast<double>(integer(random, 1, 64)) / 64;
      return {anySign(random, a * ratio * (1 + uniform(random, -0x1p-30, 0x1p-30))), a};
    }
    case 0: return genericPair(random, k);
    case 1: {
      const double m = static_cast<double>(integer(random, 2, 100000));
      const double n = static_cast<double>(integer(random, 1, 99999));
      const double scale = std::ldexp(1.0, static_cast<int>(integer(random, -600, 600)));
      const double re = anySign(random, (m * m - n * n) * scale);
      return {re, anySign(random, 2 * m * n * scale)};
    }
    case 2: {
      const double a = logUniform(random, -40, 40);
      return {a, anySign(random, a * 0x1p-26 * (1 + uniform(random, -0x1p-6, 0x1p-6)))};
    }
    case 3: {
      const double re = logUniform(random, -1074, 1024);
      return {re, logUniform(random, -1074, 1024)};
    }
    default: {
      const double re = genericValue(random, k);
      return {re, (random() & 1) ? (*exactSpecials())[random() % exactSpecials()->size()] : 0.0};
    }
  }
}

// Truth-test operands for xor: half of them zeros of either sign, the
// others NaN, subnormals and ordinary values; four random bits pick each.
Point truthPair(Random& random, size_t) {
  static const double kValues[16] = {0.0, -0.0, 0.0,  -0.0,  0.0,          -0.0,         0.0,    -0.0,
                                     1.0, -2.5, kInf, -kInf, std::nan(""), DBL_TRUE_MIN, -1e300, 0.5};
  const uint64_t bits = random();
  return {kValues[bits & 15], kValues[(bits >> 4) & 15]};
}

}  // namespace

Draw circularZones() { return {"zones", single<circularInput>, circularSpecials()}; }
Draw circularZonePairs() { return {"zone pairs", circularPair, circularSpecials()}; }
Draw circularZonePairsOverLn2() { return {"zone pairs over ln 2", circularPairOverLn2, circularSpecials()}; }
Draw nearZero() { return {"near zero", single<nearZeroInput>, circularSpecials()}; }

Draw everyMagnitude() { return {"every magnitude, both signs", single<everyMagnitudeValue>, expLogSpecials()}; }
Draw everyPositiveMagnitude() {
  return {"every magnitude, positive", single<everyPositiveMagnitudeValue>, expLogSpecials()};
}
Draw uniformExpRange() { return {"uniform in [-746, 710]", single<uniformExpRangeValue>, expLogSpecials()}; }
Draw uniformPow2Range() { return {"uniform in [-1080, 1030]", single<uniformPow2RangeValue>, expLogSpecials()}; }
Draw moderateMagnitude() {
  return {"magnitude in [2^-40, 2^10)", single<moderateMagnitudeValue>, expLogSpecials()};
}
Draw unitInterval() { return {"uniform in [-1, 1]", single<unitIntervalValue>, expLogSpecials()}; }
Draw twelveAroundZero() { return {"uniform in [-12, 12]", single<twelveAroundZeroValue>, expLogSpecials()}; }
Draw nearExpEdges() { return {"near the domain's edges", single<nearExpEdgesValue>, expLogSpecials()}; }
Draw integersAndHalves() { return {"integers and halves", single<integersAndHalvesValue>, expLogSpecials()}; }
Draw fractionAndExponent() { return {"fraction and exponent", fractionAndExponentPoint, expLogSpecials()}; }
Draw everyMagnitudeWithSpecials() {
  return {"every magnitude, specials among them", single<everyMagnitudeWithSpecialsValue>, expLogSpecials()};
}
Draw nearOne() { return {"within 2^-6 of 1", single<nearOneValue>, expLogSpecials()}; }
Draw veryNearOne() { return {"within 2^-40 of 1", single<veryNearOneValue>, expLogSpecials()}; }
Draw powersOfTwoAndTen() { return {"powers of 2 and 10", single<powersOfTwoAndTenValue>, expLogSpecials()}; }
Draw standardNormalParts() { return {"standard normal parts", standardNormalPoint, complexLogSpecials()}; }
Draw moderateParts() { return {"parts in 2^+-20, both signs", moderatePartsPoint, complexLogSpecials()}; }
Draw nearUnitCircle() { return {"near the unit circle", nearUnitCirclePoint, complexLogSpecials()}; }
Draw unbalancedParts() {
  return {"one part 2^9 to 2^40 times the other", unbalancedPartsPoint, complexLogSpecials()};
}
Draw tinyAndHugeModuli() { return {"tiny and huge moduli", tinyAndHugeModuliPoint, complexLogSpecials()}; }
Draw partsOfEveryMagnitude() {
  return {"parts of every magnitude", partsOfEveryMagnitudePoint, complexLogSpecials()};
}
Draw onePartZero() { return {"a part zero", onePartZeroPoint, complexLogSpecials()}; }
Draw nearNegativeRealAxis() {
  return {"near the negative real axis", nearNegativeRealAxisPoint, complexLogSpecials()};
}

Draw atanZones() { return {"atan zones", single<atanValue>, inverseSpecials()}; }
Draw unitZones() { return {"unit zones", single<unitValue>, inverseSpecials()}; }
Draw asinhZones() { return {"asinh zones", single<asinhValue>, inverseSpecials()}; }
Draw asinhNearZero() { return {"near zero", single<asinhNearZeroValue>, inverseSpecials()}; }
Draw acoshZones() { return {"acosh zones", single<acoshValue>, inverseSpecials()}; }
Draw atanhZones() { return {"atanh zones", single<atanhValue>, inverseSpecials()}; }
Draw inverseComplexZones() { return {"complex zones", inverseComplexPoint, inverseSpecials()}; }
Draw atan2Zones() { return {"atan2 zones", atan2Point, inverseSpecials()}; }

Draw generic() { return {"generic", single<genericValue>, exactSpecials()}; }
Draw genericPairs() { return {"generic pairs", genericPair, exactSpecials()}; }
Draw exactComplexPairs() { return {"modulus and angle zones", exactComplexPair, exactSpecials()}; }
Draw divisionPairs() { return {"division zones", divisionPair, exactSpecials()}; }
Draw truthValues() { return {"truth values", truthPair, exactSpecials()}; }

}  // namespace fastpath
