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

// --- log2 and log10 ---

// Double 0x40122123045B5DEC = 4.532360141827194 = pi / ln 2: the imaginary
// part of log2 of a negative real.
constexpr double k2 = 0x1.22123045B5DECp+2;
// Double 0x40022123045B5DEC = 2.266180070913597 = pi / (2 ln 2).
constexpr double halfK2 = 0x1.22123045B5DECp+1;
// Double 0x3FF5D47C4CB2FBA1 = 1.3643763538418414 = pi / ln 10: the imaginary
// part of log10 of a negative real.
constexpr double k10 = 0x1.5D47C4CB2FBA1p+0;
// Double 0x3FE5D47C4CB2FBA1 = 0.6821881769209207 = pi / (2 ln 10).
constexpr double halfK10 = 0x1.5D47C4CB2FBA1p-1;
// Extended 0x3FFD:9A209A84FBCFF799 = 0.30102999566398120 = log10 2 (the x87's own constant).
constexpr long double log10Of2 = 0x9A209A84FBCFF799p-65L;
// Extended 0x3FFC:9A209A84FBCFF799 = 0.15051499783199060 = log10(2) / 2.
constexpr long double halfLog10Of2 = 0x9A209A84FBCFF799p-66L;
// Extended 0x3FFD:DE5BD8A937287196 = 0.43429448190325183 for log10 e: one
// unit in the last place above the extended value nearest to log10 e
// (0x...195), kept as the rules give it. Turns an angle into log10's
// imaginary part.
constexpr long double log10eRule = 0xDE5BD8A937287196p-65L;

}  // namespace constants

#endif  // ELEMENTWISE_CONSTANTS_H
