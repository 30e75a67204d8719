// floor: every element rounded to an integer toward -Inf, the real and the
// imaginary part each on its own. The output is complex exactly when the
// input is.
//
// Special values:
//   floor(NaN) = NaN;  floor(+-Inf) = +-Inf;  floor(+-0) = +-0
// Values of magnitude 2^52 and above are integers and come back unchanged.
#include "elementwise/rounding.h"
#include "gateway/elementwise.h"

namespace {

constexpr elementwise::Module kFloor = {
    .name = "floor",
    .description = "Round towards -infinity.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{rounding::roundKernel<x87::Rounding::downward>},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::memoryBound,
};

}  // namespace

ELEMENTWISE_MODULE(kFloor)
