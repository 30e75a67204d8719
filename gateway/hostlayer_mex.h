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
#include <tuple>
#include <utility>
#include <vector>

#include "gateway/hostlayer.h"
#include "gateway/huge_pages.h"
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
inline ComplexPlanes newComplexPlanes(const char* module, mxArray* a, mwSize n) {
  const ComplexPlanes planes = {newPlane(module, n), newPlane(module, n)};
  attachReal(a, planes.re);
  attachImag(a, planes.im);
  return planes;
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

// A large plane goes on huge pages (gateway/huge_pages.h): a kernel writes
// it right after, its first touch.
inline double* newPlane(const char* module, mwSize n) {
  void* plane = allocate(module, n, sizeof(double));
  hugepages::advise(plane, static_cast<size_t>(n) * sizeof(double));
  return static_cast<double*>(plane);
}
inline double* newZeroPlane(const char* module, mwSize n) {
  return static_cast<double*>(allocateZeroed(module, n, sizeof(double)));
}
inline uint8_t* newBytes(const char* module, mwSize n) { return static_cast<uint8_t*>(allocate(module, n, 1)); }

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

// --- numeric arrays of every class ------------------------------------------

inline NumericClass numericClass(const mxArray* a) {
  switch (mxGetClassID(a)) {
    case mxDOUBLE_CLASS: return NumericClass::float64;
    case mxSINGLE_CLASS: return NumericClass::float32;
    case mxINT8_CLASS: return NumericClass::int8;
    case mxUINT8_CLASS: return NumericClass::uint8;
    case mxINT16_CLASS: return NumericClass::int16;
    case mxUINT16_CLASS: return NumericClass::uint16;
    case mxINT32_CLASS: return NumericClass::int32;
    case mxUINT32_CLASS: return NumericClass::uint32;
    case mxINT64_CLASS: return NumericClass::int64;
    case mxUINT64_CLASS: return NumericClass::uint64;
    default: return NumericClass::other;
  }
}

inline mxClassID classIdOf(NumericClass c) {
  switch (c) {
    case NumericClass::float64: return mxDOUBLE_CLASS;
    case NumericClass::float32: return mxSINGLE_CLASS;
    case NumericClass::int8: return mxINT8_CLASS;
    case NumericClass::uint8: return mxUINT8_CLASS;
    case NumericClass::int16: return mxINT16_CLASS;
    case NumericClass::uint16: return mxUINT16_CLASS;
    case NumericClass::int32: return mxINT32_CLASS;
    case NumericClass::uint32: return mxUINT32_CLASS;
    case NumericClass::int64: return mxINT64_CLASS;
    case NumericClass::uint64: return mxUINT64_CLASS;
    case NumericClass::other: break;
  }
  return mxUNKNOWN_CLASS;
}

// Every MEX host keeps the parts of a complex array in planes of their own.
inline const void* realParts(const char*, const mxArray* a) { return mxGetData(a); }
inline double firstValue(const mxArray* a) { return mxGetScalar(a); }
inline Storage storageOf(const mxArray* a) {
  return Storage{{mxGetData(a), mxGetImagData(a)}, static_cast<uint64_t>(mxGetElementSize(a))};
}

inline void* newBlock(const char* module, uint64_t count, uint64_t size) {
  return allocateZeroed(module, count, size);
}
inline double notANumber() { return mxGetNaN(); }

// An output whose elements the module writes is made of one element, its
// planes then grown to their full size without being filled, and only then
// given its extents: a plane that cannot grow leaves a consistent
// one-element array, which the host releases. The extents pass through a
// block of the layer's own, released at once: Octave's mxSetDimensions
// takes the block it is given off the list it releases when the call ends.
inline mxArray* createNumeric(const char* module, NumericClass c, bool complex, const mwSize* extents, mwSize count,
                              Content content) {
  const mxClassID classId = classIdOf(c);
  const mxComplexity complexity = complex ? mxCOMPLEX : mxREAL;
  uint64_t elements = 1;
  for (mwSize k = 0; k < count; ++k) elements *= static_cast<uint64_t>(extents[k]);
  const uint64_t bytes = elements * classSize(c);
  if (elements == 0 || content == Content::zeros) {
    return requireCreated(module, mxCreateNumericArray(count, extents, classId, complexity), bytes);
  }
  // now every extent is at least 1
  mwSize* shape = static_cast<mwSize*>(allocate(module, count, sizeof(mwSize)));
  for (mwSize k = 0; k < count; ++k) shape[k] = 1;
  mxArray* out = requireCreated(module, mxCreateNumericArray(count, shape, classId, complexity), classSize(c));
  mxSetData(out, reallocate(module, mxGetData(out), bytes));
  if (complex) mxSetImagData(out, reallocate(module, mxGetImagData(out), bytes));
  for (mwSize k = 0; k < count; ++k) shape[k] = extents[k];
  mxSetDimensions(out, shape, count);
  mxFree(shape);
  return out;
}

// The planes of a part of the elements, from its first element on; a null
// plane (the imaginary plane of a real operand) and an operand that stands
// for every element stay as they are.
template <class Element>
Element* fromElement(Element* plane, mwSize begin) {
  return plane == nullptr ? nullptr : plane + begin;
}
inline const double* fromElement(OperandPlane operand, mwSize begin) {
  return operand.oneForAll ? operand.plane : fromElement(operand.plane, begin);
}

template <class Kernel, class Planes, size_t... Slot>
auto runKernelInParts(unsigned parts, Kernel kernel, const Planes& planes, std::index_sequence<Slot...>) {
  const mwSize n = std::get<sizeof...(Slot)>(planes);
  return parallel::runAndCombine(parts, static_cast<size_t>(n), [&](const parallel::Part& part) {
    const mwSize begin = static_cast<mwSize>(part.begin);
    return kernel(fromElement(std::get<Slot>(planes), begin)..., static_cast<mwSize>(part.count));
  });
}

// Every plane is a plain array: each part runs the kernel once over its
// elements.
template <class Kernel, class... Arguments>
auto runKernel(unsigned parts, Kernel kernel, Arguments... arguments) {
  return runKernelInParts(parts, kernel, std::make_tuple(arguments...),
                          std::make_index_sequence<sizeof...(Arguments) - 1>());
}

}  // namespace hostlayer

#endif  // GATEWAY_HOSTLAYER_MEX_H
