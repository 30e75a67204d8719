// exp, log and sqrt through the own host on a few thousand random inputs,
// against the MPFR oracle: sqrt must equal the extended rule exactly, exp and
// log must be within one unit in the last place of the correctly rounded
// value. The inputs come from a fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"
#include "tests/reference/oracle.h"

namespace {

using accuracy::callModule;
using accuracy::expectWithinOneUlp;
using accuracy::kSamples;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;
using accuracy::ulpDistance;

TEST(AccuracyTest, RealSqrtEqualsTheExtendedRule) {
  std::mt19937_64 random(1);
  std::vector<Sample> samples(kSamples);
  for (Sample& s : samples) s = {logUniform(random, -1074, 1024), 0};
  const Result result = callModule("sqrt", samples, false);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const double expected = oracle::extendedSqrt(samples[k].re);
    const double actual = samples[k].re < 0 ? result.im.at(k) : result.re[k];
    EXPECT_EQ(ulpDistance(actual, expected), 0u) << "sqrt of " << samples[k].re;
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

// Generic complex inputs: both parts nonzero, the squared magnitude not
// within 2^-9 of 1 (there the balanced formula loses relative accuracy by
// design; see BalancedLogFollowsItsFormula).
TEST(AccuracyTest, ComplexLogWithinOneUlp) {
  std::mt19937_64 random(5);
  std::vector<Sample> samples;
  while (samples.size() < static_cast<size_t>(kSamples)) {
    const int spread = static_cast<int>(random() % 40);
    const Sample s = {logUniform(random, -30, 30), logUniform(random, -30 - spread, 30 - spread)};
    const double squared = s.re * s.re + s.im * s.im;
    if (std::fabs(squared - 1) < 0x1p-9) continue;
    samples.push_back(s);
  }
  const Result result = callModule("log", samples, true);
  ASSERT_EQ(result.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const oracle::Complex expected = oracle::log(samples[k].re, samples[k].im);
    expectWithinOneUlp("log real part", k, samples[k], result.re[k], expected.re);
    expectWithinOneUlp("log imaginary part", k, samples[k], result.im[k], expected.im);
  }
}

// Near the unit circle the balanced branch takes the logarithm of the
// extended sum xr^2 + xi^2, which carries an absolute error of about 2^-64:
// the result follows that formula, not the correctly rounded ln|z|.
TEST(AccuracyTest, BalancedLogFollowsItsFormula) {
  std::mt19937_64 random(6);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  std::vector<Sample> samples(1000);
  for (Sample& s : samples) {
    const double t = angle(random);
    s = {std::cos(t), std::sin(t)};
  }
  const Sample fixed[] = {{0.6, 0.8}, {0.8, -0.6}, {-0.28, 0.96}};
  samples.insert(samples.end(), std::begin(fixed), std::end(fixed));
  const Result result = callModule("log", samples, true);
  ASSERT_EQ(result.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    const double p = s.re * s.re;
    const double q = s.im * s.im;
    if (512 * q < p || 512 * p < q) continue;  // an unbalanced branch
    expectWithinOneUlp("log real part", k, s, result.re[k], oracle::logMagnitudeBalancedFormula(s.re, s.im));
  }
}

}  // namespace
