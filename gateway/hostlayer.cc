#include "gateway/hostlayer.h"

#include <cstring>
#include <vector>

#ifdef EXACTMEX_OCTAVE
#include "gateway/octave_own_function.h"
#endif

namespace hostlayer {

#ifdef EXACTMEX_OCTAVE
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

// Calls Octave's own function of this name, a function file that the
// module shadows, through a handle bound to it (gateway/octave_own_function.h).
void callOwnFunctionFile(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  std::vector<mxArray*> arguments;
  arguments.reserve(static_cast<size_t>(nrhs) + 1);
  arguments.push_back(octave_own_function::handle(name));
  for (int k = 0; k < nrhs; ++k) arguments.push_back(const_cast<mxArray*>(prhs[k]));
  const int outputs = nlhs > 0 ? nlhs : 1;
  mexCallMATLAB(outputs, plhs, static_cast<int>(arguments.size()), arguments.data(), "feval");
}

}  // namespace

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

namespace {

// A real double array of the shape of `shape` holding a copy of the plane.
mxArray* realCopy(const mxArray* shape, const double* plane, mwSize n) {
  mxArray* created =
      mxCreateNumericArray(mxGetNumberOfDimensions(shape), mxGetDimensions(shape), mxDOUBLE_CLASS, mxREAL);
  mxArray* copy = requireCreated(mexFunctionName(), created, byteCount(n, sizeof(double)));
  std::memcpy(mxGetPr(copy), plane, n * sizeof(double));
  return copy;
}

}  // namespace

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
#endif

void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // The host's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
#ifdef EXACTMEX_OCTAVE
  if (!octaveHasBuiltIn(name)) {
    callOwnFunctionFile(name, nlhs, plhs, nrhs, prhs);
    return;
  }
#endif
  std::vector<mxArray*> arguments;
  arguments.reserve(static_cast<size_t>(nrhs) + 1);
  arguments.push_back(mxCreateString(name));
  for (int k = 0; k < nrhs; ++k) arguments.push_back(const_cast<mxArray*>(prhs[k]));
  // The host always provides the first output slot; ask for one result even
  // when none was requested, so that it can become `ans`.
  const int outputs = nlhs > 0 ? nlhs : 1;
  mexCallMATLAB(outputs, plhs, static_cast<int>(arguments.size()), arguments.data(), "builtin");
  mxDestroyArray(arguments[0]);
}

void handToHostTiling(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // The host's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
#ifdef EXACTMEX_OCTAVE
  // Octave resolves "tilecopy" to the loaded module, even with a tilecopy.m
  // on the path: calling it would come back here without end. Octave's own
  // repmat, which no module shadows, tiles every class.
  const char* tiling = "repmat";
#else
  const char* tiling = "tilecopy";
#endif
  std::vector<mxArray*> arguments;
  arguments.reserve(static_cast<size_t>(nrhs));
  for (int k = 0; k < nrhs; ++k) arguments.push_back(const_cast<mxArray*>(prhs[k]));
  // As above: one result even when none was requested, so that it can become `ans`.
  const int outputs = nlhs > 0 ? nlhs : 1;
  mexCallMATLAB(outputs, plhs, nrhs, arguments.data(), tiling);
}

}  // namespace hostlayer
