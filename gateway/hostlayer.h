// The handful of host operations the elementwise gateway needs: read an
// input's class, shape and planes; create and shape an output; allocate and
// attach planes; store a block of results into a plane; raise an error with
// its identifier; print; hand a call on to the host's own function; run a
// kernel over planes. Keeping them here lets another front
// end reuse the gateway: the native Octave front end implements the same
// operations over Octave's own arrays (gateway/hostlayer_native.h).
#ifndef GATEWAY_HOSTLAYER_H
#define GATEWAY_HOSTLAYER_H

#include "gateway/error_ids.h"

#ifdef EXACTMEX_OCTAVE_NATIVE
#include "gateway/hostlayer_native.h"
#else

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gateway/hostapi.h"
#include "gateway/interrupt.h"
#include "gateway/out_of_memory.h"

namespace hostlayer {

inline bool isFullDouble(const mxArray* a) { return mxIsDouble(a) && !mxIsSparse(a); }
inline bool isComplex(const mxArray* a) { return mxIsComplex(a); }
inline bool isSparse(const mxArray* a) { return mxIsSparse(a); }
inline const char* className(const mxArray* a) { return mxGetClassName(a); }
inline mwSize elementCount(const mxArray* a) { return mxGetNumberOfElements(a); }
inline const double* realPlane(const mxArray* a) { return mxGetPr(a); }
inline const double* imagPlane(const mxArray* a) { return mxIsComplex(a) ? mxGetPi(a) : nullptr; }

// An empty 0-by-0 real double array, or one of one byte per element for a
// logical result: unsigned bytes, which the logical mark turns into the
// logical class; in Octave, which keeps no mark, of its logical class at once.
inline mxArray* createEmptyDouble() { return mxCreateDoubleMatrix(0, 0, mxREAL); }
#ifdef EXACTMEX_OCTAVE
inline mxArray* createEmptyBytes() { return mxCreateLogicalMatrix(0, 0); }
#else
inline mxArray* createEmptyBytes() { return mxCreateNumericMatrix(0, 0, mxUINT8_CLASS, mxREAL); }
#endif

inline void copyDimensions(mxArray* to, const mxArray* from) {
  mxSetDimensions(to, mxGetDimensions(from), mxGetNumberOfDimensions(from));
}

// An array's count of dimensions (at least two) and its extent in dimension
// k, counted from 0; beyond its own dimensions an array has extent 1.
inline mwSize dimensionCount(const mxArray* a) { return mxGetNumberOfDimensions(a); }
inline mwSize extent(const mxArray* a, mwSize k) {
  return k < mxGetNumberOfDimensions(a) ? mxGetDimensions(a)[k] : 1;
}
inline void setDimensions(mxArray* to, const mwSize* extents, mwSize count) {
  mxSetDimensions(to, extents, count);
}

// Two arrays have the same dimension vector when their counts of dimensions
// and all their extents agree.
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

// Releases a plane from newPlane (or newBytes) that no output holds.
inline void releasePlane(void* plane) { mxFree(plane); }

// The distance, in doubles, from one element of an input's plane to the
// next: here every plane is a plain array.
inline mwSize elementStride(const double*) { return 1; }

// Stores count values at elements offset ... offset + count - 1 of an
// output's plane, bit for bit.
inline void storeBlock(double* plane, mwSize offset, const double* values, mwSize count) {
  std::memcpy(plane + offset, values, static_cast<size_t>(count) * sizeof(double));
}
inline void storeBlock(uint8_t* plane, mwSize offset, const uint8_t* values, mwSize count) {
  std::memcpy(plane + offset, values, static_cast<size_t>(count));
}

// Octave gives even an empty array a block of its own and does not release
// a plane that another replaces (it stayed allocated for the rest of the
// session, about 80 bytes a call): the old one is freed first. The own host
// releases a replaced plane itself.
#if defined(EXACTMEX_OCTAVE)
inline void releaseReplacedPlane(void* plane) { mxFree(plane); }
#else
inline void releaseReplacedPlane(void*) {}
#endif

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

// The array to return for a filled (or empty) output that carries the
// logical mark. The own host shows the mark, so the array itself. Octave
// keeps no mark on a double array: a double one is replaced by an array of
// Octave's logical class with the same shape and values, so that the result
// is logical there as the host's own functions' are.
#ifdef EXACTMEX_OCTAVE
mxArray* logicalResult(mxArray* marked);
#else
inline mxArray* logicalResult(mxArray* marked) { return marked; }
#endif

// Ends the call with the message and the identifier of its condition
// (gateway/error_ids.h); the host does not come back. The caller's
// floating-point state is back before the host takes the error.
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

// Uninitialised planes of n doubles (or n bytes) and a zero-filled one.
inline double* newPlane(const char* module, mwSize n) {
  return static_cast<double*>(allocate(module, n, sizeof(double)));
}
inline double* newZeroPlane(const char* module, mwSize n) {
  return static_cast<double*>(allocateZeroed(module, n, sizeof(double)));
}
inline uint8_t* newBytes(const char* module, mwSize n) { return static_cast<uint8_t*>(allocate(module, n, 1)); }

// The array to return for a filled output of an always-complex result. The
// own host shows an attached imaginary plane that is all zeros, so the array
// itself. Octave turns a returned complex array whose imaginary parts are
// all zero into a real one; such a result is rebuilt by Octave's own
// `complex`, whose value Octave keeps complex.
#ifdef EXACTMEX_OCTAVE
mxArray* complexResult(mxArray* out);
#else
inline mxArray* complexResult(mxArray* out) { return out; }
#endif

// Hands the call, unchanged, to the host's `builtin` with the module's name
// first, so that the host's own function of that name answers it. In Octave,
// whose `builtin` finds the module itself when the host's function of that
// name is a function file (xor, pow2), the call goes straight to Octave's
// own file, loaded once (gateway/octave_own_function.h).
void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// Hands the call, unchanged, to the host-language function that tiles
// arrays of every class (what tilecopy does not tile itself). The own host
// provides it as "tilecopy"; in Octave that name is the module itself, so
// Octave's own repmat answers there.
void handToHostTiling(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// Runs a kernel on the planes (outputs first, then inputs, then the element
// count), as the gateway passes them: the planes here are plain arrays of
// doubles, so the kernel runs once over all of them.
template <class Kernel, class... Arguments>
auto runKernel(Kernel kernel, Arguments... arguments) {
  return kernel(arguments...);
}

}  // namespace hostlayer

#endif  // EXACTMEX_OCTAVE_NATIVE
#endif  // GATEWAY_HOSTLAYER_H
