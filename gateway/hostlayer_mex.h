// The operations of gateway/hostlayer.h over the MEX interface, as every
// MEX host has them: the own host, the MATLAB-style hosts (Linux, Windows)
// and Octave's MEX interface. Every plane is a plain array here, so a kernel
// runs once over all of it and a block is stored with one copy. What the
// hosts do differently is in gateway/hostlayer_mex.cc (the own host and the
// MATLAB-style hosts) and gateway/hostlayer_octave_mex.cc (Octave); the
// build links the one of its host. Included through gateway/hostlayer.h.
#ifndef GATEWAY_HOSTLAYER_MEX_H
#define GATEWAY_HOSTLAYER_MEX_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gateway/hostlayer.h"
#include "gateway/interrupt.h"
#include "gateway/out_of_memory.h"

namespace hostlayer {

inline bool isFullDouble(const mxArray* a) { return mxIsDouble(a) && !mxIsSparse(a); }
inline bool isDouble(const mxArray* a) { return mxIsDouble(a); }
inline bool isComplex(const mxArray* a) { return mxIsComplex(a); }
inline bool isSparse(const mxArray* a) { return mxIsSparse(a); }
inline const char* className(const mxArray* a) { return mxGetClassName(a); }
inline mwSize elementCount(const mxArray* a) { return mxGetNumberOfElements(a); }
inline const double* realPlane(const mxArray* a) { return mxGetPr(a); }
inline const double* imagPlane(const mxArray* a) { return mxIsComplex(a) ? mxGetPi(a) : nullptr; }
inline mwSize storedCount(const mxArray* a) { return static_cast<mwSize>(mxGetJc(a)[mxGetN(a)]); }

inline mxArray* createEmptyDouble() { return mxCreateDoubleMatrix(0, 0, mxREAL); }

inline void copyDimensions(mxArray* to, const mxArray* from) {
  mxSetDimensions(to, mxGetDimensions(from), mxGetNumberOfDimensions(from));
}
inline mwSize dimensionCount(const mxArray* a) { return mxGetNumberOfDimensions(a); }
inline mwSize extent(const mxArray* a, mwSize k) {
  return k < mxGetNumberOfDimensions(a) ? mxGetDimensions(a)[k] : 1;
}
inline void setDimensions(mxArray* to, const mwSize* extents, mwSize count) {
  mxSetDimensions(to, extents, count);
}
inline bool sameDimensions(const mxArray* a, const mxArray* b) {
  const mwSize count = mxGetNumberOfDimensions(a);
  if (count != mxGetNumberOfDimensions(b)) return false;
  const mwSize* extentsA = mxGetDimensions(a);
  const mwSize* extentsB = mxGetDimensions(b);
  for (mwSize k = 0; k < count; ++k) {
    if (extentsA[k] != extentsB[k]) return false;
  }
  return true;
}

// Octave's MEX layer, asked for the dimensions of a complex input before its
// planes, keeps a block for the rest of the session (about 80 bytes a call).
// A module that reads the shape of inputs that may be complex reads their
// planes first, through this; in other hosts it changes nothing.
inline void readComplexPlanesFirst(int nrhs, const mxArray* const prhs[]) {
  for (int k = 0; k < nrhs; ++k) {
    if (mxIsComplex(prhs[k])) static_cast<void>(mxGetData(prhs[k]));
  }
}

inline void releasePlane(void* plane) { mxFree(plane); }
inline mwSize elementStride(const double*) { return 1; }

inline void storeBlock(double* plane, mwSize offset, const double* values, mwSize count) {
  std::memcpy(plane + offset, values, static_cast<size_t>(count) * sizeof(double));
}
inline void storeBlock(uint8_t* plane, mwSize offset, const uint8_t* values, mwSize count) {
  std::memcpy(plane + offset, values, static_cast<size_t>(count));
}

// Releases the plane that an attached one replaces where the host keeps it
// otherwise (per host: gateway/hostlayer_mex.cc, hostlayer_octave_mex.cc).
void releaseReplacedPlane(void* plane);

inline void attachReal(mxArray* a, double* plane) {
  releaseReplacedPlane(mxGetPr(a));
  mxSetPr(a, plane);
}
inline void attachImag(mxArray* a, double* plane) {
  releaseReplacedPlane(mxGetPi(a));
  mxSetPi(a, plane);
}
inline void attachBytes(mxArray* a, uint8_t* block) {
  releaseReplacedPlane(mxGetData(a));
  mxSetData(a, block);
}
inline void markLogical(mxArray* a) { mxSetLogical(a); }

[[noreturn]] inline void fail(const char* identifier, const char* message) {
  fpstate::restoreCallerState();
  raiseExactError(identifier, message);
  std::abort();
}
inline void print(const char* text) { mexPrintf("%s", text); }

// Every block and array a module asks of the host comes through these, so
// that a request the host cannot serve ends the call with one message that
// names the module and the size (gateway/out_of_memory.h), whatever the host
// does when memory runs out: the own host raises an error of its own,
// Octave's mxMalloc and mxCalloc raise one too, its mxRealloc returns null
// and another host's mxCreate functions may. Blocks and arrays taken before
// are the host's, which releases them when the call ends in the error; a
// block that mxRealloc could not grow stays as it was. A request beyond the
// address space (a 32-bit host) fails the same way, never cut to fit.
[[noreturn]] inline void failOutOfMemory(const char* module, uint64_t bytes) {
  fail(errorid::kOutOfMemory, outOfMemoryMessage(module, bytes).c_str());
}

// count elements of size bytes each: uninitialised, or zero-filled.
inline void* allocate(const char* module, uint64_t count, uint64_t size) {
  const uint64_t bytes = byteCount(count, size);
  if (bytes > SIZE_MAX) failOutOfMemory(module, bytes);
  void* block = mxMalloc(static_cast<size_t>(bytes));
  if (block == nullptr && bytes > 0) failOutOfMemory(module, bytes);
  return block;
}
inline void* allocateZeroed(const char* module, uint64_t count, uint64_t size) {
  const uint64_t bytes = byteCount(count, size);
  if (bytes > SIZE_MAX) failOutOfMemory(module, bytes);
  void* block = mxCalloc(static_cast<size_t>(count), static_cast<size_t>(size));
  if (block == nullptr && bytes > 0) failOutOfMemory(module, bytes);
  return block;
}
// The block grown (or shrunk) to bytes, its content kept.
inline void* reallocate(const char* module, void* block, uint64_t bytes) {
  if (bytes > SIZE_MAX) failOutOfMemory(module, bytes);
  void* resized = mxRealloc(block, static_cast<size_t>(bytes));
  if (resized == nullptr && bytes > 0) failOutOfMemory(module, bytes);
  return resized;
}
// An array from one of the host's mxCreate functions, whose data takes
// bytes; null ends the call.
inline mxArray* requireCreated(const char* module, mxArray* created, uint64_t bytes) {
  if (created == nullptr) failOutOfMemory(module, bytes);
  return created;
}

// The host's sparse array of the pattern's extents with room for its stored
// elements (room for one where it stores none, as the hosts' own empty
// sparse arrays have), and a copy of its column starts and row indices.
inline mxArray* createSparseLike(const char* module, const mxArray* pattern, double** values) {
  const mwSize columns = mxGetN(pattern);
  const mwSize stored = storedCount(pattern);
  const mwSize room = stored > 0 ? stored : 1;
  // a value and a row index for each stored element, and the column starts
  const uint64_t bytes = byteCount(room, sizeof(double) + sizeof(mwIndex)) + byteCount(columns + 1, sizeof(mwIndex));
  mxArray* out = requireCreated(module, mxCreateSparse(mxGetM(pattern), columns, room, mxREAL), bytes);
  std::memcpy(mxGetJc(out), mxGetJc(pattern), static_cast<size_t>(columns + 1) * sizeof(mwIndex));
  std::memcpy(mxGetIr(out), mxGetIr(pattern), static_cast<size_t>(stored) * sizeof(mwIndex));
  *values = mxGetPr(out);
  return out;
}

inline double* newPlane(const char* module, mwSize n) {
  return static_cast<double*>(allocate(module, n, sizeof(double)));
}
inline double* newZeroPlane(const char* module, mwSize n) {
  return static_cast<double*>(allocateZeroed(module, n, sizeof(double)));
}
inline uint8_t* newBytes(const char* module, mwSize n) { return static_cast<uint8_t*>(allocate(module, n, 1)); }

// Hands the call, unchanged, to the host-language function that tiles
// arrays of every class (what tilecopy does not tile itself); per host:
// the own host's "tilecopy", Octave's repmat.
void handToHostTiling(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// Calls the host's function `function` with `first` (when not null)
// followed by the call's own arguments; one result even when none was
// requested, so that it can become `ans`. The hand-offs of both MEX hosts go
// through it.
inline void callHostFunction(const char* function, mxArray* first, int nlhs, mxArray* plhs[], int nrhs,
                             const mxArray* prhs[]) {
  std::vector<mxArray*> arguments;
  arguments.reserve(static_cast<size_t>(nrhs) + 1);
  if (first != nullptr) arguments.push_back(first);
  for (int k = 0; k < nrhs; ++k) arguments.push_back(const_cast<mxArray*>(prhs[k]));
  const int outputs = nlhs > 0 ? nlhs : 1;
  mexCallMATLAB(outputs, plhs, static_cast<int>(arguments.size()), arguments.data(), function);
}

template <class Kernel, class... Arguments>
auto runKernel(Kernel kernel, Arguments... arguments) {
  return kernel(arguments...);
}

}  // namespace hostlayer

#endif  // GATEWAY_HOSTLAYER_MEX_H
