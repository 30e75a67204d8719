// The elementwise gateway's forms that the first modules do not use: the
// two-operand layouts with scalar expansion and sameDimensions, the empty-
// operand rule, the real-only checks, the logical outputs and the two-output
// forms. Small test modules with plain kernels run through the own host.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gateway/elementwise.h"
#include "host/core.h"

// --- a module through the real entry ------------------------------------------

namespace {

// The floating-point state as the kernel and the host's builtin saw it: the
// x87 control word and MXCSR without its exception flags.
struct SeenState {
  unsigned fpuControlWord = 0;
  unsigned sseControl = 0;
};
// Plain globals, because the kernel and the builtin callback are called through function pointers
// that carry no context. The last test reads them after a call returns.
SeenState g_kernelState, g_builtinState;

// The mask clears the six sticky exception flags of MXCSR, which ordinary arithmetic sets. Two
// states taken at different moments then compare equal when their control bits agree.
SeenState currentState() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return {word, _mm_getcsr() & ~0x3Fu};
}

// The unnamed parameter is the imaginary plane, which this kernel ignores. The state is read
// before the loop, so it is the one the kernel was entered with.
void copyAndRecord(double* y, const double* xr, const double*, mwSize n) {
  g_kernelState = currentState();
  for (mwSize k = n; k-- > 0;) y[k] = xr[k];
}

// Has a real unary form and one output at most, which gives the last test three paths: a double
// runs the kernel, an int8 input goes to the host, and asking for two outputs is an error.
constexpr elementwise::Module kRecording = {
    .name = "recording", .description = "Record.", .maxOutputs = 1, .unary = elementwise::RealResult{copyAndRecord}};

}  // namespace

// The one module here that goes through MODULE_ENTRY; the last test calls it as mexFunction. The
// others enter elementwise::run directly through entry<M>.
MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  elementwise::run(kRecording, nlhs, plhs, nrhs, prhs);
}

namespace {

// --- test kernels -----------------------------------------------------------

void addArrays(double* y, const double* a, const double* b, mwSize n) {
  // The test comes before the decrement, so n = 3 visits 2, 1, 0 and n = 0 writes nothing. The
  // other kernels count the same way.
  for (mwSize k = n; k-- > 0;) y[k] = a[k] + b[k];
}
// Reads a[0] only, so a may hold a single element while n counts the elements of b and y.
// addArrayScalar is the mirror case.
void addScalarArray(double* y, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = a[0] + b[k];
}
void addArrayScalar(double* y, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = a[k] + b[0];
}

// The first operand goes to yr and the second to yi. The kernel does not know whether these are
// the two planes of one complex output or the data of two real outputs.
void pairArrays(double* yr, double* yi, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) yr[k] = a[k], yi[k] = b[k];
}
void pairScalarArray(double* yr, double* yi, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) yr[k] = a[0], yi[k] = b[k];
}
void pairArrayScalar(double* yr, double* yi, const double* a, const double* b, mwSize n) {
  for (mwSize k = n; k-- > 0;) yr[k] = a[k], yi[k] = b[0];
}

// An exclusive or of truth values: any nonzero element counts as true, so 1 against 2 gives 0, and
// 0 against 2 gives 1. T is the element type of the output, double or one byte, and the unnamed
// parameters are the imaginary planes.
template <class T>
void differArrays(T* y, const double* ar, const double*, const double* br, const double*, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = (ar[k] != 0) != (br[k] != 0);
}
template <class T>
void differScalarArray(T* y, const double* ar, const double*, const double* br, const double*, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = (ar[0] != 0) != (br[k] != 0);
}
template <class T>
void differArrayScalar(T* y, const double* ar, const double*, const double* br, const double*, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = (ar[k] != 0) != (br[0] != 0);
}

void negatedPair(double* yr, double* yi, const double* x, mwSize n) {
  for (mwSize k = n; k-- > 0;) yr[k] = x[k], yi[k] = -x[k];
}
void copyAndDouble(double* first, double* second, const double* x, mwSize n) {
  for (mwSize k = n; k-- > 0;) first[k] = x[k], second[k] = 2 * x[k];
}
void copy(double* y, const double* x, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = x[k];
}
// Gives the squared magnitude: 3 + 4i gives 25. A null xi means a real input, whose square is
// taken alone, so the kernel serves both complexities.
void magnitude(double* y, const double* xr, const double* xi, mwSize n) {
  for (mwSize k = n; k-- > 0;) y[k] = xi ? xr[k] * xr[k] + xi[k] * xi[k] : xr[k] * xr[k];
}

// --- test modules -----------------------------------------------------------

constexpr elementwise::Module kAdd = {
    .name = "add", .description = "Add.", .maxOutputs = 1,
    .binary = elementwise::RealPairs{{addArrays, addScalarArray, addArrayScalar}}};
// The trailing false turns off the check that refuses complex operands. The kernels receive real
// planes only, so imaginary parts do not affect the sum.
constexpr elementwise::Module kAddAnyComplexity = {
    .name = "addany", .description = "Add real parts.", .maxOutputs = 1,
    .binary = elementwise::RealPairs{{addArrays, addScalarArray, addArrayScalar}, false}};
// Pairs as complex, or as two outputs; one input gives x - x i.
constexpr elementwise::Module kPair = {
    .name = "pair", .description = "Pair.", .maxOutputs = 2,
    .unary = elementwise::AlwaysComplex{negatedPair},
    .binary = elementwise::ComplexPairs{{pairArrays, pairScalarArray, pairArrayScalar}}};
// The result is a double array carrying the logical mark; kDifferBytes below gives a true logical
// array of bytes from the same comparison.
constexpr elementwise::Module kDiffer = {
    .name = "differ", .description = "Differ.", .maxOutputs = 1,
    .binary = elementwise::LogicalDoublePairs{
        {differArrays<double>, differScalarArray<double>, differArrayScalar<double>}}};
constexpr elementwise::Module kDifferBytes = {
    .name = "differbytes", .description = "Differ.", .maxOutputs = 1,
    .binary = elementwise::LogicalBytePairs{
        {differArrays<uint8_t>, differScalarArray<uint8_t>, differArrayScalar<uint8_t>}}};
// One output: the square of the magnitude; two outputs: x and 2x.
constexpr elementwise::Module kSplit = {
    .name = "split", .description = "Split.", .maxOutputs = 2,
    .unary = elementwise::RealResult{magnitude},
    .unaryTwoOutputs = elementwise::TwoRealOutputs{copyAndDouble}};
// The kernel fills the real plane alone; the output still has an imaginary plane, which holds
// zeros.
constexpr elementwise::Module kZeroImaginary = {
    .name = "zeroimag", .description = "Complex.", .maxOutputs = 1,
    .unary = elementwise::ZeroImaginary{copy},
    .binary = elementwise::ComplexPairs{{pairArrays, pairScalarArray, pairArrayScalar}}};

// A module whose name the host has no function of.
constexpr elementwise::Module kOwnName = {
    .name = "ownname", .description = "Own name.", .maxOutputs = 1, .hostHasFunction = false,
    .unary = elementwise::RealResult{magnitude}};

// Taking the module as a template argument makes a separate plain function for each one, since a
// MexFunction has no parameter that could say which module to run.
template <const elementwise::Module& M>
void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  elementwise::run(M, nlhs, plhs, nrhs, prhs);
}

// --- helpers ---------------------------------------------------------------

// A real (or complex) double array of the given extents, filled column-major.
struct Input {
  std::vector<size_t> dims;
  // Must not hold more values than the product of dims, because makeArray copies them without a
  // check. With fewer, the remaining elements keep the zeros the array is created with; the same
  // goes for im.
  std::vector<double> re;
  std::vector<double> im = {};
  bool isComplex = false;  // also complex when im holds values
};

// A 0-by-0 complex array.
const Input kComplexEmpty = {{0, 0}, {}, {}, true};

// A complex array can be asked for by the flag alone, which leaves its imaginary plane zero. That
// is how kComplexEmpty is complex without holding a value.
mxArray* makeArray(const Input& input) {
  mxArray* a = mxCreateNumericArray_730(input.dims.size(), input.dims.data(), mxDOUBLE_CLASS,
                                        input.isComplex || !input.im.empty() ? mxCOMPLEX : mxREAL);
  for (size_t k = 0; k < input.re.size(); ++k) mxGetPr(a)[k] = input.re[k];
  for (size_t k = 0; k < input.im.size(); ++k) mxGetPi(a)[k] = input.im[k];
  return a;
}

// Owns the input arrays and destroys them when the test leaves the scope, also when an ASSERT
// returns early. It is passed by reference, since a copy would destroy the same arrays a second
// time.
struct Call {
  ownhost::CallResult result;
  std::vector<mxArray*> inputs;
  ~Call() {
    for (mxArray* a : inputs) mxDestroyArray(a);
  }
};

void run(Call& call, ownhost::MexFunction function, int nlhs, const std::vector<Input>& inputs) {
  std::vector<const mxArray*> arrays;
  for (const Input& input : inputs) {
    // Stored in the Call first, so that the array has an owner before the module runs.
    call.inputs.push_back(makeArray(input));
    arrays.push_back(call.inputs.back());
  }
  call.result = ownhost::callModule(function, nlhs, arrays);
  // Checked for failing calls too: a module that refuses its arguments must still leave no misuse
  // report.
  EXPECT_TRUE(call.result.misuse.empty());
}

std::vector<size_t> dimsOf(const mxArray* a) {
  const mwSize* d = mxGetDimensions_730(a);
  // The braces hold two pointers, which do not convert to size_t, so this picks the iterator-range
  // constructor and copies the extents.
  return {d, d + mxGetNumberOfDimensions_730(a)};
}

// A null plane reads as an empty vector, so a missing plane can be compared like any other instead
// of being dereferenced.
std::vector<double> plane(const double* p, const mxArray* a) {
  return p ? std::vector<double>(p, p + mxGetNumberOfElements(a)) : std::vector<double>{};
}

using Dims = std::vector<size_t>;
using Values = std::vector<double>;

// --- tests -----------------------------------------------------------------

TEST(GatewayTest, TwoOperandLayoutsExpandScalars) {
  struct Row {
    const char* name;
    Input a;
    Input b;
    Dims dims;
    Values expected;
  };
  // Expected values are in column-major order. For the column {1, 2} by the row {10, 20, 30}, the
  // first column is 1 + 10, 2 + 10, the next 1 + 20, 2 + 20, giving 11, 12, 21, 22, 31, 32. Two
  // scalars give 1-by-1 although the second has a third extent of 1.
  const Row rows[] = {
      {"array by array", {{1, 3}, {1, 2, 3}}, {{1, 3}, {10, 20, 30}}, {1, 3}, {11, 22, 33}},
      {"scalar by array", {{1, 1}, {1}}, {{2, 2}, {10, 20, 30, 40}}, {2, 2}, {11, 21, 31, 41}},
      {"array by scalar", {{2, 1, 2}, {1, 2, 3, 4}}, {{1, 1}, {10}}, {2, 1, 2}, {11, 12, 13, 14}},
      {"two scalars take the second's shape", {{1, 1}, {1}}, {{1, 1, 1}, {2}}, {1, 1}, {3}},
      {"column by row", {{2, 1}, {1, 2}}, {{1, 3}, {10, 20, 30}}, {2, 3}, {11, 12, 21, 22, 31, 32}},
      {"row by column", {{1, 2}, {1, 2}}, {{2, 1}, {10, 20}}, {2, 2}, {11, 21, 12, 22}},
      {"3-D by 2-D", {{1, 2, 2}, {1, 2, 3, 4}}, {{3, 1}, {10, 20, 30}}, {3, 2, 2},
       {11, 21, 31, 12, 22, 32, 13, 23, 33, 14, 24, 34}},
      {"matrix by column", {{2, 3}, {1, 2, 3, 4, 5, 6}}, {{2, 1}, {10, 20}}, {2, 3},
       {11, 22, 13, 24, 15, 26}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Call call;
    run(call, entry<kAdd>, 1, {row.a, row.b});
    // ASSERT, not EXPECT: the lines below read outputs[0], which needs a call that succeeded.
    ASSERT_FALSE(call.result.failed) << call.result.error;
    const mxArray* out = call.result.outputs[0];
    EXPECT_EQ(dimsOf(out), row.dims);
    EXPECT_FALSE(mxIsComplex(out));
    EXPECT_EQ(plane(mxGetPr(out), out), row.expected);
  }
}

// Results larger than one block of the broadcasting gateway, with runs of
// the first dimension that cross the blocks' ends (long and of length 1).
TEST(GatewayTest, BroadcastingCoversTheWholeResult) {
  // The steps of 1e4 exceed the largest index, 1536 or 699, so a sum tells which elements it came
  // from: 20005 is element 5 plus the second depth value. An element taken from the wrong place
  // therefore shows up as a wrong value.
  Values column(1537), pages(6), row(700), depth(3);
  for (size_t i = 0; i < column.size(); ++i) column[i] = double(i);
  for (size_t j = 0; j < pages.size(); ++j) pages[j] = 1e4 * double(j + 1);
  for (size_t i = 0; i < row.size(); ++i) row[i] = double(i);
  for (size_t j = 0; j < depth.size(); ++j) depth[j] = 1e4 * double(j + 1);

  Call pair;
  // The extents 1537-by-1 and 1-by-3-by-2 broadcast to 1537-by-3-by-2, 9222 elements. The first
  // output repeats the column six times, and the second holds each page value 1537 times in a row.
  run(pair, entry<kPair>, 2, {{{1537, 1}, column}, {{1, 3, 2}, pages}});
  ASSERT_FALSE(pair.result.failed) << pair.result.error;
  for (const mxArray* out : pair.result.outputs) EXPECT_EQ(dimsOf(out), (Dims{1537, 3, 2}));
  Values re, im;
  // The first dimension varies fastest, so the whole column is appended for one page value before
  // the next page begins.
  for (double page : pages) {
    for (double value : column) re.push_back(value), im.push_back(page);
  }
  EXPECT_EQ(plane(mxGetPr(pair.result.outputs[0]), pair.result.outputs[0]), re);
  EXPECT_EQ(plane(mxGetPr(pair.result.outputs[1]), pair.result.outputs[1]), im);

  Call add;
  // Both operands have a first extent of 1, so here it is the second and third dimensions that
  // expand, to 700 and 3.
  run(add, entry<kAdd>, 1, {{{1, 700}, row}, {{1, 1, 3}, depth}});
  ASSERT_FALSE(add.result.failed) << add.result.error;
  EXPECT_EQ(dimsOf(add.result.outputs[0]), (Dims{1, 700, 3}));
  Values sums;
  for (double d : depth) {
    for (double value : row) sums.push_back(value + d);
  }
  EXPECT_EQ(plane(mxGetPr(add.result.outputs[0]), add.result.outputs[0]), sums);
}

TEST(GatewayTest, TwoOperandErrorsAndEmptyOperands) {
  struct Row {
    const char* name;
    const elementwise::Module* module;
    ownhost::MexFunction function;
    Input a;
    Input b;
    const char* error;  // null: the 0-by-0 empty output
  };
  // The rows also fix the order of the checks. A complex operand is refused even when it is empty,
  // so that test comes before the empty rule; 0-by-3 against 2-by-2 gives an empty output instead
  // of a dimension error, so the empty rule comes before the shape test.
  const Row rows[] = {
      {"extents 3 and 2", &kAdd, entry<kAdd>, {{2, 3}, Values(6)}, {{1, 2}, Values(2)}, "Incompatible dimensions."},
      {"2x3 against 3x2", &kAdd, entry<kAdd>, {{2, 3}, Values(6)}, {{3, 2}, Values(6)}, "Incompatible dimensions."},
      {"other counts", &kAdd, entry<kAdd>, {{1, 2}, Values(2)}, {{1, 3}, Values(3)}, "Incompatible dimensions."},
      {"complex first operand", &kAdd, entry<kAdd>, {{1, 1}, {1}, {1}}, {{1, 1}, {1}}, "Arguments must be real."},
      {"complex second operand", &kAdd, entry<kAdd>, {{1, 1}, {1}}, kComplexEmpty, "Arguments must be real."},
      {"empty first operand", &kAdd, entry<kAdd>, {{0, 3}, {}}, {{2, 3}, Values(6)}, nullptr},
      {"empty second operand", &kAdd, entry<kAdd>, {{1, 1}, {5}}, {{3, 0}, {}}, nullptr},
      {"empty operand of a shape that does not broadcast", &kAdd, entry<kAdd>, {{0, 3}, {}}, {{2, 2}, Values(4)},
       nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Call call;
    run(call, row.function, 1, {row.a, row.b});
    if (row.error != nullptr) {
      EXPECT_TRUE(call.result.failed);
      EXPECT_EQ(call.result.error, row.error);
      // A refused call has no output to look at.
      continue;
    }
    ASSERT_FALSE(call.result.failed) << call.result.error;
    EXPECT_EQ(dimsOf(call.result.outputs[0]), (Dims{0, 0}));
    EXPECT_EQ(mxGetPr(call.result.outputs[0]), nullptr);
  }
}

TEST(GatewayTest, RealPairsWithoutTheRealTestReadOnlyRealPlanes) {
  Call call;
  // The operand 1 + 5i, 2 + 5i with the scalar 10 gives 11, 12: the fives must not appear, and the
  // output must be real.
  run(call, entry<kAddAnyComplexity>, 1, {{{1, 2}, {1, 2}, {5, 5}}, {{1, 1}, {10}}});
  ASSERT_FALSE(call.result.failed) << call.result.error;
  EXPECT_FALSE(mxIsComplex(call.result.outputs[0]));
  EXPECT_EQ(plane(mxGetPr(call.result.outputs[0]), call.result.outputs[0]), (Values{11, 12}));
}

TEST(GatewayTest, ComplexPairsGiveOneComplexOrTwoRealOutputs) {
  Call one;
  // The scalar is the first operand, so pairScalarArray repeats 7 in the real plane and copies 1,
  // 2 to the imaginary one.
  run(one, entry<kPair>, 1, {{{1, 1}, {7}}, {{1, 2}, {1, 2}}});
  ASSERT_FALSE(one.result.failed) << one.result.error;
  const mxArray* out = one.result.outputs[0];
  EXPECT_EQ(plane(mxGetPr(out), out), (Values{7, 7}));
  EXPECT_EQ(plane(mxGetPi(out), out), (Values{1, 2}));

  Call two;
  // The same inputs as above; only the number of requested outputs changes, and what was the
  // imaginary plane becomes the second real array.
  run(two, entry<kPair>, 2, {{{1, 1}, {7}}, {{1, 2}, {1, 2}}});
  ASSERT_FALSE(two.result.failed) << two.result.error;
  ASSERT_EQ(two.result.outputs.size(), 2u);
  for (const mxArray* o : two.result.outputs) {
    EXPECT_FALSE(mxIsComplex(o));
    EXPECT_EQ(dimsOf(o), (Dims{1, 2}));
  }
  EXPECT_EQ(plane(mxGetPr(two.result.outputs[1]), two.result.outputs[1]), (Values{1, 2}));
}

TEST(GatewayTest, AlwaysComplexUnarySplitsIntoTwoOutputs) {
  Call one;
  run(one, entry<kPair>, 1, {{{1, 2}, {1, 0}}});
  ASSERT_FALSE(one.result.failed) << one.result.error;
  EXPECT_TRUE(mxIsComplex(one.result.outputs[0]));

  Call two;
  run(two, entry<kPair>, 2, {{{1, 2}, {1, 0}}});
  ASSERT_FALSE(two.result.failed) << two.result.error;
  EXPECT_EQ(plane(mxGetPr(two.result.outputs[1]), two.result.outputs[1]), (Values{-1, -0.0}));

  Call complexInput;
  // An input without elements is still refused for being complex. This form words its error in the
  // singular, unlike the two-operand forms.
  run(complexInput, entry<kPair>, 1, {kComplexEmpty});
  EXPECT_EQ(complexInput.result.error, "Argument must be real.");
}

TEST(GatewayTest, LogicalOutputsAreMarkedAlsoWhenEmpty) {
  Call doubles;
  // Truth values 0, 1, 1 against the true scalar 2 give 1, 0, 0. The class stays double, and only
  // the mark makes it logical.
  run(doubles, entry<kDiffer>, 1, {{{1, 3}, {0, 1, 2}}, {{1, 1}, {2}}});
  ASSERT_FALSE(doubles.result.failed) << doubles.result.error;
  EXPECT_TRUE(mxIsDouble(doubles.result.outputs[0]));
  EXPECT_TRUE(mxIsLogical(doubles.result.outputs[0]));
  EXPECT_EQ(plane(mxGetPr(doubles.result.outputs[0]), doubles.result.outputs[0]), (Values{1, 0, 0}));

  Call bytes;
  run(bytes, entry<kDifferBytes>, 1, {{{1, 1}, {0}}, {{2, 1}, {0, 3}}});
  ASSERT_FALSE(bytes.result.failed) << bytes.result.error;
  const mxArray* out = bytes.result.outputs[0];
  EXPECT_EQ(mxGetClassID(out), mxLOGICAL_CLASS);
  EXPECT_EQ(dimsOf(out), (Dims{2, 1}));
  // The elements are single bytes here, so they are read through mxGetData rather than as doubles.
  const auto* data = static_cast<const uint8_t*>(mxGetData(out));
  EXPECT_EQ(std::vector<uint8_t>(data, data + 2), (std::vector<uint8_t>{0, 1}));

  Call empty;
  // The empty rule replaces the 0-by-3 shape by 0-by-0 but must keep the logical mark.
  run(empty, entry<kDiffer>, 1, {{{0, 3}, {}}, {{1, 1}, {1}}});
  ASSERT_FALSE(empty.result.failed) << empty.result.error;
  EXPECT_TRUE(mxIsLogical(empty.result.outputs[0]));
  EXPECT_EQ(dimsOf(empty.result.outputs[0]), (Dims{0, 0}));
}

TEST(GatewayTest, TwoRealOutputsFormRejectsComplexInput) {
  Call one;
  // With one output the magnitude kernel runs and accepts complex input: 3 + 4i and 4 + 3i both
  // give 25.
  run(one, entry<kSplit>, 1, {{{1, 2}, {3, 4}, {4, 3}}});
  ASSERT_FALSE(one.result.failed) << one.result.error;
  EXPECT_EQ(plane(mxGetPr(one.result.outputs[0]), one.result.outputs[0]), (Values{25, 25}));

  Call two;
  // Asking for two outputs selects copyAndDouble instead, whose kernel has no imaginary plane to
  // read; this is why the next call, with a complex input, is refused.
  run(two, entry<kSplit>, 2, {{{2, 1}, {3, 4}}});
  ASSERT_FALSE(two.result.failed) << two.result.error;
  EXPECT_EQ(plane(mxGetPr(two.result.outputs[1]), two.result.outputs[1]), (Values{6, 8}));
  EXPECT_EQ(dimsOf(two.result.outputs[1]), (Dims{2, 1}));

  Call complexEmpty;
  run(complexEmpty, entry<kSplit>, 2, {kComplexEmpty});
  EXPECT_EQ(complexEmpty.result.error, "Argument must be real.");

  Call twoInputs;
  // The module has no two-operand form, so a second input is an error of the argument count,
  // whatever its values.
  run(twoInputs, entry<kSplit>, 1, {{{1, 1}, {1}}, {{1, 1}, {1}}});
  EXPECT_EQ(twoInputs.result.error, "Wrong number of input arguments.");
}

TEST(GatewayTest, ZeroImaginaryFormIsComplexUnlessEmpty) {
  Call one;
  run(one, entry<kZeroImaginary>, 1, {{{1, 2}, {1, 2}}});
  ASSERT_FALSE(one.result.failed) << one.result.error;
  const mxArray* out = one.result.outputs[0];
  ASSERT_TRUE(mxIsComplex(out));
  EXPECT_EQ(plane(mxGetPi(out), out), (Values{0, 0}));

  Call empty;
  // A one-operand call keeps the empty shape, here 0-by-3, where the two-operand rule gives
  // 0-by-0. The result is real, since the imaginary plane is only added when there are elements.
  run(empty, entry<kZeroImaginary>, 1, {{{0, 3}, {}}});
  ASSERT_FALSE(empty.result.failed) << empty.result.error;
  EXPECT_FALSE(mxIsComplex(empty.result.outputs[0]));
  EXPECT_EQ(dimsOf(empty.result.outputs[0]), (Dims{0, 3}));

  Call complexInput;
  // The message is in the plural even for a single input, unlike that of the other unary forms
  // tested above.
  run(complexInput, entry<kZeroImaginary>, 1, {{{1, 1}, {1}, {1}}});
  EXPECT_EQ(complexInput.result.error, "Arguments must be real.");
}

TEST(GatewayTest, ModuleWithoutHostFunctionRefusesOtherClassesByName) {
  // Made by hand, as makeArray builds full double arrays only.
  mxArray* single = mxCreateNumericMatrix_730(1, 1, mxSINGLE_CLASS, mxREAL);
  mxArray* sparse = mxCreateSparse_730(1, 1, 1, mxREAL);
  const struct {
    const mxArray* input;
    const char* message;
  } rows[] = {
      {single, "ownname: inputs of class 'single' are not supported; only full double arrays are."},
      {sparse, "ownname: inputs of class 'sparse double' are not supported; only full double arrays are."},
  };
  // With hostHasFunction false the module must not pass the call on to the host; it fails with its
  // own name and the class of the input. EXPECT keeps the loop going, so the arrays below are
  // destroyed also after a mismatch.
  for (const auto& row : rows) {
    const ownhost::CallResult result = ownhost::callModule(entry<kOwnName>, 1, {row.input});
    EXPECT_EQ(result.error, row.message);
  }
  mxDestroyArray(single);
  mxDestroyArray(sparse);
}

// Whatever state the caller leaves, the module computes in its own (x87:
// 64-bit precision, to nearest, all masked; SSE: to nearest, no DAZ, no
// FTZ, all masked), hands a call to the host in the caller's, and gives the
// caller's back on every path.
TEST(GatewayTest, ModuleEntryFixesTheFloatingPointStateForTheWholeCall) {
  // Stands in for the host function that receives inputs the module does not compute itself. It
  // records the state it is called in and supplies the one output the call asks for.
  ownhost::registerFunction("builtin", [](int, mxArray* plhs[], int, mxArray*[]) {
    g_builtinState = currentState();
    plhs[0] = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  });
  mxArray* number = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  // Any class the module's kernels do not take would do; int8 sends the call to the builtin above.
  mxArray* other = mxCreateNumericMatrix_730(1, 1, mxINT8_CLASS, mxREAL);
  ownhost::CallOptions hostile;
  hostile.hostileFloatingPoint = true;
  for (const ownhost::Rounding rounding : ownhost::kHostileRoundings) {
    hostile.hostileRounding = rounding;
    SCOPED_TRACE(static_cast<int>(rounding));
    // The state the host gives the call.
    ownhost::callModule([](int, mxArray*[], int, const mxArray*[]) { g_builtinState = currentState(); }, 0, {},
                        hostile);
    const SeenState hostileState = g_builtinState;
    // Bit 15 of MXCSR is flush-to-zero and bit 6 is denormals-are-zero. At least one must be set,
    // or the caller's state would not differ from the module's in these bits and the checks below
    // would prove less.
    EXPECT_NE(hostileState.sseControl & 0x8040u, 0u);

    ownhost::CallResult r = ownhost::callModule(mexFunction, 1, {number}, hostile);
    EXPECT_FALSE(r.failed) << r.error;
    EXPECT_TRUE(r.floatingPointRestored);
    // The mask keeps the exception masks (bits 0 to 5), precision (8 and 9) and rounding (10 and
    // 11) and ignores the rest. The usual control word 0x037F becomes 0x033F: all masked, 64-bit
    // precision, to nearest.
    EXPECT_EQ(g_kernelState.fpuControlWord & 0x0F3Fu, 0x033Fu);
    // 0x1F80 has just the six exception masks set; rounding bits, flush-to-zero and
    // denormals-are-zero are clear. The whole register can be compared because currentState
    // dropped the flags.
    EXPECT_EQ(g_kernelState.sseControl, 0x1F80u);

    // Still holds the baseline from the direct call. Without the reset, the comparison below would
    // pass even if the builtin were never reached.
    g_builtinState = {};
    r = ownhost::callModule(mexFunction, 1, {other}, hostile);
    EXPECT_FALSE(r.failed) << r.error;
    EXPECT_TRUE(r.floatingPointRestored);
    EXPECT_EQ(g_builtinState.fpuControlWord, hostileState.fpuControlWord);
    EXPECT_EQ(g_builtinState.sseControl, hostileState.sseControl);

    // The error path: the module allows one output, so it fails before computing and must restore
    // the caller's state all the same.
    r = ownhost::callModule(mexFunction, 2, {number}, hostile);
    EXPECT_EQ(r.error, "Too many output arguments.");
    EXPECT_TRUE(r.floatingPointRestored);
  }
  // The registration belongs to the host, not to this test, so it would otherwise remain for later
  // calls in the same process.
  ownhost::unregisterFunction("builtin");
  mxDestroyArray(number);
  mxDestroyArray(other);
}

}  // namespace
