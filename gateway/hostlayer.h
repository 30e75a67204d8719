// The handful of host operations the elementwise gateway needs: read an
// input's class, shape and planes; create and shape an output; allocate and
// attach planes; raise an error; print; hand a call on to the host's own
// function. Keeping them here lets another front end reuse the gateway.
#ifndef GATEWAY_HOSTLAYER_H
#define GATEWAY_HOSTLAYER_H

#include <cstdint>
#include <cstdlib>

#include "gateway/hostapi.h"

namespace hostlayer {

inline bool isFullDouble(const mxArray* a) { return mxIsDouble(a) && !mxIsSparse(a); }
inline bool isComplex(const mxArray* a) { return mxIsComplex(a); }
inline bool isSparse(const mxArray* a) { return mxIsSparse(a); }
inline const char* className(const mxArray* a) { return mxGetClassName(a); }
inline mwSize elementCount(const mxArray* a) { return mxGetNumberOfElements(a); }
inline const double* realPlane(const mxArray* a) { return mxGetPr(a); }
inline const double* imagPlane(const mxArray* a) { return mxIsComplex(a) ? mxGetPi(a) : nullptr; }

// An empty 0-by-0 real double array, or one of unsigned bytes.
inline mxArray* createEmptyDouble() { return mxCreateDoubleMatrix(0, 0, mxREAL); }
inline mxArray* createEmptyBytes() { return mxCreateNumericMatrix(0, 0, mxUINT8_CLASS, mxREAL); }

inline void copyDimensions(mxArray* to, const mxArray* from) {
  mxSetDimensions(to, mxGetDimensions(from), mxGetNumberOfDimensions(from));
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

// Uninitialised planes of n doubles (or n bytes) and a zero-filled one.
inline double* newPlane(mwSize n) { return static_cast<double*>(mxMalloc(n * sizeof(double))); }
inline double* newZeroPlane(mwSize n) { return static_cast<double*>(mxCalloc(n, sizeof(double))); }
inline uint8_t* newBytes(mwSize n) { return static_cast<uint8_t*>(mxMalloc(n)); }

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

// Ends the call with the message; the host does not come back.
[[noreturn]] inline void fail(const char* message) {
  raiseExactError(message);
  std::abort();
}
inline void print(const char* text) { mexPrintf("%s", text); }

// Hands the call, unchanged, to the host's `builtin` with the module's name
// first, so that the host's own function of that name answers it.
void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace hostlayer

#endif  // GATEWAY_HOSTLAYER_H
