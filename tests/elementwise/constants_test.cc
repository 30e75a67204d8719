// The extended and double constants of the kernels, checked bit by bit.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "elementwise/constants.h"
#include "elementwise/rotated_words.h"
#include "elementwise/vector/constants.h"
#include "tests/reference/mpfr_number.h"

namespace {

// Pins the constants of the kernels in two ways. The first tests compare bit patterns written out
// by hand: bitsOf turns a value into integers, so that one wrong last bit fails and NaN can be
// compared too. The tangent test instead checks comparison words against doubles on either side of
// each threshold. The vector tests recompute each value with MPFR: a SplitRow pairs a function
// that produces the value with the doubles that represent it, and expectSplit peels those doubles
// off one after another.
struct ExtendedBits {
  uint64_t significand;
  uint16_t signExponent;
};

// Relies on the x87 layout in little-endian memory: eight bytes of significand, then two of sign
// and exponent. The padding bytes after these ten are left out because their content is
// unspecified. 1.0L gives 0x8000000000000000 and 0x3FFF, as the leading 1 is stored explicitly.
ExtendedBits bitsOf(long double x) {
  ExtendedBits bits{};
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + 8, sizeof bits.signExponent);
  return bits;
}

uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

TEST(ConstantsTest, ExtendedConstantsHaveTheirBits) {
  struct Row {
    const char* name;
    long double value;
    uint64_t significand;
    uint16_t signExponent;
  };
  // The exponent is biased by 0x3FFF, so halving a value lowers only that field: ln2 and halfLn2
  // share a significand and differ as 0x3FFE and 0x3FFD. The significand of angleStretch is 2^63 +
  // 0x168, which makes it 1 + 360 * 2^-63, a factor that a double would round to 1.
  const Row rows[] = {
      {"log2e", constants::log2e, 0xB8AA3B295C17F0BCULL, 0x3FFF},
      {"ln2", constants::ln2, 0xB17217F7D1CF79ACULL, 0x3FFE},
      {"halfLn2", constants::halfLn2, 0xB17217F7D1CF79ACULL, 0x3FFD},
      {"pi", constants::pi, 0xC90FDAA22168C235ULL, 0x4000},
      {"angleStretch", constants::angleStretch, 0x8000000000000168ULL, 0x3FFF},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ExtendedBits bits = bitsOf(row.value);
    EXPECT_EQ(bits.significand, row.significand);
    EXPECT_EQ(bits.signExponent, row.signExponent);
  }
}

TEST(ConstantsTest, DoubleConstantsHaveTheirBits) {
  EXPECT_EQ(bitsOf(constants::halfPi), 0x3FF921FB54442D18ULL);
  EXPECT_EQ(bitsOf(constants::twoPiDouble), 0x401921FB54442D18ULL);
  // Narrowing rounds away the low 11 bits of the extended significand. Here they are 0x235, below
  // the halfway value 0x400, so pi rounds down to the double shown.
  EXPECT_EQ(bitsOf(static_cast<double>(constants::pi)), 0x400921FB54442D18ULL);
  // Compared as bits because a NaN is unequal even to itself; this also fixes its set sign bit and
  // its empty payload.
  EXPECT_EQ(bitsOf(constants::defaultNaN()), 0xFFF8000000000000ULL);
}

// The comparison words of tan and tanh against the doubles they separate:
// |x| >= 20 saturates tanh; 373 is the last positive value at the large-
// argument bound, 373 + 2^-12 the first above it, -373 above it; +Inf and a
// signalling NaN stay below the quiet-NaN word, a quiet NaN of either sign
// reaches it.
TEST(ConstantsTest, TangentComparisonWordsMarkTheirThresholds) {
  auto fromBits = [](uint64_t bits) {
    double y;
    std::memcpy(&y, &bits, sizeof y);
    return y;
  };
  EXPECT_EQ(rotated::upperHalfword(20.0), constants::tanhSaturationWord);
  // The largest double below 20, one step of 2^-48 down, so the threshold is tight.
  EXPECT_LT(rotated::upperHalfword(19.999999999999996), constants::tanhSaturationWord);
  EXPECT_GE(rotated::upperHalfword(-20.0), constants::tanhSaturationWord);

  EXPECT_EQ(rotated::upperWord(373.0), constants::largeTangentWord);
  // Between 256 and 512 the last fraction bit held in the upper 32 bits of a double is worth
  // 2^(8-20) = 2^-12. An excess of 2^-13 lies in the lower half and leaves the word unchanged,
  // which is why the next check expects no crossing.
  EXPECT_GT(rotated::upperWord(373.0 + 0x1p-12), constants::largeTangentWord);
  EXPECT_LE(rotated::upperWord(373.0 + 0x1p-13), constants::largeTangentWord);
  EXPECT_GT(rotated::upperWord(-373.0), constants::largeTangentWord);
  EXPECT_LE(rotated::upperWord(-372.99999999999994), constants::largeTangentWord);

  EXPECT_LT(rotated::upperWord(fromBits(0x7FF0000000000000ULL)), constants::quietNaNRotatedWord);
  EXPECT_LT(rotated::upperWord(fromBits(0xFFF0000000000000ULL)), constants::quietNaNRotatedWord);
  // This NaN has its only payload bit in the lower half, so its upper 32 bits equal those of +Inf.
  EXPECT_LT(rotated::upperWord(fromBits(0x7FF0000000000001ULL)), constants::quietNaNRotatedWord);
  EXPECT_GE(rotated::upperWord(fromBits(0x7FF8000000000000ULL)), constants::quietNaNRotatedWord);
  EXPECT_GE(rotated::upperWord(fromBits(0xFFF8000000000000ULL)), constants::quietNaNRotatedWord);
}

TEST(ConstantsTest, SpecialFunctionConstantsHaveTheirBits) {
  struct Row {
    const char* name;
    double value;
    uint64_t bits;
  };
  const Row rows[] = {
      {"lanczos::c0", constants::lanczos::c0, 0x3FF00000000D0EC7ULL},
      {"lanczos::c1", constants::lanczos::c1, 0x40530B869F76170AULL},
      {"lanczos::c2", constants::lanczos::c2, 0xC055A0572B143656ULL},
      {"lanczos::c3", constants::lanczos::c3, 0x4038039BF13B4CC6ULL},
      {"lanczos::c4", constants::lanczos::c4, 0xBFF3B5348DCDCC8CULL},
      {"lanczos::c5", constants::lanczos::c5, 0x3F53CD7319EC12D8ULL},
      {"lanczos::c6", constants::lanczos::c6, 0xBED6A1181C0E9888ULL},
      {"lanczos::shift", constants::lanczos::shift, 0x4016000000000000ULL},
      {"lanczos::lnSqrtTwoPi", constants::lanczos::lnSqrtTwoPi, 0x3FED67F1C864BEB5ULL},
      {"lanczos::lnPi", constants::lanczos::lnPi, 0x3FF250D048E7A1BCULL},
      {"polygamma::pi", constants::polygamma::pi, 0x400921FB54442D18ULL},
      {"polygamma::smallArgumentLimit", constants::polygamma::smallArgumentLimit, 0x3F1A36E2EB1C432DULL},
      {"polygamma::asymptoticStart", constants::polygamma::asymptoticStart, 0x4020000000000000ULL},
      {"polygamma::zeta2", constants::polygamma::zeta2, 0x3FFA51A6625307D3ULL},
      {"polygamma::twoZeta3", constants::polygamma::twoZeta3, 0x40033BA004F00621ULL},
      {"polygamma::sixZeta4", constants::polygamma::sixZeta4, 0x4019F9CB402BC46CULL},
      {"polygamma::oneSixth", constants::polygamma::oneSixth, 0x3FC5555555555555ULL},
      {"polygamma::oneThirtieth", constants::polygamma::oneThirtieth, 0x3FA1111111111111ULL},
      {"polygamma::oneFortySecond", constants::polygamma::oneFortySecond, 0x3F98618618618618ULL},
      {"polygamma::fiveSixtySixths", constants::polygamma::fiveSixtySixths, 0x3FB364D9364D9365ULL},
      {"polygamma::threeTenths", constants::polygamma::threeTenths, 0x3FD3333333333333ULL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(bitsOf(row.value), row.bits);
  }
  // The decimal values written beside them name the same doubles.
  EXPECT_EQ(constants::lanczos::c1, 76.18009172947146);
  EXPECT_EQ(constants::polygamma::smallArgumentLimit, 0.0001);
  EXPECT_EQ(constants::polygamma::threeTenths, 0.3);
}

TEST(ConstantsTest, Log2Log10ConstantsHaveTheirBits) {
  // Each half constant must be exactly half of its partner: the fraction digits agree and the
  // exponent field is one lower, 0x401 against 0x400 here.
  EXPECT_EQ(bitsOf(constants::k2), 0x40122123045B5DECULL);
  EXPECT_EQ(bitsOf(constants::halfK2), 0x40022123045B5DECULL);
  EXPECT_EQ(bitsOf(constants::k10), 0x3FF5D47C4CB2FBA1ULL);
  EXPECT_EQ(bitsOf(constants::halfK10), 0x3FE5D47C4CB2FBA1ULL);
  const ExtendedBits log10Of2 = bitsOf(constants::log10Of2);
  EXPECT_EQ(log10Of2.significand, 0x9A209A84FBCFF799ULL);
  EXPECT_EQ(log10Of2.signExponent, 0x3FFD);
  const ExtendedBits h = bitsOf(constants::halfLog10Of2);
  EXPECT_EQ(h.significand, 0x9A209A84FBCFF799ULL);
  EXPECT_EQ(h.signExponent, 0x3FFC);
  // one unit above 0xDE5BD8A937287195, the extended value nearest to log10 e
  const ExtendedBits l = bitsOf(constants::log10eRule);
  // The expected last digit is deliberately 6, so putting the nearest extended value in its place
  // makes this check fail.
  EXPECT_EQ(l.significand, 0xDE5BD8A937287196ULL);
  EXPECT_EQ(l.signExponent, 0x3FFD);
}

// The scaled logarithm constants of asin, acos, atan, asinh, acosh and atanh:
// the x87's ln 2 times exactly -1/2 and -1/4 (ln 2 / 2 is halfLn2 above).
TEST(ConstantsTest, InverseFunctionConstantsHaveTheirBits) {
  const ExtendedBits negHalf = bitsOf(constants::negHalfLn2);
  EXPECT_EQ(negHalf.significand, 0xB17217F7D1CF79ACULL);
  // 0xBFFD is the exponent 0x3FFD of halfLn2 with the sign bit 0x8000 added.
  EXPECT_EQ(negHalf.signExponent, 0xBFFD);
  const ExtendedBits negQuarter = bitsOf(constants::negQuarterLn2);
  EXPECT_EQ(negQuarter.significand, 0xB17217F7D1CF79ACULL);
  EXPECT_EQ(negQuarter.signExponent, 0xBFFC);
}

// A constant of the fast paths in one or more doubles, against the value it
// stands for: the first part rounded to nearest at headBits significant bits,
// each further part the double nearest what the parts before it leave.
struct SplitRow {
  const char* name;
  std::function<void(mpfr_ptr)> value;
  // Applies to the first part alone. A head of 42 bits leaves 11 trailing zero bits in a double,
  // so its product with an integer of up to 11 bits is exact.
  int headBits;
  std::vector<double> parts;
};

// The closure copies both numbers, so it stays valid after this call returns. The quotient is
// rounded to the precision of the number passed in.
std::function<void(mpfr_ptr)> ratio(long numerator, long denominator) {
  return [=](mpfr_ptr r) {
    mpfr_set_si(r, numerator, MPFR_RNDN);
    mpfr_div_si(r, r, denominator, MPFR_RNDN);
  };
}

// For ln 2 with a 42-bit head, the significand 0xB17217F7D1CF79AC... is cut after 0xB17217F7D1C,
// and the tail must be the double nearest to what remains. As each part is rounded to nearest, a
// remainder may also be negative.
void expectSplit(const SplitRow& row) {
  SCOPED_TRACE(row.name);
  // Needs clearly more precision than the parts cover together, at least 3 * 53 = 159 bits for
  // pi/2, or the last part would be compared with rounding error.
  oracle::Number rest;
  row.value(rest.get());
  for (std::size_t k = 0; k < row.parts.size(); ++k) {
    // Rounding straight to the wanted width avoids rounding twice; with at most 53 bits the
    // conversion to double below is then exact.
    oracle::Number part(k == 0 ? row.headBits : 53);
    mpfr_set(part.get(), rest.get(), MPFR_RNDN);
    const double expected = oracle::toDouble(part.get());
    EXPECT_EQ(bitsOf(row.parts[k]), bitsOf(expected))
        << "part " << k << ": " << std::hexfloat << row.parts[k] << " where MPFR gives " << expected;
    // Subtracts the expected part, not the one in the row, so a wrong constant does not also make
    // the parts after it fail.
    mpfr_sub_d(rest.get(), rest.get(), expected, MPFR_RNDN);  // exact
  }
}

TEST(ConstantsTest, VectorLogarithmConstantsAreTheirMpfrValues) {
  const auto ln2 = [](mpfr_ptr r) { mpfr_const_log2(r, MPFR_RNDN); };
  // The coefficients alternate in sign as (-1)^(k+1) / k, the Taylor series of ln(1 + x).
  const SplitRow rows[] = {
      {"kLn2Head42, kLn2Tail42", ln2, 42, {vec::kLn2Head42, vec::kLn2Tail42}},
      {"kLogC3", ratio(1, 3), 53, {vec::kLogC3}},
      {"kLogC4", ratio(-1, 4), 53, {vec::kLogC4}},
      {"kLogC5", ratio(1, 5), 53, {vec::kLogC5}},
      {"kLogC6", ratio(-1, 6), 53, {vec::kLogC6}},
      {"kLogC7", ratio(1, 7), 53, {vec::kLogC7}},
      {"kLogC8", ratio(-1, 8), 53, {vec::kLogC8}},
      {"kLogC9", ratio(1, 9), 53, {vec::kLogC9}},
  };
  for (const SplitRow& row : rows) expectSplit(row);
}

TEST(ConstantsTest, VectorLogarithmBaseConstantsAreTheirMpfrValues) {
  // Yields 1 / ln(base), which is the logarithm of e to that base: about 1.4427 for 2 and 0.4343
  // for 10.
  const auto inverseLog = [](long base) {
    return [=](mpfr_ptr r) {
      mpfr_set_si(r, base, MPFR_RNDN);
      mpfr_log(r, r, MPFR_RNDN);
      mpfr_si_div(r, 1, r, MPFR_RNDN);
    };
  };
  const SplitRow rows[] = {
      {"kLog2eHead53, kLog2eTail53", inverseLog(2), 53, {vec::kLog2eHead53, vec::kLog2eTail53}},
      {"kLog10eHead, kLog10eTail", inverseLog(10), 53, {vec::kLog10eHead, vec::kLog10eTail}},
  };
  for (const SplitRow& row : rows) expectSplit(row);
}
TEST(ConstantsTest, VectorCircularAndExponentialConstantsAreTheirMpfrValues) {
  const auto pi = [](long numerator, long denominator) {
    return [=](mpfr_ptr r) {
      mpfr_const_pi(r, MPFR_RNDN);
      mpfr_mul_si(r, r, numerator, MPFR_RNDN);
      mpfr_div_si(r, r, denominator, MPFR_RNDN);
    };
  };
  const auto ln2 = [](long numerator, long denominator) {
    return [=](mpfr_ptr r) {
      // Despite its name, mpfr_const_log2 gives the natural logarithm of 2.
      mpfr_const_log2(r, MPFR_RNDN);
      mpfr_mul_si(r, r, numerator, MPFR_RNDN);
      mpfr_div_si(r, r, denominator, MPFR_RNDN);
    };
  };
  // Takes the function by value and copies it into the closure, since the argument is a temporary:
  // inverse(ln2(1, 64)) gives 64 / ln 2, about 92.33.
  const auto inverse = [](std::function<void(mpfr_ptr)> value) {
    return [=](mpfr_ptr r) {
      value(r);
      mpfr_si_div(r, 1, r, MPFR_RNDN);
    };
  };
  // ln2^k / k!
  const auto expCoefficient = [](int k) {
    // These are the Taylor coefficients of 2^x; k = 2 gives 0.6931^2 / 2, about 0.2402. The
    // factorial has its own number because r already holds the power.
    return [=](mpfr_ptr r) {
      mpfr_const_log2(r, MPFR_RNDN);
      mpfr_pow_si(r, r, k, MPFR_RNDN);
      oracle::Number factorial;
      mpfr_fac_ui(factorial.get(), k, MPFR_RNDN);
      mpfr_div(r, r, factorial.get(), MPFR_RNDN);
    };
  };
  // The 36-bit head of ln 2 / 64 keeps 17 trailing zero bits, so multiples of it by integers of up
  // to 17 bits are exact; the middle and low parts carry the rest.
  const SplitRow rows[] = {
      {"kHalfPi1, kHalfPi2, kHalfPi3", pi(1, 2), 53, {vec::kHalfPi1, vec::kHalfPi2, vec::kHalfPi3}},
      {"kPi1, kPi2", pi(1, 1), 53, {vec::kPi1, vec::kPi2}},
      {"kTwoOverPi", inverse(pi(1, 2)), 53, {vec::kTwoOverPi}},
      {"kLn2Head, kLn2Tail", ln2(1, 1), 53, {vec::kLn2Head, vec::kLn2Tail}},
      {"kLn2By64High, kLn2By64Middle, kLn2By64Low", ln2(1, 64), 36,
       {vec::kLn2By64High, vec::kLn2By64Middle, vec::kLn2By64Low}},
      {"kSixtyFourOverLn2", inverse(ln2(1, 64)), 53, {vec::kSixtyFourOverLn2}},
      {"kExpC2", expCoefficient(2), 53, {vec::kExpC2}},
      {"kExpC3", expCoefficient(3), 53, {vec::kExpC3}},
      {"kExpC4", expCoefficient(4), 53, {vec::kExpC4}},
      {"kExpC5", expCoefficient(5), 53, {vec::kExpC5}},
      {"kExpC6", expCoefficient(6), 53, {vec::kExpC6}},
  };
  for (const SplitRow& row : rows) expectSplit(row);
}


}  // namespace
