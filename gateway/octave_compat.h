// What GNU Octave's module interface spells differently from ours.
//
// Octave has a single set of size-bearing operations with 64-bit sizes
// (mwSize is int64_t), so both size forms map onto it: the `_730` names are
// Octave's own, and the `_700` forms below convert at the call.
#ifndef GATEWAY_OCTAVE_COMPAT_H
#define GATEWAY_OCTAVE_COMPAT_H

#include <climits>

#include "gateway/error_ids.h"
#include "gateway/out_of_memory.h"

#define mxCreateDoubleMatrix_730 mxCreateDoubleMatrix
#define mxCreateNumericMatrix_730 mxCreateNumericMatrix
#define mxCreateNumericArray_730 mxCreateNumericArray
#define mxGetNumberOfDimensions_730 mxGetNumberOfDimensions
#define mxGetDimensions_730 mxGetDimensions
#define mxSetDimensions_730 mxSetDimensions
#define mxGetJc_730 mxGetJc
#define mxGetIr_730 mxGetIr

// --- the 32-bit size forms -----------------------------------------------
// An extent beyond the 32-bit range reads as INT_MAX, as in the own host; a
// negative one is taken as 0.
inline int mxGetNumberOfDimensions_700(const mxArray* a) { return static_cast<int>(mxGetNumberOfDimensions(a)); }

inline void raiseExactError(const char* identifier, const char* message);

// A block for the conversions below; memory that runs out ends the call
// with the module's out-of-memory message (gateway/out_of_memory.h).
inline void* allocateForConversion(size_t bytes) {
  void* block = mxMalloc(bytes);
  if (block == nullptr && bytes > 0) raiseExactError(errorid::kOutOfMemory, outOfMemoryMessage(mexFunctionName(), bytes).c_str());
  return block;
}

// A 32-bit copy of the extent vector, in a block that Octave releases when
// the call ends, so it stays valid for the whole call.
inline const int* mxGetDimensions_700(const mxArray* a) {
  const mwSize count = mxGetNumberOfDimensions(a);
  const mwSize* extents = mxGetDimensions(a);
  int* narrow = static_cast<int*>(allocateForConversion(static_cast<size_t>(count) * sizeof(int)));
  for (mwSize k = 0; k < count; ++k) narrow[k] = extents[k] > INT_MAX ? INT_MAX : static_cast<int>(extents[k]);
  return narrow;
}

inline mwSize widen700(int n) { return n < 0 ? 0 : static_cast<mwSize>(n); }

inline mxArray* mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag) {
  return mxCreateDoubleMatrix(widen700(m), widen700(n), flag);
}
inline mxArray* mxCreateNumericMatrix_700(int m, int n, mxClassID classid, mxComplexity flag) {
  return mxCreateNumericMatrix(widen700(m), widen700(n), classid, flag);
}
inline mxArray* mxCreateNumericArray_700(int ndim, const int* dims, mxClassID classid, mxComplexity flag) {
  const int count = ndim < 0 ? 0 : ndim;
  mwSize* wide = static_cast<mwSize*>(allocateForConversion(static_cast<size_t>(count) * sizeof(mwSize)));
  for (int k = 0; k < count; ++k) wide[k] = widen700(dims[k]);
  mxArray* a = mxCreateNumericArray(count, wide, classid, flag);
  mxFree(wide);
  return a;
}

// Octave keeps no logical mark on a double array: a double result stays a
// double there.
inline void mxSetLogical(mxArray*) {}

// Octave puts the module's name before a message raised with mexErrMsgTxt
// or mexErrMsgIdAndTxt; its own `error` function raises the message exactly
// as given, with the identifier, and does not return.
inline void raiseExactError(const char* identifier, const char* message) {
  mxArray* arguments[3] = {mxCreateString(identifier), mxCreateString("%s"), mxCreateString(message)};
  mexCallMATLAB(0, nullptr, 3, arguments, "error");
}

#endif  // GATEWAY_OCTAVE_COMPAT_H
