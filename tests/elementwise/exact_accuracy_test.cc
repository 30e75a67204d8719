// round, ceil, floor, fix, mod, rem, abs and sign through the own host on a
// few thousand random inputs, against MPFR: each must equal its rule bit for
// bit (+0 differs from -0), over the whole double range, subnormal and huge
// operands included. angle must be within one unit in the last place of the
// correctly rounded atan2. The inputs come from fixed seeds, so a failure
// repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"
#include "tests/reference/oracle_exact.h"

namespace {

using accuracy::callModule;
using accuracy::callModuleReal;
using accuracy::expectWithinOneUlp;
using accuracy::kSamples;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;

uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

void expectSameBits(const char* what, double input, double actual, double expected) {
  EXPECT_EQ(bitsOf(actual), bitsOf(expected))
      << what << " of " << input << " (" << std::hex << bitsOf(input) << "): got " << actual << ", want " << expected;
}

void expectSameBits(const char* what, double x, double y, double actual, double expected) {
  EXPECT_EQ(bitsOf(actual), bitsOf(expected))
      << what << " of (" << x << ", " << y << "): got " << actual << ", want " << expected;
}

// A double of any magnitude, subnormals included, of random sign.
double anyFinite(std::mt19937_64& random) { return logUniform(random, -1074, 1024); }

// Samples for the rounding modules: every magnitude; near the halves, where
// round decides its direction; near 2^52 and 2^63, where the doubles become
// integers and the extended sum x + 1/2 stops being exact.
std::vector<double> roundingSamples() {
  std::mt19937_64 random(11);
  std::vector<double> samples;
  for (int k = 0; k < kSamples; ++k) {
    const double integer = std::floor(logUniform(random, 0, 53, true));
    const double half = (random() & 1 ? -1 : 1) * (integer + 0.5);
    switch (k % 4) {
      case 0: samples.push_back(anyFinite(random)); break;
      case 1: samples.push_back(std::nextafter(half, (random() & 1) ? INFINITY : -INFINITY)); break;
      case 2: samples.push_back(half); break;
      default: samples.push_back(logUniform(random, 50, 65)); break;
    }
  }
  return samples;
}

TEST(ExactTest, RoundingModulesEqualTheirRules) {
  const std::vector<double> values = roundingSamples();
  // Complex input with the same values in both planes, reversed in the
  // imaginary one, so the second plane is checked too.
  std::vector<Sample> samples(values.size());
  for (size_t k = 0; k < values.size(); ++k) samples[k] = {values[k], values[values.size() - 1 - k]};
  struct Module {
    const char* name;
    double (*rule)(double);
  };
  const Module modules[] = {{"round", oracle::roundHalfUp},
                            {"ceil", oracle::roundUp},
                            {"floor", oracle::roundDown},
                            {"fix", oracle::roundTowardZero}};
  for (const Module& module : modules) {
    SCOPED_TRACE(module.name);
    const Result real = callModule(module.name, samples, false);
    const Result complex = callModule(module.name, samples, true);
    ASSERT_EQ(real.re.size(), samples.size());
    ASSERT_EQ(complex.im.size(), samples.size());
    for (size_t k = 0; k < samples.size(); ++k) {
      const double expectedRe = module.rule(samples[k].re);
      expectSameBits(module.name, samples[k].re, real.re[k], expectedRe);
      expectSameBits(module.name, samples[k].re, complex.re[k], expectedRe);
      expectSameBits(module.name, samples[k].im, complex.im[k], module.rule(samples[k].im));
    }
  }
}

// Dividends and divisors of every magnitude and sign: far apart, where the
// partial remainder repeats many times; a dividend below the divisor, where
// mod adds the divisor to it; magnitudes within a few powers of two.
void remainderSamples(std::vector<double>& x, std::vector<double>& y) {
  std::mt19937_64 random(12);
  for (int k = 0; k < kSamples; ++k) {
    double divisor = anyFinite(random);
    double dividend;
    switch (k % 4) {
      case 0: dividend = anyFinite(random); break;
      case 1: dividend = divisor * logUniform(random, -200, 0); break;
      case 2: dividend = divisor * logUniform(random, -3, 6); break;
      default:
        divisor = logUniform(random, -1074, -1000);
        dividend = logUniform(random, 900, 1024);
        break;
    }
    if (dividend == 0 || std::isinf(dividend)) dividend = 1;
    x.push_back(dividend);
    y.push_back(divisor);
  }
}

TEST(ExactTest, ModAndRemEqualTheExactRemainder) {
  std::vector<double> x;
  std::vector<double> y;
  remainderSamples(x, y);
  const std::vector<double> mod = callModuleReal("mod", {x, y}, 1).at(0);
  const std::vector<double> rem = callModuleReal("rem", {x, y}, 1).at(0);
  ASSERT_EQ(mod.size(), x.size());
  ASSERT_EQ(rem.size(), x.size());
  for (size_t k = 0; k < x.size(); ++k) {
    expectSameBits("rem", x[k], y[k], rem[k], oracle::truncatedRemainder(x[k], y[k]));
    expectSameBits("mod", x[k], y[k], mod[k], oracle::modulus(x[k], y[k]));
  }
}

TEST(ExactTest, ModAndRemWithAScalarOperandEqualTheExactRemainder) {
  std::mt19937_64 random(13);
  std::vector<double> values(kSamples);
  for (double& v : values) v = anyFinite(random);
  for (const double scalar : {3.0, -0.1, 0x1p-1074, -1e300}) {
    const std::vector<double> one(1, scalar);
    const std::vector<double> modBy = callModuleReal("mod", {values, one}, 1).at(0);
    const std::vector<double> remOf = callModuleReal("rem", {one, values}, 1).at(0);
    ASSERT_EQ(modBy.size(), values.size());
    ASSERT_EQ(remOf.size(), values.size());
    for (size_t k = 0; k < values.size(); ++k) {
      expectSameBits("mod", values[k], scalar, modBy[k], oracle::modulus(values[k], scalar));
      expectSameBits("rem", scalar, values[k], remOf[k], oracle::truncatedRemainder(scalar, values[k]));
    }
  }
}

// Complex samples with parts of every magnitude, subnormal and huge, and
// with the two parts far apart.
std::vector<Sample> complexSamples(unsigned seed) {
  std::mt19937_64 random(seed);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) {
    const double re = anyFinite(random);
    const double im = k % 2 == 0 ? anyFinite(random) : re * logUniform(random, -60, 60);
    samples[k] = {re, im == 0 || std::isinf(im) ? 1.0 : im};
  }
  return samples;
}

TEST(ExactTest, ComplexAbsEqualsTheExtendedModulus) {
  const std::vector<Sample> samples = complexSamples(14);
  const Result result = callModule("abs", samples, true);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    expectSameBits("abs", s.re, s.im, result.re[k], oracle::extendedMagnitude(s.re, s.im));
    expectWithinOneUlp("abs", k, s, result.re[k], oracle::magnitude(s.re, s.im));
  }
}

TEST(ExactTest, ComplexSignEqualsItsRule) {
  const std::vector<Sample> samples = complexSamples(15);
  const Result result = callModule("sign", samples, true);
  ASSERT_EQ(result.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    const oracle::Complex expected = oracle::extendedSignum(s.re, s.im);
    expectSameBits("sign real part", s.re, s.im, result.re[k], expected.re);
    expectSameBits("sign imaginary part", s.re, s.im, result.im[k], expected.im);
    // and the rule is within one ulp of z / |z|
    const double modulus = oracle::magnitude(s.re, s.im);
    if (std::isfinite(modulus) && modulus > 0x1p-1000) {
      expectWithinOneUlp("sign real part", k, s, result.re[k], s.re / modulus);
    }
  }
}

TEST(ExactTest, AngleWithinOneUlp) {
  std::vector<Sample> samples = complexSamples(16);
  // near the negative real axis, where the phase approaches +-pi, and near
  // the positive one, where it is tiny
  std::mt19937_64 random(17);
  for (int k = 0; k < kSamples / 4; ++k) {
    samples.push_back({-logUniform(random, -10, 10, true), logUniform(random, -1074, -20)});
    samples.push_back({logUniform(random, -10, 1000, true), logUniform(random, -1074, -20)});
  }
  const Result result = callModule("angle", samples, true);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    expectWithinOneUlp("angle", k, samples[k], result.re[k], oracle::phase(samples[k].re, samples[k].im));
  }
}

}  // namespace
