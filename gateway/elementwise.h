// The gateway shared by the elementwise modules. A module declares what it
// computes (description, the forms it accepts, its kernels) in one
// `elementwise::Module` and names it with ELEMENTWISE_MODULE; the gateway does
// the rest: argument checks in their fixed order, the five messages, the
// banner, output creation with the input's dimension vector, the empty-input
// rule, the result policies, scalar expansion, broadcasting and the
// two-output forms.
//
// Kernels only fill the planes they are given, walking from the last element
// to the first; the policy decides what is allocated and attached.
#ifndef GATEWAY_ELEMENTWISE_H
#define GATEWAY_ELEMENTWISE_H

#include <cstdint>
#include <variant>

#include "gateway/hostapi.h"
#include "gateway/parallel.h"

namespace elementwise {

// --- one-input forms -------------------------------------------------------
// Kernels take the output planes, then the input planes (imaginary plane null
// for a real input), then the element count n >= 1.

// On-demand imaginary plane: the imaginary one is attached only when the
// kernel returns true (some imaginary part nonzero).
//
// For real input a module may also give realKernel, which fills yr alone,
// from the last element down, while each element's imaginary part is +0,
// and returns how many leading elements it left (0 when it filled them
// all). Only then is an imaginary plane allocated: zero where realKernel
// filled, and the kernel fills the elements left. Without realKernel, or for
// complex input, both planes are allocated and the kernel fills them.
struct OnDemand {
  bool (*kernel)(double* yr, double* yi, const double* xr, const double* xi, mwSize n);
  mwSize (*realKernel)(double* yr, const double* x, mwSize n) = nullptr;
};

// Input-following imaginary plane: the output is complex exactly when the
// input is; yi is null for a real input.
struct InputFollowing {
  void (*kernel)(double* yr, double* yi, const double* xr, const double* xi, mwSize n);
};

// Real result from real or complex input: one output plane.
struct RealResult {
  void (*kernel)(double* y, const double* xr, const double* xi, mwSize n);
};

// Always complex, from real input only ("Argument must be real."). Asked for
// two outputs, the imaginary plane becomes the real plane of the second.
struct AlwaysComplex {
  void (*kernel)(double* yr, double* yi, const double* x, mwSize n);
};

// Two real outputs from real input only, a form of its own with two outputs
// ("Argument must be real.", tested after the first output is created).
struct TwoRealOutputs {
  void (*kernel)(double* first, double* second, const double* x, mwSize n);
};

// Complex output whose imaginary plane is zero-filled by the host; the
// kernel copies the real input ("Arguments must be real.").
struct ZeroImaginary {
  void (*copy)(double* yr, const double* x, mwSize n);
};

using UnaryForm =
    std::variant<std::monostate, OnDemand, InputFollowing, RealResult, AlwaysComplex, ZeroImaginary>;
using TwoOutputUnaryForm = std::variant<std::monostate, TwoRealOutputs>;

// --- two-operand forms -----------------------------------------------------
// One kernel per layout, each called with the output plane(s), the first
// operand, the second operand and the output element count n:
//   arrayByArray  both operands have n elements;
//   scalarByArray the first operand has one element (also two scalars);
//   arrayByScalar the second operand has one element.
// Operands of other shapes that broadcast (extents that agree or are 1) are
// gathered block by block into planes of the block's size, for arrayByArray.
template <class Kernel>
struct Layouts {
  Kernel arrayByArray;
  Kernel scalarByArray;
  Kernel arrayByScalar;
};

// Real result. realOnly: a complex operand gives "Arguments must be real.";
// otherwise complexity is not tested and only the real planes are read.
struct RealPairs {
  Layouts<void (*)(double* y, const double* a, const double* b, mwSize n)> kernels;
  bool realOnly = true;
};

// Always complex, from real operands only ("Arguments must be real."). Asked
// for two outputs, the imaginary plane becomes the second output.
struct ComplexPairs {
  Layouts<void (*)(double* yr, double* yi, const double* a, const double* b, mwSize n)> kernels;
};

// Logical results from operands of either complexity (both planes read;
// imaginary planes null for real operands). LogicalDoublePairs fills a double
// plane, LogicalBytePairs one byte per element; both outputs carry the
// logical mark, set before the empty-operand rule.
struct LogicalDoublePairs {
  Layouts<void (*)(double* y, const double* ar, const double* ai, const double* br, const double* bi,
                   mwSize n)>
      kernels;
};
struct LogicalBytePairs {
  Layouts<void (*)(uint8_t* y, const double* ar, const double* ai, const double* br, const double* bi,
                   mwSize n)>
      kernels;
};

using BinaryForm = std::variant<std::monostate, RealPairs, ComplexPairs, LogicalDoublePairs, LogicalBytePairs>;

// What a module declares. A form left empty is not accepted; the accepted
// input counts follow from the forms present.
struct Module {
  const char* name;         // the function's name, for handing bad input to the host
  const char* description;  // the banner's text
  int maxOutputs;
  // Whether the host has a function of this name to answer input that is not
  // a full double array; a module without one refuses such input by name.
  bool hostHasFunction = true;
  UnaryForm unary = {};
  TwoOutputUnaryForm unaryTwoOutputs = {};
  BinaryForm binary = {};
  // What an element costs with real operands and with a complex one, which
  // decides from how many elements on a call is split across threads in
  // the opt-in parallel mode (gateway/parallel.h); memory-bound calls never
  // are.
  parallel::Cost realCost = parallel::Cost::memoryBound;
  parallel::Cost complexCost = parallel::Cost::memoryBound;
};

// Runs one call of the module.
void run(const Module& module, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace elementwise

// Defines the module's entry point for the declaration MODULE.
#define ELEMENTWISE_MODULE(MODULE)                                              \
  MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) { \
    elementwise::run(MODULE, nlhs, plhs, nrhs, prhs);                         \
  }

#endif  // GATEWAY_ELEMENTWISE_H
