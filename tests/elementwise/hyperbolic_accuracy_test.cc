// sinh, cosh and tanh through the own host against the MPFR oracle: every
// finite result within one unit in the last place of the true value, with
// the imaginary part of a complex argument taken as the kernels' reduced
// angle. The samples crowd the zones where the formulas cancel or change:
// tiny arguments (down to subnormals), the switch to e^x - 1 at |x| = 1/2,
// the edge of the double range (700 to 712), tanh's cut at 20 and angles
// next to multiples of pi/2. Fixed seeds, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"
#include "tests/reference/oracle_hyperbolic.h"

namespace {

using accuracy::callModule;
using accuracy::expectWithinOneUlp;
using accuracy::kSamples;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;

double withRandomSign(std::mt19937_64& random, double magnitude) {
  return (random() & 1) ? -magnitude : magnitude;
}

// A real part from one of the zones, chosen in turn by k.
double realPart(std::mt19937_64& random, size_t k) {
  std::uniform_real_distribution<double> edgeOfRange(700, 712);
  std::uniform_real_distribution<double> nearTwenty(19, 21);
  std::uniform_real_distribution<double> nearHalf(0.4, 0.6);
  switch (k % 6) {
    case 0: return logUniform(random, -1074, 10);  // from subnormals to beyond overflow
    case 1: return logUniform(random, -80, 0);     // near zero, where e^x rounds to about 1
    case 2: return withRandomSign(random, edgeOfRange(random));
    case 3: return withRandomSign(random, nearTwenty(random));
    case 4: return withRandomSign(random, nearHalf(random));
    default: return logUniform(random, -10, 6);
  }
}

// An imaginary part: mostly spread widely, some within a few ulps of a
// multiple of pi/2, where the sine or the cosine of the angle is tiny.
double imaginaryPart(std::mt19937_64& random, size_t k) {
  if (k % 4 != 0) return logUniform(random, -30, 80);
  const double multiple = static_cast<double>(1 + random() % 3) * 1.5707963267948966;
  const double nudged = multiple + static_cast<double>(static_cast<int>(random() % 9) - 4) * 0x1p-52;
  return withRandomSign(random, nudged);
}

using RealOracle = double (*)(double);
using ComplexOracle = oracle::Complex (*)(double, double);

struct Function {
  const char* name;
  RealOracle real;
  ComplexOracle complex;
};

const Function kFunctions[] = {
    {"sinh", oracle::sinh, oracle::sinh},
    {"cosh", oracle::cosh, oracle::cosh},
    {"tanh", oracle::tanh, oracle::tanh},
};

TEST(HyperbolicAccuracyTest, RealWithinOneUlp) {
  for (const Function& f : kFunctions) {
    SCOPED_TRACE(f.name);
    std::mt19937_64 random(61);
    std::vector<Sample> samples(kSamples);
    for (size_t k = 0; k < samples.size(); ++k) samples[k] = {realPart(random, k), 0};
    const Result result = callModule(f.name, samples, false);
    ASSERT_EQ(result.re.size(), samples.size());
    for (size_t k = 0; k < samples.size(); ++k) {
      expectWithinOneUlp(f.name, k, samples[k], result.re[k], f.real(samples[k].re));
    }
  }
}

TEST(HyperbolicAccuracyTest, ComplexWithinOneUlp) {
  for (const Function& f : kFunctions) {
    SCOPED_TRACE(f.name);
    std::mt19937_64 random(62);
    std::vector<Sample> samples(kSamples);
    for (size_t k = 0; k < samples.size(); ++k) {
      samples[k] = {realPart(random, k), imaginaryPart(random, k)};
      // some zero parts, of either sign, for the rules that skip a factor
      if (k % 23 == 0) samples[k].im = withRandomSign(random, 0.0);
      if (k % 29 == 0) samples[k].re = withRandomSign(random, 0.0);
    }
    const Result result = callModule(f.name, samples, true);
    ASSERT_EQ(result.im.size(), samples.size());
    for (size_t k = 0; k < samples.size(); ++k) {
      const oracle::Complex expected = f.complex(samples[k].re, samples[k].im);
      expectWithinOneUlp("real part", k, samples[k], result.re[k], expected.re);
      expectWithinOneUlp("imaginary part", k, samples[k], result.im[k], expected.im);
    }
  }
}

}  // namespace
