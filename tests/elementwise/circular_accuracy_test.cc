// sin, cos, tan and cis through the own host against the MPFR oracle of
// their rules (the angle reduced with the period 2*pi rounded to double and
// rounded to 64 bits, then the exact functions): every finite result within
// one unit in the last place, a part tiny beside the other judged against
// the modulus. The samples crowd where formulas cancel: angles next to the
// zeros of sine, cosine and tangent, huge angles, and imaginary parts from
// 1e-300 upward. The inputs come from fixed seeds, so a failure repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "host/core.h"
#include "tests/elementwise/module_call.h"
#include "tests/reference/oracle_circular.h"

namespace {

using accuracy::callModule;
using accuracy::expectWithinOneUlp;
using accuracy::kSamples;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;
using accuracy::ulpDistance;

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

// A real angle from one of the zones: anywhere in the double range, a few
// periods around zero, a few ulps from a multiple of pi/2 (next to a zero of
// the sine, the cosine or the tangent), or next to a large multiple of 2*pi.
double angle(std::mt19937_64& random, size_t k) {
  std::uniform_real_distribution<double> periods(-20, 20);
  std::uniform_int_distribution<int> quarter(-40, 40);
  std::uniform_int_distribution<int> ulps(-8, 8);
  std::uniform_real_distribution<double> multiple(1, 1e15);
  switch (k % 5) {
    case 0: return logUniform(random, -1074, 1024);
    case 1: return periods(random);
    case 2: {
      double x = quarter(random) * kHalfPi;
      for (int step = ulps(random); step != 0; step += step > 0 ? -1 : 1) {
        x = std::nextafter(x, step > 0 ? INFINITY : -INFINITY);
      }
      return x == 0 ? kHalfPi : x;
    }
    case 3: return std::nextafter(std::floor(multiple(random)) * kTwoPi, 0.0);
    default: return logUniform(random, -30, 3);
  }
}

// Expects both parts within one ulp; a part that is not may still be within
// one ulp of the modulus when it is tiny beside the other part.
void expectComplexWithinOneUlp(const char* what, size_t k, const Sample& x, double actualRe, double actualIm,
                               const oracle::Complex& expected) {
  const double modulus = std::max(std::fabs(expected.re), std::fabs(expected.im));
  const double modulusUlp = std::isfinite(modulus) && modulus > 0 ? std::ldexp(1.0, std::ilogb(modulus) - 52) : 0;
  auto close = [&](double actual, double want) {
    return ulpDistance(actual, want) <= 1 || std::fabs(actual - want) <= modulusUlp;
  };
  EXPECT_TRUE(close(actualRe, expected.re) && close(actualIm, expected.im))
      << what << " of sample " << k << " (" << x.re << ", " << x.im << "): got (" << actualRe << ", "
      << actualIm << "), want (" << expected.re << ", " << expected.im << ")";
}

TEST(CircularAccuracyTest, RealSinCosTanWithinOneUlp) {
  std::mt19937_64 random(61);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) samples[k] = {angle(random, k), 0};
  const Result sine = callModule("sin", samples, false);
  const Result cosine = callModule("cos", samples, false);
  const Result tangent = callModule("tan", samples, false);
  ASSERT_EQ(sine.re.size(), samples.size());
  ASSERT_EQ(cosine.re.size(), samples.size());
  ASSERT_EQ(tangent.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const double x = samples[k].re;
    expectWithinOneUlp("sin", k, samples[k], sine.re[k], oracle::circularSine(x));
    expectWithinOneUlp("cos", k, samples[k], cosine.re[k], oracle::circularCosine(x));
    expectWithinOneUlp("tan", k, samples[k], tangent.re[k], oracle::circularTangent(x));
  }
}

// Complex samples: real parts from the angle zones (and zero), imaginary
// parts of either sign from 1e-300 to `largest`.
std::vector<Sample> complexSamples(uint64_t seed, double largest) {
  std::mt19937_64 random(seed);
  const int top = static_cast<int>(std::floor(std::log2(largest)));
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) {
    const double x = k % 17 == 0 ? 0.0 : angle(random, k);
    double y = logUniform(random, -997, top);
    if (k % 3 == 0) y = logUniform(random, -40, 2);  // where e^y - e^-y cancels
    samples[k] = {x, y};
  }
  return samples;
}

TEST(CircularAccuracyTest, ComplexSinCosWithinOneUlp) {
  const std::vector<Sample> samples = complexSamples(62, 720);
  const Result sine = callModule("sin", samples, true);
  const Result cosine = callModule("cos", samples, true);
  ASSERT_EQ(sine.im.size(), samples.size());
  ASSERT_EQ(cosine.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    expectComplexWithinOneUlp("sin", k, s, sine.re[k], sine.im[k], oracle::circularSine(s.re, s.im));
    expectComplexWithinOneUlp("cos", k, s, cosine.re[k], cosine.im[k], oracle::circularCosine(s.re, s.im));
  }
}

// Below the large-imaginary-part bound of 373, where the formula runs.
TEST(CircularAccuracyTest, ComplexTanWithinOneUlp) {
  const std::vector<Sample> samples = complexSamples(63, 372);
  const Result tangent = callModule("tan", samples, true);
  ASSERT_EQ(tangent.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    expectComplexWithinOneUlp("tan", k, s, tangent.re[k], tangent.im[k], oracle::circularTangent(s.re, s.im));
  }
}

// [c, s] = cis(x, r) with two arrays, and c = cis(x).
TEST(CircularAccuracyTest, CisWithinOneUlp) {
  std::mt19937_64 random(64);
  std::vector<double> angles(kSamples);
  std::vector<double> magnitudes(kSamples);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < angles.size(); ++k) {
    angles[k] = angle(random, k);
    magnitudes[k] = logUniform(random, -1000, 1000);
    samples[k] = {angles[k], 0};
  }

  const Result unit = callModule("cis", samples, false);
  ASSERT_EQ(unit.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    expectComplexWithinOneUlp("cis", k, samples[k], unit.re[k], unit.im[k], oracle::cis(angles[k], 1));
  }

  mxArray* x = mxCreateDoubleMatrix_730(1, angles.size(), mxREAL);
  mxArray* r = mxCreateDoubleMatrix_730(1, magnitudes.size(), mxREAL);
  std::copy(angles.begin(), angles.end(), mxGetPr(x));
  std::copy(magnitudes.begin(), magnitudes.end(), mxGetPr(r));
  const ownhost::MexFunction entry = ownhost::loadModule(MEXA64_DIR, "cis");
  const ownhost::CallResult call = ownhost::callModule(entry, 2, {x, r});
  mxDestroyArray(x);
  mxDestroyArray(r);
  ASSERT_FALSE(call.failed) << call.error;
  const double* c = mxGetPr(call.outputs.at(0));
  const double* s = mxGetPr(call.outputs.at(1));
  for (size_t k = 0; k < angles.size(); ++k) {
    const Sample sample = {angles[k], magnitudes[k]};
    expectComplexWithinOneUlp("cis", k, sample, c[k], s[k], oracle::cis(angles[k], magnitudes[k]));
  }
}

}  // namespace
