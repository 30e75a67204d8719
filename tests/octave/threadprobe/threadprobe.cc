// threadprobe: a test module of the opt-in parallel mode (gateway/parallel.h),
// never a deliverable. threadprobe(x) gives, for each element of x, the id
// of the thread that computed it (the Linux thread id), so that a test in
// the host sees how many threads a call ran on: the count of distinct
// values. Its elements are declared costly, so that a call is split from
// the smallest size on that any module is.
#include <sys/syscall.h>
#include <unistd.h>

#include "gateway/elementwise.h"

namespace {

void threadOfEachElement(double* y, const double*, const double*, mwSize n) {
  const double thread = static_cast<double>(syscall(SYS_gettid));
  for (mwSize k = n; k-- > 0;) y[k] = thread;
}

constexpr elementwise::Module kThreadProbe = {
    .name = "threadprobe",
    .description = "Thread of each element.",
    .maxOutputs = 1,
    .hostHasFunction = false,
    .unary = elementwise::RealResult{threadOfEachElement},
    .realCost = parallel::Cost::heavy,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kThreadProbe)
