// The header through which module sources reach their host. Modules built
// for the own host (and the host's Linux binary interface) use our own
// interface header; modules built for GNU Octave use Octave's installed
// header and the small adapter gateway/octave_compat.h. Nothing else in a
// module changes between the two.
//
// The native Octave front end (EXACTMEX_OCTAVE_NATIVE) builds only modules
// that reach their host through gateway/hostlayer.h: there an array is a
// record of the native host layer (gateway/hostlayer_native.cc) over
// Octave's own arrays, and a size is Octave's index type.
#ifndef GATEWAY_HOSTAPI_H
#define GATEWAY_HOSTAPI_H

#include "elementwise/floating_point_state.h"

#if defined(EXACTMEX_OCTAVE_NATIVE)
#include <cstdint>

class mxArray;
typedef int64_t mwSize;
#elif defined(EXACTMEX_OCTAVE)
#include <mex.h>

#include "gateway/octave_compat.h"
#else
#include "gateway/mexapi.h"

// Ends the call with exactly this message and its identifier.
inline void raiseExactError(const char* identifier, const char* message) {
  mexErrMsgIdAndTxt(identifier, "%s", message);
}
#endif

// Opens the definition of a module's single exported entry:
//   MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) { ... }
// The body becomes the module's call, which the exported mexFunction runs
// in the fixed floating-point state, whatever state the caller left; the
// caller's state comes back when the call returns or ends in an error.
#define MODULE_ENTRY                                                                                \
  static void moduleCall(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);               \
  extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray* plhs[], int nrhs, \
                                                                     const mxArray* prhs[]) {       \
    const fpstate::FixedCallState floatingPointState;                                                \
    moduleCall(nlhs, plhs, nrhs, prhs);                                                              \
  }                                                                                                  \
  static void moduleCall

#endif  // GATEWAY_HOSTAPI_H
