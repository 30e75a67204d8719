// The host layer's operations that Octave's MEX interface does its own way
// (gateway/hostlayer.h): Octave keeps no logical mark on a double array,
// makes a complex result whose imaginary parts are all zero real, keeps a
// plane that another replaces for the rest of the session, and its
// `builtin` does not reach its own function files.
#include "gateway/hostlayer.h"

#include <cstring>

#include "gateway/octave_own_function.h"

namespace hostlayer {
namespace {

// Whether Octave's function of this name is built in (not a function file).
bool octaveHasBuiltIn(const char* name) {
  mxArray* query[2] = {mxCreateString(name), mxCreateString("builtin")};
  mxArray* answer = nullptr;
  mexCallMATLAB(1, &answer, 2, query, "exist");
  const bool builtIn = mxGetScalar(answer) != 0;
  mxDestroyArray(query[0]);
  mxDestroyArray(query[1]);
  mxDestroyArray(answer);
  return builtIn;
}

// A real double array of the shape of `shape` holding a copy of the plane.
mxArray* realCopy(const mxArray* shape, const double* plane, mwSize n) {
  mxArray* created =
      mxCreateNumericArray(mxGetNumberOfDimensions(shape), mxGetDimensions(shape), mxDOUBLE_CLASS, mxREAL);
  mxArray* copy = requireCreated(mexFunctionName(), created, byteCount(n, sizeof(double)));
  std::memcpy(mxGetPr(copy), plane, n * sizeof(double));
  return copy;
}

}  // namespace

// Of Octave's logical class at once, which keeps no mark.
mxArray* createEmptyBytes() { return mxCreateLogicalMatrix(0, 0); }

// Octave gives even an empty array a block of its own and does not release
// a plane that another replaces (it stayed allocated for the rest of the
// session, about 80 bytes a call): the old one is freed first.
void releaseReplacedPlane(void* plane) { mxFree(plane); }

// A double array is replaced by an array of Octave's logical class with the
// same shape and values, so that the result is logical there as Octave's
// own functions' are.
mxArray* logicalResult(mxArray* marked) {
  if (!mxIsDouble(marked)) return marked;
  const mwSize n = mxGetNumberOfElements(marked);
  mxArray* logical = requireCreated(
      mexFunctionName(), mxCreateLogicalArray(mxGetNumberOfDimensions(marked), mxGetDimensions(marked)), n);
  if (n > 0) {
    const double* values = mxGetPr(marked);
    mxLogical* truth = mxGetLogicals(logical);
    for (mwSize k = 0; k < n; ++k) truth[k] = values[k] != 0;
  }
  mxDestroyArray(marked);
  return logical;
}

// A result whose imaginary parts are all zero is rebuilt by Octave's own
// `complex`, whose value Octave keeps complex.
mxArray* complexResult(mxArray* out) {
  const mwSize n = mxGetNumberOfElements(out);
  if (n < 1 || !mxIsComplex(out)) return out;
  const double* re = mxGetPr(out);
  const double* im = mxGetPi(out);
  for (mwSize k = 0; k < n; ++k) {
    if (im[k] != 0) return out;  // Octave keeps it complex as it is
  }
  mxArray* arguments[3] = {mxCreateString("complex"), realCopy(out, re, n), realCopy(out, im, n)};
  mxArray* kept = nullptr;
  mexCallMATLAB(1, &kept, 3, arguments, "builtin");
  for (mxArray* argument : arguments) mxDestroyArray(argument);
  mxDestroyArray(out);
  return kept;
}

// Octave's `builtin` finds the module itself when Octave's function of that
// name is a function file (xor, pow2): the call then goes straight to
// Octave's own file, loaded once (gateway/octave_own_function.h).
void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Octave's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
  if (!octaveHasBuiltIn(name)) {
    mxArray* function = static_cast<mxArray*>(octave_own_function::handle(name));
    callHostFunction("feval", function, nlhs, plhs, nrhs, prhs);
    return;
  }
  mxArray* function = mxCreateString(name);
  callHostFunction("builtin", function, nlhs, plhs, nrhs, prhs);
  mxDestroyArray(function);
}

// Octave resolves "tilecopy" to the loaded module, even with a tilecopy.m on
// the path: calling it would come back here without end. Octave's own
// repmat, which no module shadows, tiles every class.
void handToHostTiling(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Octave's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
  callHostFunction("repmat", nullptr, nlhs, plhs, nrhs, prhs);
}

}  // namespace hostlayer
