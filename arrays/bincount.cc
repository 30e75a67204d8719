// bincount: h = bincount(x) or bincount(x, n) counts how often each positive
// integer 1 ... n occurs among the elements of the double array x, in one
// pass and without sorting: h(k) is the number of elements whose value,
// truncated toward zero, is k. h is a 1-by-n double row; n defaults to the
// largest element of x, truncated.
//
// Special cases:
//   an element truncating to 0 or below, beyond n, NaN or infinite
//                          "value out of bounds" (the first one ends the call)
//   bincount([])           1-by-0
//   bincount([], n)        n zeros
//   x with one input: an element that no histogram could count (NaN,
//   infinite, -1 or below, 2^31 or above) is reported before any allocation.
//   Bins are addressed with a signed 32-bit index, so n is at most 2^31 - 1.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gateway/hostlayer.h"

namespace {

constexpr char kName[] = "bincount";
constexpr char kUsage[] = "Usage: h = bincount(x, n)";
constexpr char kSparse[] = "Cannot handle sparse matrices.  Sorry.";
constexpr char kNotScalar[] = "n is not scalar.";
constexpr char kOutOfBounds[] = "value out of bounds";
constexpr char kNotDouble[] = "x is not a double array.";
constexpr char kNotNumeric[] = "n is not numeric.";
constexpr char kTooManyBins[] = "n is out of range (0 to 2147483647 bins).";

constexpr double kMostBins = 2147483647.0;  // 2^31 - 1, the largest count a 32-bit bin index addresses

// The number of bins from n, truncated toward zero.
uint64_t binsFromArgument(const mxArray* n) {
  const double v = hostlayer::firstValue(n);
  if (!(v > -1.0 && v < kMostBins + 1.0)) hostlayer::fail("exactmex:bincount:tooManyBins", kTooManyBins);
  return static_cast<uint64_t>(v);
}

// The largest element of x, truncated toward zero (0 when all are below 1).
// Any element that would be out of bounds in every histogram (NaN, -1 or
// below, 2^31 or above) ends the call. Truncation keeps the order of the
// elements, so the largest truncated element is the truncation of the
// largest one: the pass keeps the extremes in four lanes, which the compiler
// holds in vector registers, and NaN on its own, as comparisons pass it by.
uint64_t binsFromLargest(const double* x, uint64_t m) {
  constexpr int kLanes = 4;
  double lowest[kLanes] = {0, 0, 0, 0};
  double largest[kLanes] = {0, 0, 0, 0};
  bool nan = false;
  uint64_t i = 0;
  for (; i + kLanes <= m; i += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const double v = x[i + lane];
      lowest[lane] = v < lowest[lane] ? v : lowest[lane];
      largest[lane] = v > largest[lane] ? v : largest[lane];
      nan |= v != v;
    }
  }
  for (; i < m; ++i) {
    const double v = x[i];
    lowest[0] = v < lowest[0] ? v : lowest[0];
    largest[0] = v > largest[0] ? v : largest[0];
    nan |= v != v;
  }
  const double low = std::min(std::min(lowest[0], lowest[1]), std::min(lowest[2], lowest[3]));
  const double high = std::max(std::max(largest[0], largest[1]), std::max(largest[2], largest[3]));
  if (nan || !(low > -1.0 && high < kMostBins + 1.0)) hostlayer::fail("exactmex:bincount:outOfBounds", kOutOfBounds);
  // now -1 < every element < 2^31
  return high >= 1.0 ? static_cast<uint64_t>(high) : 0;
}

// Adds one to h(k) for each element; bins is at most 2^31 - 1, so an element
// in range converts with the one signed conversion instruction.
void countElements(double* h, uint64_t bins, const double* x, uint64_t m) {
  const double end = static_cast<double>(bins) + 1.0;  // exact: bins < 2^31
  for (uint64_t i = 0; i < m; ++i) {
    const double v = x[i];
    if (!(v >= 1.0 && v < end)) hostlayer::fail("exactmex:bincount:outOfBounds", kOutOfBounds);  // NaN fails as well
    h[static_cast<int64_t>(v) - 1] += 1.0;
  }
}

}  // namespace

MODULE_ENTRY(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 1 || nrhs > 2) hostlayer::fail(errorid::kInvalidCall, kUsage);
  const mxArray* x = prhs[0];
  if (hostlayer::isSparse(x)) hostlayer::fail("exactmex:bincount:sparseInput", kSparse);
  if (hostlayer::numericClass(x) != hostlayer::NumericClass::float64) {
    hostlayer::fail("exactmex:bincount:notDouble", kNotDouble);
  }
  const double* values = static_cast<const double*>(hostlayer::realParts(kName, x));
  const uint64_t m = static_cast<uint64_t>(hostlayer::elementCount(x));

  uint64_t bins;
  if (nrhs == 2) {
    if (hostlayer::elementCount(prhs[1]) != 1) hostlayer::fail("exactmex:bincount:notScalar", kNotScalar);
    if (hostlayer::numericClass(prhs[1]) == hostlayer::NumericClass::other) {
      hostlayer::fail("exactmex:bincount:notNumeric", kNotNumeric);
    }
    bins = binsFromArgument(prhs[1]);
  } else {
    bins = binsFromLargest(values, m);
  }

  const mwSize extents[2] = {1, static_cast<mwSize>(bins)};
  mxArray* h = hostlayer::createNumeric(kName, hostlayer::NumericClass::float64, false, extents, 2,
                                        hostlayer::Content::zeros);
  plhs[0] = h;
  countElements(static_cast<double*>(hostlayer::storageOf(h).planes[0]), bins, values, m);
}
