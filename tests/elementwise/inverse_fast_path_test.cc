// The vector fast paths of atan, atan2, asin, acos, asinh, acosh and atanh
// (real input) against the x87
// reference build: every special value bit for bit, and millions of random
// inputs (generic points and the zones where the formulas cancel) equal or
// one unit in the last place apart on at most one input in a thousand. The
// counts of differing results are printed.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/elementwise/module_call.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

using accuracy::Build;
using accuracy::logUniform;
using accuracy::Sample;

#ifdef __SANITIZE_ADDRESS__
constexpr size_t kRandomInputs = 100000;
#else
constexpr size_t kRandomInputs = 10000000;
#endif
// Inputs per module call.
constexpr size_t kChunk = 1000000;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = HUGE_VAL;

// Values at and around every rule and range edge of the fast paths, both
// signs.
std::vector<double> specialValues() {
  const double magnitudes[] = {0.0,      kInf,          kNaN,          1.0,           0.5,
                               DBL_MAX,  DBL_MIN,       DBL_TRUE_MIN,  0x1p-900,      0x1.fffffffffffffp-901,
                               0x1p+900, 0x1.0000000000001p+900,        0x1.fffffffffffffp-1,
                               0x1.0000000000001p+0,   0x1.6a09e667f3bccp-1,         0x1.6a09e667f3bcdp-1,
                               0x1p-26,  0x1p+26,       1.0 / 128,     1.0 / 64,      63.0 / 64,
                               0x1p-30,  0x1.fffffffffffffp-31,         0x1p+500,      0x1.0000000000001p+500,
                               0.125,    0.25,          2.0,           8.0,
                               // the edges of asinh's series near zero, placed so that two
                               // blocks of four small magnitudes take it in a call of them all
                               0x1p-20,  0x1p-7,        0x1p-300,      0x1.fffffffffffffp-301,
                               0x1p-10,  0x1.0000000000001p-7};
  std::vector<double> values;
  for (double m : magnitudes) {
    values.push_back(m);
    values.push_back(-m);
  }
  return values;
}

struct Counts {
  size_t inputs = 0;
  size_t oneUlp = 0;
  size_t fartherOrOther = 0;
  std::string examples;  // the first few differing inputs
};

void tally(Counts& counts, Sample input, double actual, double expected) {
  ++counts.inputs;
  if (sameBits(actual, expected)) return;
  if (accuracy::ulpDistance(actual, expected) == 1) {
    ++counts.oneUlp;
  } else {
    ++counts.fartherOrOther;
  }
  if (counts.oneUlp + counts.fartherOrOther <= 3) {
    char line[160];
    std::snprintf(line, sizeof line, "  at (%a, %a): %a, reference %a\n", input.re, input.im, actual, expected);
    counts.examples += line;
  }
}

void report(const std::string& what, const Counts& counts) {
  std::printf("%-24s %zu inputs, %zu one ulp apart, %zu farther\n%s", what.c_str(), counts.inputs, counts.oneUlp,
              counts.fartherOrOther, counts.examples.c_str());
  EXPECT_EQ(counts.fartherOrOther, 0u) << what;
  EXPECT_LE(counts.oneUlp * 1000, counts.inputs) << what;
}

// Compares both builds of a one-operand module on real samples: both
// planes, and whether the result is complex.
void compareReal(const std::string& name, const std::vector<Sample>& samples, Counts& counts) {
  const accuracy::Result fast = accuracy::callModule(name, samples, false);
  const accuracy::Result reference = accuracy::callModule(name, samples, false, Build::reference);
  ASSERT_EQ(fast.re.size(), samples.size());
  ASSERT_EQ(fast.im.empty(), reference.im.empty()) << name;
  for (size_t k = 0; k < samples.size(); ++k) {
    tally(counts, samples[k], fast.re[k], reference.re[k]);
    if (!fast.im.empty()) tally(counts, samples[k], fast.im[k], reference.im[k]);
  }
}

void expectSpecialValuesIdentical(const std::string& name) {
  std::vector<Sample> samples;
  for (double x : specialValues()) samples.push_back({x, 0});
  // one at a time too: a short last block takes another way through the loop
  for (const Sample& one : std::vector<Sample>(samples)) {
    const accuracy::Result fast = accuracy::callModule(name, {one}, false);
    const accuracy::Result reference = accuracy::callModule(name, {one}, false, Build::reference);
    EXPECT_TRUE(sameBits(fast.re.at(0), reference.re.at(0))) << name << "(" << one.re << ")";
    EXPECT_EQ(fast.im.empty(), reference.im.empty()) << name << "(" << one.re << ")";
  }
  const accuracy::Result fast = accuracy::callModule(name, samples, false);
  const accuracy::Result reference = accuracy::callModule(name, samples, false, Build::reference);
  for (size_t k = 0; k < samples.size(); ++k) {
    EXPECT_TRUE(sameBits(fast.re[k], reference.re[k])) << name << "(" << samples[k].re << ")";
    if (!reference.im.empty()) {
      EXPECT_TRUE(sameBits(fast.im.at(k), reference.im[k])) << name << "(" << samples[k].re << ")";
    }
  }
}

double randomSign(std::mt19937_64& random, double x) { return (random() & 1) ? -x : x; }

// Real samples for atan: generic magnitudes, around 1 (the ratio's
// turning point), tiny and huge.
double atanSample(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return logUniform(random, -30, 30);
    case 1: return randomSign(random, 1 + logUniform(random, -53, -1));
    case 2: return logUniform(random, -1074, -20);
    default: return logUniform(random, 20, 1024);
  }
}

// Real samples for asin and acos: uniform in (-1, 1), just inside and
// outside +-1, around sqrt(1/2) (where the ratio turns), tiny.
double unitSample(std::mt19937_64& random) {
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  switch (random() % 5) {
    case 0:
    case 1: return uniform(random);
    case 2: return randomSign(random, 1 - logUniform(random, -53, -1, true));
    case 3: return randomSign(random, std::sqrt(0.5) * (1 + logUniform(random, -53, -4)));
    default: return logUniform(random, -1074, 4);
  }
}

// Real samples for asinh: generic, both ends of the range, around the
// scalar rule's switch at 1/4.
double asinhSample(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return logUniform(random, -40, 40);
    case 1: return logUniform(random, -1074, 1024);
    case 2: return randomSign(random, 0.25 * (1 + logUniform(random, -53, -2)));
    default: return logUniform(random, -3, 3);
  }
}

// Real samples for asinh near zero, where whole blocks take the series:
// from below its range (2^-300) to just above it (2^-7).
double asinhSmallSample(std::mt19937_64& random) { return logUniform(random, -330, -6); }

// Real samples for acosh: just above 1, generic, huge, and below 1.
double acoshSample(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return 1 + logUniform(random, -52, 1, true);
    case 1: return logUniform(random, 0, 10, true);
    case 2: return logUniform(random, 0, 1024, true);
    default: return logUniform(random, -10, 10);
  }
}

// Real samples for atanh: uniform in (-1, 1), near +-1, tiny, around the
// scalar rule's switches at 1/8 and 8, beyond 1.
double atanhSample(std::mt19937_64& random) {
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  switch (random() % 5) {
    case 0: return uniform(random);
    case 1: return randomSign(random, 1 - logUniform(random, -53, -1, true));
    case 2: return logUniform(random, -1074, 0);
    case 3: return randomSign(random, 0.125 * (1 + logUniform(random, -53, -2)));
    default: return logUniform(random, 0, 10);
  }
}

void compareRandomReal(const std::string& name, double (*draw)(std::mt19937_64&)) {
  std::mt19937_64 random(20261217);
  Counts counts;
  for (size_t done = 0; done < kRandomInputs; done += kChunk) {
    std::vector<Sample> samples(std::min(kChunk, kRandomInputs - done));
    for (Sample& s : samples) s = {draw(random), 0};
    compareReal(name, samples, counts);
  }
  report(name + " real", counts);
}

// Compares both builds of a one-operand module on complex samples.
void compareComplex(const std::string& name, const std::vector<Sample>& samples, Counts& counts) {
  const accuracy::Result fast = accuracy::callModule(name, samples, true);
  const accuracy::Result reference = accuracy::callModule(name, samples, true, Build::reference);
  ASSERT_EQ(fast.re.size(), samples.size());
  ASSERT_EQ(fast.im.size(), reference.im.size()) << name;
  for (size_t k = 0; k < samples.size(); ++k) {
    tally(counts, samples[k], fast.re[k], reference.re[k]);
    if (!fast.im.empty()) tally(counts, samples[k], fast.im[k], reference.im[k]);
  }
}

// Complex samples: generic, near the branch points +-i, around the unit
// circle (where 1 - |z|^2 cancels), one part tiny or huge, anywhere.
Sample complexSample(std::mt19937_64& random) {
  switch (random() % 5) {
    case 0: return {logUniform(random, -20, 20), logUniform(random, -20, 20)};
    case 1: return {logUniform(random, -60, 0), randomSign(random, 1 + logUniform(random, -53, -1))};
    case 2: {
      const double angle = std::uniform_real_distribution<double>(0, 6.283185307179586)(random);
      const double radius = 1 + logUniform(random, -53, -1);
      return {radius * std::cos(angle), radius * std::sin(angle)};
    }
    case 3: return {logUniform(random, -1074, -20), logUniform(random, -20, 20)};
    default: return {logUniform(random, -1074, 1024), logUniform(random, -1074, 1024)};
  }
}

TEST(InverseFastPathTest, ComplexSpecialValuesIdentical) {
  const std::vector<double> values = specialValues();
  std::vector<Sample> samples;
  for (double x : values) {
    for (double y : values) samples.push_back({x, y});
  }
  for (const char* name : {"atan", "atanh", "asin", "asinh", "acos", "acosh"}) {
    const accuracy::Result fast = accuracy::callModule(name, samples, true);
    const accuracy::Result reference = accuracy::callModule(name, samples, true, Build::reference);
    ASSERT_EQ(fast.im.size(), reference.im.size()) << name;
    for (size_t k = 0; k < samples.size(); ++k) {
      EXPECT_TRUE(sameBits(fast.re[k], reference.re[k]) && sameBits(fast.im.at(k), reference.im.at(k)))
          << name << "(" << samples[k].re << ", " << samples[k].im << ")";
    }
  }
}

void compareRandomComplex(const std::string& name) {
  std::mt19937_64 random(20261219);
  Counts counts;
  for (size_t done = 0; done < kRandomInputs; done += kChunk) {
    std::vector<Sample> samples(std::min(kChunk, kRandomInputs - done));
    for (Sample& s : samples) s = complexSample(random);
    compareComplex(name, samples, counts);
  }
  report(name + " complex", counts);
}

TEST(InverseFastPathTest, AtanComplexRandom) { compareRandomComplex("atan"); }
TEST(InverseFastPathTest, AtanhComplexRandom) { compareRandomComplex("atanh"); }
TEST(InverseFastPathTest, AsinComplexRandom) { compareRandomComplex("asin"); }
TEST(InverseFastPathTest, AsinhComplexRandom) { compareRandomComplex("asinh"); }
TEST(InverseFastPathTest, AcosComplexRandom) { compareRandomComplex("acos"); }
TEST(InverseFastPathTest, AcoshComplexRandom) { compareRandomComplex("acosh"); }

// The modules that attach the imaginary plane on demand keep it for an
// array whose every element the fast path computes (both parts in range,
// results far from a rounding boundary): each such element has one, though
// no scalar rule runs to say so.
TEST(InverseFastPathTest, ComplexArrayOfTheFastPathAloneStaysComplex) {
  const std::vector<Sample> samples = {{0.3, 0.2},   {0.4, 0.1},    {0.5, 0.7},   {0.6, 0.9},
                                       {-1.5, 2.5},  {2.0, -0.25},  {-0.75, -3}, {1.25, 0.5}};
  for (const char* name : {"asin", "acos", "acosh", "atanh"}) {
    Counts counts;
    compareComplex(name, samples, counts);
    EXPECT_EQ(counts.oneUlp + counts.fartherOrOther, 0u) << name << counts.examples;
  }
}

TEST(InverseFastPathTest, SpecialValuesIdentical) {
  for (const char* name : {"atan", "asin", "acos", "asinh", "acosh", "atanh"}) {
    expectSpecialValuesIdentical(name);
  }
}

TEST(InverseFastPathTest, AtanRealRandom) { compareRandomReal("atan", atanSample); }
TEST(InverseFastPathTest, AsinRealRandom) { compareRandomReal("asin", unitSample); }
TEST(InverseFastPathTest, AcosRealRandom) { compareRandomReal("acos", unitSample); }
TEST(InverseFastPathTest, AsinhRealRandom) { compareRandomReal("asinh", asinhSample); }
TEST(InverseFastPathTest, AsinhRealNearZeroRandom) { compareRandomReal("asinh", asinhSmallSample); }
TEST(InverseFastPathTest, AcoshRealRandom) { compareRandomReal("acosh", acoshSample); }
TEST(InverseFastPathTest, AtanhRealRandom) { compareRandomReal("atanh", atanhSample); }

// atan2 over every pair of special values, in each operand layout (array
// by array, scalar by array, array by scalar).
TEST(InverseFastPathTest, Atan2SpecialValuesIdentical) {
  const std::vector<double> values = specialValues();
  std::vector<double> ys;
  std::vector<double> xs;
  for (double y : values) {
    for (double x : values) {
      ys.push_back(y);
      xs.push_back(x);
    }
  }
  const auto expectSame = [](const std::vector<std::vector<double>>& operands) {
    const auto fast = accuracy::callModuleReal("atan2", operands, 1);
    const auto reference = accuracy::callModuleReal("atan2", operands, 1, Build::reference);
    ASSERT_EQ(fast.size(), 1u);
    ASSERT_EQ(reference.size(), 1u);
    for (size_t k = 0; k < reference[0].size(); ++k) {
      EXPECT_TRUE(sameBits(fast[0].at(k), reference[0][k])) << "atan2 element " << k;
    }
  };
  expectSame({ys, xs});
  for (double v : values) {
    expectSame({{v}, values});
    expectSame({values, {v}});
  }
}

TEST(InverseFastPathTest, Atan2Random) {
  std::mt19937_64 random(20261218);
  Counts counts;
  for (size_t done = 0; done < kRandomInputs; done += kChunk) {
    const size_t n = std::min(kChunk, kRandomInputs - done);
    std::vector<double> ys(n);
    std::vector<double> xs(n);
    for (size_t k = 0; k < n; ++k) {
      switch (random() % 3) {
        case 0:  // generic
          ys[k] = logUniform(random, -30, 30);
          xs[k] = logUniform(random, -30, 30);
          break;
        case 1:  // |y| close to |x|, where the ratio turns
          xs[k] = logUniform(random, -30, 30);
          ys[k] = randomSign(random, xs[k] * (1 + logUniform(random, -53, -1)));
          break;
        default:  // anywhere, the range edges included
          ys[k] = logUniform(random, -1074, 1024);
          xs[k] = logUniform(random, -1074, 1024);
      }
    }
    const auto fast = accuracy::callModuleReal("atan2", {ys, xs}, 1);
    const auto reference = accuracy::callModuleReal("atan2", {ys, xs}, 1, Build::reference);
    ASSERT_EQ(fast.at(0).size(), n);
    for (size_t k = 0; k < n; ++k) tally(counts, {ys[k], xs[k]}, fast[0][k], reference.at(0)[k]);
  }
  report("atan2", counts);
}


#if defined(__SSE2__)
// The vector paths set the SSE state they need: a caller's upward rounding
// and flushing of subnormals change no result.
TEST(InverseFastPathTest, CallersSseStateChangesNothing) {
  std::mt19937_64 random(20261220);
  std::vector<Sample> real(4000);
  std::vector<Sample> complex(4000);
  for (Sample& s : real) s = {unitSample(random), 0};
  for (Sample& s : complex) s = complexSample(random);
  for (const char* name : {"atan", "asin", "acos", "asinh", "acosh", "atanh"}) {
    for (const std::vector<Sample>* samples : {&real, &complex}) {
      const bool isComplex = samples == &complex;
      const unsigned saved = _mm_getcsr();
      // upward rounding, flush to zero, denormals are zero
      _mm_setcsr((saved & ~0x6000u) | 0x4000u | 0x8000u | 0x0040u);
      const accuracy::Result fast = accuracy::callModule(name, *samples, isComplex);
      _mm_setcsr(saved);
      const accuracy::Result reference = accuracy::callModule(name, *samples, isComplex, Build::reference);
      ASSERT_EQ(fast.im.size(), reference.im.size()) << name;
      Counts counts;
      for (size_t k = 0; k < samples->size(); ++k) {
        tally(counts, (*samples)[k], fast.re[k], reference.re[k]);
        if (!fast.im.empty()) tally(counts, (*samples)[k], fast.im[k], reference.im[k]);
      }
      EXPECT_EQ(counts.fartherOrOther, 0u) << name << counts.examples;
      EXPECT_LE(counts.oneUlp, 1u) << name << counts.examples;
    }
  }
}
#endif

}  // namespace
