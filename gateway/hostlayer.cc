#include "gateway/hostlayer.h"

#include <cstring>
#include <string>
#include <vector>

namespace hostlayer {

#ifdef EXACTMEX_OCTAVE
namespace {

// Whether Octave's function of this name is built in (not a function file).
bool octaveHasBuiltIn(const char* name) {
  mxArray* query[2] = {mxCreateString(name), mxCreateString("builtin")};
  mxArray* answer = nullptr;
  mexCallMATLAB(1, &answer, 2, query, "exist");
  return mxGetScalar(answer) != 0;
}

// Octave source text of a double-quoted string holding `text`.
std::string quotedForOctave(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Calls the function file of this name that the module hides: the module's
// folder leaves the load path for the call. An onCleanup object puts the
// whole path back when it is destroyed, at the end of the call or when the
// call fails and Octave releases the module's arrays, without warning again
// that the modules shadow Octave's functions.
void callHiddenFunctionFile(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  mxArray* nameArray = mxCreateString(name);
  mxArray* file = nullptr;
  mexCallMATLAB(1, &file, 1, &nameArray, "which");
  mxArray* folder = nullptr;
  mexCallMATLAB(1, &folder, 1, &file, "fileparts");
  mxArray* savedPath = nullptr;
  mexCallMATLAB(1, &savedPath, 0, nullptr, "path");
  char* pathText = mxArrayToString(savedPath);

  const std::string warningId = "\"Octave:shadowed-function\"";
  mxArray* query[2] = {mxCreateString("query"), mxCreateString("Octave:shadowed-function")};
  mxArray* warningState = nullptr;
  mexCallMATLAB(1, &warningState, 2, query, "warning");
  char* stateText = mxArrayToString(mxGetField(warningState, 0, "state"));
  const std::string restore = "warning(\"off\", " + warningId + "); path(" + quotedForOctave(pathText) +
                              "); warning(\"" + stateText + "\", " + warningId + ");";
  std::string handleText = "@() eval('";
  for (char c : restore) {
    handleText += c;
    if (c == '\'') handleText += c;
  }
  handleText += "')";
  mxArray* handleSource = mxCreateString(handleText.c_str());
  mxArray* handle = nullptr;
  mexCallMATLAB(1, &handle, 1, &handleSource, "str2func");
  mxArray* restorer = nullptr;
  mexCallMATLAB(1, &restorer, 1, &handle, "onCleanup");
  mexCallMATLAB(0, nullptr, 1, &folder, "rmpath");

  std::vector<mxArray*> arguments;
  for (int k = 0; k < nrhs; ++k) arguments.push_back(const_cast<mxArray*>(prhs[k]));
  const int outputs = nlhs > 0 ? nlhs : 1;
  mexCallMATLAB(outputs, plhs, nrhs, arguments.data(), name);
  mxDestroyArray(restorer);
}

}  // namespace

mxArray* logicalResult(mxArray* marked) {
  if (!mxIsDouble(marked)) return marked;
  mxArray* logical = mxCreateLogicalArray(mxGetNumberOfDimensions(marked), mxGetDimensions(marked));
  const mwSize n = mxGetNumberOfElements(marked);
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
  mxArray* copy = mxCreateNumericArray(mxGetNumberOfDimensions(shape), mxGetDimensions(shape), mxDOUBLE_CLASS, mxREAL);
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
  mxDestroyArray(out);
  return kept;
}
#endif

void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // The host's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
#ifdef EXACTMEX_OCTAVE
  if (!octaveHasBuiltIn(name)) {
    callHiddenFunctionFile(name, nlhs, plhs, nrhs, prhs);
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
