// The block evaluators of xor and lxor (see exact.h): the branch-free rule
// of branch_free.h on four lanes, every lane certain. lxor's bytes are the
// driver's store of the lanes' 0 and 1.
#include "elementwise/vector/exact.h"

#include "elementwise/vector/branch_free.h"

#if EXACTMEX_VECTOR
namespace vec::exact {
namespace {

using branch_free::everyLane;

VECTOR_AVX2 Block<1> realExclusiveOrOf(Doubles a, Doubles b) {
  return {{branch_free::four_lanes::exclusiveOr(a, b)}, everyLane()};
}
VECTOR_AVX2 Block<1> complexExclusiveOrOf(Doubles ar, Doubles ai, Doubles br, Doubles bi) {
  return {{branch_free::four_lanes::exclusiveOr(ar, ai, br, bi)}, everyLane()};
}

}  // namespace

const FastPath<PairRule> realExclusiveOr{walk<realExclusiveOrOf, PairRule>};
const FastPath<ComplexPairRule> complexExclusiveOr{walk<complexExclusiveOrOf, ComplexPairRule>};
const FastPath<PairRule, uint8_t> realExclusiveOrBytes{walk<realExclusiveOrOf, PairRule, uint8_t>};
const FastPath<ComplexPairRule, uint8_t> complexExclusiveOrBytes{
    walk<complexExclusiveOrOf, ComplexPairRule, uint8_t>};

}  // namespace vec::exact
#endif  // EXACTMEX_VECTOR
