// ceil: every element rounded to an integer toward +Inf, the real and the
// imaginary part each on its own. The output is complex exactly when the
// input is.
//
// Special values:
//   ceil(NaN) = NaN;  ceil(+-Inf) = +-Inf;  ceil(+-0) = +-0
//   ceil(x) for -1 < x < 0 is -0 (the zero keeps the operand's sign)
// Values of magnitude 2^52 and above are integers and come back unchanged.
#include "elementwise/rounding.h"
#include "gateway/elementwise.h"

namespace {

constexpr elementwise::Module kCeil = {
    .name = "ceil",
    .description = "Round towards +infinity.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{rounding::roundKernel<x87::Rounding::upward>},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::memoryBound,
};

}  // namespace

ELEMENTWISE_MODULE(kCeil)
