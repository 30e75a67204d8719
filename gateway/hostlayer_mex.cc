// The host layer's operations that the own host and the MATLAB-style hosts
// (Linux and Windows) do their own way (gateway/hostlayer.h): they show the
// logical mark and an all-zero imaginary plane as they are, release a plane
// that another replaces themselves, and their `builtin` reaches every one
// of their own functions.
#include "gateway/hostlayer.h"

namespace hostlayer {

// Bytes, which the logical mark turns into the logical class.
mxArray* createEmptyBytes() { return mxCreateNumericMatrix(0, 0, mxUINT8_CLASS, mxREAL); }

void releaseReplacedPlane(void*) {}

mxArray* logicalResult(mxArray* marked) { return marked; }
mxArray* complexResult(mxArray* out) { return out; }

void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // The host's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
  mxArray* function = mxCreateString(name);
  callHostFunction("builtin", function, nlhs, plhs, nrhs, prhs);
  mxDestroyArray(function);
}

void handToHostTiling(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // The host's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
  callHostFunction("tilecopy", nullptr, nlhs, plhs, nrhs, prhs);
}

}  // namespace hostlayer
