// copyonly: copies its input, real and imaginary planes, and computes
// nothing. It exists for the benchmarks only: timed against the host's
// cheapest operation of the same shape (unary minus), it shows what any
// elementwise module pays for being a module: the call into the module, the
// gateway's checks, a fresh output array and, in Octave, the copy of every
// MEX output. It is built through the same gateway as the deliverable
// modules but into build/bench/, never beside them.
#include <cstring>

#include "gateway/elementwise.h"

namespace {

void copyKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  std::memcpy(yr, xr, n * sizeof(double));
  if (xi != nullptr) std::memcpy(yi, xi, n * sizeof(double));
}

constexpr elementwise::Module kCopyOnly = {
    .name = "copyonly",
    .description = "Copy of the input.",
    .maxOutputs = 1,
    .hostHasFunction = false,
    .unary = elementwise::InputFollowing{copyKernel},
};

}  // namespace

ELEMENTWISE_MODULE(kCopyOnly)
