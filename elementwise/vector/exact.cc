// The block evaluators of rounding, abs, sign, the angle of real numbers and
// the quiet copy (see exact.h): the branch-free rules of branch_free.h on
// four lanes, every lane certain.
#include "elementwise/vector/exact.h"

#include "elementwise/constants.h"
#include "elementwise/vector/branch_free.h"

#if EXACTMEX_VECTOR
namespace vec::exact {
namespace {

using branch_free::everyLane;

// The x87's pi rounded to double, 3.141592653589793.
constexpr double kPi = static_cast<double>(constants::pi);

template <x87::Rounding direction>
VECTOR_AVX2 Block<1> toIntegerOf(Doubles x) {
  return {{branch_free::four_lanes::toInteger<direction>(x)}, everyLane()};
}
VECTOR_AVX2 Block<1> roundHalfUpOf(Doubles x) { return {{branch_free::four_lanes::roundHalfUp(x)}, everyLane()}; }
VECTOR_AVX2 Block<1> absoluteOf(Doubles x) { return {{branch_free::four_lanes::absolute(x)}, everyLane()}; }
VECTOR_AVX2 Block<1> signumOf(Doubles x) { return {{branch_free::four_lanes::signum(x)}, everyLane()}; }
VECTOR_AVX2 Block<1> realAngleOf(Doubles x) { return {{branch_free::four_lanes::realAngle(x, kPi)}, everyLane()}; }
VECTOR_AVX2 Block<1> quietCopyOf(Doubles x) { return {{branch_free::four_lanes::quietCopy(x)}, everyLane()}; }

}  // namespace

const FastPath<RealRule> toNearestInteger{walk<toIntegerOf<x87::Rounding::toNearest>, RealRule>};
const FastPath<RealRule> downwardInteger{walk<toIntegerOf<x87::Rounding::downward>, RealRule>};
const FastPath<RealRule> upwardInteger{walk<toIntegerOf<x87::Rounding::upward>, RealRule>};
const FastPath<RealRule> towardZeroInteger{walk<toIntegerOf<x87::Rounding::towardZero>, RealRule>};
const FastPath<RealRule> roundHalfUp{walk<roundHalfUpOf, RealRule, double, false, _MM_ROUND_DOWN>};
const FastPath<RealRule> absolute{walk<absoluteOf, RealRule>};
const FastPath<RealRule> signum{walk<signumOf, RealRule>};
const FastPath<RealRule> realAngle{walk<realAngleOf, RealRule>};
const FastPath<RealRule> quietCopy{walk<quietCopyOf, RealRule>};

}  // namespace vec::exact
#endif  // EXACTMEX_VECTOR
