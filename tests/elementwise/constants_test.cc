// The extended and double constants of the kernels, checked bit by bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/rotated_words.h"

namespace {

struct ExtendedBits {
  uint64_t significand;
  uint16_t signExponent;
};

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
  EXPECT_EQ(bitsOf(static_cast<double>(constants::pi)), 0x400921FB54442D18ULL);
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
  EXPECT_LT(rotated::upperHalfword(19.999999999999996), constants::tanhSaturationWord);
  EXPECT_GE(rotated::upperHalfword(-20.0), constants::tanhSaturationWord);

  EXPECT_EQ(rotated::upperWord(373.0), constants::largeTangentWord);
  EXPECT_GT(rotated::upperWord(373.0 + 0x1p-12), constants::largeTangentWord);
  EXPECT_LE(rotated::upperWord(373.0 + 0x1p-13), constants::largeTangentWord);
  EXPECT_GT(rotated::upperWord(-373.0), constants::largeTangentWord);
  EXPECT_LE(rotated::upperWord(-372.99999999999994), constants::largeTangentWord);

  EXPECT_LT(rotated::upperWord(fromBits(0x7FF0000000000000ULL)), constants::quietNaNRotatedWord);
  EXPECT_LT(rotated::upperWord(fromBits(0xFFF0000000000000ULL)), constants::quietNaNRotatedWord);
  EXPECT_LT(rotated::upperWord(fromBits(0x7FF0000000000001ULL)), constants::quietNaNRotatedWord);
  EXPECT_GE(rotated::upperWord(fromBits(0x7FF8000000000000ULL)), constants::quietNaNRotatedWord);
  EXPECT_GE(rotated::upperWord(fromBits(0xFFF8000000000000ULL)), constants::quietNaNRotatedWord);
}

}  // namespace
