// Runs a module written against the MEX API inside a .oct function, through
// Octave's own MEX emulation: the arguments, results, messages and calls
// back into Octave are exactly those of the module's .mex build.
#include <octave/interpreter.h>
#include <octave/ov-mex-fcn.h>

#include <octave/quit.h>

#include "gateway/interrupt.h"
#include "gateway/octave_front_end.h"

namespace octave_front_end {

octave_value_list callThroughMexEmulation(ModuleEntry entry, const char* name, octave::interpreter& interpreter,
                                          const octave_value_list& args, int nargout) {
  // The emulation runs an entry through a MEX function object. This one
  // lives as long as the process: it owns no library (the .oct file is
  // Octave's to load and unload), and its destructor would ask Octave to
  // unload a MEX file of the module's name. The entry takes its planes
  // separate, as the module's .mex build does.
  static octave_mex_function* const function =
      new octave_mex_function(reinterpret_cast<void*>(entry), false, false, octave::dynamic_library(), name);
  // Unlike a .mex file, the module here may see a pending interrupt: Octave's
  // check throws its interrupt, which unwinds through the module (restoring
  // the caller's floating-point state) and the emulation (releasing what
  // the call made).
  hostlayer::interruptCheck = [] { octave_quit(); };
  return function->execute(interpreter.get_evaluator(), nargout, args);
}

}  // namespace octave_front_end
