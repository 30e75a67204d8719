/*
 * Runs one parsed call against a module and packs what came back into a CallOutcome. runCall
 * checks the name, loads the module, fills the global workspace, builds the input arrays, makes
 * the call and then converts outputs and variables to Values. The order matters: variablesAfter
 * reads both the global workspace and the input arrays, so it has to run before clearWorkspaces
 * and while the InputArrays object is alive.
 */
#include "host/mexhost/module_call.h"

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

#include "host/core.h"
#include "host/mexhost/mx_bridge.h"

namespace mexhost {
namespace {

// Input arrays made outside the call belong to mexhost until destroyed. A
// named value is one array, whichever arguments name it.
class InputArrays {
 public:
  explicit InputArrays(const ParsedCall& call) {
    for (const Assignment& a : call.setup) {
      if (a.global) continue;
      // After `a = [1 2]; b = a;` both names map to one pointer, and arrays_ holds it once, so the
      // destructor destroys it once. A later `a = 5;` rebinds a to a new array while b keeps the
      // old one.
      named_[a.name] = a.sameAs.empty() ? make(a.value) : named_.at(a.sameAs);
    }
    // Reads argumentNames by argument index, so it must be at least as long as arguments; the
    // parser resizes it to match.
    for (size_t k = 0; k < call.arguments.size(); ++k) {
      const std::string& name = call.argumentNames[k];
      pointers_.push_back(name.empty() ? make(call.arguments[k]) : named_.at(name));
    }
  }
  ~InputArrays() {
    for (mxArray* a : arrays_) mxDestroyArray(a);
  }
  InputArrays(const InputArrays&) = delete;
  InputArrays& operator=(const InputArrays&) = delete;

  const std::vector<const mxArray*>& pointers() const { return pointers_; }
  const mxArray* named(const std::string& name) const { return named_.at(name); }

 private:
  mxArray* make(const Value& v) {
    arrays_.push_back(toMxArray(v));
    return arrays_.back();
  }

  std::vector<mxArray*> arrays_;
  std::map<std::string, mxArray*> named_;
  std::vector<const mxArray*> pointers_;
};

// The globals of the statements, stored in an empty global workspace.
void setGlobals(const ParsedCall& call) {
  ownhost::clearWorkspaces();
  for (const Assignment& a : call.setup) {
    if (!a.global) continue;
    mxArray* value = toMxArray(a.value);
    ownhost::putVariable("global", a.name, value);
    mxDestroyArray(value);
  }
}

// The globals and named values of the call, and the watched globals, after it.
std::vector<VariableAfter> variablesAfter(const ParsedCall& call, const InputArrays& inputs,
                                          const std::vector<std::string>& watchedGlobals) {
  std::vector<VariableAfter> variables;
  std::set<std::string> seen;
  auto addGlobal = [&](const std::string& name) {
    // The prefix keeps a global g apart from a named value g, so both are reported. A global that
    // is both set and watched appears once, at its first mention.
    if (!seen.insert("global " + name).second) return;
    const mxArray* value = ownhost::getVariable("global", name);
    variables.push_back({true, name, value ? std::optional<Value>(fromMxArray(value)) : std::nullopt});
  };
  for (const Assignment& a : call.setup) {
    if (a.global) addGlobal(a.name);
    else if (seen.insert(a.name).second) variables.push_back({false, a.name, fromMxArray(inputs.named(a.name))});
  }
  for (const std::string& name : watchedGlobals) addGlobal(name);
  return variables;
}

bool isIdentifier(const std::string& name) {
  // Slashes and dots fail here, so a name such as ../f cannot leave moduleDir; a leading
  // underscore or digit fails too.
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

CallOutcome runCall(const std::string& moduleDir, const ParsedCall& call, const ownhost::CallOptions& options,
                    const std::vector<std::string>& watchedGlobals) {
  // The parser admits only identifiers; checked again because the name
  // becomes part of a path.
  if (!isIdentifier(call.module)) throw ModuleNotFound("'" + call.module + "' is not a module name");
  ownhost::MexFunction entry;
  try {
    entry = ownhost::loadModule(moduleDir, call.module);
  } catch (const std::runtime_error& e) {
    // Only a load failure becomes ModuleNotFound. Runtime errors from the conversions below pass
    // through unchanged.
    throw ModuleNotFound(e.what());
  }
  setGlobals(call);
  InputArrays inputs(call);
  ownhost::CallResult result =
      ownhost::callModule(entry, static_cast<int>(call.outputNames.size()), inputs.pointers(), options);
  CallOutcome outcome;
  outcome.failed = result.failed;
  outcome.error = result.error;
  outcome.errorId = result.errorId;
  outcome.printed = result.printed;
  outcome.misuse = result.misuse;
  outcome.floatingPointRestored = result.floatingPointRestored;
  for (const mxArray* out : result.outputs) {
    if (out == nullptr) outcome.outputs.push_back(std::nullopt);
    else outcome.outputs.push_back(fromMxArray(out));
  }
  // Named values are read from the very arrays the module received, so a change it made in place
  // shows here.
  outcome.variables = variablesAfter(call, inputs, watchedGlobals);
  ownhost::clearWorkspaces();
  return outcome;
}

}  // namespace mexhost
