// Call scopes, misuse reports and the blocks of mxMalloc and kin.
//
// Every block carries guard bytes after its end and is registered by its
// address. A block freed during a call stays allocated (quarantined) until
// the call ends, so a later use of the stale pointer is recognised instead
// of landing in a reused block.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/internal.h"
#include "host/state.h"

namespace ownhost {
namespace detail {

namespace {

constexpr size_t kGuardBytes = 16;
constexpr unsigned char kGuardByte = 0xA5;
// Larger requests are refused without asking the C runtime (which would
// abort under the sanitizers instead of failing): 64 TiB, or half the
// address space of a 32-bit process; setLargestBlock lowers it.
constexpr size_t kLargestBlock = static_cast<size_t>(std::min<uint64_t>(uint64_t(1) << 46, SIZE_MAX / 2));

std::string describeBytes(size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

State& state() {
  static State* s = [] {
    State* made = new State;
    made->largestBlock = kLargestBlock;
    return made;
  }();
  return *s;
}

Scope* callScope() {
  State& s = state();
  return s.scopes.empty() ? nullptr : s.scopes.back();
}

Scope* creationScope() {
  State& s = state();
  return s.creationOverride ? s.creationOverrideScope : callScope();
}

void pushScope(Scope* scope) { state().scopes.push_back(scope); }
void popScope() { state().scopes.pop_back(); }

CreationScopeGuard::CreationScopeGuard(Scope* scope)
    : savedActive_(state().creationOverride), savedScope_(state().creationOverrideScope) {
  state().creationOverride = true;
  state().creationOverrideScope = scope;
}

CreationScopeGuard::~CreationScopeGuard() {
  state().creationOverride = savedActive_;
  state().creationOverrideScope = savedScope_;
}

void reportMisuse(const std::string& text) {
  if (Scope* scope = callScope())
    scope->misuse.push_back(text);
  else
    std::fprintf(stderr, "own host: misuse outside a call: %s\n", text.c_str());
}

void print(const std::string& text) {
  if (Scope* scope = callScope()) {
    scope->printed += text;
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void* allocateBlock(size_t n, bool zero, const char* who) {
  if (n > state().largestBlock) raiseError(std::string(who) + ": out of memory (" + describeBytes(n) + " asked).",
      "Octave:bad-alloc");
  void* p = zero ? std::calloc(n + kGuardBytes, 1) : std::malloc(n + kGuardBytes);
  if (!p) raiseError(std::string(who) + ": out of memory (" + describeBytes(n) + " asked).", "Octave:bad-alloc");
  std::memset(static_cast<unsigned char*>(p) + n, kGuardByte, kGuardBytes);
  Scope* scope = creationScope();
  Block block;
  block.size = n;
  block.scope = scope ? scope->id : 0;
  state().blocks[p] = block;
  if (scope) scope->blocks.push_back(p);
  return p;
}

Block* findBlock(const void* p) {
  auto it = state().blocks.find(p);
  return it == state().blocks.end() ? nullptr : &it->second;
}

bool checkGuard(const void* p, Block& block, const std::string& where) {
  if (block.guardReported) return false;
  const unsigned char* guard = static_cast<const unsigned char*>(p) + block.size;
  for (size_t i = 0; i < kGuardBytes; ++i) {
    if (guard[i] != kGuardByte) {
      block.guardReported = true;
      reportMisuse(where + ": a write past the end of a block of " + describeBytes(block.size));
      return false;
    }
  }
  return true;
}

void retireBlock(void* p) {
  auto it = state().blocks.find(p);
  if (it == state().blocks.end()) return;
  it->second.owner = nullptr;
  if (Scope* scope = callScope()) {
    it->second.state = BlockState::Freed;
    scope->blocks.push_back(p);
  } else {
    state().blocks.erase(it);
    std::free(p);
  }
}

void attachBlock(mxArray* a, int plane, void* p, const char* who) {
  const std::string name(who);
  if (!a || !isLiveArray(a)) {
    reportMisuse(name + ": not an array the host knows");
    return;
  }
  if (a->classID == mxCELL_CLASS || a->classID == mxSTRUCT_CLASS) {
    reportMisuse(name + ": a " + mxGetClassName(a) + " array has no data plane to set");
    return;
  }
  void* old = a->planes[plane];
  if (p == old) {  // the block it already holds: nothing to do
    if (p) checkGuard(p, *findBlock(p), name);
    return;
  }
  if (!p) {
    a->planes[plane] = nullptr;
    if (plane == 1) a->complex = false;
    if (old) retireBlock(old);
    return;
  }
  Block* block = findBlock(p);
  if (!block) {
    reportMisuse(name + ": a pointer the host did not allocate");
    return;
  }
  if (block->state == BlockState::Freed) {
    reportMisuse(name + ": a freed block attached");
    return;
  }
  if (block->owner) {
    reportMisuse(name + ": a block attached twice (it already belongs to an array)");
    return;
  }
  checkGuard(p, *block, name);
  block->owner = a;
  block->plane = plane;
  a->planes[plane] = p;
  if (plane == 1) a->complex = true;
  if (old) retireBlock(old);
}

}  // namespace detail

void setLargestBlock(size_t bytes) {
  detail::state().largestBlock = bytes < detail::kLargestBlock ? bytes : detail::kLargestBlock;
}

}  // namespace ownhost

using namespace ownhost::detail;

void* mxMalloc(size_t n) { return allocateBlock(n, false, "mxMalloc"); }

void* mxCalloc(size_t n, size_t size) {
  if (size != 0 && n > SIZE_MAX / size) ownhost::raiseError("mxCalloc: out of memory (the size overflows).",
      "Octave:bad-alloc");
  return allocateBlock(n * size, true, "mxCalloc");
}

void* mxRealloc(void* p, size_t n) {
  if (!p) return allocateBlock(n, false, "mxRealloc");
  Block* block = findBlock(p);
  if (!block) {
    reportMisuse("mxRealloc: a pointer the host did not allocate");
    return allocateBlock(n, true, "mxRealloc");
  }
  if (block->state == BlockState::Freed) {
    // The quarantined block is still readable: hand out a copy of it.
    reportMisuse("mxRealloc: a freed block reallocated");
    const size_t oldSize = block->size;
    void* q = allocateBlock(n, false, "mxRealloc");
    std::memcpy(q, p, n < oldSize ? n : oldSize);
    return q;
  }
  checkGuard(p, *block, "mxRealloc");
  const size_t oldSize = block->size;
  mxArray* owner = block->owner;
  const int plane = block->plane;
  // Always a new block: the old one is quarantined like a freed one.
  void* q = allocateBlock(n, false, "mxRealloc");
  std::memcpy(q, p, n < oldSize ? n : oldSize);
  if (owner) {
    // Still attached, now as the new block.
    Block* moved = findBlock(q);
    moved->owner = owner;
    moved->plane = plane;
    owner->planes[plane] = q;
  }
  retireBlock(p);
  return q;
}

void mxFree(void* p) {
  if (!p) return;
  Block* block = findBlock(p);
  if (!block) {
    reportMisuse("mxFree: a pointer the host did not allocate");
    return;
  }
  if (block->state == BlockState::Freed) {
    reportMisuse("mxFree: a block freed twice");
    return;
  }
  if (block->owner) {
    reportMisuse("mxFree: a block attached to an array (the array owns it)");
    return;
  }
  checkGuard(p, *block, "mxFree");
  retireBlock(p);
}
