// xor: exclusive or of two double operands, real or complex, one of which
// may be a scalar. The result holds the doubles +0 and 1 and is marked
// logical, also when it is empty.
//
//   truth of an element: real part or imaginary part nonzero; NaN is true
//   xor(0, 0) = 0;  xor(1, 0) = 1;  xor(5, -2) = 0;  xor(-0, 0) = 0
//   xor(NaN, 0) = 1;  xor(1i, 1) = 0;  xor(Inf, 0) = 1
#include "elementwise/exclusive_or.h"
#include "gateway/elementwise.h"

namespace {

constexpr elementwise::Module kXor = {
    .name = "xor",
    .description = "Exclusive or.",
    .maxOutputs = 1,
    .binary = elementwise::LogicalDoublePairs{{exclusive_or::arrays<double>,
                                               exclusive_or::scalarWithArray<double>,
                                               exclusive_or::arrayWithScalar<double>}},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::memoryBound,
};

}  // namespace

ELEMENTWISE_MODULE(kXor)
