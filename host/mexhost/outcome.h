// What one module call gave, in mexhost's value model: the form that the
// display, the --hex lines and the case checks all read.
#ifndef HOST_MEXHOST_OUTCOME_H
#define HOST_MEXHOST_OUTCOME_H

#include <optional>
#include <string>
#include <vector>

#include "host/mexhost/value.h"

namespace mexhost {

// A variable as it stands after the call: a global of the global workspace
// or a value named before the call; nullopt when no such variable exists.
struct VariableAfter {
  bool global = false;
  std::string name;
  std::optional<Value> value;
};

struct CallOutcome {
  bool failed = false;        // the call ended in an error
  std::string error;          // its message
  std::string errorId;        // its identifier, empty when it has none
  std::string printed;        // everything the module printed
  std::vector<std::optional<Value>> outputs;  // max(nlhs, 1) slots; nullopt when left empty
  std::vector<std::string> misuse;            // the host's reports of misused blocks
  bool floatingPointRestored = true;  // the x87 control word and MXCSR were the caller's on return
  std::vector<VariableAfter> variables;  // the globals and named values of the call, and those watched
};

}  // namespace mexhost

#endif  // HOST_MEXHOST_OUTCOME_H
