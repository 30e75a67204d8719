// The process-wide state of the own host (libmx only). Made once and never
// destroyed, so that nothing depends on the order of static destruction.
#ifndef HOST_STATE_H
#define HOST_STATE_H

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/internal.h"

namespace ownhost {
namespace detail {

struct State {
  std::vector<Scope*> scopes;  // running calls, innermost last
  bool creationOverride = false;
  Scope* creationOverrideScope = nullptr;
  uint64_t nextScopeId = 0;
  uint64_t nextSerial = 0;
  std::unordered_map<const void*, Block> blocks;
  std::unordered_set<const mxArray*> arrays;
  std::map<std::string, HostFunction> functions;
  std::map<std::string, std::map<std::string, mxArray*>> workspaces;
  std::map<std::string, MexFunction> modules;
  size_t largestBlock = 0;  // larger block requests fail (set on creation)
};

State& state();

}  // namespace detail
}  // namespace ownhost

#endif  // HOST_STATE_H
