// What one module call gave, in mexhost's value model: the form that the
// display, the --hex lines and the case checks all read.
#ifndef HOST_MEXHOST_OUTCOME_H
#define HOST_MEXHOST_OUTCOME_H

#include <optional>
#include <string>
#include <vector>

#include "host/mexhost/value.h"

namespace mexhost {

struct CallOutcome {
  bool failed = false;        // the call ended in an error
  std::string error;          // its message
  std::string printed;        // everything the module printed
  std::vector<std::optional<Value>> outputs;  // max(nlhs, 1) slots; nullopt when left empty
  std::vector<std::string> misuse;            // the host's reports of misused blocks
  bool controlWordRestored = true;
};

}  // namespace mexhost

#endif  // HOST_MEXHOST_OUTCOME_H
