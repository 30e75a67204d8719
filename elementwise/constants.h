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

// --- tan and tanh: the words of their large-argument tests ---
// Compared with the upper 32 bits of the part that gives e^(2w) (tan: the
// imaginary part; tanh: the real part), rotated left by one bit so that the
// sign is bit 0 (rotated::upperWord).
// 0x80EEA000 is the word of 373 (double 0x4077500000000000): above it lie
// w >= 373 + 2^-12, w <= -373, the infinities and the NaNs, where the other
// part of the exact result is below half the smallest subnormal double.
constexpr uint32_t largeTangentWord = 0x80EEA000;
// 0xFFF00000: from here up, a NaN with its quiet bit set (either sign).
constexpr uint32_t quietNaNRotatedWord = 0xFFF00000;

// --- Hyperbolic functions (sinh, cosh, tanh) ---
// 0.5: below this |x| the hyperbolic kernels take e^x - e^-x and
// e^(2x) - 1 from e^x - 1 (extendedExpMinus1), where the difference of the
// rounded exponential and 1 or its reciprocal would cancel.
constexpr long double smallHyperbolicArgument = 0.5L;
// 16-bit word 0x8068: the upper 16 bits of 20.0 (0x4034) rotated left by one
// (the sign moves to bit 0). A finite x whose rotated upper 16 bits are at
// least this has |x| >= 20, where tanh x is +-1 to within 1e-17.
constexpr uint16_t tanhSaturationWord = 0x8068;
// --- gammaln, trigamma, tetragamma (plain double precision) ---------------
namespace lanczos {
// The series of gammaln: shift 5, six terms after c0.
constexpr double c0 = 0x1.00000000D0EC7p+0;    // 0x3FF00000000D0EC7 = 1.000000000190015
constexpr double c1 = 0x1.30B869F76170Ap+6;    // 0x40530B869F76170A = 76.18009172947146
constexpr double c2 = -0x1.5A0572B143656p+6;   // 0xC055A0572B143656 = -86.50532032941678
constexpr double c3 = 0x1.8039BF13B4CC6p+4;    // 0x4038039BF13B4CC6 = 24.01409824083091
constexpr double c4 = -0x1.3B5348DCDCC8Cp+0;   // 0xBFF3B5348DCDCC8C = -1.231739572450155
constexpr double c5 = 0x1.3CD7319EC12D8p-10;   // 0x3F53CD7319EC12D8 = 0.001208650973866179
constexpr double c6 = -0x1.6A1181C0E9888p-18;  // 0xBED6A1181C0E9888 = -5.395239384953e-06
constexpr double shift = 0x1.6p+2;             // 0x4016000000000000 = 5.5, the shift plus one half
// 0x3FED67F1C864BEB5 = 0.9189385332046728, the double nearest ln sqrt(2 pi).
constexpr double lnSqrtTwoPi = 0x1.D67F1C864BEB5p-1;
// 0x3FF250D048E7A1BC = 1.1447298858494, the value gammaln uses for ln pi:
// one unit in the last place below the double nearest ln pi.
constexpr double lnPi = 0x1.250D048E7A1BCp+0;
}  // namespace lanczos

namespace polygamma {
constexpr double pi = 0x1.921FB54442D18p+1;                   // 0x400921FB54442D18 = 3.141592653589793
constexpr double smallArgumentLimit = 0x1.A36E2EB1C432Dp-14;  // 0x3F1A36E2EB1C432D = 0.0001 (inclusive)
constexpr double asymptoticStart = 0x1p+3;                    // 0x4020000000000000 = 8 (inclusive)
constexpr double zeta2 = 0x1.A51A6625307D3p+0;                // 0x3FFA51A6625307D3 = 1.6449340668482264 = zeta(2)
constexpr double twoZeta3 = 0x1.33BA004F00621p+1;             // 0x40033BA004F00621 = 2.4041138063191885 = 2 zeta(3)
constexpr double sixZeta4 = 0x1.9F9CB402BC46Cp+2;             // 0x4019F9CB402BC46C = 6.493939402266829 = 6 zeta(4)
constexpr double oneSixth = 0x1.5555555555555p-3;             // 0x3FC5555555555555 = 0.16666666666666666
constexpr double oneThirtieth = 0x1.1111111111111p-5;         // 0x3FA1111111111111 = 0.03333333333333333
constexpr double oneFortySecond = 0x1.8618618618618p-6;       // 0x3F98618618618618 = 0.023809523809523808
constexpr double fiveSixtySixths = 0x1.364D9364D9365p-4;      // 0x3FB364D9364D9365 = 0.07575757575757576
constexpr double threeTenths = 0x1.3333333333333p-2;          // 0x3FD3333333333333 = 0.3
}  // namespace polygamma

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

// --- asin, acos, atan, asinh, acosh, atanh ---
// Extended 0xBFFD:B17217F7D1CF79AC = -0.3465735902799726547 = -ln 2 / 2 (the
// x87's ln 2 scaled exactly by -1/2).
constexpr long double negHalfLn2 = -0xB17217F7D1CF79ACp-65L;
// Extended 0xBFFC:B17217F7D1CF79AC = -0.1732867951399863274 = -ln 2 / 4 (the
// x87's ln 2 scaled exactly by -1/4).
constexpr long double negQuarterLn2 = -0xB17217F7D1CF79ACp-66L;

}  // namespace constants

#endif  // ELEMENTWISE_CONSTANTS_H
