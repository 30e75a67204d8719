// The own host's side of a module call: loading modules, running one call
// with its own scope of arrays and blocks, the registry of host functions
// that mexCallMATLAB reaches, and the global workspace.
//
// Arrays made while no call runs belong to whoever made them and live until
// mxDestroyArray. Arrays and blocks made during a call belong to the call:
// when it ends, the arrays stored in the output slots are handed to the
// caller and everything else made during the call is released.
#ifndef HOST_CORE_H
#define HOST_CORE_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#define MEXAPI_NO_SIZE_BINDING
#include "gateway/mexapi.h"

namespace ownhost {

using MexFunction = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// A host-language function that mexCallMATLAB can reach. It may raise an
// error with raiseError (or mexErrMsgTxt), which ends the calling module's call.
using HostFunction = std::function<void(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[])>;

// What one call gave back. outputs has max(nlhs, 1) slots; a slot the module
// left empty is null. The caller owns the output arrays (mxDestroyArray).
struct CallResult {
  std::vector<mxArray*> outputs;
  std::string printed;                // everything mexPrintf printed
  bool failed = false;                // the call ended in an error
  std::string error;                  // its message
  std::string errorId;                // its identifier, empty when it has none
  std::vector<std::string> misuse;    // reports of the module's misuse of blocks
  size_t blocksReleased = 0;          // blocks left neither attached nor freed, released at the end
  bool floatingPointRestored = true;  // the x87 control word and MXCSR were the caller's on return
  // Identity of each output as handed back, so that the destructor never
  // destroys an array that the caller destroyed (and the host reused).
  std::vector<unsigned long long> outputIds;

  CallResult() = default;
  CallResult(const CallResult&) = delete;
  CallResult& operator=(const CallResult&) = delete;
  CallResult(CallResult&&) = default;
  CallResult& operator=(CallResult&&);  // destroys the outputs held before
  ~CallResult();                      // destroys the outputs still held
};

// Thrown by the host to end a call; never seen by a module.
struct CallError {
  std::string message;
  std::string identifier;  // empty when the error has none
};

// Ends the current call with an error (what mexErrMsgTxt does, or with an
// identifier mexErrMsgIdAndTxt).
[[noreturn]] void raiseError(const std::string& message, const std::string& identifier = "");

// Opens NAME.SUFFIX in DIR (once; later lookups reuse the loaded module) and
// returns its mexFunction. The suffix defaults to that of the platform's
// modules (.mexa64 on Linux). Throws std::runtime_error with the reason when
// the file is missing or has no mexFunction.
MexFunction loadModule(const std::string& dir, const std::string& name, const std::string& suffix = "");

// Rounding directions of the floating-point units.
enum class Rounding { toNearest, downward, upward, towardZero };

// The direction as reports name it.
inline const char* roundingName(Rounding rounding) {
  switch (rounding) {
    case Rounding::downward: return "downward";
    case Rounding::upward: return "upward";
    case Rounding::towardZero: return "toward zero";
    case Rounding::toNearest: break;
  }
  return "to nearest";
}

// The directions of the hostile states, each of which a module must replace
// by its own.
inline constexpr Rounding kHostileRoundings[] = {Rounding::downward, Rounding::upward, Rounding::towardZero};

// Options of a call.
struct CallOptions {
  // Run the module in a hostile floating-point state instead of the one a
  // host of the platform leaves: the x87 at 53-bit precision, the SSE unit
  // reading subnormal inputs as zero and flushing subnormal results to zero,
  // and both units rounding in hostileRounding.
  bool hostileFloatingPoint = false;
  Rounding hostileRounding = Rounding::upward;
};

// Runs one call of a module. Inputs stay owned by the caller.
CallResult callModule(MexFunction entry, int nlhs, const std::vector<const mxArray*>& inputs,
                      const CallOptions& options = {});

// Host functions for mexCallMATLAB.
void registerFunction(const std::string& name, HostFunction function);
void unregisterFunction(const std::string& name);

// Registers the own host's `builtin`: it fails with a message naming the
// function and the class of the first argument that no function of the
// host can take.
void registerBuiltin();

// Registers the own host's `tilecopy`: the host-language tiling of arrays
// of every class, which the tilecopy module hands what it does not tile.
void registerTiling();

// The workspaces ("base", "caller", "global"): the host's own access, used
// by tests and by mexhost. getVariable returns the stored array itself (or
// null); putVariable stores a copy.
const mxArray* getVariable(const std::string& workspace, const std::string& name);
void putVariable(const std::string& workspace, const std::string& name, const mxArray* value);
void clearWorkspaces();

// The largest block the host hands out (mxMalloc and kin, array planes);
// a larger request ends the call with an out-of-memory error. Lowering it
// stands for a machine with less memory (the fuzzer does, so that a
// module asked for a huge result fails fast instead of filling memory).
void setLargestBlock(size_t bytes);

// Diagnostics (for tests): the arrays and the blocks the host holds now.
size_t liveArrayCount();
size_t liveBlockCount();

}  // namespace ownhost

#endif  // HOST_CORE_H
