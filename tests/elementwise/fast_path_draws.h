// Where the fast-path comparisons take their inputs: per family, the zones
// of inputs (generic ones and those where the fast paths hand over to the
// x87 path or where formulas cancel) and the special values.
#ifndef TESTS_ELEMENTWISE_FAST_PATH_DRAWS_H
#define TESTS_ELEMENTWISE_FAST_PATH_DRAWS_H

#include "tests/elementwise/fast_path_compare.h"

namespace fastpath {

// sin, cos, tan, cis, sinh, cosh, tanh, complex exp and pow2.
Draw circularZones();            // angles of every zone
Draw circularZonePairs();        // complex: parts from different zones
Draw circularZonePairsOverLn2(); // the same over ln 2, for pow2
Draw nearZero();                 // across the series of sinh and tanh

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
Draw acoshZones();
Draw atanhZones();
Draw inverseComplexZones();
Draw atan2Zones();

// round, ceil, floor, fix, abs, sign, angle, mod, rem, complex, xor, lxor.
Draw generic();
Draw genericPairs();
Draw exactComplexPairs();  // abs, angle, sign
Draw divisionPairs();
Draw truthValues();

}  // namespace fastpath

#endif  // TESTS_ELEMENTWISE_FAST_PATH_DRAWS_H
