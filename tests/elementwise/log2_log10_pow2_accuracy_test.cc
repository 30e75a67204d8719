// log2, log10 and pow2 through the own host against the MPFR oracle: every
// finite result of every form within one unit in the last place of the true
// value (for complex pow2, of the value with the angle the rules form), the
// dissect and scale forms exact. Samples cover every magnitude and the zones
// where formulas cancel: arguments near 1, tiny arguments from 1e-300 up,
// points near the unit circle (see also ComplexLogsWithinOneUlpNearTheUnitCircle).
// The inputs come from fixed seeds, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"
#include "tests/reference/oracle.h"
#include "tests/reference/oracle_log2_log10_pow2.h"

namespace {

using accuracy::callModule;
using accuracy::callModuleReal;
using accuracy::expectWithinOneUlp;
using accuracy::kSamples;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;
using accuracy::ulpDistance;

// Real samples of both signs: every magnitude of a double, values within
// 2^-52 to 2^-1 of 1, and tiny ones from 1e-300 up.
std::vector<Sample> realLogSamples(uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) {
    double x;
    switch (k % 4) {
      case 0: x = 1 + logUniform(random, -52, -1); break;
      case 1: x = logUniform(random, -997, -900); break;
      default: x = logUniform(random, -1074, 1024); break;
    }
    samples[k] = {x, 0};
  }
  return samples;
}

// Complex samples with both parts nonzero: parts of every ratio (both
// unbalanced branches and the balanced one), tiny parts, and points near 1.
std::vector<Sample> complexLogSamples(uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Sample> samples;
  while (samples.size() < static_cast<size_t>(kSamples)) {
    const size_t k = samples.size();
    if (k % 5 == 0) {
      samples.push_back({logUniform(random, -997, -900), logUniform(random, -1000, -900)});
    } else if (k % 5 == 1) {
      samples.push_back({1 + logUniform(random, -52, -2), logUniform(random, -60, -1)});
    } else {
      const int spread = static_cast<int>(random() % 60) - 30;
      samples.push_back({logUniform(random, -300, 300), logUniform(random, -300 + spread, 300 + spread)});
    }
  }
  return samples;
}

struct RealLogarithm {
  const char* name;
  double (*reference)(double);
  double negativeImaginary;  // K2 or K10
};

struct ComplexLogarithm {
  const char* name;
  oracle::Complex (*reference)(double, double);
};

TEST(Log2Log10AccuracyTest, RealWithinOneUlp) {
  const RealLogarithm logarithms[] = {{"log2", oracle::log2Magnitude, 4.532360141827194},
                                      {"log10", oracle::log10Magnitude, 1.3643763538418414}};
  const std::vector<Sample> samples = realLogSamples(11);
  for (const RealLogarithm& logarithm : logarithms) {
    SCOPED_TRACE(logarithm.name);
    const Result result = callModule(logarithm.name, samples, false);
    ASSERT_EQ(result.im.size(), samples.size());
    for (size_t k = 0; k < samples.size(); ++k) {
      expectWithinOneUlp("real part", k, samples[k], result.re[k], logarithm.reference(samples[k].re));
      EXPECT_EQ(result.im[k], samples[k].re < 0 ? logarithm.negativeImaginary : 0.0) << samples[k].re;
    }
  }
}

TEST(Log2Log10AccuracyTest, ComplexWithinOneUlp) {
  const ComplexLogarithm logarithms[] = {{"log2", oracle::log2}, {"log10", oracle::log10}};
  const std::vector<Sample> samples = complexLogSamples(12);
  for (const ComplexLogarithm& logarithm : logarithms) {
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

// [f, e] = log2(x) is exact: x = f * 2^e with 0.5 <= |f| < 1, as frexp
// splits it, subnormals included.
TEST(Log2Log10AccuracyTest, DissectIsExact) {
  std::mt19937_64 random(13);
  std::vector<double> x(kSamples);
  for (double& v : x) v = logUniform(random, -1074, 1024);
  const std::vector<std::vector<double>> out = callModuleReal("log2", {x}, 2);
  ASSERT_EQ(out.size(), 2u);
  for (size_t k = 0; k < x.size(); ++k) {
    int exponent;
    const double fraction = std::frexp(x[k], &exponent);
    EXPECT_EQ(ulpDistance(out[0][k], fraction), 0u) << x[k];
    EXPECT_EQ(out[1][k], exponent) << x[k];
  }
}

TEST(Pow2AccuracyTest, RealWithinOneUlp) {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> wide(-1080, 1025);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) {
    switch (k % 4) {
      case 0: samples[k] = {logUniform(random, -997, 0), 0}; break;  // from 1e-300 to 1
      case 1: samples[k] = {std::round(wide(random)) + logUniform(random, -40, -1), 0}; break;
      default: samples[k] = {wide(random), 0}; break;
    }
  }
  const Result result = callModule("pow2", samples, false);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    expectWithinOneUlp("pow2", k, samples[k], result.re[k], oracle::pow2(samples[k].re));
  }
}

// Complex pow2 against the parts with the rules' angle. A part far smaller
// than the other (its cosine or sine near a zero) is judged against the
// modulus: within one unit of the larger part.
TEST(Pow2AccuracyTest, ComplexWithinOneUlp) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> realPart(-1070, 1020);
  std::vector<Sample> samples(kSamples);
  for (size_t k = 0; k < samples.size(); ++k) {
    const double xr = k % 3 == 0 ? logUniform(random, -997, 3) : realPart(random);
    const double xi = k % 5 == 0 ? logUniform(random, -997, -20) : logUniform(random, -20, 80);
    samples[k] = {xr, xi};
  }
  // angles xi ln 2 next to the zeros of the cosine and the sine, k pi / 2
  for (int k = 1; k <= 200; ++k) {
    const double xi = k * 1.5707963267948966 / 0.69314718055994531;
    for (const double near : {std::nextafter(xi, 0.0), xi, std::nextafter(xi, 1e300)}) {
      samples.push_back({realPart(random), near});
    }
  }
  const Result result = callModule("pow2", samples, true);
  ASSERT_EQ(result.im.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const oracle::Complex expected = oracle::pow2(samples[k].re, samples[k].im);
    const double larger = std::fmax(std::fabs(expected.re), std::fabs(expected.im));
    const double unit = std::nextafter(larger, INFINITY) - larger;
    const double parts[2][2] = {{result.re[k], expected.re}, {result.im[k], expected.im}};
    for (const auto& part : parts) {
      if (std::fabs(part[1]) < larger && std::fabs(part[0] - part[1]) <= unit) continue;
      expectWithinOneUlp(&part == &parts[0] ? "real part" : "imaginary part", k, samples[k], part[0], part[1]);
    }
  }
}

// pow2(f, e) is f * 2^trunc(e), exact until the one rounding to double, in
// each layout: array by array, scalar by array, array by scalar.
TEST(Pow2AccuracyTest, ScaleIsExactInEveryLayout) {
  std::mt19937_64 random(16);
  std::uniform_real_distribution<double> exponent(-2300, 2300);
  std::vector<double> f(kSamples);
  std::vector<double> e(kSamples);
  for (size_t k = 0; k < f.size(); ++k) {
    f[k] = logUniform(random, -1074, 1024);
    e[k] = k % 2 == 0 ? std::trunc(exponent(random)) : exponent(random) / 2;
  }
  struct Layout {
    const char* name;
    std::vector<double> f;
    std::vector<double> e;
  };
  const Layout layouts[] = {
      {"array by array", f, e},
      {"scalar by array", {f[0]}, e},
      {"array by scalar", f, {e[1]}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::vector<std::vector<double>> out = callModuleReal("pow2", {layout.f, layout.e}, 1);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), static_cast<size_t>(kSamples));
    for (size_t k = 0; k < out[0].size(); ++k) {
      const double fk = layout.f.size() == 1 ? layout.f[0] : layout.f[k];
      const double ek = layout.e.size() == 1 ? layout.e[0] : layout.e[k];
      EXPECT_EQ(ulpDistance(out[0][k], oracle::pow2Scale(fk, ek)), 0u) << "pow2(" << fk << ", " << ek << ")";
    }
  }
}

}  // namespace
