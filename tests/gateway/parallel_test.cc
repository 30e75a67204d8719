// The opt-in parallel mode of the elementwise gateway (gateway/parallel.h),
// through small test modules in the own host: the thread count read from
// EXACTMEX_THREADS, no thread below the threshold, the fixed floating-point
// state in every thread, and split calls that give the one-thread results,
// the per-call outcomes (the on-demand imaginary plane, the elements a
// real-input kernel leaves) included.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gateway/elementwise.h"
#include "gateway/parallel.h"
#include "host/core.h"
#include "tests/gateway/call_outcome.h"

namespace {

// --- test kernels and modules ------------------------------------------------

// The thread that computed each element, and the floating-point state it
// computed in (x87 control word, MXCSR without its flags).
double threadId() { return static_cast<double>(syscall(SYS_gettid)); }
double stateWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return static_cast<double>((static_cast<uint32_t>(word) << 16) | (_mm_getcsr() & ~0x3Fu));
}
void recordThreadAndState(double* first, double* second, const double*, mwSize n) {
  const double id = threadId();
  const double state = stateWord();
  for (mwSize k = n; k-- > 0;) first[k] = id, second[k] = state;
}

// Half of each element; a negative real element gives the imaginary part
// -x. The real-input kernel leaves the negative elements to the complex one:
// it stops at the first from the top.
bool halveOrTurn(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  bool imaginary = false;
  for (mwSize k = n; k-- > 0;) {
    const double im = xi != nullptr ? xi[k] : 0.0;
    if (xr[k] < 0) {
      yr[k] = 0;
      yi[k] = -xr[k] + im;
    } else {
      yr[k] = xr[k] / 2;
      yi[k] = im / 2;
    }
    imaginary = imaginary || yi[k] != 0;
  }
  return imaginary;
}
mwSize halveWhileNotNegative(double* y, const double* x, mwSize n) {
  for (mwSize k = n; k-- > 0;) {
    if (x[k] < 0) return k + 1;
    y[k] = x[k] / 2;
  }
  return 0;
}

void addArrays(double* y, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = a[k] + b[k];
}
void addScalarArray(double* y, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = a[0] + b[k];
}
void addArrayScalar(double* y, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = a[k] + b[0];
}
void differ(uint8_t* y, const double* ar, const double* ai, const double* br, const double* bi, mwSize n) {
  for (mwSize k = n; k-- > 0;) {
    y[k] = (ar[k] != 0 || (ai != nullptr && ai[k] != 0)) != (br[k] != 0 || (bi != nullptr && bi[k] != 0));
  }
}
void differScalarArray(uint8_t* y, const double* ar, const double* ai, const double* br, const double* bi,
                       mwSize n) {
  for (mwSize k = n; k-- > 0;) {
    y[k] = (ar[0] != 0 || (ai != nullptr && ai[0] != 0)) != (br[k] != 0 || (bi != nullptr && bi[k] != 0));
  }
}
void differArrayScalar(uint8_t* y, const double* ar, const double* ai, const double* br, const double* bi,
                       mwSize n) {
  for (mwSize k = n; k-- > 0;) {
    y[k] = (ar[k] != 0 || (ai != nullptr && ai[k] != 0)) != (br[0] != 0 || (bi != nullptr && bi[0] != 0));
  }
}

using parallel::Cost;

constexpr elementwise::Module kRecord = {
    .name = "record", .description = "Record.", .maxOutputs = 2,
    .unary = elementwise::AlwaysComplex{recordThreadAndState}, .realCost = Cost::heavy};
constexpr elementwise::Module kRecordMemoryBound = {
    .name = "recordmb", .description = "Record.", .maxOutputs = 2,
    .unary = elementwise::AlwaysComplex{recordThreadAndState}, .realCost = Cost::memoryBound};
constexpr elementwise::Module kHalve = {
    .name = "halve", .description = "Halve.", .maxOutputs = 1,
    .unary = elementwise::OnDemand{halveOrTurn, halveWhileNotNegative},
    .realCost = Cost::heavy, .complexCost = Cost::heavy};
constexpr elementwise::Module kHalveWithoutRealKernel = {
    .name = "halve2", .description = "Halve.", .maxOutputs = 1, .unary = elementwise::OnDemand{halveOrTurn},
    .realCost = Cost::heavy, .complexCost = Cost::heavy};
constexpr elementwise::Module kAdd = {
    .name = "add", .description = "Add.", .maxOutputs = 1,
    .binary = elementwise::RealPairs{{addArrays, addScalarArray, addArrayScalar}}, .realCost = Cost::heavy};
constexpr elementwise::Module kDiffer = {
    .name = "differ", .description = "Differ.", .maxOutputs = 1,
    .binary = elementwise::LogicalBytePairs{{differ, differScalarArray, differArrayScalar}},
    .realCost = Cost::heavy, .complexCost = Cost::heavy};

// A module's entry as MODULE_ENTRY makes it: the call in the fixed state.
template <const elementwise::Module& M>
void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const fpstate::FixedCallState state;
  elementwise::run(M, nlhs, plhs, nrhs, prhs);
}

// --- helpers ---------------------------------------------------------------

// EXACTMEX_THREADS for the life of the object (unset for nullopt), the
// previous value afterwards.
class ThreadsVariable {
 public:
  explicit ThreadsVariable(std::optional<std::string> value) {
    if (const char* old = std::getenv("EXACTMEX_THREADS")) saved_ = old;
    set(value);
  }
  ~ThreadsVariable() { set(saved_); }

 private:
  static void set(const std::optional<std::string>& value) {
    if (value) {
      setenv("EXACTMEX_THREADS", value->c_str(), 1);
    } else {
      unsetenv("EXACTMEX_THREADS");
    }
  }
  std::optional<std::string> saved_;
};

unsigned processors() { return std::max(1u, std::thread::hardware_concurrency()); }

using calloutcome::outcome;
using calloutcome::rowOf;

std::string callWithThreads(const char* threads, ownhost::MexFunction function, int nlhs,
                            const std::vector<const mxArray*>& inputs) {
  const ThreadsVariable variable{std::string(threads)};
  return outcome(ownhost::callModule(function, nlhs, inputs));
}

// The distinct values of an output's plane.
std::set<double> distinct(const mxArray* out, bool imaginary) {
  const double* plane = imaginary ? mxGetPi(out) : mxGetPr(out);
  return std::set<double>(plane, plane + mxGetNumberOfElements(out));
}

// --- tests -----------------------------------------------------------------

TEST(ParallelModeTest, ThreadCountFromTheVariable) {
  const unsigned p = processors();
  const struct {
    std::optional<std::string> value;
    unsigned threads;
  } rows[] = {
      {std::nullopt, 1},
      {"", 1},
      {"0", 1},
      {"1", 1},
      {"2", std::min(2u, p)},
      {"4", std::min(4u, p)},
      {"007", std::min(7u, p)},
      {"100000000000000000000000", p},
      {"four", 1},
      {"4x", 1},
      {"-2", 1},
      {" 4", 1},
      {"+4", 1},
      {"2.5", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value.value_or("(unset)"));
    const ThreadsVariable variable(row.value);
    EXPECT_EQ(parallel::requestedThreads(), row.threads);
  }
}

// The threshold is the elements each thread must get: a call of fewer than
// two thresholds starts no thread, whatever the variable says, and a
// memory-bound call none at any size. Read at every call.
TEST(ParallelModeTest, NoThreadBelowTheThresholdOrWhenOff) {
  const size_t threshold = parallel::threshold(Cost::heavy);
  ASSERT_GT(threshold, 0u);
  const struct {
    const char* name;
    ownhost::MexFunction function;
    std::optional<std::string> threads;
    size_t n;
    unsigned started;
  } rows[] = {
      {"unset", entry<kRecord>, std::nullopt, 8 * threshold, 0},
      {"one", entry<kRecord>, "1", 8 * threshold, 0},
      {"not a count", entry<kRecord>, "two", 8 * threshold, 0},
      {"just below two thresholds", entry<kRecord>, "2", 2 * threshold - 1, 0},
      {"two thresholds", entry<kRecord>, "2", 2 * threshold, processors() >= 2 ? 1u : 0u},
      {"memory-bound", entry<kRecordMemoryBound>, "2", 100 * threshold, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    mxArray* x = rowOf(std::vector<double>(row.n, 1.0));
    const ThreadsVariable variable(row.threads);
    const uint64_t before = parallel::threadsStarted.load();
    ownhost::CallResult result = ownhost::callModule(row.function, 2, {x});
    ASSERT_FALSE(result.failed) << result.error;
    EXPECT_EQ(parallel::threadsStarted.load() - before, row.started);
    EXPECT_EQ(distinct(result.outputs[0], false).size(), row.started + 1);
    mxDestroyArray(x);
  }
}

// Each part on its own thread, each in the call's fixed state (x87: 64-bit
// precision, to nearest, all masked; SSE: to nearest, all masked, no DAZ or
// FTZ) whatever state the caller left, and the caller's state back after.
TEST(ParallelModeTest, EveryThreadComputesInTheFixedState) {
  const unsigned threads = std::min(4u, processors());
  const ThreadsVariable variable(std::to_string(threads));
  mxArray* x = rowOf(std::vector<double>(8 * parallel::threshold(Cost::heavy) + 3, 1.0));
  ownhost::CallOptions hostile;
  hostile.hostileFloatingPoint = true;
  for (const ownhost::Rounding rounding : ownhost::kHostileRoundings) {
    SCOPED_TRACE(static_cast<int>(rounding));
    hostile.hostileRounding = rounding;
    ownhost::CallResult result = ownhost::callModule(entry<kRecord>, 1, {x}, hostile);
    ASSERT_FALSE(result.failed) << result.error;
    EXPECT_TRUE(result.floatingPointRestored);
    EXPECT_EQ(distinct(result.outputs[0], false).size(), threads);
    for (double state : distinct(result.outputs[0], true)) {
      const uint32_t word = static_cast<uint32_t>(state);
      EXPECT_EQ((word >> 16) & 0x0F3Fu, 0x033Fu);
      EXPECT_EQ(word & 0xFFFFu, 0x1F80u);
    }
  }
  mxDestroyArray(x);
}

// Split calls give the one-thread results bit for bit, for every count:
// values, the complexity of the on-demand result (an imaginary part in one
// part only), the elements a real-input kernel leaves (a negative element
// near the top, near the bottom, in every part, nowhere), an operand that
// stands for every element, one byte per element, and sizes that split
// unevenly.
TEST(ParallelModeTest, SplitCallsGiveTheOneThreadResults) {
  const size_t threshold = parallel::threshold(Cost::heavy);
  std::vector<std::vector<const mxArray*>> halveInputs, halveTwoInputs, addInputs, differInputs;
  std::vector<mxArray*> arrays;
  const auto keep = [&arrays](mxArray* a) {
    arrays.push_back(a);
    return a;
  };
  for (size_t n : {7 * threshold + 3, 2 * threshold - 1, 2 * threshold + 1, 31 * threshold + 17}) {
    std::vector<double> x(n), zeros(n, 0.0), imagOnce(n, 0.0), ramp(n);
    for (size_t k = 0; k < n; ++k) x[k] = 1.0 + static_cast<double>(k % 97) / 8, ramp[k] = double(k % 3);
    std::vector<double> negativeTop = x, negativeBottom = x, negativeEverywhere = x;
    negativeTop[n - 5] = -3;
    negativeBottom[2] = -3;
    for (size_t k = 0; k < n; k += threshold / 2) negativeEverywhere[k] = -1;
    imagOnce[n - 1] = 0.5;
    for (const std::vector<double>* re : {&x, &negativeTop, &negativeBottom, &negativeEverywhere}) {
      halveInputs.push_back({keep(rowOf(*re))});
    }
    halveInputs.push_back({keep(rowOf(x, zeros))});
    halveInputs.push_back({keep(rowOf(x, imagOnce))});
    halveInputs.push_back({keep(rowOf(negativeBottom, zeros))});
    halveTwoInputs.push_back({keep(rowOf(negativeTop))});
    halveTwoInputs.push_back({keep(rowOf(x))});
    mxArray* scalar = keep(rowOf({2.5}));
    mxArray* array = keep(rowOf(x));
    addInputs.push_back({array, keep(rowOf(ramp))});
    addInputs.push_back({scalar, array});
    addInputs.push_back({array, scalar});
    mxArray* complexArray = keep(rowOf(ramp, imagOnce));
    const std::vector<double> half = {0.5};
    mxArray* complexScalar = keep(rowOf({0.0}, half));
    differInputs.push_back({complexArray, keep(rowOf(zeros))});
    differInputs.push_back({complexScalar, complexArray});
    differInputs.push_back({complexArray, complexScalar});
  }
  const struct {
    const char* name;
    ownhost::MexFunction function;
    const std::vector<std::vector<const mxArray*>>& calls;
  } modules[] = {
      {"on demand", entry<kHalve>, halveInputs},
      {"on demand without a real-input kernel", entry<kHalveWithoutRealKernel>, halveTwoInputs},
      {"pairs", entry<kAdd>, addInputs},
      {"logical bytes", entry<kDiffer>, differInputs},
  };
  const uint64_t before = parallel::threadsStarted.load();
  for (const auto& module : modules) {
    for (size_t c = 0; c < module.calls.size(); ++c) {
      SCOPED_TRACE(std::string(module.name) + ", call " + std::to_string(c));
      const std::string one = callWithThreads("1", module.function, 1, module.calls[c]);
      for (const char* threads : {"2", "3", "4", "7"}) {
        SCOPED_TRACE(threads);
        EXPECT_TRUE(callWithThreads(threads, module.function, 1, module.calls[c]) == one);
      }
    }
  }
  if (processors() >= 2) {
    EXPECT_GT(parallel::threadsStarted.load(), before);
  }
  for (mxArray* a : arrays) mxDestroyArray(a);
}

}  // namespace
