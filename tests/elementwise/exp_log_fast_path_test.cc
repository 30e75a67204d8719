// The vector fast paths of sqrt, exp, pow2, log, log2 and log10 (real and,
// for the logarithms, complex input) against the
// x87 reference build (build/reference-mexa64), on millions of random inputs
// per function and form, the zones where the fast paths hand over to the x87
// path, and every special value. sqrt, log2's dissection and pow2's scaling
// must agree bit for bit; the others may differ by one unit on at most one
// input in a thousand. The counts of differences are printed for every zone
// of more than a thousand inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/elementwise/module_call.h"

namespace {

using accuracy::Build;
using accuracy::callModule;
using accuracy::logUniform;
using accuracy::Result;
using accuracy::Sample;
using accuracy::ulpDistance;

#ifdef __SANITIZE_ADDRESS__
constexpr size_t kRandomInputs = 100000;
#else
constexpr size_t kRandomInputs = 10000000;
#endif

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

uint64_t bitsOf(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

struct Differences {
  size_t oneUlp = 0;
  size_t more = 0;
};

void count(double fast, double reference, Differences& differences) {
  if (bitsOf(fast) == bitsOf(reference)) return;
  if (ulpDistance(fast, reference) == 1) {
    ++differences.oneUlp;
  } else {
    ++differences.more;
  }
}

// Calls both builds on the samples and counts the results that differ; the
// imaginary plane must be present in both or in neither.
Differences compare(const std::string& name, const char* zone, const std::vector<Sample>& samples,
                    bool complexInput) {
  const Result fast = callModule(name, samples, complexInput);
  const Result reference = callModule(name, samples, complexInput, Build::reference);
  Differences differences;
  EXPECT_EQ(fast.re.size(), samples.size());
  EXPECT_EQ(fast.im.size(), reference.im.size()) << name << " " << zone << ": complexity of the result";
  if (fast.re.size() != reference.re.size() || fast.im.size() != reference.im.size()) return differences;
  for (size_t k = 0; k < samples.size(); ++k) {
    count(fast.re[k], reference.re[k], differences);
    if (!fast.im.empty()) count(fast.im[k], reference.im[k], differences);
  }
  if (samples.size() > 1000) {
    std::printf("%-5s %-8s %-34s %zu inputs: %zu differ by one ulp, %zu by more\n", name.c_str(),
              complexInput ? "complex" : "real", zone, samples.size(), differences.oneUlp, differences.more);
  }
  return differences;
}

// Expects no difference at all.
void expectIdentical(const std::string& name, const char* zone, const std::vector<Sample>& samples,
                     bool complexInput) {
  const Differences differences = compare(name, zone, samples, complexInput);
  EXPECT_EQ(differences.oneUlp + differences.more, 0u) << name << " " << zone;
}

// Expects differences of one ulp only, on at most one input in a thousand.
void expectClose(const std::string& name, const char* zone, const std::vector<Sample>& samples, bool complexInput) {
  const Differences differences = compare(name, zone, samples, complexInput);
  EXPECT_EQ(differences.more, 0u) << name << " " << zone;
  EXPECT_LE(differences.oneUlp * 1000, samples.size()) << name << " " << zone;
}

template <class Draw>
std::vector<Sample> realSamples(size_t n, Draw draw) {
  std::vector<Sample> samples(n);
  for (Sample& sample : samples) sample = {draw(), 0.0};
  return samples;
}

// Special values and the edges of every fast domain, each in a run of
// ordinary inputs so that it reaches the vector path's blocks at every lane.
std::vector<Sample> specialSamples(const std::vector<double>& ordinary) {
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, -kNaN, 1.0, -1.0, 0x1p-1074, -0x1p-1074,
                             0x1p-1022, -0x1p-1022, 0x1.fffffffffffffp-1023, 0x1.fffffffffffffp+1023,
                             -0x1.fffffffffffffp+1023, 0x1p-30, -0x1p-30, 0x1.fffffffffffffp-31, 708.0,
                             -708.0, 0x1.6200000000001p+9, 709.782712893384, 709.79, -745.2, -745.1,
                             1.0 - 0x1p-53, 1.0 + 0x1p-52, 0.5, 2.0, 1.0 + 0x1p-8, 1.0 - 0x1p-9};
  std::vector<Sample> samples;
  for (const double special : specials) {
    for (size_t lane = 0; lane < 5; ++lane) {
      for (size_t k = 0; k < 8; ++k) samples.push_back({k == lane ? special : ordinary[k % ordinary.size()], 0.0});
    }
  }
  return samples;
}

TEST(ExpLogFastPathTest, RealSqrtIsIdentical) {
  std::mt19937_64 random(11);
  expectIdentical("sqrt", "every magnitude, both signs", realSamples(kRandomInputs, [&] {
                    return logUniform(random, -1074, 1024);
                  }),
                  false);
  expectIdentical("sqrt", "every magnitude, positive", realSamples(kRandomInputs, [&] {
                    return logUniform(random, -1074, 1024, true);
                  }),
                  false);
  expectIdentical("sqrt", "special values", specialSamples({2.0, 3.5, 0.25, 7.0}), false);
  // positive runs with one negative element or NaN at various places: the
  // real plane alone is filled first, then the imaginary plane is added
  for (const double odd : {-4.0, kNaN, -0.0}) {
    for (const size_t at : {0, 1, 5, 998, 999}) {
      std::vector<Sample> samples = realSamples(1000, [&] { return logUniform(random, -20, 20, true); });
      samples[at].re = odd;
      expectIdentical("sqrt", "one odd element in positive input", samples, false);
    }
  }
}

TEST(ExpLogFastPathTest, RealExpIsClose) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> wide(-746, 710);
  std::uniform_real_distribution<double> unit(-1, 1);
  expectClose("exp", "uniform in [-746, 710]", realSamples(kRandomInputs, [&] { return wide(random); }), false);
  expectClose("exp", "magnitude in [2^-40, 2^10)", realSamples(kRandomInputs, [&] {
                return logUniform(random, -40, 10);
              }),
              false);
  expectClose("exp", "uniform in [-1, 1]", realSamples(kRandomInputs / 4, [&] { return unit(random); }), false);
  expectClose("exp", "uniform in [-12, 12]", realSamples(kRandomInputs, [&] { return 12 * unit(random); }), false);
  expectClose("exp", "near the domain's edges", realSamples(kRandomInputs / 4, [&] {
                const double edges[] = {0x1p-30, 708.0, 8.0, 0.5 * std::log(2.0), std::log(2.0)};
                const double edge = edges[random() % 5];
                const double x = edge * (1 + 0x1p-40 * unit(random));
                return (random() & 1) ? x : -x;
              }),
              false);
  expectClose("exp", "special values", specialSamples({2.0, -3.5, 0.25, 70.0}), false);
}

TEST(ExpLogFastPathTest, RealPow2IsClose) {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> wide(-1080, 1030);
  std::uniform_real_distribution<double> unit(-1, 1);
  expectClose("pow2", "uniform in [-1080, 1030]", realSamples(kRandomInputs, [&] { return wide(random); }), false);
  expectClose("pow2", "magnitude in [2^-40, 2^10)", realSamples(kRandomInputs, [&] {
                return logUniform(random, -40, 10);
              }),
              false);
  expectClose("pow2", "integers and halves", realSamples(4000, [&] {
                return static_cast<double>(static_cast<int>(random() % 4000) - 2000) / 2;
              }),
              false);
  expectClose("pow2", "special values", specialSamples({2.0, -3.5, 0.25, 70.0}), false);
}

// pow2(f, e) scales exactly: every layout bit for bit, subnormal and
// overflowing results and the exponent's edges included.
TEST(ExpLogFastPathTest, ScalingIsIdentical) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> exponent(-1100, 1100);
  const size_t n = kRandomInputs / 2;
  std::vector<double> f(n);
  std::vector<double> e(n);
  for (size_t k = 0; k < n; ++k) {
    f[k] = logUniform(random, -1074, 1024);
    e[k] = exponent(random);
  }
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, -1023.0, -1022.9, -1022.0, 1023.9, 1024.0, 0.5, -0.5};
  for (size_t k = 0; k < 4000; ++k) {
    if (k % 2 == 0) f[k] = specials[random() % std::size(specials)];
    if (k % 3 == 0) e[k] = specials[random() % std::size(specials)];
  }
  const std::vector<std::vector<double>> layouts[] = {{f, e}, {{0x1.8p-1}, e}, {f, {-1022.5}}, {f, {3.7}}};
  size_t differ = 0;
  for (const auto& operands : layouts) {
    const auto fast = accuracy::callModuleReal("pow2", operands, 1);
    const auto reference = accuracy::callModuleReal("pow2", operands, 1, Build::reference);
    ASSERT_EQ(fast.at(0).size(), reference.at(0).size());
    for (size_t k = 0; k < fast[0].size(); ++k) differ += bitsOf(fast[0][k]) != bitsOf(reference[0][k]);
  }
  std::printf("pow2  scaling  four layouts                       %zu results: %zu differ\n", 4 * n, differ);
  EXPECT_EQ(differ, 0u);
}

// [f, e] = log2(x) splits exactly: both outputs bit for bit.
TEST(ExpLogFastPathTest, DissectionIsIdentical) {
  std::mt19937_64 random(16);
  std::vector<double> x(kRandomInputs);
  for (double& v : x) v = logUniform(random, -1074, 1024);
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, 0x1p-1074, -0x1p-1022, 0x1.fffffffffffffp+1023, 1.0, -0.5};
  for (size_t k = 0; k < 4000; k += 3) x[k] = specials[random() % std::size(specials)];
  const auto fast = accuracy::callModuleReal("log2", {x}, 2);
  const auto reference = accuracy::callModuleReal("log2", {x}, 2, Build::reference);
  ASSERT_EQ(fast.size(), 2u);
  size_t differ = 0;
  for (size_t output = 0; output < 2; ++output) {
    ASSERT_EQ(fast[output].size(), x.size());
    for (size_t k = 0; k < x.size(); ++k) differ += bitsOf(fast[output][k]) != bitsOf(reference.at(output).at(k));
  }
  std::printf("log2  [f, e]   every magnitude, both signs        %zu inputs: %zu results differ\n", x.size(), differ);
  EXPECT_EQ(differ, 0u);
}

TEST(ExpLogFastPathTest, RealLogarithmsAreClose) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> nearOne(-0x1p-6, 0x1p-6);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (const std::string name : {"log", "log2", "log10"}) {
    expectClose(name, "positive, every magnitude", realSamples(kRandomInputs, [&] {
                  return logUniform(random, -1074, 1024, true);
                }),
                false);
    expectClose(name, "both signs, every magnitude", realSamples(kRandomInputs / 4, [&] {
                  return logUniform(random, -1074, 1024);
                }),
                false);
    expectClose(name, "within 2^-6 of 1", realSamples(kRandomInputs, [&] { return 1 + nearOne(random); }), false);
    expectClose(name, "within 2^-40 of 1", realSamples(kRandomInputs / 4, [&] {
                  return 1 + 0x1p-40 * unit(random);
                }),
                false);
    expectClose(name, "powers of 2 and 10", realSamples(4000, [&] {
                  const int power = static_cast<int>(random() % 600) - 300;
                  return (random() & 1) ? std::ldexp(1.0, power) : std::pow(10.0, power);
                }),
                false);
    expectClose(name, "special values", specialSamples({2.0, 3.5, 0.25, 7.0}), false);
    for (const double odd : {-4.0, kNaN, -0.0, 0.0}) {
      for (const size_t at : {0, 1, 5, 998, 999}) {
        std::vector<Sample> samples = realSamples(1000, [&] { return logUniform(random, -20, 20, true); });
        samples[at].re = odd;
        expectClose(name, "one odd element in positive input", samples, false);
      }
    }
  }
}

// Complex samples of one zone of the plane, drawn by `draw`.
struct ComplexZone {
  const char* name;
  size_t count;
  std::function<Sample()> draw;
};

// Every pair of special parts, each pair at every lane of a run of ordinary
// complex inputs, and three ordinary inputs after the last block of four.
std::vector<Sample> complexSpecialSamples() {
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, 1.0, -1.0, 0x1p-1074, -0x1p-1022, 0x1p-480,
                             0x1p+480, -0x1p+500, 0x1.fffffffffffffp+1023};
  const Sample ordinary[] = {{2.0, 3.5}, {-0.25, 7.0}, {-3.0, -0.5}, {0.75, -1.5}};
  std::vector<Sample> samples;
  for (const double re : specials) {
    for (const double im : specials) {
      for (size_t lane = 0; lane < 5; ++lane) {
        for (size_t k = 0; k < 8; ++k) samples.push_back(k == lane ? Sample{re, im} : ordinary[k % 4]);
      }
    }
  }
  samples.insert(samples.end(), ordinary, ordinary + 3);
  return samples;
}

// One function on complex input, about kRandomInputs samples in all: the
// typical zones in bulk, the hard ones (where the fast path hands over, or
// where the rules' formulas change) a few hundred thousand each.
void expectComplexLogarithmClose(const std::string& name, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> turn(-3.14159, 3.14159);
  const auto sign = [&](double v) { return (random() & 1) ? -v : v; };
  const size_t bulk = kRandomInputs / 10;
  const size_t hard = kRandomInputs / 25;
  const ComplexZone zones[] = {
      {"standard normal parts", 3 * bulk, [&] { return Sample{normal(random), normal(random)}; }},
      {"parts in 2^+-20, both signs", 2 * bulk,
       [&] { return Sample{logUniform(random, -20, 20), logUniform(random, -20, 20)}; }},
      // |z| = 1 + d with |d| from 2^-53 to 2^-1: the exact p + q - 1 zone
      {"near the unit circle", 3 * bulk,
       [&] {
         const double radius = 1 + sign(logUniform(random, -53, -1, true));
         const double angle = turn(random);
         return Sample{radius * std::cos(angle), radius * std::sin(angle)};
       }},
      {"one part 2^9 to 2^40 times the other", hard,
       [&] {
         const double big = logUniform(random, -30, 30);
         const double small = big * logUniform(random, -40, -9);
         return (random() & 1) ? Sample{big, small} : Sample{small, big};
       }},
      {"tiny and huge moduli", hard,
       [&] {
         const int lo = (random() & 1) ? -1074 : 400;
         return Sample{logUniform(random, lo, lo + 624), logUniform(random, lo, lo + 624)};
       }},
      {"parts of every magnitude", hard,
       [&] { return Sample{logUniform(random, -1074, 1024), logUniform(random, -1074, 1024)}; }},
      {"a part zero", hard,
       [&] {
         const double part = logUniform(random, -1074, 1024);
         const double zero = sign(0.0);
         return (random() & 1) ? Sample{part, zero} : Sample{zero, part};
       }},
      {"near the negative real axis", hard,
       [&] {
         const double im = (random() % 4 == 0) ? sign(0.0) : logUniform(random, -1074, -10);
         return Sample{-logUniform(random, -20, 20, true), im};
       }},
  };
  for (const ComplexZone& zone : zones) {
    std::vector<Sample> samples(zone.count);
    for (Sample& sample : samples) sample = zone.draw();
    expectClose(name, zone.name, samples, true);
  }
  expectIdentical(name, "special values", complexSpecialSamples(), true);
}

TEST(ExpLogFastPathTest, ComplexLogIsClose) { expectComplexLogarithmClose("log", 17); }
TEST(ExpLogFastPathTest, ComplexLog2IsClose) { expectComplexLogarithmClose("log2", 18); }
TEST(ExpLogFastPathTest, ComplexLog10IsClose) { expectComplexLogarithmClose("log10", 19); }

}  // namespace
