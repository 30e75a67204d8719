// The vector fast paths against the x87 reference build, one row
// {module, form, draw, seed} per comparison: every special value bit for
// bit, and millions of random inputs (generic ones and the zones where the
// fast paths hand over or where formulas cancel) tallied under the row's
// rule. The exact functions (rounding, abs, sign, angle, mod, rem,
// complex, xor, lxor, and sqrt, pow2's scaling and log2's dissection) and
// the special functions (gammaln, trigamma, tetragamma) must give the same
// bits everywhere; the others may differ by one ulp on at
// most one input in a thousand. The counts are printed, one line per row.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/elementwise/fast_path_compare.h"
#include "tests/elementwise/fast_path_draws.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace fastpath {

// A row in the test list and in failure messages: by its name.
void PrintTo(const Row& row, std::ostream* os) { *os << rowName(row); }

namespace {

constexpr Rule kExact = Rule::exact;
constexpr Rule kClose = Rule::withinOneUlp;

// The special values run once for each module and form: on its first row.
std::vector<Row> withSpecialValuesOnce(std::vector<Row> rows) {
  std::set<std::pair<std::string, std::string>> seen;
  for (Row& row : rows) row.specialValues = seen.insert({row.module, row.form.name}).second;
  return rows;
}

std::vector<Row> circularRows() {
  std::vector<Row> rows = {
      {"sin", realForm(), circularZones(), 11, kClose},
      {"cos", realForm(), circularZones(), 12, kClose},
      {"tan", realForm(), circularZones(), 14, kClose},
      {"cis", realForm(2), circularZones(), 13, kClose},
      {"cis", twoOperandForm(-1, 2), circularZonePairs(), 18, kClose},  // angles and magnitudes
      {"cis", twoOperandForm(1, 2), circularZonePairs(), 19, kClose},   // one magnitude per call
      {"sinh", realForm(), circularZones(), 15, kClose},
      {"cosh", realForm(), circularZones(), 16, kClose},
      {"tanh", realForm(), circularZones(), 17, kClose},
      {"sinh", realForm(), nearZero(), 31, kClose},
      {"tanh", realForm(), nearZero(), 32, kClose},
      {"cosh", realForm(), nearZero(), 33, kClose},  // whole blocks below cosh's rounded-exponent form
      {"sin", complexForm(), circularZonePairs(), 21, kClose},
      {"cos", complexForm(), circularZonePairs(), 22, kClose},
      {"tan", complexForm(), circularZonePairs(), 23, kClose},
      {"sinh", complexForm(), circularZonePairs(), 25, kClose},
      {"cosh", complexForm(), circularZonePairs(), 26, kClose},
      {"tanh", complexForm(), circularZonePairs(), 27, kClose},
      {"sin", complexForm(), smallImaginaryPart(), 33, kClose},
      {"cos", complexForm(), smallImaginaryPart(), 34, kClose},
      {"sinh", complexForm(), smallRealPart(), 35, kClose},
      {"cosh", complexForm(), smallRealPart(), 36, kClose},
      {"tan", complexForm(), smallImaginaryPart(), 37, kClose},
      {"tanh", complexForm(), smallRealPart(), 38, kClose},
      {"exp", complexForm(), circularZonePairs(), 28, kClose},
      // its angle y ln2 and exponent x ln2 in the zones
      {"pow2", complexForm(), circularZonePairsOverLn2(), 29, kClose},
  };
  return withSpecialValuesOnce(rows);
}

std::vector<Row> expLogRows() {
  std::vector<Row> rows = {
      // positive input first: its special values sit among positive inputs
      {"sqrt", realForm(), everyPositiveMagnitude(), 11, kExact},
      {"sqrt", realForm(), everyMagnitude(), 11, kExact},
      {"exp", realForm(), uniformExpRange(), 12, kClose},
      {"exp", realForm(), moderateMagnitude(), 12, kClose},
      {"exp", realForm(), unitInterval(), 12, kClose, kInputs / 4},
      {"exp", realForm(), twelveAroundZero(), 12, kClose},
      {"exp", realForm(), nearExpEdges(), 12, kClose, kInputs / 4},
      {"pow2", realForm(), uniformPow2Range(), 14, kClose},
      {"pow2", realForm(), moderateMagnitude(), 14, kClose},
      {"pow2", realForm(), integersAndHalves(), 14, kClose, 4000},
      // pow2(f, e) scales exactly, in every layout; one fraction, or an
      // exponent with subnormal results or an ordinary one, per call
      {"pow2", twoOperandForm(-1), fractionAndExponent(), 15, kExact, kInputs / 2},
      {"pow2", twoOperandForm(0), fractionAndExponent(), 15, kExact, kInputs / 2, {0x1.8p-1}},
      {"pow2", twoOperandForm(1), fractionAndExponent(), 15, kExact, kInputs, {-1022.5, 3.7}},
      // [f, e] = log2(x) splits exactly
      {"log2", realForm(2), everyMagnitudeWithSpecials(), 16, kExact},
  };
  for (const char* name : {"log", "log2", "log10"}) {
    for (const Row& row : std::vector<Row>{
             {name, realForm(), everyPositiveMagnitude(), 13, kClose},
             {name, realForm(), everyMagnitude(), 13, kClose, kInputs / 4},
             {name, realForm(), nearOne(), 13, kClose},
             {name, realForm(), veryNearOne(), 13, kClose, kInputs / 4},
             {name, realForm(), powersOfTwoAndTen(), 13, kClose, 4000},
         }) {
      rows.push_back(row);
    }
  }
  // complex input: the typical zones in bulk, the hard ones (where the fast
  // path hands over, or where the rules' formulas change) fewer
  const size_t bulk = kInputs / 10;
  const size_t hard = kInputs / 25;
  uint64_t seed = 17;
  for (const char* name : {"log", "log2", "log10"}) {
    for (const Row& row : std::vector<Row>{
             {name, complexForm(), standardNormalParts(), seed, kClose, 3 * bulk},
             {name, complexForm(), moderateParts(), seed, kClose, 2 * bulk},
             {name, complexForm(), nearUnitCircle(), seed, kClose, 3 * bulk},
             {name, complexForm(), unbalancedParts(), seed, kClose, hard},
             {name, complexForm(), tinyAndHugeModuli(), seed, kClose, hard},
             {name, complexForm(), partsOfEveryMagnitude(), seed, kClose, hard},
             {name, complexForm(), onePartZero(), seed, kClose, hard},
             {name, complexForm(), nearNegativeRealAxis(), seed, kClose, hard},
         }) {
      rows.push_back(row);
    }
    ++seed;
  }
  return withSpecialValuesOnce(rows);
}

std::vector<Row> inverseRows() {
  const uint64_t real = 20261217;
  const uint64_t complex = 20261219;
  const uint64_t pairs = 20261218;
  std::vector<Row> rows = {
      {"atan", realForm(), atanZones(), real, kClose},
      {"asin", realForm(), unitZones(), real, kClose},
      {"acos", realForm(), unitZones(), real, kClose},
      {"asinh", realForm(), asinhZones(), real, kClose},
      {"asinh", realForm(), asinhNearZero(), real, kClose},
      {"acosh", realForm(), acoshZones(), real, kClose},
      {"acosh", realForm(), acoshNearOne(), real, kClose},
      {"atanh", realForm(), atanhZones(), real, kClose},
      {"atan", complexForm(), inverseComplexZones(), complex, kClose},
      {"atanh", complexForm(), inverseComplexZones(), complex, kClose},
      {"asin", complexForm(), inverseComplexZones(), complex, kClose},
      {"asinh", complexForm(), inverseComplexZones(), complex, kClose},
      {"acos", complexForm(), inverseComplexZones(), complex, kClose},
      {"acosh", complexForm(), inverseComplexZones(), complex, kClose},
      {"atan2", twoOperandForm(-1), atan2Zones(), pairs, kClose},
      {"atan2", twoOperandForm(0), atan2Zones(), pairs, kClose, kInputs / 10},
      {"atan2", twoOperandForm(1), atan2Zones(), pairs, kClose, kInputs / 10},
  };
  return withSpecialValuesOnce(rows);
}

std::vector<Row> exactRows() {
  std::vector<Row> rows;
  const std::pair<const char*, uint64_t> oneOperand[] = {{"round", 110}, {"ceil", 120}, {"floor", 130},
                                                         {"fix", 140},   {"abs", 200},  {"sign", 300},
                                                         {"angle", 310}};
  for (const auto& [name, seed] : oneOperand) {
    const std::string module = name;
    const bool modulusOrAngle = module == "abs" || module == "sign" || module == "angle";
    rows.push_back({name, realForm(), generic(), seed, kExact});
    rows.push_back({name, complexForm(), modulusOrAngle ? exactComplexPairs() : genericPairs(), seed + 1, kExact});
  }
  // a scalar operand runs through the special values, a call each
  const std::vector<double> specialScalars = *divisionPairs().specials;
  for (const char* name : {"mod", "rem"}) {
    for (const int scalar : {-1, 0, 1}) {
      rows.push_back({name, twoOperandForm(scalar), divisionPairs(), static_cast<uint64_t>(401 + scalar), kExact,
                      kInputs, scalar >= 0 ? specialScalars : std::vector<double>{}});
    }
  }
  for (const int scalar : {-1, 0, 1}) rows.push_back({"complex", twoOperandForm(scalar), genericPairs(), 500, kExact});
  rows.push_back({"complex", realForm(), generic(), 500, kExact});
  for (const char* name : {"xor", "lxor"}) {
    for (const int scalar : {-1, 0, 1}) {
      for (const int complexity : {0, 1, 2, 3}) {
        rows.push_back({name, twoOperandForm(scalar, 1, complexity & 1, complexity & 2), truthValues(), 600, kExact});
      }
    }
  }
  return withSpecialValuesOnce(rows);
}

// The special functions' fast paths take the same correctly rounded
// operations as their scalar rules: the same bits everywhere.
std::vector<Row> specialFunctionRows() {
  std::vector<Row> rows = {
      {"gammaln", realForm(), specialFunctionZones(), 700, kExact},
      {"trigamma", realForm(), specialFunctionZones(), 710, kExact},
      {"tetragamma", realForm(), specialFunctionZones(), 720, kExact},
  };
  return withSpecialValuesOnce(rows);
}

class FastPath : public testing::TestWithParam<Row> {};

TEST_P(FastPath, AgreesWithTheReference) { check(GetParam()); }

std::string nameOf(const testing::TestParamInfo<Row>& info) { return rowName(info.param); }

INSTANTIATE_TEST_SUITE_P(Circular, FastPath, testing::ValuesIn(circularRows()), nameOf);
INSTANTIATE_TEST_SUITE_P(ExpLog, FastPath, testing::ValuesIn(expLogRows()), nameOf);
INSTANTIATE_TEST_SUITE_P(Inverse, FastPath, testing::ValuesIn(inverseRows()), nameOf);
INSTANTIATE_TEST_SUITE_P(Exact, FastPath, testing::ValuesIn(exactRows()), nameOf);
INSTANTIATE_TEST_SUITE_P(SpecialFunctions, FastPath, testing::ValuesIn(specialFunctionRows()), nameOf);

// The one rule for two results, on the cases where a looser rule would
// pass a fault: NaNs differing in sign or payload (also where their bits
// are neighbours), zeros of opposite signs, neighbours across zero.
TEST(FastPathCompare, TheRuleForTwoResults) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = fromBits(0x7FF8000000000000);
  const struct {
    double fast;
    double reference;
    Difference expected;
  } cases[] = {
      {1.0, 1.0, Difference::none},
      {1.0, std::nextafter(1.0, 2.0), Difference::oneUlp},
      {-1.0, std::nextafter(-1.0, 0.0), Difference::oneUlp},
      {1.0, std::nextafter(std::nextafter(1.0, 2.0), 2.0), Difference::farther},
      {DBL_MAX, inf, Difference::oneUlp},
      {DBL_TRUE_MIN, 0.0, Difference::oneUlp},
      {-DBL_TRUE_MIN, 0.0, Difference::farther},
      {0.0, -0.0, Difference::farther},
      {nan, nan, Difference::none},
      {nan, -nan, Difference::farther},
      {nan, fromBits(0x7FF8000000000001), Difference::farther},
      {inf, fromBits(0x7FF0000000000001), Difference::farther},
      {nan, 1.0, Difference::farther},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(differenceOf(c.fast, c.reference), c.expected) << std::hexfloat << c.fast << " against " << c.reference;
  }
}

// The modules that attach the imaginary plane on demand keep it for an
// array whose every element the fast path computes (both parts in range,
// results far from a rounding boundary): each such element has one, though
// no scalar rule runs to say so. compareBuilds expects both builds' outputs
// to agree in complexity.
TEST(FastPathOnDemand, ComplexArrayOfTheFastPathAloneStaysComplex) {
  const std::vector<Operand> input = {{{0.3, 0.4, 0.5, 0.6, -1.5, 2.0, -0.75, 1.25},
                                       {0.2, 0.1, 0.7, 0.9, 2.5, -0.25, -3.0, 0.5}}};
  for (const char* name : {"asin", "acos", "acosh", "atanh", "log", "log2", "log10"}) {
    Tally tally;
    compareBuilds(name, input, 1, tally);
    EXPECT_EQ(tally.differing, 0u) << name << tally.examples;
  }
}

#if defined(__SSE2__)
// The vector paths set the SSE state they need: a caller's upward rounding
// and flushing of subnormals change no result.
TEST(FastPathSseState, CallersSseStateChangesNothing) {
  Random random(20261220);
  const Draw real = unitZones();
  const Draw complex = inverseComplexZones();
  std::vector<Operand> realInput(1);
  std::vector<Operand> complexInput(1);
  for (size_t k = 0; k < 4000; ++k) realInput[0].re.push_back(real.function(random, k).a);
  for (size_t k = 0; k < 4000; ++k) {
    const Point point = complex.function(random, k);
    complexInput[0].re.push_back(point.a);
    complexInput[0].im.push_back(point.b);
  }
  for (const char* name : {"atan", "asin", "acos", "asinh", "acosh", "atanh"}) {
    for (const std::vector<Operand>* operands : {&realInput, &complexInput}) {
      const unsigned saved = _mm_getcsr();
      // upward rounding, flush to zero, denormals are zero
      _mm_setcsr((saved & ~0x6000u) | 0x4000u | 0x8000u | 0x0040u);
      const std::vector<Output> fast = callBuild(Build::deliverable, name, *operands, 1);
      _mm_setcsr(saved);
      const std::vector<Output> reference = callBuild(Build::reference, name, *operands, 1);
      Tally tally;
      compareOutputs(name, *operands, fast, reference, 1, tally);
      EXPECT_EQ(tally.farther, 0u) << name << tally.examples;
      EXPECT_LE(tally.oneUlp, 1u) << name << tally.examples;
    }
  }
}
#endif

}  // namespace
}  // namespace fastpath
