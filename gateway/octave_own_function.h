// Octave's own function of a name that a module shadows, where Octave
// writes that function in its own language (xor.m, pow2.m), so that its
// `builtin` cannot reach it. Octave finds a function by its name, and under
// that name it finds the module: in the module's folder on the load path,
// in the current directory when that is the module's folder, and in its
// cache of loaded functions. So the function file is looked up once among
// the function files of Octave's installation, loaded once and kept for the
// session; every hand-off then calls it directly, changing nothing on the
// path.
//
// Built into the modules for Octave only (the .mex files and the .oct files
// of the native front end).
#ifndef GATEWAY_OCTAVE_OWN_FUNCTION_H
#define GATEWAY_OCTAVE_OWN_FUNCTION_H

#ifdef EXACTMEX_OCTAVE_NATIVE
#include <octave/ov.h>
#endif

namespace octave_own_function {

#ifdef EXACTMEX_OCTAVE_NATIVE
// Octave's own function NAME, for octave::feval. An error naming NAME when
// Octave has no function file of that name.
octave_value function(const char* name);
#else
// A MEX array holding a handle bound to Octave's own function NAME, for
// mexCallMATLAB's "feval"; it lives for the session. An error naming NAME
// when Octave has no function file of that name. (A MEX array is void to
// the modules, as Octave's mex.h declares it.)
void* handle(const char* name);
#endif

}  // namespace octave_own_function

#endif  // GATEWAY_OCTAVE_OWN_FUNCTION_H
