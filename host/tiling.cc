// The own host's "tilecopy" function, reached through mexCallMATLAB: the
// host-language tiling of arrays of every class (numeric, logical, char,
// cell, struct, sparse), which the tilecopy module hands the arrays it does
// not tile itself. It tiles element by element; speed is the module's job.
//
//   tilecopy(A, M)          [M M]
//   tilecopy(A, [M N ...])  the elements of the second input
//   tilecopy(A, M, N, ...)  the elements of every input in turn
// Factors are whole numbers from 0 up, of any numeric class; a sparse A
// tiles in two dimensions only.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/internal.h"
#include "host/state.h"

namespace ownhost {

using namespace detail;

namespace {

[[noreturn]] void fail(const std::string& text) { raiseError("tilecopy: " + text); }

// Element k of a numeric array as a double (exact for every factor that
// an array can hold).
double numericElement(const mxArray* a, size_t k) {
  const unsigned char* p = static_cast<const unsigned char*>(a->planes[0]) + k * elementSize(a);
  auto as = [p](auto v) {
    std::memcpy(&v, p, sizeof v);
    return double(v);
  };
  switch (a->classID) {
    case mxDOUBLE_CLASS: return as(double());
    case mxSINGLE_CLASS: return as(float());
    case mxINT8_CLASS: return as(int8_t());
    case mxUINT8_CLASS: return as(uint8_t());
    case mxINT16_CLASS: return as(int16_t());
    case mxUINT16_CLASS: return as(uint16_t());
    case mxINT32_CLASS: return as(int32_t());
    case mxUINT32_CLASS: return as(uint32_t());
    case mxINT64_CLASS: return as(int64_t());
    case mxUINT64_CLASS: return as(uint64_t());
    default: fail("replication factors must be numeric.");
  }
}

std::vector<size_t> factorsOf(int nrhs, mxArray** prhs) {
  std::vector<size_t> reps;
  for (int k = 1; k < nrhs; ++k) {
    const mxArray* size = prhs[k];
    if (!mxIsNumeric(size) || size->sparse) fail("replication factors must be numeric.");
    for (size_t i = 0; i < elementCount(size->dims); ++i) {
      const double v = numericElement(size, i);
      if (!(v >= 0 && v < 9007199254740992.0) || v != double(size_t(v)))
        fail("replication factors must be whole numbers from 0 up.");
      reps.push_back(size_t(v));
    }
  }
  if (nrhs == 2 && reps.size() == 1) reps.push_back(reps[0]);
  return reps;
}

// The source element of each output element, in storage order.
std::vector<size_t> sourceIndices(const std::vector<size_t>& dims, const std::vector<size_t>& outDims) {
  const size_t count = elementCount(outDims);
  std::vector<size_t> source(count);
  std::vector<size_t> subscript(outDims.size(), 0);
  for (size_t i = 0; i < count; ++i) {
    size_t index = 0, stride = 1;
    for (size_t k = 0; k < dims.size(); ++k) {
      index += (subscript[k] % dims[k]) * stride;
      stride *= dims[k];
    }
    source[i] = index;
    for (size_t k = 0; k < subscript.size() && ++subscript[k] == outDims[k]; ++k) subscript[k] = 0;
  }
  return source;
}

// A new zero-filled plane of `bytes` bytes, owned by a.
void attachNewPlane(mxArray* a, int plane, size_t bytes) {
  void* p = allocateBlock(bytes, true, "tilecopy");
  Block* block = findBlock(p);
  block->owner = a;
  block->plane = plane;
  a->planes[plane] = p;
}

mxArray* tileSparse(const mxArray* a, const std::vector<size_t>& reps) {
  for (size_t k = 2; k < reps.size(); ++k)
    if (reps[k] != 1) fail("a sparse array tiles in two dimensions only.");
  syncIndices(a);
  const size_t m = a->dims[0], n = a->dims[1];
  const size_t outN = n * reps[1];
  const size_t esize = elementSize(a);
  mxArray* out = newArray(a->classID);
  out->sparse = true;
  out->complex = a->complex;
  out->dims = {m * reps[0], outN};
  out->nzmax = std::max<size_t>(a->jc[n] * reps[0] * reps[1], 1);
  out->jc.assign(outN + 1, 0);
  out->ir.assign(out->nzmax, 0);
  for (int plane = 0; plane < (a->complex ? 2 : 1); ++plane) attachNewPlane(out, plane, out->nzmax * esize);

  size_t next = 0;
  for (size_t column = 0; column < outN; ++column) {
    const size_t j = column % n;
    out->jc[column] = next;
    for (size_t r = 0; r < reps[0]; ++r) {
      for (size_t k = a->jc[j]; k < a->jc[j + 1]; ++k, ++next) {
        out->ir[next] = r * m + a->ir[k];
        for (int plane = 0; plane < (a->complex ? 2 : 1); ++plane)
          std::memcpy(static_cast<unsigned char*>(out->planes[plane]) + next * esize,
                      static_cast<const unsigned char*>(a->planes[plane]) + k * esize, esize);
      }
    }
  }
  out->jc[outN] = next;
  return out;
}

mxArray* tile(const mxArray* a, const std::vector<size_t>& factors) {
  const size_t e = std::max(a->dims.size(), factors.size());
  std::vector<size_t> reps(e, 1), dims(e, 1), outDims(e);
  for (size_t k = 0; k < factors.size(); ++k) reps[k] = factors[k];
  for (size_t k = 0; k < a->dims.size(); ++k) dims[k] = a->dims[k];
  for (size_t k = 0; k < e; ++k) {
    if (dims[k] != 0 && reps[k] > SIZE_MAX / dims[k]) fail("the result is too large.");
    outDims[k] = dims[k] * reps[k];
  }
  // The work arrays hold one index per output element: no larger than the
  // host lets any block be.
  if (elementCount(outDims) == SIZE_MAX || elementCount(outDims) > detail::state().largestBlock / sizeof(size_t))
    fail("the result is too large.");
  if (a->sparse) return tileSparse(a, reps);

  const std::vector<size_t> source = sourceIndices(dims, outDims);
  if (a->classID == mxCELL_CLASS || a->classID == mxSTRUCT_CLASS) {
    const size_t fields = a->classID == mxSTRUCT_CLASS ? a->fieldNames.size() : 1;
    // Every slot of the result holds an array of its own: count a slot as
    // 1 KiB (the array, its block and the host's records of both) against
    // the host's largest block.
    if (fields != 0 && source.size() > detail::state().largestBlock / 1024 / fields) fail("the result is too large.");
    mxArray* out = newArray(a->classID);
    out->dims = normalizeDims(outDims);
    out->fieldNames = a->fieldNames;
    out->slots.assign(source.size() * fields, nullptr);
    for (size_t i = 0; i < source.size(); ++i) {
      for (size_t f = 0; f < fields; ++f) {
        const mxArray* element = a->slots[source[i] * fields + f];
        if (!element) continue;
        mxArray* copy = duplicateArray(element);
        copy->parent = out;
        out->slots[i * fields + f] = copy;
      }
    }
    return out;
  }

  mxArray* out = newArray(a->classID);
  out->dims = normalizeDims(outDims);
  out->complex = a->complex;
  out->logicalMark = a->logicalMark;
  const size_t esize = elementSize(a);
  if (source.empty()) return out;  // an empty array holds no planes
  for (int plane = 0; plane < (a->complex ? 2 : 1); ++plane) attachNewPlane(out, plane, source.size() * esize);
  for (int plane = 0; plane < (a->complex ? 2 : 1); ++plane) {
    unsigned char* to = static_cast<unsigned char*>(out->planes[plane]);
    const unsigned char* from = static_cast<const unsigned char*>(a->planes[plane]);
    for (size_t i = 0; i < source.size(); ++i) std::memcpy(to + i * esize, from + source[i] * esize, esize);
  }
  return out;
}

}  // namespace

void registerTiling() {
  registerFunction("tilecopy", [](int, mxArray** plhs, int nrhs, mxArray** prhs) {
    if (nrhs < 2) fail("usage: B = tilecopy(A, M, N, ...)");
    plhs[0] = tile(prhs[0], factorsOf(nrhs, prhs));
  });
}

}  // namespace ownhost
