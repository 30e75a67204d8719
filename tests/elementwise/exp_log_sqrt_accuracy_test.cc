// exp, log and sqrt through the own host on a few thousand random inputs,
// against the MPFR oracle: the square root of a real number must be correctly
// rounded, exp and log within one unit in the last place of the correctly
// rounded value. The inputs come from a fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"
#include "tests/reference/oracle.h"
#include "tests/reference/oracle_log2_log10_pow2.h"

namespace {

using accuracy::callModule;
using accuracy::expectWithinOneUlp;
using accuracy::kSamples;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;
using accuracy::ulpDistance;

// Random doubles of every magnitude, a dense run in [1, 4) where about one
// extended root in 2^11 lies halfway between two doubles (so that rounding it
// again would be a double rounding), and inputs known to hit that case.
TEST(AccuracyTest, RealSqrtIsCorrectlyRounded) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> dense(1, 4);
  std::vector<Sample> samples;
  for (int k = 0; k < kSamples; ++k) samples.push_back({logUniform(random, -1074, 1024), 0});
  for (int k = 0; k < 100000; ++k) samples.push_back({dense(random), 0});
  const Sample fixed[] = {{1.2674201396019005, 0}, {0x1.fffffffffffffp+1023, 0}, {-1.2674201396019005, 0}};
  samples.insert(samples.end(), std::begin(fixed), std::end(fixed));
  const Result result = callModule("sqrt", samples, false);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const double actual = samples[k].re < 0 ? result.im.at(k) : result.re[k];
    EXPECT_EQ(ulpDistance(actual, oracle::sqrt(samples[k].re)), 0u) << "sqrt of " << samples[k].re;
  }
}

// A complex input whose result is the square root of one real number: a zero
// imaginary part (sqrt(xr) or sqrt(-xr) i) or a zero real part
// (sqrt(|xi| / 2) (1 +- i)). These are correctly rounded like real input.
TEST(AccuracyTest, ComplexSqrtOfOneRealIsCorrectlyRounded) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> dense(1, 4);
  std::vector<Sample> samples;
  for (int k = 0; k < 30000; ++k) {
    const double x = k % 2 == 0 ? dense(random) : logUniform(random, -1074, 1024, true);
    switch (k % 3) {
      case 0: samples.push_back({x, 0}); break;
      case 1: samples.push_back({-x, 0}); break;
      default: samples.push_back({0, (random() & 1) ? x : -x}); break;
    }
  }
  const Result result = callModule("sqrt", samples, true);
  ASSERT_EQ(result.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    if (s.im == 0) {
      const double actual = s.re < 0 ? result.im[k] : result.re[k];
      EXPECT_EQ(ulpDistance(actual, oracle::sqrt(s.re)), 0u) << "sqrt of complex(" << s.re << ", 0)";
    } else {
      // |xi| / 2 is exact unless xi is the smallest subnormal; the oracle
      // takes sqrt(|xi|) / sqrt(2) through the exact half where it exists
      const double half = s.im / 2;
      if (half * 2 != s.im) continue;
      EXPECT_EQ(ulpDistance(result.re[k], oracle::sqrt(half)), 0u) << "sqrt of complex(0, " << s.im << ")";
      EXPECT_EQ(ulpDistance(std::fabs(result.im[k]), oracle::sqrt(half)), 0u)
          << "sqrt of complex(0, " << s.im << ")";
    }
  }
}

TEST(AccuracyTest, RealExpWithinOneUlp) {
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> wide(-745.2, 709.8);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) {
    samples[k] = {k % 4 == 0 ? logUniform(random, -60, 0) : wide(random), 0};
  }
  const Result result = callModule("exp", samples, false);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    expectWithinOneUlp("exp", k, samples[k], result.re[k], oracle::exp(samples[k].re));
  }
}

TEST(AccuracyTest, ComplexExpWithinOneUlp) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> realPart(-700, 700);
  std::vector<Sample> samples(kSamples);
  for (Sample& s : samples) s = {realPart(random), logUniform(random, -30, 80)};
  const Result result = callModule("exp", samples, true);
  ASSERT_EQ(result.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const oracle::Complex expected = oracle::exp(samples[k].re, samples[k].im);
    expectWithinOneUlp("exp real part", k, samples[k], result.re[k], expected.re);
    expectWithinOneUlp("exp imaginary part", k, samples[k], result.im[k], expected.im);
  }
}

TEST(AccuracyTest, RealLogWithinOneUlp) {
  std::mt19937_64 random(4);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) {
    // a quarter of the samples close to 1, where ln x is small
    const double x = k % 4 == 0 ? 1 + logUniform(random, -52, -1) : logUniform(random, -1074, 1024);
    samples[k] = {x, 0};
  }
  const Result result = callModule("log", samples, false);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    expectWithinOneUlp("log", k, samples[k], result.re[k], oracle::logMagnitude(samples[k].re));
  }
}

// Generic complex inputs: both parts nonzero, of every ratio.
TEST(AccuracyTest, ComplexLogWithinOneUlp) {
  std::mt19937_64 random(5);
  std::vector<Sample> samples;
  while (samples.size() < static_cast<size_t>(kSamples)) {
    const int spread = static_cast<int>(random() % 40);
    samples.push_back({logUniform(random, -30, 30), logUniform(random, -30 - spread, 30 - spread)});
  }
  const Result result = callModule("log", samples, true);
  ASSERT_EQ(result.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const oracle::Complex expected = oracle::log(samples[k].re, samples[k].im);
    expectWithinOneUlp("log real part", k, samples[k], result.re[k], expected.re);
    expectWithinOneUlp("log imaginary part", k, samples[k], result.im[k], expected.im);
  }
}

// Points on and just off the unit circle, where ln|z| is far smaller than
// the parts' squares and every formula of the rules cancels: (cos t, sin t)
// rounded to double at every angle, the same at small angles (the unbalanced
// branches), the same moved by a few units of either part or scaled by
// 1 + 2^-k, and points that are exact to a few bits. The real parts of log,
// log2 and log10 must be within one unit of ln|z|, log2|z| and log10|z|.
std::vector<Sample> nearUnitCircle() {
  std::mt19937_64 random(6);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  std::vector<Sample> samples;
  for (int k = 0; k < 3000; ++k) {
    const double t = k % 3 == 0 ? logUniform(random, -40, -3) : angle(random);
    Sample s = {std::cos(t), std::sin(t)};
    switch (k % 5) {
      case 1: s.re = std::nextafter(s.re, (random() & 1) ? 2.0 : -2.0); break;
      case 2: s.im = std::nextafter(std::nextafter(s.im, 2.0), 2.0); break;
      case 3: {
        const double factor = 1 + logUniform(random, -52, -2);
        s = {s.re * factor, s.im * factor};
        break;
      }
      default: break;
    }
    samples.push_back(s);
  }
  const Sample fixed[] = {{0.6, 0.8},   {0.8, -0.6},  {-0.28, 0.96},     {1, 1e-10},
                          {1e-10, 1},   {1, 1e-160},  {-1, 0x1p-30},     {0x1.fffffffffffffp-1, 0x1p-26},
                          {0.5, 0.866}, {-0.6, -0.8}, {0.70710678118654757, 0.70710678118654757}};
  samples.insert(samples.end(), std::begin(fixed), std::end(fixed));
  return samples;
}

TEST(AccuracyTest, ComplexLogsWithinOneUlpNearTheUnitCircle) {
  const std::vector<Sample> samples = nearUnitCircle();
  struct Logarithm {
    const char* name;
    oracle::Complex (*reference)(double, double);
  };
  const Logarithm logarithms[] = {{"log", oracle::log}, {"log2", oracle::log2}, {"log10", oracle::log10}};
  for (const Logarithm& logarithm : logarithms) {
    SCOPED_TRACE(logarithm.name);
    const Result result = callModule(logarithm.name, samples, true);
    ASSERT_EQ(result.im.size(), samples.size());
    for (size_t k = 0; k < samples.size(); ++k) {
      const oracle::Complex expected = logarithm.reference(samples[k].re, samples[k].im);
      expectWithinOneUlp("real part", k, samples[k], result.re[k], expected.re);
      expectWithinOneUlp("imaginary part", k, samples[k], result.im[k], expected.im);
    }
  }
}

}  // namespace
