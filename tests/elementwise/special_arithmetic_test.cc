// The special functions compute in plain double precision with every
// operation rounded on its own. A compiler that contracted a multiply and an
// add into one fused operation would change results: gammaln(3) is one such
// value, for the step ln(t) (x + 0.5) + h of the series.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "elementwise/constants.h"
#include "tests/elementwise/module_call.h"

namespace {

uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The series of gammaln with the one step ln(t) (x + 0.5) + h fused.
double logGammaWithFusedStep(double x) {
  using namespace constants::lanczos;
  const double t = x + shift;
  const double d1 = x + 1;
  const double d2 = d1 + 1;
  const double d3 = d2 + 1;
  const double d4 = d3 + 1;
  const double d5 = d4 + 1;
  const double d6 = d5 + 1;
  double s = c1 / d1 + c0;
  s = s + c2 / d2;
  s = s + c3 / d3;
  s = s + c4 / d4;
  s = s + c5 / d5;
  s = s + c6 / d6;
  const double p = std::log(s / x);
  const double q = std::fma(std::log(t), x + 0.5, lnSqrtTwoPi) - t;
  return p + q;
}

TEST(SpecialArithmeticTest, GammalnIsNotContracted) {
  constexpr uint64_t kSeparateRoundings = 0x3FE62E42FEFA39E0ULL;  // each operation rounded
  constexpr uint64_t kFused = 0x3FE62E42FEFA39F0ULL;              // ln(t) (x + 0.5) + h fused
  ASSERT_EQ(bitsOf(logGammaWithFusedStep(3)), kFused);
  const accuracy::Result result = accuracy::callModule("gammaln", {{3, 0}}, false);
  ASSERT_EQ(result.re.size(), 1u);
  EXPECT_EQ(bitsOf(result.re[0]), kSeparateRoundings);
}

}  // namespace
