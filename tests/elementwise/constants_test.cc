// The extended and double constants of the kernels, checked bit by bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "elementwise/constants.h"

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

}  // namespace

namespace {

// The upper `bits` bits of x's pattern rotated left by one (sign to bit 0).
uint32_t rotatedUpperBits(double x, int bits) {
  const uint32_t upper = static_cast<uint32_t>(bitsOf(x) >> (64 - bits));
  const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  return ((upper << 1) | (upper >> (bits - 1))) & mask;
}

// The comparison words of tanh mark the thresholds their comments name.
TEST(HyperbolicConstantsTest, ComparisonWordsMarkTheirThresholds) {
  EXPECT_EQ(rotatedUpperBits(20.0, 16), constants::tanhSaturationWord);
  EXPECT_LT(rotatedUpperBits(19.999999999999996, 16), constants::tanhSaturationWord);
  EXPECT_GE(rotatedUpperBits(-20.0, 16), constants::tanhSaturationWord);

  EXPECT_EQ(rotatedUpperBits(373.0, 32), constants::tanhLargeRealWord);
  EXPECT_GT(rotatedUpperBits(373.0 + 0x1p-12, 32), constants::tanhLargeRealWord);
  EXPECT_GT(rotatedUpperBits(-373.0, 32), constants::tanhLargeRealWord);

  EXPECT_EQ(rotatedUpperBits(-constants::defaultNaN(), 32), constants::quietNaNRotatedWord);
  EXPECT_GT(rotatedUpperBits(constants::defaultNaN(), 32), constants::quietNaNRotatedWord);
  EXPECT_LT(rotatedUpperBits(-std::numeric_limits<double>::infinity(), 32), constants::quietNaNRotatedWord);
}

}  // namespace
