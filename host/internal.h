// The own host's inner working, shared by libmx and libmex: the array
// record, the registry of blocks, the scopes of running calls, misuse
// reports, the floating-point control word. Not seen by modules.
#ifndef HOST_INTERNAL_H
#define HOST_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core.h"

// One host array. Planes are blocks of the block registry owned by the
// array; a cell or struct keeps its elements in `slots` (a struct keeps
// numel x nfields of them, element-major), each owned by the container.
struct mxArray_tag {
  mxClassID classID = mxDOUBLE_CLASS;
  bool complex = false;      // set on creation or by attaching an imaginary plane
  bool logicalMark = false;  // a double array marked with mxSetLogical
  bool sparse = false;
  bool pinned = false;       // the stored value of a workspace variable
  std::vector<size_t> dims{0, 0};
  mutable std::vector<int> dims32;  // what mxGetDimensions_700 hands out
  void* planes[2] = {nullptr, nullptr};  // real, imaginary
  size_t nzmax = 0;                      // sparse: length of the value planes and of ir
  mutable std::vector<size_t> jc, ir;    // sparse: n+1 column starts, nzmax row indices
  // A module that reads the index vectors through the 32-bit forms gets
  // copies of them; `narrowIndices` says those copies are the current ones.
  mutable std::vector<int> jc32, ir32;
  mutable bool narrowIndices = false;
  std::vector<mxArray_tag*> slots;
  std::vector<std::string> fieldNames;
  mxArray_tag* parent = nullptr;  // the cell or struct holding this array
  uint64_t scope = 0;             // id of the call that made it; 0: none
  uint64_t serial = 0;            // unique per array made, never reused
};

namespace ownhost {
namespace detail {

// --- call scopes ------------------------------------------------------------
struct Scope {
  uint64_t id = 0;
  Scope* parent = nullptr;               // the call this one runs inside, if any
  std::vector<mxArray*> arrays;          // made in this call (some may be gone)
  std::vector<mxArray*> zombies;         // destroyed during the call, deleted at its end
  std::vector<void*> blocks;             // made or quarantined in this call
  std::vector<const mxArray*> inputs;
  std::string printed;
  std::vector<std::string> misuse;
};

Scope* callScope();      // the innermost running call, or null
Scope* creationScope();  // where new arrays and blocks go (normally callScope())
void pushScope(Scope* scope);
void popScope();

// Makes new arrays and blocks belong to `scope` (null: to nobody) while it lives.
class CreationScopeGuard {
 public:
  explicit CreationScopeGuard(Scope* scope);
  ~CreationScopeGuard();
  CreationScopeGuard(const CreationScopeGuard&) = delete;
  CreationScopeGuard& operator=(const CreationScopeGuard&) = delete;

 private:
  bool savedActive_;
  Scope* savedScope_;
};

// Records a misuse in the running call (or on stderr when none runs).
void reportMisuse(const std::string& text);

// Text that mexPrintf produced: captured by the running call, else stdout.
void print(const std::string& text);

// --- blocks -------------------------------------------------------------------
enum class BlockState { Live, Freed };

struct Block {
  size_t size = 0;
  BlockState state = BlockState::Live;
  mxArray* owner = nullptr;  // the array holding it as a plane
  int plane = 0;             // 0 real, 1 imaginary
  uint64_t scope = 0;        // id of the call it belongs to; 0: none
  bool guardReported = false;
};

// A new block of n bytes (zero-filled if asked) with guard bytes after it,
// belonging to the creation scope. Ends the call on failure.
void* allocateBlock(size_t n, bool zero, const char* who);
Block* findBlock(const void* p);
// Reports damaged guard bytes once per block; false when damaged.
bool checkGuard(const void* p, Block& block, const std::string& where);
// The block is no longer used: quarantined until the running call ends,
// or released at once when no call runs.
void retireBlock(void* p);
// Attaches p as plane `plane` of a (what mxSetPr and kin do).
void attachBlock(mxArray* a, int plane, void* p, const char* who);

// --- arrays -------------------------------------------------------------------
bool isLiveArray(const mxArray* a);
mxArray* newArray(mxClassID classID);  // registered with the creation scope
void destroyArray(mxArray* a);         // with its elements and planes; no checks
mxArray* duplicateArray(const mxArray* a);
size_t elementCount(const std::vector<size_t>& dims);  // SIZE_MAX on overflow
size_t elementSize(const mxArray* a);
std::vector<size_t> normalizeDims(std::vector<size_t> dims);
// Brings the 64-bit index vectors of a sparse array up to date after a
// module wrote through the 32-bit copies.
void syncIndices(const mxArray* a);
// Why a finished array is unsafe to read (planes too small, bad sparse
// indices), or empty when it is sound.
std::string checkArrayStorage(const mxArray* a);
// The class as the own host's `builtin` names it ("sparse double", "logical", ...).
std::string describeClass(const mxArray* a);

// --- host functions, workspaces -----------------------------------------------
bool findFunction(const std::string& name, HostFunction* function);
mxArray* copyVariable(const std::string& workspace, const std::string& name);  // call-owned copy or null
bool isWorkspaceName(const std::string& workspace);

// --- floating point (fpu.cc) --------------------------------------------------
// The x87 control word and MXCSR's control bits (its exception flags left
// out); zero for a unit the platform's code does not use.
struct FloatingPointState {
  unsigned fpuControlWord = 0;
  unsigned sseControl = 0;
  bool operator==(const FloatingPointState&) const = default;
};
FloatingPointState floatingPointState();
void setFloatingPointState(const FloatingPointState& state);
FloatingPointState defaultFloatingPointState();  // what a host of the platform leaves
FloatingPointState hostileFloatingPointState(Rounding rounding);  // 53-bit precision, DAZ and FTZ, this direction

}  // namespace detail
}  // namespace ownhost

#endif  // HOST_INTERNAL_H
