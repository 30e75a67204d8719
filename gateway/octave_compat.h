// What GNU Octave's module interface spells differently from ours.
//
// Octave has a single set of size-bearing operations with 64-bit sizes
// (mwSize is int64_t), so both size forms map onto it; a module written for
// the 32-bit form converts at the call.
#ifndef GATEWAY_OCTAVE_COMPAT_H
#define GATEWAY_OCTAVE_COMPAT_H

#define mxCreateDoubleMatrix_730 mxCreateDoubleMatrix
#define mxCreateNumericMatrix_730 mxCreateNumericMatrix
#define mxCreateNumericArray_730 mxCreateNumericArray
#define mxGetNumberOfDimensions_730 mxGetNumberOfDimensions
#define mxGetDimensions_730 mxGetDimensions
#define mxSetDimensions_730 mxSetDimensions
#define mxGetJc_730 mxGetJc
#define mxGetIr_730 mxGetIr

// Octave keeps no logical mark on a double array: a double result stays a
// double there.
inline void mxSetLogical(mxArray*) {}

// Octave puts the module's name before a message raised with mexErrMsgTxt;
// its own `error` function raises the message exactly as given, and does not
// return.
inline void raiseExactError(const char* message) {
  mxArray* arguments[2] = {mxCreateString("%s"), mxCreateString(message)};
  mexCallMATLAB(0, nullptr, 2, arguments, "error");
}

// Octave's `builtin` looks a name that no built-in function has up on the
// path, where it finds the module itself (Octave's own pow2 and xor are
// function files that the modules shadow), so it reaches another function
// only for a built-in one: exist(name, "builtin") is 5 for those, 0 otherwise.
inline bool builtinReachesOtherThanModule(const char* name) {
  mxArray* arguments[2] = {mxCreateString(name), mxCreateString("builtin")};
  mxArray* kind = nullptr;
  mexCallMATLAB(1, &kind, 2, arguments, "exist");
  const bool builtIn = kind != nullptr && mxGetScalar(kind) == 5;
  mxDestroyArray(arguments[0]);
  mxDestroyArray(arguments[1]);
  if (kind != nullptr) mxDestroyArray(kind);
  return builtIn;
}

#endif  // GATEWAY_OCTAVE_COMPAT_H
