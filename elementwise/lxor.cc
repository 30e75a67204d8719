// lxor: exclusive or of two double operands, real or complex, one of which
// may be a scalar, as one byte (0 or 1) per element marked logical, also
// when the result is empty. The host has no function of this name, so input
// that is not a full double array is refused with a message naming lxor and
// the class.
//
//   truth of an element: real part or imaginary part nonzero; NaN is true
//   lxor(NaN, 1+1i) = 0;  lxor([NaN 0], [1i 1i]) = [0 1]
#include <cstdint>

#include "elementwise/exclusive_or.h"
#include "gateway/elementwise.h"

namespace {

constexpr elementwise::Module kLxor = {
    .name = "lxor",
    .description = "Exclusive or.",
    .maxOutputs = 1,
    .hostHasFunction = false,
    .binary = elementwise::LogicalBytePairs{{exclusive_or::arrays<uint8_t>,
                                             exclusive_or::scalarWithArray<uint8_t>,
                                             exclusive_or::arrayWithScalar<uint8_t>}},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::memoryBound,
};

}  // namespace

ELEMENTWISE_MODULE(kLxor)
