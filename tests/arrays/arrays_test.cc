// tilecopy against a plain element-by-element tiling, over shapes and
// factors that reach both the doubling and the one-at-a-time copies, and
// timer against readings of the same counter taken around the calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/core.h"
#include "timer/counter.h"

namespace {

struct Shape {
  std::vector<mwSize> dims;
  std::vector<double> factors;
};

size_t product(const std::vector<size_t>& v) {
  size_t n = 1;
  for (size_t x : v) n *= x;
  return n;
}

// The tiling of a plane of elements of esz bytes, one element at a time.
std::vector<uint8_t> plainTiling(const uint8_t* src, const std::vector<size_t>& dims, const std::vector<size_t>& outDims,
                                 size_t esz) {
  std::vector<uint8_t> out(product(outDims) * esz);
  std::vector<size_t> subscript(outDims.size(), 0);
  for (size_t i = 0; i < product(outDims); ++i) {
    size_t index = 0, stride = 1;
    for (size_t k = 0; k < dims.size(); ++k) {
      index += (subscript[k] % dims[k]) * stride;
      stride *= dims[k];
    }
    std::memcpy(&out[i * esz], src + index * esz, esz);
    for (size_t k = 0; k < subscript.size() && ++subscript[k] == outDims[k]; ++k) subscript[k] = 0;
  }
  return out;
}

void expectPlainTiling(mxClassID classID, bool complex, const Shape& shape) {
  SCOPED_TRACE("class " + std::to_string(int(classID)) + (complex ? " complex" : "") + ", " +
               std::to_string(shape.dims.size()) + " dimensions, first " + std::to_string(shape.dims[0]));
  mxArray* a = mxCreateNumericArray_730(shape.dims.size(), shape.dims.data(), classID, complex ? mxCOMPLEX : mxREAL);
  const size_t esz = mxGetElementSize(a);
  const size_t bytes = mxGetNumberOfElements(a) * esz;
  std::mt19937 random(7);
  for (int plane = 0; plane < (complex ? 2 : 1); ++plane) {
    uint8_t* p = static_cast<uint8_t*>(plane == 0 ? mxGetData(a) : mxGetImagData(a));
    for (size_t k = 0; k < bytes; ++k) p[k] = uint8_t(random());
  }
  mxArray* factors = mxCreateDoubleMatrix_730(1, shape.factors.size(), mxREAL);
  std::memcpy(mxGetPr(factors), shape.factors.data(), shape.factors.size() * sizeof(double));

  ownhost::CallResult call = ownhost::callModule(ownhost::loadModule(MEXA64_DIR, "tilecopy"), 1, {a, factors});
  ASSERT_FALSE(call.failed) << call.error;
  EXPECT_TRUE(call.misuse.empty());
  const mxArray* out = call.outputs.at(0);

  std::vector<size_t> dims(shape.dims.begin(), shape.dims.end());
  const size_t e = std::max(dims.size(), shape.factors.size());
  dims.resize(e, 1);
  std::vector<size_t> outDims(e);
  for (size_t k = 0; k < e; ++k) outDims[k] = dims[k] * (k < shape.factors.size() ? size_t(shape.factors[k]) : 1);
  ASSERT_EQ(mxGetNumberOfElements(out), product(outDims));
  ASSERT_EQ(mxIsComplex(out), complex);
  for (int plane = 0; plane < (complex ? 2 : 1); ++plane) {
    const uint8_t* src = static_cast<const uint8_t*>(plane == 0 ? mxGetData(a) : mxGetImagData(a));
    const std::vector<uint8_t> expected = plainTiling(src, dims, outDims, esz);
    const uint8_t* actual = static_cast<const uint8_t*>(plane == 0 ? mxGetData(out) : mxGetImagData(out));
    EXPECT_EQ(std::memcmp(actual, expected.data(), expected.size()), 0) << "plane " << plane;
  }
  mxDestroyArray(a);
  mxDestroyArray(factors);
}

TEST(Tilecopy, MatchesPlainTilingAroundTheDoublingLimit) {
  // Columns of 127 and 128 doubles (1016 and 1024 bytes) and runs that
  // cross the limit while doubling, repeated 1, 2, 3 and 1000 times.
  for (mwSize rows : {127, 128, 1, 3})
    for (double n : {1.0, 2.0, 3.0, 1000.0}) {
      expectPlainTiling(mxDOUBLE_CLASS, false, {{rows, 1}, {1, n}});
      expectPlainTiling(mxDOUBLE_CLASS, false, {{1, rows}, {n, 2}});
      expectPlainTiling(mxINT8_CLASS, false, {{rows, 2}, {n, 3}});
    }
}

TEST(Tilecopy, MatchesPlainTilingForEveryClassAndShape) {
  const std::vector<Shape> shapes = {
      {{2, 3}, {3, 2}},          {{2, 3, 2}, {2, 1}},     {{1, 5}, {2, 2, 3}},
      {{3, 1, 2, 2}, {1, 4, 1, 2, 3}}, {{7, 9}, {5, 7}}, {{4, 4, 4}, {3, 2, 5}},
  };
  const mxClassID classes[] = {mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS,  mxUINT8_CLASS,  mxINT16_CLASS,
                               mxUINT16_CLASS, mxINT32_CLASS,  mxUINT32_CLASS, mxINT64_CLASS, mxUINT64_CLASS};
  for (mxClassID classID : classes)
    for (const Shape& shape : shapes)
      for (bool complex : {false, true}) expectPlainTiling(classID, complex, shape);
}

double callTimer(int nlhs) {
  ownhost::CallResult call = ownhost::callModule(ownhost::loadModule(MEXA64_DIR, "timer"), nlhs, {});
  EXPECT_FALSE(call.failed);
  if (nlhs == 0) {
    EXPECT_EQ(call.outputs.at(0), nullptr);
    return 0;
  }
  return mxGetPr(call.outputs.at(0))[0];
}

TEST(Timer, FirstReadingIsRawThenTicksBetweenCalls) {
  // The module is loaded here for the first time in this process.
  const double before = double(counter::read());
  const double raw = callTimer(1);
  const double after = double(counter::read());
  // The raw reading, not a span: of the size of the readings around it
  // (loosely, should the thread change processors in between).
  EXPECT_GE(raw, before / 2);
  EXPECT_LE(raw, after * 2);

  const double ticks = callTimer(1);
  EXPECT_GT(ticks, 0);
  EXPECT_LT(ticks, raw);
  EXPECT_EQ(ticks, double(int64_t(ticks)));

  // A call without an output restarts the span.
  callTimer(0);
  const double restarted = callTimer(1);
  EXPECT_GT(restarted, 0);
  EXPECT_LT(restarted, raw);
}

}  // namespace
