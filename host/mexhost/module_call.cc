#include "host/mexhost/module_call.h"

#include <cctype>
#include <stdexcept>

#include "host/core.h"
#include "host/mexhost/mx_bridge.h"

namespace mexhost {
namespace {

// Input arrays made outside the call belong to mexhost until destroyed.
class InputArrays {
 public:
  explicit InputArrays(const std::vector<Value>& values) {
    for (const Value& v : values) arrays_.push_back(toMxArray(v));
  }
  ~InputArrays() {
    for (mxArray* a : arrays_) mxDestroyArray(a);
  }
  InputArrays(const InputArrays&) = delete;
  InputArrays& operator=(const InputArrays&) = delete;

  std::vector<const mxArray*> pointers() const { return {arrays_.begin(), arrays_.end()}; }

 private:
  std::vector<mxArray*> arrays_;
};

bool isIdentifier(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

CallOutcome runCall(const std::string& moduleDir, const ParsedCall& call, bool hostileFloatingPoint) {
  // The parser admits only identifiers; checked again because the name
  // becomes part of a path.
  if (!isIdentifier(call.module)) throw ModuleNotFound("'" + call.module + "' is not a module name");
  ownhost::MexFunction entry;
  try {
    entry = ownhost::loadModule(moduleDir, call.module);
  } catch (const std::runtime_error& e) {
    throw ModuleNotFound(e.what());
  }
  InputArrays inputs(call.arguments);
  ownhost::CallOptions options;
  options.hostileFloatingPoint = hostileFloatingPoint;
  ownhost::CallResult result =
      ownhost::callModule(entry, static_cast<int>(call.outputNames.size()), inputs.pointers(), options);
  CallOutcome outcome;
  outcome.failed = result.failed;
  outcome.error = result.error;
  outcome.printed = result.printed;
  outcome.misuse = result.misuse;
  outcome.controlWordRestored = result.controlWordRestored;
  for (const mxArray* out : result.outputs) {
    if (out == nullptr) outcome.outputs.push_back(std::nullopt);
    else outcome.outputs.push_back(fromMxArray(out));
  }
  return outcome;
}

}  // namespace mexhost
