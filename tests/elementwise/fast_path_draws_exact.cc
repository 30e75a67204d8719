// The draws of the exact fast paths (round, ceil, floor, fix, abs, sign,
// angle, mod, rem, complex, xor, lxor).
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
using sampling::anySign;
using sampling::integer;
using sampling::kInf;
using sampling::single;
using sampling::uniform;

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

Draw generic() { return {"generic", single<genericValue>, exactSpecials()}; }
Draw genericPairs() { return {"generic pairs", genericPair, exactSpecials()}; }
Draw exactComplexPairs() { return {"modulus and angle zones", exactComplexPair, exactSpecials()}; }
Draw divisionPairs() { return {"division zones", divisionPair, exactSpecials()}; }
Draw truthValues() { return {"truth values", truthPair, exactSpecials()}; }

}  // namespace fastpath
