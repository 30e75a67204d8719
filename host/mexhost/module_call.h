// One call of a module through the own host: load the module, make the
// input arrays, run the call and read what it gave back.
#ifndef HOST_MEXHOST_MODULE_CALL_H
#define HOST_MEXHOST_MODULE_CALL_H

#include <stdexcept>
#include <string>

#include "host/core.h"
#include "host/mexhost/outcome.h"
#include "host/mexhost/parser.h"

namespace mexhost {

// Thrown when the module cannot be found or loaded: bad usage, not a
// failed call.
struct ModuleNotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs the call with the module DIR/NAME plus the platform's module suffix.
// Every call starts with an empty global workspace; the statements before
// the call set its globals and named values. Afterwards the outcome holds those globals and named
// values, and the globals named in watchedGlobals, as they stand then.
// The options choose the floating-point state the call starts in.
// Throws ModuleNotFound, or std::runtime_error when the host cannot make
// the inputs or the outputs cannot be read.
CallOutcome runCall(const std::string& moduleDir, const ParsedCall& call, const ownhost::CallOptions& options,
                    const std::vector<std::string>& watchedGlobals = {});

}  // namespace mexhost

#endif  // HOST_MEXHOST_MODULE_CALL_H
