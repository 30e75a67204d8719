// tilecopy: B = tilecopy(A, M, N, ...) repeats A M times down, N times
// across and so on, as the host's repmat does. Full numeric arrays of every
// class (int64 and complex included) are tiled here by block copies: the
// elements are opaque units of the element size, the output is never
// zero-filled, A is read once and every repetition is a copy of a run that
// is already filled. Every other array (logical, char, cell, struct,
// sparse) goes, with the same inputs, to the host-language tiling function.
//
// Factors (inputs 2 onward, in order):
//   tilecopy(A, M)            [M M]
//   tilecopy(A, [M N P])      one factor per column of the second input;
//                             a column vector [M; N] counts as M alone
//   tilecopy(A, M, [N P])     the elements of every input in turn;
//                             tilecopy(A, 2, []) is [2 1]
// A factor is truncated toward zero (2.7 is 2; a factor in [0, 1) gives an
// empty result). Refused: a factor of a class other than double, single and
// the 8-, 16- and 32-bit integers; a negative, NaN or infinite factor; an
// output whose extents, element count or byte count do not fit in a signed
// 64-bit integer. Memory that runs out ends the call with
// "tilecopy: out of memory (asked for N bytes).", the output discarded.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gateway/hostlayer.h"

namespace {

constexpr char kName[] = "tilecopy";
constexpr char kUsage[] = "Usage: repmat(A, [M N ...])";
constexpr char kUnknownType[] = "Unknown type in size argument(s) to repmat.";
constexpr char kBadFactor[] = "Size argument(s) to repmat must be non-negative and finite.";
constexpr char kTooLarge[] = "Size argument(s) to repmat give an array too large to create.";

// Runs shorter than this grow by doubling; longer ones are copied one at a time.
constexpr uint64_t kDoublingLimit = 1024;
// Extents, element counts and byte counts must fit the host's signed sizes.
constexpr uint64_t kLargestCount = INT64_MAX;
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr float kTwoTo63Single = 9223372036854775808.0f;  // bits 0x5F000000

// What the tiling needs to know of A and of the output, in bytes and counts.
struct Tiling {
  uint64_t nd;              // A's dimension count (at least 2)
  const uint64_t* dims;     // A's extents
  const uint64_t* reps;     // the factors, completed with 1 up to the output's dimension count
  const uint64_t* srcBytes; // srcBytes[k]: bytes of A's leading k+1 dimensions
  const uint64_t* dstBytes; // the same over the output's extents
};

// The len bytes at base come to stand n times in a row from base on (n >= 1;
// the block itself is the first copy). Short runs double, one copy of the
// whole filled run per step and a second for an odd count, which is left
// behind; runs of kDoublingLimit bytes or more are repeated one at a time.
void replicateBlock(uint8_t* base, uint64_t len, uint64_t n) {
  while (len < kDoublingLimit) {
    if (n == 1) return;
    std::memcpy(base + len, base, len);
    if (n % 2 == 1) {
      std::memcpy(base + 2 * len, base + len, len);
      base += len;
    }
    len *= 2;
    n /= 2;
  }
  for (uint64_t k = 1; k < n; ++k) std::memcpy(base + k * len, base, len);
}

// Places A's leading k dimensions at dst: each slice along dimension k-1 is
// tiled in its lower dimensions, the slices follow one another, and the
// whole run is repeated reps[k-1] times.
void tileLevel(const Tiling& t, uint8_t* dst, const uint8_t* src, uint64_t k) {
  uint64_t len;
  if (k == 1) {
    std::memcpy(dst, src, t.srcBytes[0]);
    len = t.srcBytes[0];
  } else {
    for (uint64_t i = 0; i < t.dims[k - 1]; ++i)
      tileLevel(t, dst + i * t.dstBytes[k - 2], src + i * t.srcBytes[k - 2], k - 1);
    len = t.dims[k - 1] * t.dstBytes[k - 2];
  }
  replicateBlock(dst, len, t.reps[k - 1]);
}

// --- factors -----------------------------------------------------------------

// A double (or single) factor, truncated toward zero. Values from 2^63 up
// are taken as too large: no output extent can hold them unless it is 0,
// and no other value reaches a 64-bit count exactly.
template <typename Float>
uint64_t floatFactor(Float v, Float twoTo63) {
  if (std::isnan(v) || std::isinf(v) || v <= Float(-1)) hostlayer::fail("exactmex:tilecopy:badSize", kBadFactor);
  // now -1 < v < Inf: the truncation is 0 or positive
  if (v >= twoTo63) hostlayer::fail(errorid::kOutOfMemory, kTooLarge);
  return static_cast<uint64_t>(v);
}

template <typename Int>
uint64_t integerFactor(Int v) {
  if (v < 0) hostlayer::fail("exactmex:tilecopy:badSize", kBadFactor);
  return static_cast<uint64_t>(v);
}

template <typename Int>
void convertIntegers(const void* data, uint64_t count, uint64_t* to) {
  const Int* values = static_cast<const Int*>(data);
  for (uint64_t k = 0; k < count; ++k) to[k] = integerFactor(values[k]);
}

// Converts the first count elements of a size argument into factors; its
// class is tested before any element is read.
void convertFactors(const mxArray* size, uint64_t count, uint64_t* to) {
  using hostlayer::NumericClass;
  const NumericClass c = hostlayer::numericClass(size);
  if (hostlayer::isSparse(size)) hostlayer::fail("exactmex:tilecopy:unknownType", kUnknownType);
  switch (c) {
    case NumericClass::float64:
    case NumericClass::float32:
    case NumericClass::int8:
    case NumericClass::uint8:
    case NumericClass::int16:
    case NumericClass::uint16:
    case NumericClass::int32:
    case NumericClass::uint32: break;
    default: hostlayer::fail("exactmex:tilecopy:unknownType", kUnknownType);
  }
  // now a class whose elements are read; only real parts count
  const void* data = hostlayer::realParts(kName, size);
  switch (c) {
    case NumericClass::float64: {
      const double* values = static_cast<const double*>(data);
      for (uint64_t k = 0; k < count; ++k) to[k] = floatFactor(values[k], kTwoTo63);
      return;
    }
    case NumericClass::float32: {
      const float* values = static_cast<const float*>(data);
      for (uint64_t k = 0; k < count; ++k) to[k] = floatFactor(values[k], kTwoTo63Single);
      return;
    }
    case NumericClass::int8: return convertIntegers<int8_t>(data, count, to);
    case NumericClass::uint8: return convertIntegers<uint8_t>(data, count, to);
    case NumericClass::int16: return convertIntegers<int16_t>(data, count, to);
    case NumericClass::uint16: return convertIntegers<uint16_t>(data, count, to);
    case NumericClass::int32: return convertIntegers<int32_t>(data, count, to);
    case NumericClass::uint32: return convertIntegers<uint32_t>(data, count, to);
    default: return;
  }
}

uint64_t* scratch(uint64_t count) { return static_cast<uint64_t*>(hostlayer::newBlock(kName, count, sizeof(uint64_t))); }

// The product of an array's extents from the second on (its columns, for a
// matrix).
uint64_t columnsOf(const mxArray* a) {
  uint64_t columns = 1;
  for (mwSize k = 1; k < hostlayer::dimensionCount(a); ++k) columns *= static_cast<uint64_t>(hostlayer::extent(a, k));
  return columns;
}

// a * b, refused beyond kLargestCount.
uint64_t checkedProduct(uint64_t a, uint64_t b) {
  if (a != 0 && b > kLargestCount / a) hostlayer::fail(errorid::kOutOfMemory, kTooLarge);
  return a * b;
}

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 2) hostlayer::fail(errorid::kInvalidCall, kUsage);
  const mxArray* a = prhs[0];
  const hostlayer::NumericClass classOfA = hostlayer::numericClass(a);
  if (classOfA == hostlayer::NumericClass::other || hostlayer::isSparse(a)) {
    hostlayer::handToHostTiling(nlhs, plhs, nrhs, prhs);
    return;
  }

  hostlayer::readComplexPlanesFirst(nrhs, prhs);
  // A's planes: one or two of units of esz bytes (two parts of a complex
  // element where the host interleaves them, as one unit).
  const hostlayer::Storage storage = hostlayer::storageOf(a);
  const uint8_t* aPlanes[2] = {static_cast<const uint8_t*>(storage.planes[0]),
                               static_cast<const uint8_t*>(storage.planes[1])};
  const bool complex = hostlayer::isComplex(a);
  const uint64_t nd = static_cast<uint64_t>(hostlayer::dimensionCount(a));
  const uint64_t esz = storage.unitBytes;
  uint64_t* dims = scratch(nd);
  uint64_t* srcBytes = scratch(nd);
  for (uint64_t k = 0; k < nd; ++k) {
    dims[k] = static_cast<uint64_t>(hostlayer::extent(a, static_cast<mwSize>(k)));
    srcBytes[k] = (k == 0 ? esz : srcBytes[k - 1]) * dims[k];
  }

  // The factors, in the order given.
  uint64_t f;
  uint64_t* reps;
  if (nrhs == 2) {
    // One factor per column; a size argument with fewer elements than
    // columns (0-by-3) gives only the factors it holds.
    const uint64_t columns = columnsOf(prhs[1]);
    const uint64_t held = static_cast<uint64_t>(hostlayer::elementCount(prhs[1]));
    f = columns < held ? columns : held;
    reps = scratch(f > nd ? f : nd);
    convertFactors(prhs[1], f, reps);
    if (f == 1) {
      reps[1] = reps[0];
      f = 2;
    }
  } else {
    f = 0;
    for (int k = 1; k < nrhs; ++k) f += static_cast<uint64_t>(hostlayer::elementCount(prhs[k]));
    reps = scratch(f > nd ? f : nd);
    uint64_t next = 0;
    for (int k = 1; k < nrhs; ++k) {
      const uint64_t count = static_cast<uint64_t>(hostlayer::elementCount(prhs[k]));
      convertFactors(prhs[k], count, reps + next);
      next += count;
    }
  }
  const uint64_t e = f > nd ? f : nd;
  for (uint64_t k = f; k < e; ++k) reps[k] = 1;

  // The output's extents, checked before any of them is used; the byte count
  // is that of one plane of separate parts in every host.
  mwSize* outDims = static_cast<mwSize*>(hostlayer::newBlock(kName, e, sizeof(mwSize)));
  uint64_t* dstBytes = scratch(nd);
  uint64_t elements = 1;
  for (uint64_t k = 0; k < e; ++k) {
    const uint64_t extent = k < nd ? checkedProduct(reps[k], dims[k]) : reps[k];
    outDims[k] = static_cast<mwSize>(extent);
    if (elements != 0) elements = extent == 0 ? 0 : checkedProduct(elements, extent);
  }
  checkedProduct(elements, hostlayer::classSize(classOfA));

  mxArray* out = hostlayer::createNumeric(kName, classOfA, complex, outDims, static_cast<mwSize>(e),
                                          hostlayer::Content::unwritten);
  plhs[0] = out;
  // A zero factor or an empty A: nothing to copy.
  if (elements == 0) return;
  // now every extent is at least 1 and every byte count fits

  const hostlayer::Storage outStorage = hostlayer::storageOf(out);
  for (uint64_t k = 0; k < nd; ++k) dstBytes[k] = (k == 0 ? esz : dstBytes[k - 1]) * static_cast<uint64_t>(outDims[k]);
  uint64_t g = 1;  // repetitions of the whole block along the extra dimensions
  for (uint64_t k = nd; k < e; ++k) g *= reps[k];
  const Tiling tiling{nd, dims, reps, srcBytes, dstBytes};

  for (int plane = 0; plane < 2 && aPlanes[plane] != nullptr; ++plane) {
    uint8_t* to = static_cast<uint8_t*>(outStorage.planes[plane]);
    tileLevel(tiling, to, aPlanes[plane], nd);
    replicateBlock(to, dstBytes[nd - 1], g);
  }
}
