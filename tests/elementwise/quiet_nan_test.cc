// A signalling NaN operand gives what the quiet NaN of the same sign and
// payload gives: every elementwise module, in every form and layout, returns
// the same bits for the two, so no result is a signalling NaN. The NaNs
// stand among ordinary values at several lanes of a vector block and in the
// tail, where the vector paths hand them to the per-element rules or carry
// them through themselves.
//
// The one difference the rules make: complex tan and tanh decide on the
// bits of one part, where a NaN with its quiet bit clear counts as a large
// value (0 +- 1i, +-1 + 0i). There only the quietness of the results is
// checked; the case tables hold those values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/elementwise/fast_path_compare.h"
#include "tests/elementwise/module_call.h"

namespace {

using accuracy::Sample;

constexpr uint64_t kQuietBit = 0x0008000000000000ULL;
// Signalling NaNs of both signs, with the lowest and the highest payload bit.
constexpr uint64_t kSignalling[] = {0x7FF0000000000001ULL, 0xFFF0000000000001ULL, 0x7FF4000000000000ULL,
                                    0xFFF000000000DEADULL};
// Ordinary values, 13 of them: three blocks of four lanes and a tail.
const std::vector<double> kOrdinary = {0.3, -0.7, 1.5, 2.5, -3, 0.125, 5, 0.9, 1.1, -0.6, 7, 100, -2};
// Where the NaNs go: lanes 1, 2 and 3 of a block, and the last element.
constexpr size_t kNaNPositions[] = {1, 6, 11, 12};

using fastpath::bitsOf;
using fastpath::fromBits;

bool isSignalling(double v) {
  const uint64_t bits = bitsOf(v);
  return (bits & 0x7FFFFFFFFFFFFFFFULL) > 0x7FF0000000000000ULL && (bits & kQuietBit) == 0;
}

// The i-th of the NaNs, signalling or made quiet.
double someNaN(size_t i, bool quiet) { return fromBits(kSignalling[i % 4] | (quiet ? kQuietBit : 0)); }

// kOrdinary with NaNs at kNaNPositions, the first being the shift-th.
std::vector<double> withNaNs(bool quiet, size_t shift = 0) {
  std::vector<double> plane = kOrdinary;
  for (size_t i = 0; i < 4; ++i) plane[kNaNPositions[i]] = someNaN(i + shift, quiet);
  return plane;
}

void expectQuietAndSame(const std::vector<double>& fromSignalling, const std::vector<double>& fromQuiet,
                        bool sameBits) {
  ASSERT_EQ(fromSignalling.size(), fromQuiet.size());
  for (size_t k = 0; k < fromSignalling.size(); ++k) {
    EXPECT_FALSE(isSignalling(fromSignalling[k])) << "element " << k << ": " << std::hex << bitsOf(fromSignalling[k]);
    if (sameBits) {
      EXPECT_EQ(bitsOf(fromSignalling[k]), bitsOf(fromQuiet[k]))
          << "element " << k << ": " << std::hex << bitsOf(fromSignalling[k]) << " for a signalling NaN, "
          << bitsOf(fromQuiet[k]) << " for a quiet one";
    }
  }
}

std::vector<Sample> samples(const std::vector<double>& re, const std::vector<double>& im) {
  std::vector<Sample> out;
  for (size_t k = 0; k < re.size(); ++k) out.push_back({re[k], im.empty() ? 0.0 : im[k]});
  return out;
}

// One-input modules, real and complex input (NaNs in the real part, in the
// imaginary part, in both).
void checkUnary(const std::string& module, bool complexInput, bool sameBits) {
  struct Planes {
    const char* what;
    std::vector<double> re;
    std::vector<double> im;
  };
  std::vector<Planes> forms[2];  // [quiet]
  for (int quiet = 0; quiet < 2; ++quiet) {
    if (!complexInput) {
      forms[quiet].push_back({"real", withNaNs(quiet), {}});
      continue;
    }
    const std::vector<double> other(kOrdinary.rbegin(), kOrdinary.rend());
    forms[quiet].push_back({"NaN real parts", withNaNs(quiet), other});
    forms[quiet].push_back({"NaN imaginary parts", other, withNaNs(quiet)});
    forms[quiet].push_back({"NaN parts", withNaNs(quiet), withNaNs(quiet, 1)});
  }
  for (size_t f = 0; f < forms[0].size(); ++f) {
    SCOPED_TRACE(module + ", " + forms[0][f].what);
    const accuracy::Result fromSignalling =
        accuracy::callModule(module, samples(forms[0][f].re, forms[0][f].im), complexInput);
    const accuracy::Result fromQuiet =
        accuracy::callModule(module, samples(forms[1][f].re, forms[1][f].im), complexInput);
    expectQuietAndSame(fromSignalling.re, fromQuiet.re, sameBits);
    expectQuietAndSame(fromSignalling.im, fromQuiet.im, sameBits);
  }
}

TEST(QuietNaNTest, OneOperandModules) {
  for (const char* module : {"sqrt",  "exp",  "log",   "log2", "log10", "pow2",  "sin",   "cos",    "tan",
                             "sinh",  "cosh", "tanh",  "asin", "acos",  "atan",  "asinh", "acosh",  "atanh",
                             "round", "ceil", "floor", "fix",  "abs",   "angle", "sign",  "complex"}) {
    checkUnary(module, false, true);
    if (std::string(module) == "complex") continue;  // real input only
    const bool rulesReadQuietBit = std::string(module) == "tan" || std::string(module) == "tanh";
    checkUnary(module, true, !rulesReadQuietBit);
  }
}

TEST(QuietNaNTest, TwoOutputForms) {
  for (const char* module : {"log2", "cis"}) {
    SCOPED_TRACE(module);
    const auto fromSignalling = accuracy::callModuleReal(module, {withNaNs(false)}, 2);
    const auto fromQuiet = accuracy::callModuleReal(module, {withNaNs(true)}, 2);
    ASSERT_EQ(fromSignalling.size(), 2u);
    ASSERT_EQ(fromQuiet.size(), 2u);
    for (int out = 0; out < 2; ++out) expectQuietAndSame(fromSignalling[out], fromQuiet[out], true);
  }
}

// Two-operand modules: NaNs in either operand or both, in the three layouts;
// a scalar operand is an ordinary value, a zero (mod's and cis's own case)
// or a NaN.
TEST(QuietNaNTest, TwoOperandModules) {
  struct Layout {
    const char* what;
    std::vector<double> first[2];  // [quiet]
    std::vector<double> second[2];
  };
  const std::vector<double> other(kOrdinary.rbegin(), kOrdinary.rend());
  std::vector<Layout> layouts;
  layouts.push_back({"arrays, NaNs first", {withNaNs(false), withNaNs(true)}, {other, other}});
  layouts.push_back({"arrays, NaNs second", {other, other}, {withNaNs(false), withNaNs(true)}});
  layouts.push_back(
      {"arrays, NaNs in both", {withNaNs(false), withNaNs(true)}, {withNaNs(false, 1), withNaNs(true, 1)}});
  for (const double scalar : {2.5, 0.0}) {
    layouts.push_back({"scalar first", {{scalar}, {scalar}}, {withNaNs(false), withNaNs(true)}});
    layouts.push_back({"scalar second", {withNaNs(false), withNaNs(true)}, {{scalar}, {scalar}}});
  }
  layouts.push_back({"NaN scalar first", {{someNaN(1, false)}, {someNaN(1, true)}}, {other, other}});
  layouts.push_back({"NaN scalar second", {other, other}, {{someNaN(1, false)}, {someNaN(1, true)}}});
  layouts.push_back(
      {"two NaN scalars", {{someNaN(1, false)}, {someNaN(1, true)}}, {{someNaN(2, false)}, {someNaN(2, true)}}});

  for (const char* module : {"mod", "rem", "atan2", "pow2", "cis"}) {
    const int outputs = std::string(module) == "cis" ? 2 : 1;
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(std::string(module) + ", " + layout.what);
      const auto fromSignalling = accuracy::callModuleReal(module, {layout.first[0], layout.second[0]}, outputs);
      const auto fromQuiet = accuracy::callModuleReal(module, {layout.first[1], layout.second[1]}, outputs);
      ASSERT_EQ(fromSignalling.size(), size_t(outputs));
      ASSERT_EQ(fromQuiet.size(), size_t(outputs));
      for (int out = 0; out < outputs; ++out) expectQuietAndSame(fromSignalling[out], fromQuiet[out], true);
    }
  }
}

}  // namespace
