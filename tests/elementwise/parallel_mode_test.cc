// The elementwise modules of build/mexa64 in the opt-in parallel mode
// (EXACTMEX_THREADS, gateway/parallel.h): every form of every module gives,
// split across 2, 3, 4 or 7 threads, the bits it gives on one thread:
// values, class, complexity (an imaginary part that only one part of the
// elements makes nonzero), the elements that a real-input walk leaves to
// the complex kernel (sqrt and the logarithms of negative input, in the top
// or the bottom part only), scalar operands and two outputs, on sizes that
// split unevenly and sizes around the thresholds of gateway/parallel.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gateway/parallel.h"
#include "host/core.h"
#include "tests/gateway/call_outcome.h"

namespace {

using calloutcome::outcome;
using calloutcome::rowOf;

std::string callWithThreads(const char* threads, ownhost::MexFunction entry, int outputs,
                            const std::vector<const mxArray*>& inputs) {
  setenv("EXACTMEX_THREADS", threads, 1);
  const std::string result = outcome(ownhost::callModule(entry, outputs, inputs));
  unsetenv("EXACTMEX_THREADS");
  return result;
}

// Random values of every magnitude and sign, special values among them.
std::vector<double> values(size_t n, std::mt19937_64& random) {
  std::uniform_real_distribution<double> exponent(-40, 40);
  std::vector<double> x(n);
  const double specials[] = {0.0, -0.0, 1.0, -1.0, 0.5, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             1e300, -1e-310};
  for (size_t k = 0; k < n; ++k) {
    const double magnitude = std::exp2(exponent(random));
    x[k] = (random() & 1) ? magnitude : -magnitude;
    if (random() % 64 == 0) x[k] = specials[random() % std::size(specials)];
  }
  return x;
}

// Positive values with one negative element at `negativeAt` (none past n).
std::vector<double> positiveWithNegativeAt(size_t n, size_t negativeAt, std::mt19937_64& random) {
  std::vector<double> x = values(n, random);
  for (double& value : x) value = std::fabs(value);
  if (negativeAt < n) x[negativeAt] = -2.5;
  return x;
}

struct Form {
  const char* module;
  int outputs;
  std::vector<mxArray*> inputs;
};

TEST(ParallelModeTest, EveryModuleGivesTheOneThreadBits) {
  std::mt19937_64 random(26);
  const size_t light = parallel::threshold(parallel::Cost::light);
  const size_t heavy = parallel::threshold(parallel::Cost::heavy);
  const std::vector<size_t> sizes = {3 * light + 13, 2 * heavy - 1, 2 * heavy + 1, 7 * heavy + 5};
  const char* unary[] = {"sqrt", "exp",  "log",   "log2",  "log10", "pow2",  "sin",  "cos",  "tan",
                         "sinh", "cosh", "tanh",  "asin",  "acos",  "atan",  "asinh", "acosh", "atanh",
                         "round", "ceil", "floor", "fix",  "abs",   "angle", "sign"};
  const char* onDemand[] = {"sqrt", "log", "log2", "log10", "asin", "acos", "acosh", "atanh"};
  const char* binary[] = {"atan2", "mod", "rem", "pow2", "complex", "cis", "xor", "lxor"};

  std::vector<Form> forms;
  for (size_t n : sizes) {
    mxArray* x = rowOf(values(n, random));
    mxArray* y = rowOf(values(n, random));
    mxArray* z = rowOf(values(n, random), values(n, random));
    // complex input whose results have a nonzero imaginary part only in
    // the last element
    std::vector<double> lastImaginary(n, 0.0);
    lastImaginary[n - 1] = 0.25;
    mxArray* nearlyReal = rowOf(positiveWithNegativeAt(n, n, random), lastImaginary);
    // negative elements for the on-demand modules: near the top, near the
    // bottom, nowhere
    mxArray* negativeTop = rowOf(positiveWithNegativeAt(n, n - 3, random));
    mxArray* negativeBottom = rowOf(positiveWithNegativeAt(n, 1, random));
    mxArray* positive = rowOf(positiveWithNegativeAt(n, n, random));
    mxArray* scalar = rowOf({0.75});
    mxArray* complexScalar = rowOf({0.0}, {0.5});
    for (const char* name : unary) {
      forms.push_back({name, 1, {x}});
      forms.push_back({name, 1, {z}});
      forms.push_back({name, 1, {nearlyReal}});
    }
    for (const char* name : onDemand) {
      forms.push_back({name, 1, {negativeTop}});
      forms.push_back({name, 1, {negativeBottom}});
      forms.push_back({name, 1, {positive}});
    }
    forms.push_back({"cis", 1, {x}});
    forms.push_back({"cis", 2, {x}});
    forms.push_back({"log2", 2, {x}});
    forms.push_back({"complex", 1, {x}});
    for (const char* name : binary) {
      forms.push_back({name, 1, {x, y}});
      forms.push_back({name, 1, {scalar, y}});
      forms.push_back({name, 1, {x, scalar}});
    }
    forms.push_back({"cis", 2, {scalar, y}});
    for (const char* name : {"xor", "lxor"}) {
      forms.push_back({name, 1, {z, nearlyReal}});
      forms.push_back({name, 1, {complexScalar, z}});
      forms.push_back({name, 1, {z, complexScalar}});
    }
  }

  // The cheap functions split from a larger size on.
  {
    const size_t n = 3 * parallel::threshold(parallel::Cost::cheap) + 7;
    mxArray* x = rowOf(values(n, random));
    mxArray* scalar = rowOf({0.75});
    for (size_t negativeAt : {n - 3, size_t{1}, n}) {
      forms.push_back({"sqrt", 1, {rowOf(positiveWithNegativeAt(n, negativeAt, random))}});
    }
    for (const char* name : {"mod", "rem"}) {
      forms.push_back({name, 1, {x, rowOf(values(n, random))}});
      forms.push_back({name, 1, {scalar, x}});
      forms.push_back({name, 1, {x, scalar}});
    }
  }

  for (const Form& form : forms) {
    SCOPED_TRACE(std::string(form.module) + " of " + std::to_string(form.inputs.size()) + " operand(s), " +
                 std::to_string(mxGetNumberOfElements(form.inputs.back())) + " elements, " +
                 std::to_string(form.outputs) + " output(s)");
    const ownhost::MexFunction entry = ownhost::loadModule(MEXA64_DIR, form.module);
    const std::vector<const mxArray*> inputs(form.inputs.begin(), form.inputs.end());
    const std::string one = callWithThreads("1", entry, form.outputs, inputs);
    ASSERT_NE(one.rfind("error", 0), 0u) << one;
    for (const char* threads : {"2", "3", "4", "7"}) {
      SCOPED_TRACE(std::string(threads) + " threads");
      EXPECT_TRUE(callWithThreads(threads, entry, form.outputs, inputs) == one);
    }
  }
  std::vector<mxArray*> arrays;
  for (const Form& form : forms) {
    for (mxArray* input : form.inputs) {
      if (std::find(arrays.begin(), arrays.end(), input) == arrays.end()) arrays.push_back(input);
    }
  }
  for (mxArray* a : arrays) mxDestroyArray(a);
}

}  // namespace
