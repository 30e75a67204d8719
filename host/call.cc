// Running one module call, loading modules, the registry of host
// functions and the workspaces.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/internal.h"
#include "host/platform.h"
#include "host/state.h"

namespace ownhost {

using namespace detail;

namespace {

// Hands `a` and everything it holds to the scope `to` (0: to nobody).
void moveArray(mxArray* a, Scope* to) {
  a->scope = to ? to->id : 0;
  if (to) to->arrays.push_back(a);
  for (mxArray* child : a->slots)
    if (child) moveArray(child, to);
}

const mxArray* rootOf(const mxArray* a) {
  while (a->parent) a = a->parent;
  return a;
}

// Ends a call: hands the outputs on, releases the rest, fills `result`.
void finishCall(Scope& scope, std::vector<mxArray*>& plhs, bool failed, CallResult& result) {
  Scope* outer = scope.parent;
  result.outputs.assign(plhs.size(), nullptr);
  result.outputIds.assign(plhs.size(), 0);
  if (!failed) {
    std::vector<const mxArray*> taken;
    for (size_t k = 0; k < plhs.size(); ++k) {
      mxArray* a = plhs[k];
      if (!a) continue;
      const std::string slot = "output " + std::to_string(k + 1);
      if (!isLiveArray(a)) {
        reportMisuse(slot + ": not a live array (destroyed, or never made by the host)");
        continue;
      }
      const bool own = a->scope == scope.id && !a->parent && std::find(taken.begin(), taken.end(), a) == taken.end();
      mxArray* out;
      if (own) {
        out = a;
        moveArray(out, outer);
      } else {
        // An input, an array of someone else, or one already handed back:
        // the caller gets its own copy.
        CreationScopeGuard guard(outer);
        out = duplicateArray(a);
      }
      taken.push_back(a);
      const std::string problem = checkArrayStorage(out);
      if (!problem.empty()) {
        reportMisuse(slot + ": " + problem + "; the output is dropped");
        destroyArray(out);
        continue;
      }
      syncIndices(out);
      out->narrowIndices = false;
      result.outputs[k] = out;
      result.outputIds[k] = out->serial;
    }
  }

  // Arrays made in the call and not handed on are released. One that the
  // module put into a container of someone else (a cell given as input)
  // belongs to that container now and lives on with it.
  const std::vector<mxArray*> made = scope.arrays;
  for (mxArray* a : made) {
    if (!isLiveArray(a) || a->scope != scope.id) continue;
    mxArray* root = const_cast<mxArray*>(rootOf(a));
    if (root->scope == scope.id)
      destroyArray(root);
    else
      moveArray(a, outer);
  }

  for (const mxArray* in : scope.inputs) {
    if (!isLiveArray(in)) continue;
    for (void* p : in->planes)
      if (Block* block = p ? findBlock(p) : nullptr) checkGuard(p, *block, "end of call");
  }

  // Blocks: quarantined ones are released now, so are those the module
  // left neither attached nor freed; attached ones follow their array.
  for (size_t i = 0; i < scope.blocks.size(); ++i) {
    void* p = scope.blocks[i];
    auto it = state().blocks.find(p);
    if (it == state().blocks.end()) continue;
    Block& block = it->second;
    if (block.state == BlockState::Freed) {
      state().blocks.erase(it);
      std::free(p);
      continue;
    }
    if (block.scope != scope.id) continue;
    checkGuard(p, block, "end of call");
    if (block.owner) {
      block.scope = outer ? outer->id : 0;
      if (outer) outer->blocks.push_back(p);
    } else {
      ++result.blocksReleased;
      state().blocks.erase(it);
      std::free(p);
    }
  }

  for (mxArray* a : scope.zombies) delete a;
  result.printed = std::move(scope.printed);
  result.misuse = std::move(scope.misuse);
}

}  // namespace

CallResult::~CallResult() {
  for (size_t k = 0; k < outputs.size(); ++k) {
    mxArray* a = outputs[k];
    // Only the array handed back here: a caller that destroyed an output
    // and left the slot set must not make this destroy another array.
    if (a && isLiveArray(a) && k < outputIds.size() && a->serial == outputIds[k] && !a->parent) destroyArray(a);
  }
}

void raiseError(const std::string& message, const std::string& identifier) {
  throw CallError{message, identifier};
}

CallResult callModule(MexFunction entry, int nlhs, const std::vector<const mxArray*>& inputs,
                      const CallOptions& options) {
  CallResult result;
  if (nlhs < 0) nlhs = 0;
  Scope scope;
  scope.id = ++state().nextScopeId;
  scope.parent = callScope();
  scope.inputs = inputs;
  std::vector<mxArray*> plhs(std::max(nlhs, 1), nullptr);
  // The module gets its own copy of the input vector (it may write to it)
  // and never a null vector.
  std::vector<const mxArray*> prhs(inputs);
  prhs.push_back(nullptr);

  pushScope(&scope);
  bool failed = false;
  if (!entry) {
    failed = true;
    result.error = "callModule: no module entry.";
  } else {
    const FloatingPointState callerState = floatingPointState();
    const FloatingPointState givenState = options.hostileFloatingPoint
                                              ? hostileFloatingPointState(options.hostileRounding)
                                              : defaultFloatingPointState();
    setFloatingPointState(givenState);
    try {
      entry(nlhs, plhs.data(), int(inputs.size()), prhs.data());
    } catch (const CallError& e) {
      failed = true;
      result.error = e.message;
      result.errorId = e.identifier;
    } catch (const std::bad_alloc&) {
      failed = true;
      result.error = "Out of memory.";
      result.errorId = "Octave:bad-alloc";
    } catch (const std::exception& e) {
      failed = true;
      result.error = e.what();
    } catch (...) {
      failed = true;
      result.error = "The call ended with an exception the own host does not know.";
    }
    result.floatingPointRestored = floatingPointState() == givenState;
    setFloatingPointState(callerState);
  }
  result.failed = failed;
  finishCall(scope, plhs, failed, result);
  popScope();
  return result;
}

MexFunction loadModule(const std::string& dir, const std::string& name, const std::string& suffix) {
  const std::string path =
      (dir.empty() ? std::string(".") : dir) + "/" + name + (suffix.empty() ? platform::moduleSuffix() : suffix);
  auto& modules = state().modules;
  auto it = modules.find(path);
  if (it != modules.end()) return it->second;
  std::string why;
  void* library = platform::openLibrary(path, why);
  if (!library) throw std::runtime_error(why);
  const std::string entryName = platform::moduleEntryName();
  void* entry = platform::librarySymbol(library, entryName);
  if (!entry) {
    platform::closeLibrary(library);
    throw std::runtime_error(path + ": no " + entryName);
  }
  MexFunction function = reinterpret_cast<MexFunction>(entry);
  modules[path] = function;
  return function;
}

void registerFunction(const std::string& name, HostFunction function) {
  state().functions[name] = std::move(function);
}

void unregisterFunction(const std::string& name) { state().functions.erase(name); }

void registerBuiltin() {
  registerFunction("builtin", [](int, mxArray**, int nrhs, mxArray** prhs) {
    if (nrhs < 1 || !mxIsChar(prhs[0]))
      raiseError("builtin: the first argument must be the name of a function.");
    std::string name;
    const mxChar* chars = static_cast<const mxChar*>(mxGetData(prhs[0]));
    for (size_t i = 0; chars && i < mxGetNumberOfElements(prhs[0]); ++i)
      name += chars[i] < 128 ? char(chars[i]) : '?';
    if (nrhs < 2)
      raiseError("builtin: the own host has no function '" + name + "' without input arguments.",
                 "Octave:undefined-function");
    // A module hands on what it does not take itself, other classes than
    // full double: the message names the first such argument's class.
    int named = 1;
    while (named < nrhs - 1 && describeClass(prhs[named]) == "double") ++named;
    raiseError("builtin: the own host has no function '" + name + "' for input arguments of class '" +
                   describeClass(prhs[named]) + "'.",
               "Octave:undefined-function");
  });
}

namespace detail {

bool findFunction(const std::string& name, HostFunction* function) {
  auto it = state().functions.find(name);
  if (it == state().functions.end()) return false;
  *function = it->second;
  return true;
}

bool isWorkspaceName(const std::string& workspace) {
  return workspace == "base" || workspace == "caller" || workspace == "global";
}

namespace {
// "caller" is the same workspace as "base" here.
std::string workspaceKey(const std::string& workspace) { return workspace == "caller" ? "base" : workspace; }
}  // namespace

mxArray* copyVariable(const std::string& workspace, const std::string& name) {
  const mxArray* value = getVariable(workspace, name);
  return value ? duplicateArray(value) : nullptr;
}

}  // namespace detail

const mxArray* getVariable(const std::string& workspace, const std::string& name) {
  if (!isWorkspaceName(workspace)) return nullptr;
  auto& variables = state().workspaces[workspaceKey(workspace)];
  auto it = variables.find(name);
  return it == variables.end() ? nullptr : it->second;
}

void putVariable(const std::string& workspace, const std::string& name, const mxArray* value) {
  if (!isWorkspaceName(workspace)) throw std::invalid_argument("putVariable: unknown workspace '" + workspace + "'.");
  if (value && !isLiveArray(value)) throw std::invalid_argument("putVariable: not an array the host knows.");
  auto& variables = state().workspaces[workspaceKey(workspace)];
  mxArray* copy = nullptr;
  if (value) {
    CreationScopeGuard guard(nullptr);  // the workspace owns it, not the running call
    copy = duplicateArray(value);
    copy->pinned = true;
  }
  auto it = variables.find(name);
  if (it != variables.end()) {
    mxArray* old = it->second;
    variables.erase(it);
    destroyArray(old);
  }
  if (copy) variables[name] = copy;
}

void clearWorkspaces() {
  for (auto& workspace : state().workspaces)
    for (auto& variable : workspace.second) destroyArray(variable.second);
  state().workspaces.clear();
}

}  // namespace ownhost

namespace ownhost {
size_t liveArrayCount() { return detail::state().arrays.size(); }
size_t liveBlockCount() { return detail::state().blocks.size(); }
}  // namespace ownhost

namespace ownhost {
CallResult& CallResult::operator=(CallResult&& other) {
  if (this != &other) {
    CallResult old(std::move(*this));  // destroyed at the end of this scope, with its outputs
    outputs = std::move(other.outputs);
    outputIds = std::move(other.outputIds);
    printed = std::move(other.printed);
    failed = other.failed;
    error = std::move(other.error);
    errorId = std::move(other.errorId);
    misuse = std::move(other.misuse);
    blocksReleased = other.blocksReleased;
    floatingPointRestored = other.floatingPointRestored;
    other.outputs.clear();
    other.outputIds.clear();
  }
  return *this;
}
}  // namespace ownhost
