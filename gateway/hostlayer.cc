#include "gateway/hostlayer.h"

#include <vector>

namespace hostlayer {

void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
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
#ifdef EXACTMEX_OCTAVE
  // Octave resolves "tilecopy" to the loaded module, even with a tilecopy.m
  // on the path: calling it would come back here without end.
  handToBuiltin("repmat", nlhs, plhs, nrhs, prhs);
#else
  std::vector<mxArray*> arguments;
  arguments.reserve(static_cast<size_t>(nrhs));
  for (int k = 0; k < nrhs; ++k) arguments.push_back(const_cast<mxArray*>(prhs[k]));
  // As above: one result even when none was requested, so that it can become `ans`.
  const int outputs = nlhs > 0 ? nlhs : 1;
  mexCallMATLAB(outputs, plhs, nrhs, arguments.data(), "tilecopy");
#endif
}

}  // namespace hostlayer
