// The header through which module sources reach their host. Modules built
// for the own host (and the host's Linux binary interface) use our own
// interface header; modules built for GNU Octave use Octave's installed
// header and the small adapter gateway/octave_compat.h. Nothing else in a
// module changes between the two.
#ifndef GATEWAY_HOSTAPI_H
#define GATEWAY_HOSTAPI_H

#ifdef EXACTMEX_OCTAVE
#include <mex.h>

#include "gateway/octave_compat.h"
#else
#include "gateway/mexapi.h"

// Ends the call with exactly this message.
inline void raiseExactError(const char* message) { mexErrMsgTxt(message); }
#endif

// Opens the definition of a module's single exported entry.
#define MODULE_ENTRY extern "C" __attribute__((visibility("default"))) void mexFunction

#endif  // GATEWAY_HOSTAPI_H
