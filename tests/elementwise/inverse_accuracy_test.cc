// asin, acos, atan, atan2, asinh, acosh and atanh through the own host
// against the MPFR oracle. Every finite part of every result must be within
// one unit in the last place of the true value, a tiny part of a complex
// result too (the accuracy rule would let it be judged against the
// modulus; these kernels meet the stricter test). The samples come from a
// fixed seed and cover generic points and the zones where the textbook
// formulas cancel:
// arguments from 1e-300 up to 1e300, near +-1 and +-i (the branch points),
// near the segments between them, the hyperbolas |x^2 - y^2| = 1 and the
// unit circle, next to the magnitudes where the kernels change method, and
// on the axes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/core.h"
#include "tests/elementwise/module_call.h"
#include "tests/reference/oracle_inverse.h"

namespace {

using accuracy::callModule;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;
using accuracy::ulpDistance;

using Oracle = std::function<oracle::Complex(double, double)>;

// Samples of each zone, per function and form.
constexpr int kZoneSamples = 250;

double randomSign(std::mt19937_64& random, double magnitude) {
  return (random() & 1) ? -magnitude : magnitude;
}

// 1 +- 2^e for e log-uniform in [-53, -1]: doubles next to 1 on either side.
double nearOne(std::mt19937_64& random) {
  const double offset = logUniform(random, -53, -1);
  return 1 + offset;
}

// Magnitudes where the kernels switch between two ways of computing.
constexpr double kZoneEdges[] = {0.125, 0.25, 0.5, 1, 2, 8};

// Next to one of the zone edges, either sign.
double nearZoneEdge(std::mt19937_64& random) {
  const double edge = kZoneEdges[random() % std::size(kZoneEdges)];
  return randomSign(random, edge * (1 + logUniform(random, -53, -3)));
}

// The real arguments: from 1e-300 to 1e300, next to +-1, in [-4, 4] and
// next to the zone edges.
std::vector<Sample> realSamples(std::mt19937_64& random) {
  std::vector<Sample> samples;
  std::uniform_real_distribution<double> moderate(-4, 4);
  for (int k = 0; k < kZoneSamples; ++k) {
    samples.push_back({logUniform(random, -997, 997), 0});
    samples.push_back({randomSign(random, nearOne(random)), 0});
    samples.push_back({moderate(random), 0});
    samples.push_back({nearZoneEdge(random), 0});
  }
  return samples;
}

// The complex arguments, both parts nonzero, with random signs.
std::vector<Sample> complexSamples(std::mt19937_64& random) {
  std::vector<Sample> samples;
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  for (int k = 0; k < kZoneSamples; ++k) {
    // generic points
    samples.push_back({logUniform(random, -20, 20), logUniform(random, -20, 20)});
    // tiny, huge and of very different magnitudes (along the axes)
    samples.push_back({logUniform(random, -997, -20), logUniform(random, -997, -20)});
    samples.push_back({logUniform(random, 20, 997), logUniform(random, -997, 997)});
    samples.push_back({logUniform(random, -997, -20), logUniform(random, -20, 20)});
    samples.push_back({logUniform(random, -20, 20), logUniform(random, -997, -20)});
    // next to the branch points +-1 and +-i
    samples.push_back({randomSign(random, nearOne(random)), logUniform(random, -997, 0)});
    samples.push_back({logUniform(random, -997, 0), randomSign(random, nearOne(random))});
    // next to the segments between the branch points
    std::uniform_real_distribution<double> segment(-1, 1);
    samples.push_back({segment(random), logUniform(random, -997, -20)});
    samples.push_back({logUniform(random, -997, -20), segment(random)});
    // next to the zone edges
    samples.push_back({nearZoneEdge(random), nearZoneEdge(random)});
    samples.push_back({nearZoneEdge(random), logUniform(random, -60, 0)});
    // next to the hyperbola x^2 - y^2 = 1 (and y^2 - x^2 = 1), where
    // 1 - z^2 has a small real part
    const double leg = logUniform(random, -30, 3, true);
    const double hypotenuse = std::sqrt(1 + leg * leg) * (1 + logUniform(random, -53, -20));
    samples.push_back({randomSign(random, hypotenuse), randomSign(random, leg)});
    samples.push_back({randomSign(random, leg), randomSign(random, hypotenuse)});
    // next to the unit circle
    const double t = angle(random);
    samples.push_back({std::cos(t), std::sin(t)});
  }
  return samples;
}

// The same arguments with one part, either, made a zero of either sign.
std::vector<Sample> axisSamples(std::mt19937_64& random) {
  std::vector<Sample> samples = complexSamples(random);
  for (Sample& s : samples) {
    const double zero = (random() & 1) ? -0.0 : 0.0;
    if (random() & 1) {
      s.re = zero;
    } else {
      s.im = zero;
    }
  }
  return samples;
}

// Within one ulp of the true part (an infinite part exactly).
void expectPart(const std::string& what, const Sample& x, double actual, double expected) {
  if (!std::isfinite(expected) && actual == expected) return;
  EXPECT_LE(ulpDistance(actual, expected), 1u)
      << what << " of (" << x.re << ", " << x.im << "): got " << actual << ", want " << expected;
}

void checkModule(const std::string& name, const Oracle& truth, const std::vector<Sample>& samples,
                 bool complexInput) {
  const Result result = callModule(name, samples, complexInput);
  ASSERT_EQ(result.re.size(), samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    const oracle::Complex expected = truth(s.re, s.im);
    const double im = result.im.empty() ? 0.0 : result.im[k];
    expectPart(name + " real part", s, result.re[k], expected.re);
    expectPart(name + " imaginary part", s, im, expected.im);
  }
}

struct Family {
  const char* name;
  Oracle truth;
};

const Family kFamilies[] = {
    {"asin", oracle::asin},   {"acos", oracle::acos},   {"atan", oracle::atan},
    {"asinh", oracle::asinh}, {"acosh", oracle::acosh}, {"atanh", oracle::atanh},
};

TEST(InverseAccuracyTest, RealInputWithinOneUlp) {
  std::mt19937_64 random(71);
  const std::vector<Sample> samples = realSamples(random);
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    checkModule(family.name, family.truth, samples, false);
  }
}

TEST(InverseAccuracyTest, ComplexInputWithinOneUlp) {
  std::mt19937_64 random(72);
  std::vector<Sample> samples = complexSamples(random);
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    checkModule(family.name, family.truth, samples, true);
  }
}

TEST(InverseAccuracyTest, ComplexInputOnTheAxesWithinOneUlp) {
  std::mt19937_64 random(73);
  std::vector<Sample> samples = axisSamples(random);
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    checkModule(family.name, family.truth, samples, true);
  }
}

// atan2(y, x) for y and x of all magnitudes from 1e-300 to 1e300, in the
// array-by-array layout.
TEST(InverseAccuracyTest, Atan2WithinOneUlp) {
  std::mt19937_64 random(74);
  const size_t n = 4 * kZoneSamples;
  mxArray* y = mxCreateDoubleMatrix_730(1, n, mxREAL);
  mxArray* x = mxCreateDoubleMatrix_730(1, n, mxREAL);
  for (size_t k = 0; k < n; ++k) {
    mxGetPr(y)[k] = logUniform(random, -997, 997);
    mxGetPr(x)[k] = logUniform(random, -997, 997);
  }
  ownhost::CallResult call = ownhost::callModule(ownhost::loadModule(MEXA64_DIR, "atan2"), 1, {y, x});
  ASSERT_FALSE(call.failed) << call.error;
  const double* out = mxGetPr(call.outputs.at(0));
  for (size_t k = 0; k < n; ++k) {
    const Sample s = {mxGetPr(y)[k], mxGetPr(x)[k]};
    expectPart("atan2", s, out[k], oracle::atan2(s.re, s.im));
  }
  mxDestroyArray(y);
  mxDestroyArray(x);
}

}  // namespace
