// fix: every element rounded to an integer toward zero, the real and the
// imaginary part each on its own. The output is complex exactly when the
// input is.
//
// Special values:
//   fix(NaN) = NaN;  fix(+-Inf) = +-Inf;  fix(+-0) = +-0
//   fix(x) for -1 < x < 0 is -0 (the zero keeps the operand's sign)
// Values of magnitude 2^52 and above are integers and come back unchanged.
#include "elementwise/rounding.h"
#include "gateway/elementwise.h"

namespace {

constexpr elementwise::Module kFix = {
    .name = "fix",
    .description = "Round towards zero.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{rounding::roundKernel<x87::Rounding::towardZero>},
    .realCost = parallel::Cost::memoryBound,
    .complexCost = parallel::Cost::memoryBound,
};

}  // namespace

ELEMENTWISE_MODULE(kFix)
