// Constants of the extended-precision kernels whose exact bits matter.
// Each is written by its bits (hexadecimal significand and power of two,
// exact), with its decimal value and meaning beside it; the unit test
// ConstantsTest checks the bits.
#ifndef ELEMENTWISE_CONSTANTS_H
#define ELEMENTWISE_CONSTANTS_H

#include <cstdint>
#include <cstring>

namespace constants {

// Extended 0x3FFF:B8AA3B295C17F0BC = 1.4426950408889634 = log2 e (the x87's own constant).
constexpr long double log2e = 0xB8AA3B295C17F0BCp-63L;
// Extended 0x3FFE:B17217F7D1CF79AC = 0.6931471805599453 = ln 2 (the x87's own constant).
constexpr long double ln2 = 0xB17217F7D1CF79ACp-64L;
// Extended 0x3FFD:B17217F7D1CF79AC = 0.34657359027997265 = ln 2 / 2.
constexpr long double halfLn2 = 0xB17217F7D1CF79ACp-65L;
// Extended 0x4000:C90FDAA22168C235 = 3.14159265358979323851 = pi (the x87's own constant);
// stored as a double it is 0x400921FB54442D18 = 3.141592653589793.
constexpr long double pi = 0xC90FDAA22168C235p-62L;
// Double 0x3FF921FB54442D18 = 1.5707963267948966 = pi / 2 rounded to double.
constexpr double halfPi = 0x1.921FB54442D18p+0;
// Double 0x401921FB54442D18 = 6.283185307179586 = 2 pi rounded to double: the
// period of every angle the kernels reduce.
constexpr double twoPiDouble = 0x1.921FB54442D18p+2;
// Extended 0x3FFF:8000000000000168 = 1 + 360 * 2^-63, the extended value
// nearest to 2 pi / twoPiDouble: stretches [0, twoPiDouble) onto [0, 2 pi).
constexpr long double angleStretch = 0x8000000000000168p-63L;
// Single 0x44000000 = 512: beyond this ratio of squares a complex logarithm
// takes the unbalanced branch.
constexpr long double ratioLimit = 512.0L;

// Double 0xFFF8000000000000: the default NaN, the quiet NaN with the sign bit
// set that an invalid operation gives.
constexpr uint64_t defaultNaNBits = 0xFFF8000000000000ULL;
inline double defaultNaN() {
  double d;
  std::memcpy(&d, &defaultNaNBits, sizeof d);
  return d;
}

// --- asin, acos, atan, asinh, acosh, atanh ---
// Extended 0xBFFD:B17217F7D1CF79AC = -0.3465735902799726547 = -ln 2 / 2 (the
// x87's ln 2 scaled exactly by -1/2).
constexpr long double negHalfLn2 = -0xB17217F7D1CF79ACp-65L;
// Extended 0xBFFC:B17217F7D1CF79AC = -0.1732867951399863274 = -ln 2 / 4 (the
// x87's ln 2 scaled exactly by -1/4).
constexpr long double negQuarterLn2 = -0xB17217F7D1CF79ACp-66L;

}  // namespace constants

#endif  // ELEMENTWISE_CONSTANTS_H
