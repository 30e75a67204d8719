// Where the fast-path comparisons take their inputs: per family, the zones
// of inputs (generic ones and those where the fast paths hand over to the
// x87 path or where formulas cancel) and the special values.
#ifndef TESTS_ELEMENTWISE_FAST_PATH_DRAWS_H
#define TESTS_ELEMENTWISE_FAST_PATH_DRAWS_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>

#include "tests/elementwise/fast_path_compare.h"

namespace fastpath {

// What the families' draws are made of.
namespace sampling {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline double anySign(Random& random, double x) { return (random() & 1) ? -x : x; }

inline double uniform(Random& random, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random);
}

inline int64_t integer(Random& random, int64_t lo, int64_t hi) {
  return std::uniform_int_distribution<int64_t>(lo, hi)(random);
}

// A draw of one real value per element.
template <double (*value)(Random&, size_t)>
Point single(Random& random, size_t k) {
  return {value(random, k), 0};
}

}  // namespace sampling

// sin, cos, tan, cis, sinh, cosh, tanh, complex exp and pow2.
Draw circularZones();            // angles of every zone
Draw circularZonePairs();        // complex: parts from different zones
Draw circularZonePairsOverLn2(); // the same over ln 2, for pow2
Draw nearZero();                 // across the series of sinh and tanh
Draw smallRealPart();            // complex: across the series of sinh, cosh, tanh
Draw smallImaginaryPart();       // complex: across the series of sin, cos, tan

// sqrt, exp, pow2, log, log2, log10.
Draw everyMagnitude();
Draw everyPositiveMagnitude();
Draw uniformExpRange();
Draw uniformPow2Range();
Draw moderateMagnitude();
Draw unitInterval();
Draw twelveAroundZero();
Draw nearExpEdges();
Draw integersAndHalves();
Draw fractionAndExponent();
Draw everyMagnitudeWithSpecials();
Draw nearOne();
Draw veryNearOne();
Draw powersOfTwoAndTen();
// complex logarithms
Draw standardNormalParts();
Draw moderateParts();
Draw nearUnitCircle();
Draw unbalancedParts();
Draw tinyAndHugeModuli();
Draw partsOfEveryMagnitude();
Draw onePartZero();
Draw nearNegativeRealAxis();

// atan, atan2, asin, acos, asinh, acosh, atanh.
Draw atanZones();
Draw unitZones();  // asin, acos
Draw asinhZones();
Draw asinhNearZero();
Draw acoshNearOne();
Draw acoshZones();
Draw atanhZones();
Draw inverseComplexZones();
Draw atan2Zones();

// gammaln, trigamma, tetragamma.
Draw specialFunctionZones();

// round, ceil, floor, fix, abs, sign, angle, mod, rem, complex, xor, lxor.
Draw generic();
Draw genericPairs();
Draw exactComplexPairs();  // abs, angle, sign
Draw divisionPairs();
Draw truthValues();

}  // namespace fastpath

#endif  // TESTS_ELEMENTWISE_FAST_PATH_DRAWS_H
