// exp, log and sqrt through the own host on a few thousand random inputs,
// against the MPFR oracle: sqrt must equal the extended rule exactly, exp and
// log must be within one unit in the last place of the correctly rounded
// value. The inputs come from a fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/core.h"
#include "tests/reference/oracle.h"

namespace {

constexpr int kSamples = 4000;

// Distance in units in the last place between two doubles of the same sign
// (+0 and -0 are at distance 0); NaN or a sign change counts as far apart.
uint64_t ulpDistance(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return UINT64_MAX;
  if (a == b) return 0;
  if (std::signbit(a) != std::signbit(b)) return UINT64_MAX;
  uint64_t ia;
  uint64_t ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  return ia > ib ? ia - ib : ib - ia;
}

struct Sample {
  double re;
  double im;
};

struct Result {
  std::vector<double> re;
  std::vector<double> im;  // empty when the result is real
};

// Calls the module on one array of all the samples.
Result callModule(const std::string& name, const std::vector<Sample>& samples, bool complexInput) {
  const ownhost::MexFunction entry = ownhost::loadModule(MEXA64_DIR, name);
  mxArray* input = mxCreateDoubleMatrix_730(1, samples.size(), complexInput ? mxCOMPLEX : mxREAL);
  double* re = mxGetPr(input);
  double* im = mxGetPi(input);
  for (size_t k = 0; k < samples.size(); ++k) {
    re[k] = samples[k].re;
    if (complexInput) im[k] = samples[k].im;
  }
  ownhost::CallResult call = ownhost::callModule(entry, 1, {input});
  mxDestroyArray(input);
  EXPECT_FALSE(call.failed) << call.error;
  Result result;
  if (call.failed) return result;
  const mxArray* out = call.outputs.at(0);
  const double* outRe = mxGetPr(out);
  result.re.assign(outRe, outRe + samples.size());
  if (mxIsComplex(out)) {
    const double* outIm = mxGetPi(out);
    result.im.assign(outIm, outIm + samples.size());
  }
  return result;
}

// A double of random sign whose magnitude is log-uniform in [2^lo, 2^hi).
double logUniform(std::mt19937_64& random, int lo, int hi, bool positive = false) {
  std::uniform_real_distribution<double> exponent(lo, hi);
  const double magnitude = std::exp2(exponent(random));
  if (positive) return magnitude;
  return (random() & 1) ? -magnitude : magnitude;
}

void expectWithinOneUlp(const char* what, size_t k, const Sample& x, double actual, double expected) {
  EXPECT_LE(ulpDistance(actual, expected), 1u)
      << what << " of sample " << k << " (" << x.re << ", " << x.im << "): got " << actual << ", want "
      << expected;
}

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
