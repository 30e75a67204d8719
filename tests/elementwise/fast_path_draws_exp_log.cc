// The draws of the exponential and logarithm fast paths (sqrt, exp, pow2,
// log, log2, log10).
#include "tests/elementwise/fast_path_draws.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"

namespace fastpath {

namespace {

using accuracy::logUniform;
using sampling::anySign;
using sampling::kInf;
using sampling::kNaN;
using sampling::single;
using sampling::uniform;

// Special values and the edges of every fast domain: of exp and pow2, of
// the logarithms, of sqrt (a negative element among positive ones), of
// pow2(f, e) (exponents at the subnormal and overflow edges) and of
// [f, e] = log2(x).
const std::vector<double>* expLogSpecials() {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid. Some entries bracket an edge: 0x1.6200000000001p+9 is the first double above 708, and
  // 0x1.fffffffffffffp-31 the last one below 2^-30.
  static const std::vector<double> values = {
      0.0, -0.0, kInf, -kInf, kNaN, -kNaN, 1.0, -1.0, 0x1p-1074, -0x1p-1074, 0x1p-1022, -0x1p-1022,
      0x1.fffffffffffffp-1023, 0x1.fffffffffffffp+1023, -0x1.fffffffffffffp+1023, 0x1p-30, -0x1p-30,
      0x1.fffffffffffffp-31, 708.0, -708.0, 0x1.6200000000001p+9, 709.782712893384, 709.79, -745.2, -745.1,
      1.0 - 0x1p-53, 1.0 + 0x1p-52, 0.5, 2.0, 1.0 + 0x1p-8, 1.0 - 0x1p-9, -4.0, -1023.0, -1022.9, -1022.0,
      -1022.5, 1023.9, 1024.0, -0.5, 0.75, 3.7};
  return &values;
}

// The special parts of complex logarithms.
const std::vector<double>* complexLogSpecials() {
  // Squares of 2^480 and 2^500 still fit in a double, while the square of the largest double
  // overflows.
  static const std::vector<double> values = {0.0,        -0.0,     kInf,     -kInf,     kNaN,
                                             1.0,        -1.0,     0x1p-1074, -0x1p-1022, 0x1p-480,
                                             0x1p+480,   -0x1p+500, 0x1.fffffffffffffp+1023};
  return &values;
}

double everyMagnitudeValue(Random& random, size_t) { return logUniform(random, -1074, 1024); }
double everyPositiveMagnitudeValue(Random& random, size_t) { return logUniform(random, -1074, 1024, true); }
// Both ends lie just past the point where e^x leaves the double range: it overflows above about
// 709.78 and rounds to 0 below about -745.13.
double uniformExpRangeValue(Random& random, size_t) { return uniform(random, -746, 710); }
// Likewise for 2^x, which overflows from 1024 up and rounds to 0 from -1075 down.
double uniformPow2RangeValue(Random& random, size_t) { return uniform(random, -1080, 1030); }
double moderateMagnitudeValue(Random& random, size_t) { return logUniform(random, -40, 10); }
double unitIntervalValue(Random& random, size_t) { return uniform(random, -1, 1); }
double twelveAroundZeroValue(Random& random, size_t) { return 12 * uniform(random, -1, 1); }

double nearExpEdgesValue(Random& random, size_t) {
  // Half of ln 2 is where the nearest integer to x / ln 2 changes from 0 to 1.
  const double edges[] = {0x1p-30, 708.0, 8.0, 0.5 * std::log(2.0), std::log(2.0)};
  const double edge = edges[random() % 5];
  // The offset is relative, so draws fall on both sides of the edge: around 708 they stay within
  // about 6.4e-10.
  const double x = edge * (1 + 0x1p-40 * uniform(random, -1, 1));
  return anySign(random, x);
}

double integersAndHalvesValue(Random& random, size_t) {
  // The cast to int comes before the subtraction because random() is unsigned. The results run
  // from -1000 to 999.5 in steps of a half; a remainder of 3 gives -1997 / 2 = -998.5.
  return static_cast<double>(static_cast<int>(random() % 4000) - 2000) / 2;
}

// pow2(f, e): f of every magnitude, e across the exponent range and beyond;
// among the first 4000 elements, special values in either operand.
Point fractionAndExponentPoint(Random& random, size_t k) {
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, -1023.0, -1022.9, -1022.0, 1023.9, 1024.0, 0.5, -0.5};
  Point point{logUniform(random, -1074, 1024), uniform(random, -1100, 1100)};
  // The two conditions overlap: k = 2 replaces only f, k = 3 only e, and k = 6 both, so special
  // values also meet each other.
  if (k < 4000 && k % 2 == 0) point.a = specials[random() % std::size(specials)];
  if (k < 4000 && k % 3 == 0) point.b = specials[random() % std::size(specials)];
  return point;
}

// Every magnitude, and among the first 4000 elements special values.
double everyMagnitudeWithSpecialsValue(Random& random, size_t k) {
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, 0x1p-1074, -0x1p-1022, 0x1.fffffffffffffp+1023, 1.0, -0.5};
  const double x = logUniform(random, -1074, 1024);
  // Every third element up to k = 3999 is special, so special values sit between ordinary
  // neighbours rather than in a block of their own.
  return k < 4000 && k % 3 == 0 ? specials[random() % std::size(specials)] : x;
}

double nearOneValue(Random& random, size_t) { return 1 + uniform(random, -0x1p-6, 0x1p-6); }
// So close to 1 the sum has few values to round to: about 4096 doubles above 1 and 8192 below,
// with 1 itself among them.
double veryNearOneValue(Random& random, size_t) { return 1 + 0x1p-40 * uniform(random, -1, 1); }

double powersOfTwoAndTenValue(Random& random, size_t) {
  // Powers from -300 to 299 keep 10^power a normal, finite double.
  const int power = static_cast<int>(random() % 600) - 300;
  return (random() & 1) ? std::ldexp(1.0, power) : std::pow(10.0, power);
}

Point standardNormalPoint(Random& random, size_t) {
  // A new distribution for each point, so no value it may hold back carries over from one element
  // to the next.
  std::normal_distribution<double> normal;
  const double re = normal(random);
  return {re, normal(random)};
}

Point moderatePartsPoint(Random& random, size_t) {
  const double re = logUniform(random, -20, 20);
  return {re, logUniform(random, -20, 20)};
}

// |z| = 1 + d with |d| from 2^-53 to 2^-1: the exact p + q - 1 zone.
Point nearUnitCirclePoint(Random& random, size_t) {
  // The radius stays between 0.5 and 1.5. For the smallest d, the rounding here and in the
  // products below is as large as d itself.
  const double radius = 1 + anySign(random, logUniform(random, -53, -1, true));
  // The bounds stop about 2.7e-6 short of pi; nearNegativeRealAxisPoint covers the axis itself.
  const double angle = uniform(random, -3.14159, 3.14159);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// One part 2^9 to 2^40 times the other.
Point unbalancedPartsPoint(Random& random, size_t) {
  const double big = logUniform(random, -30, 30);
  const double small = big * logUniform(random, -40, -9);
  // Either part may be the large one, so code that orders the parts by magnitude is tried both
  // ways.
  return (random() & 1) ? Point{big, small} : Point{small, big};
}

Point tinyAndHugeModuliPoint(Random& random, size_t) {
  // Both parts share the range, from 2^-1074 to 2^-450 or from 2^400 to 2^1024. Squaring them
  // directly would underflow to 0 for parts below about 2^-537 and overflow from 2^512 up.
  const int lo = (random() & 1) ? -1074 : 400;
  const double re = logUniform(random, lo, lo + 624);
  return {re, logUniform(random, lo, lo + 624)};
}

Point partsOfEveryMagnitudePoint(Random& random, size_t) {
  const double re = logUniform(random, -1074, 1024);
  return {re, logUniform(random, -1074, 1024)};
}

Point onePartZeroPoint(Random& random, size_t) {
  const double part = logUniform(random, -1074, 1024);
  // The sign of the zero matters: with a negative real part, an imaginary +0 gives the angle pi
  // and -0 gives -pi.
  const double zero = anySign(random, 0.0);
  return (random() & 1) ? Point{part, zero} : Point{zero, part};
}

Point nearNegativeRealAxisPoint(Random& random, size_t) {
  // A quarter of the points lie on the axis, with a zero of either sign; the others lie within
  // 2^-10 of it.
  const double im = (random() % 4 == 0) ? anySign(random, 0.0) : logUniform(random, -1074, -10);
  // The positive draw is negated, so the real part is negative in every point.
  return {-logUniform(random, -20, 20, true), im};
}

}  // namespace

Draw everyMagnitude() { return {"every magnitude, both signs", single<everyMagnitudeValue>, expLogSpecials()}; }
// Only the drawn values are positive; the special list still brings in negative numbers, zeros and
// NaNs.
Draw everyPositiveMagnitude() {
  return {"every magnitude, positive", single<everyPositiveMagnitudeValue>, expLogSpecials()};
}
Draw uniformExpRange() { return {"uniform in [-746, 710]", single<uniformExpRangeValue>, expLogSpecials()}; }
Draw uniformPow2Range() { return {"uniform in [-1080, 1030]", single<uniformPow2RangeValue>, expLogSpecials()}; }
Draw moderateMagnitude() {
  return {"magnitude in [2^-40, 2^10)", single<moderateMagnitudeValue>, expLogSpecials()};
}
Draw unitInterval() { return {"uniform in [-1, 1]", single<unitIntervalValue>, expLogSpecials()}; }
Draw twelveAroundZero() { return {"uniform in [-12, 12]", single<twelveAroundZeroValue>, expLogSpecials()}; }
Draw nearExpEdges() { return {"near the domain's edges", single<nearExpEdgesValue>, expLogSpecials()}; }
Draw integersAndHalves() { return {"integers and halves", single<integersAndHalvesValue>, expLogSpecials()}; }
// Passed without single, since both operands are drawn; single would set the second to 0.
Draw fractionAndExponent() { return {"fraction and exponent", fractionAndExponentPoint, expLogSpecials()}; }
Draw everyMagnitudeWithSpecials() {
  return {"every magnitude, specials among them", single<everyMagnitudeWithSpecialsValue>, expLogSpecials()};
}
Draw nearOne() { return {"within 2^-6 of 1", single<nearOneValue>, expLogSpecials()}; }
Draw veryNearOne() { return {"within 2^-40 of 1", single<veryNearOneValue>, expLogSpecials()}; }
Draw powersOfTwoAndTen() { return {"powers of 2 and 10", single<powersOfTwoAndTenValue>, expLogSpecials()}; }
Draw standardNormalParts() { return {"standard normal parts", standardNormalPoint, complexLogSpecials()}; }
Draw moderateParts() { return {"parts in 2^+-20, both signs", moderatePartsPoint, complexLogSpecials()}; }
Draw nearUnitCircle() { return {"near the unit circle", nearUnitCirclePoint, complexLogSpecials()}; }
Draw unbalancedParts() {
  return {"one part 2^9 to 2^40 times the other", unbalancedPartsPoint, complexLogSpecials()};
}
Draw tinyAndHugeModuli() { return {"tiny and huge moduli", tinyAndHugeModuliPoint, complexLogSpecials()}; }
Draw partsOfEveryMagnitude() {
  return {"parts of every magnitude", partsOfEveryMagnitudePoint, complexLogSpecials()};
}
Draw onePartZero() { return {"a part zero", onePartZeroPoint, complexLogSpecials()}; }
Draw nearNegativeRealAxis() {
  return {"near the negative real axis", nearNegativeRealAxisPoint, complexLogSpecials()};
}

}  // namespace fastpath
