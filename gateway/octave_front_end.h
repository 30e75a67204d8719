// The two ways a .oct function of the native front end runs a module, one
// for each kind of module source. Each .oct file is a generated entry
// (cmake/octave_entry.cc.in) that names its module's mexFunction and one of
// these.
#ifndef GATEWAY_OCTAVE_FRONT_END_H
#define GATEWAY_OCTAVE_FRONT_END_H

#include <octave/oct.h>

class mxArray;

namespace octave_front_end {

using ModuleEntry = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// A module that reaches its host only through gateway/hostlayer.h (the
// elementwise modules, the special functions, tilecopy, bincount, the
// triangular solves and the interpolation), compiled for the native host
// layer: it reads the arguments in place and writes its results straight
// into Octave's arrays.
octave_value_list callThroughHostLayer(ModuleEntry entry, const char* name, octave::interpreter& interpreter,
                                       const octave_value_list& args, int nargout);

// A module written against the MEX API, compiled as for build/octave: it
// runs through Octave's own MEX emulation, exactly as the .mex file does.
octave_value_list callThroughMexEmulation(ModuleEntry entry, const char* name, octave::interpreter& interpreter,
                                          const octave_value_list& args, int nargout);

}  // namespace octave_front_end

#endif  // GATEWAY_OCTAVE_FRONT_END_H
