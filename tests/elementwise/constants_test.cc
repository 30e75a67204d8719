// The extended and double constants of the kernels, checked bit by bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

// The scaled logarithm constants of asin, acos, atan, asinh, acosh and atanh:
// the x87's ln 2 times exactly -1/2 and -1/4 (ln 2 / 2 is halfLn2 above).
TEST(ConstantsTest, InverseFunctionConstantsHaveTheirBits) {
  const ExtendedBits negHalf = bitsOf(constants::negHalfLn2);
  EXPECT_EQ(negHalf.significand, 0xB17217F7D1CF79ACULL);
  EXPECT_EQ(negHalf.signExponent, 0xBFFD);
  const ExtendedBits negQuarter = bitsOf(constants::negQuarterLn2);
  EXPECT_EQ(negQuarter.significand, 0xB17217F7D1CF79ACULL);
  EXPECT_EQ(negQuarter.signExponent, 0xBFFC);
}

}  // namespace
