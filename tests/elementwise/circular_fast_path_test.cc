// The vector fast paths of sin, cos, tan, cis, sinh, cosh, tanh and complex
// exp and pow2 against the x87 reference build (build/reference-mexa64): on
// millions of random inputs, generic and from the hard zones, every result
// equal to the reference's or one ulp from it, on at most one input in a
// thousand, and every special value identical. The counts are printed.
// Fixed seeds, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/elementwise/module_call.h"

namespace {

using accuracy::Build;
using accuracy::callModuleReal;
using accuracy::logUniform;
using accuracy::ulpDistance;

// Inputs per function and form; a sanitizer build runs a hundredth of them.
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kInputs = 100000;
#else
constexpr size_t kInputs = 10000000;
#endif
// Inputs per module call, so that memory stays small.
constexpr size_t kChunk = kInputs < 1000000 ? kInputs : 1000000;

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

double bitsToDouble(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

uint64_t doubleToBits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Every special value: zeros, infinities, NaNs of both signs with payloads,
// subnormals, the extremes, and the edges of the fast paths' ranges.
std::vector<double> specialValues() {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,
                                -0.0,
                                inf,
                                -inf,
                                std::nan(""),
                                -std::nan(""),
                                bitsToDouble(0x7FF0000000000001),  // signalling NaN
                                bitsToDouble(0xFFF8000000000123),  // quiet NaN with a payload
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                0x1p-900,
                                0x1p30,
                                0x1p52,
                                0x1p-26,
                                20.0,
                                0.5,
                                kHalfPi,
                                2 * kHalfPi,
                                3 * kHalfPi,
                                kTwoPi,
                                0x1p-20,
                                0x1p-7,
                                0x1p-300,
                                1.0,
                                710.0,
                                711.0,
                                373.0,
                                700.0,                 // its negation: complex exp's vector edge
                                0x1.62e42fefa39efp+9,  // e^x overflows beyond it
                                745.1332191019411,     // its negation: e^x underflows to 0 below
                                1000.0,                // its negation: complex pow2's vector edge
                                1023.0,
                                1074.0};
  const size_t plain = values.size();
  for (size_t k = 0; k < plain; ++k) {
    values.push_back(-values[k]);
    values.push_back(std::nextafter(values[k], 0.0));
    values.push_back(std::nextafter(values[k], inf));
  }
  return values;
}

// kTwoPi is kTwoPiUnits 2^-50, and kTwoPiUnits = 8 kOddPart.
constexpr uint64_t kTwoPiUnits = 0x1921FB54442D18;
constexpr uint64_t kOddPart = kTwoPiUnits / 8;

uint64_t productModOdd(uint64_t a, uint64_t b) {
  return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % kOddPart);
}

// A double x with 2^exponent <= x < 2^(exponent + 1), 30 <= exponent <= 1023,
// whose exact remainder by kTwoPi is units 2^-50 (units a multiple of 8 below
// kTwoPiUnits), found with integers: x = A 2^(exponent - 52) for a 53-bit A
// with A 2^(exponent - 2) = units (mod kTwoPiUnits), that is
// A = units/8 2^-(exponent - 5) (mod kOddPart).
double angleWithRemainder(std::mt19937_64& random, int exponent, uint64_t units) {
  uint64_t inverse = 1;  // 2^-(exponent - 5) mod kOddPart
  uint64_t power = (kOddPart + 1) / 2;
  for (int bits = exponent - 5; bits > 0; bits >>= 1) {
    if (bits & 1) inverse = productModOdd(inverse, power);
    power = productModOdd(power, power);
  }
  uint64_t significand = productModOdd(units / 8, inverse);
  const uint64_t lowest = uint64_t{1} << 52;
  significand += (lowest - significand + kOddPart - 1) / kOddPart * kOddPart;  // the first one from 2^52 up
  significand += random() % ((2 * lowest - significand + kOddPart - 1) / kOddPart) * kOddPart;
  return std::ldexp(static_cast<double>(significand), exponent - 52);
}

// A large angle whose remainder by kTwoPi lies just beside a multiple of a
// quarter period (from 2^-47 to 1 away), with magnitude anywhere from 2^30
// up or close to 2^52, where the vector path starts to fold angles.
double largeAngleNearAxis(std::mt19937_64& random) {
  std::uniform_int_distribution<int> quarter(0, 4);
  const int j = quarter(random);
  const double distance = logUniform(random, -47, 0);
  const double away = j == 0 ? std::fabs(distance) : j == 4 ? -std::fabs(distance) : distance;
  const int64_t target = static_cast<int64_t>(j * (kTwoPiUnits / 4)) + static_cast<int64_t>(away * 0x1p50);
  const uint64_t units = static_cast<uint64_t>(target) / 8 * 8;
  std::uniform_int_distribution<int> anywhere(30, 1023);
  std::uniform_int_distribution<int> nearFold(48, 56);
  const double x = angleWithRemainder(random, (random() & 1) ? anywhere(random) : nearFold(random), units);
  return (random() & 1) ? -x : x;
}

// A real input from one of the zones: a few periods around zero, anywhere
// in the double range, a few ulps from a multiple of pi/2, next to a
// multiple of 2*pi (moderate or large), small, across the range of sinh and
// cosh, or any bit pattern at all.
double realInput(std::mt19937_64& random, size_t k) {
  std::uniform_real_distribution<double> periods(-20, 20);
  std::uniform_int_distribution<int> quarter(-4000, 4000);
  std::uniform_int_distribution<int> ulps(-1000, 1000);
  std::uniform_real_distribution<double> multiple(1, 1e8);
  std::uniform_real_distribution<double> hyperbolicRange(-720, 720);
  switch (k % 8) {
    case 0:
    case 1:
    case 2:
      return periods(random);
    case 3:
      return logUniform(random, -1074, 1024);
    case 4: {
      const double x = quarter(random) * kHalfPi;
      const int64_t step = ulps(random);
      return bitsToDouble(doubleToBits(x == 0 ? kHalfPi : x) + step);
    }
    case 5:
      if (k % 16 == 13) return largeAngleNearAxis(random);
      return std::nextafter(std::floor(multiple(random)) * kTwoPi, 0.0);
    case 6:
      return k % 16 == 6 ? logUniform(random, -40, 6) : hyperbolicRange(random);
    default:
      return bitsToDouble(random());
  }
}

// A real input near zero, from below the range of the series of sinh and
// tanh (2^-300) to just above it (2^-7), so that whole blocks take it.
double nearZeroInput(std::mt19937_64& random, size_t) { return logUniform(random, -330, -6); }

struct Tally {
  size_t inputs = 0;
  size_t equal = 0;
  size_t oneUlp = 0;
  size_t farther = 0;
  std::string firstFar;
};

// Bit-identical counts as equal; NaNs must agree in every bit.
void count(Tally& tally, double input, double fast, double reference) {
  ++tally.inputs;
  if (doubleToBits(fast) == doubleToBits(reference)) {
    ++tally.equal;
  } else if (!std::isnan(fast) && !std::isnan(reference) && ulpDistance(fast, reference) == 1) {
    ++tally.oneUlp;
  } else {
    if (tally.farther++ == 0) {
      char text[160];
      std::snprintf(text, sizeof text, "input %a: fast %a, reference %a", input, fast, reference);
      tally.firstFar = text;
    }
  }
}

void report(const char* what, const Tally& tally) {
  std::printf("%-12s %9zu inputs: %9zu equal, %6zu one ulp apart, %zu farther\n", what, tally.inputs,
              tally.equal, tally.oneUlp, tally.farther);
  EXPECT_EQ(tally.farther, 0u) << what << ": " << tally.firstFar;
  EXPECT_LE(tally.oneUlp * 1000, tally.inputs) << what;
}

// Both builds on the same real inputs (from `input`); each output is
// tallied on its own.
void compareReal(const std::string& name, int outputs, uint64_t seed,
                 double (*input)(std::mt19937_64&, size_t) = realInput) {
  std::mt19937_64 random(seed);
  std::vector<Tally> tallies(outputs);
  const auto run = [&](const std::vector<double>& inputs, bool special) {
    const auto fast = callModuleReal(name, {inputs}, outputs, Build::deliverable);
    const auto reference = callModuleReal(name, {inputs}, outputs, Build::reference);
    ASSERT_EQ(fast.size(), static_cast<size_t>(outputs));
    ASSERT_EQ(reference.size(), static_cast<size_t>(outputs));
    for (int out = 0; out < outputs; ++out) {
      for (size_t k = 0; k < inputs.size(); ++k) {
        if (special) {
          EXPECT_EQ(doubleToBits(fast[out][k]), doubleToBits(reference[out][k]))
              << name << " output " << out + 1 << " of the special value " << inputs[k];
        }
        count(tallies[out], inputs[k], fast[out][k], reference[out][k]);
      }
    }
  };
  run(specialValues(), true);
  std::vector<double> inputs(kChunk);
  for (size_t done = 0; done < kInputs; done += kChunk) {
    for (size_t k = 0; k < kChunk; ++k) inputs[k] = input(random, done + k);
    run(inputs, false);
  }
  for (int out = 0; out < outputs; ++out) {
    report((name + (outputs > 1 ? " out " + std::to_string(out + 1) : std::string(" real"))).c_str(),
           tallies[out]);
  }
}

// Both builds on the same complex inputs, each part tallied on its own; the
// special values are tried in every pairing. The random inputs are those of
// the zones times `scale`: for pow2, 1/ln2, so that its angle y ln2 and its
// exponent x ln2 fall into the zones.
void compareComplex(const std::string& name, uint64_t seed, double scale = 1) {
  std::mt19937_64 random(seed);
  Tally realParts;
  Tally imaginaryParts;
  const auto run = [&](const std::vector<accuracy::Sample>& inputs, bool special) {
    const accuracy::Result fast = accuracy::callModule(name, inputs, true, Build::deliverable);
    const accuracy::Result reference = accuracy::callModule(name, inputs, true, Build::reference);
    ASSERT_EQ(fast.im.size(), inputs.size());
    ASSERT_EQ(reference.im.size(), inputs.size());
    for (size_t k = 0; k < inputs.size(); ++k) {
      if (special) {
        EXPECT_EQ(doubleToBits(fast.re[k]), doubleToBits(reference.re[k]))
            << name << " real part at " << inputs[k].re << " + " << inputs[k].im << "i";
        EXPECT_EQ(doubleToBits(fast.im[k]), doubleToBits(reference.im[k]))
            << name << " imaginary part at " << inputs[k].re << " + " << inputs[k].im << "i";
      }
      count(realParts, inputs[k].re, fast.re[k], reference.re[k]);
      count(imaginaryParts, inputs[k].im, fast.im[k], reference.im[k]);
    }
  };
  const std::vector<double> special = specialValues();
  std::vector<accuracy::Sample> inputs;
  for (const double re : special) {
    for (const double im : special) inputs.push_back({re, im});
  }
  run(inputs, true);
  inputs.resize(kChunk);
  for (size_t done = 0; done < kInputs; done += kChunk) {
    for (size_t k = 0; k < kChunk; ++k) {
      // the parts from different zones, so that every pairing occurs
      inputs[k] = {scale * realInput(random, done + k), scale * realInput(random, (done + k) / 8)};
    }
    run(inputs, false);
  }
  report((name + " re").c_str(), realParts);
  report((name + " im").c_str(), imaginaryParts);
}

// cis(x, r) in both builds, for arrays of angles and magnitudes (oneMagnitude
// false) or an array of angles and one magnitude per call.
void compareScaledCis(bool oneMagnitude, uint64_t seed) {
  std::mt19937_64 random(seed);
  Tally cosines;
  Tally sines;
  const auto run = [&](const std::vector<double>& angles, const std::vector<double>& magnitudes,
                       bool special) {
    const auto fast = callModuleReal("cis", {angles, magnitudes}, 2, Build::deliverable);
    const auto reference = callModuleReal("cis", {angles, magnitudes}, 2, Build::reference);
    ASSERT_EQ(fast.size(), 2u);
    ASSERT_EQ(reference.size(), 2u);
    for (size_t k = 0; k < angles.size(); ++k) {
      if (special) {
        for (int out = 0; out < 2; ++out) {
          EXPECT_EQ(doubleToBits(fast[out][k]), doubleToBits(reference[out][k]))
              << "cis output " << out + 1 << " at angle " << angles[k] << ", magnitude "
              << magnitudes[oneMagnitude ? 0 : k];
        }
      }
      count(cosines, angles[k], fast[0][k], reference[0][k]);
      count(sines, angles[k], fast[1][k], reference[1][k]);
    }
  };
  const std::vector<double> special = specialValues();
  if (oneMagnitude) {
    for (const double magnitude : special) run(special, {magnitude}, true);
  } else {
    std::vector<double> angles;
    std::vector<double> magnitudes;
    for (const double angle : special) {
      for (const double magnitude : special) {
        angles.push_back(angle);
        magnitudes.push_back(magnitude);
      }
    }
    run(angles, magnitudes, true);
  }
  std::vector<double> angles(kChunk);
  std::vector<double> magnitudes(oneMagnitude ? 1 : kChunk);
  for (size_t done = 0; done < kInputs; done += kChunk) {
    for (size_t k = 0; k < kChunk; ++k) angles[k] = realInput(random, done + k);
    for (size_t k = 0; k < magnitudes.size(); ++k) {
      magnitudes[k] = realInput(random, oneMagnitude ? done / kChunk : (done + k) / 8);
    }
    run(angles, magnitudes, false);
  }
  const char* form = oneMagnitude ? "cis(x, r1)" : "cis(x, r)";
  report((std::string(form) + " c").c_str(), cosines);
  report((std::string(form) + " s").c_str(), sines);
}

TEST(CircularFastPath, SineReal) { compareReal("sin", 1, 11); }
TEST(CircularFastPath, CosineReal) { compareReal("cos", 1, 12); }
TEST(CircularFastPath, TangentReal) { compareReal("tan", 1, 14); }
TEST(CircularFastPath, CisOfAngles) { compareReal("cis", 2, 13); }
TEST(CircularFastPath, CisWithMagnitudes) { compareScaledCis(false, 18); }
TEST(CircularFastPath, CisWithOneMagnitude) { compareScaledCis(true, 19); }
TEST(CircularFastPath, HyperbolicSineReal) { compareReal("sinh", 1, 15); }
TEST(CircularFastPath, HyperbolicCosineReal) { compareReal("cosh", 1, 16); }
TEST(CircularFastPath, HyperbolicTangentReal) { compareReal("tanh", 1, 17); }
TEST(CircularFastPath, HyperbolicSineRealNearZero) { compareReal("sinh", 1, 31, nearZeroInput); }
TEST(CircularFastPath, HyperbolicTangentRealNearZero) { compareReal("tanh", 1, 32, nearZeroInput); }
TEST(CircularFastPath, SineComplex) { compareComplex("sin", 21); }
TEST(CircularFastPath, CosineComplex) { compareComplex("cos", 22); }
TEST(CircularFastPath, HyperbolicSineComplex) { compareComplex("sinh", 25); }
TEST(CircularFastPath, HyperbolicCosineComplex) { compareComplex("cosh", 26); }
TEST(CircularFastPath, TangentComplex) { compareComplex("tan", 23); }
TEST(CircularFastPath, HyperbolicTangentComplex) { compareComplex("tanh", 27); }
TEST(CircularFastPath, ExponentialComplex) { compareComplex("exp", 28); }
TEST(CircularFastPath, PowerOfTwoComplex) { compareComplex("pow2", 29, 1 / std::log(2.0)); }

}  // namespace
