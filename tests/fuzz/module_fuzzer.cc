// libFuzzer target: calls the modules through the own host with calls
// decoded from the fuzzer's bytes (tests/fuzz/call_encoding.h).
//
// The modules are every NAME.mexa64 in the module folder (FUZZ_MODULE_DIR,
// default ../mexa64 beside this program), or the names listed in
// FUZZ_MODULES (one group of `make fuzz`). All are loaded before the first
// call, so that their coverage counters are known from the start.
//
// A call is a finding (the process aborts, libFuzzer keeps the input) when
// it does not end in a result or a clear error:
//   - the host reports a misuse (a block attached twice, a freed block
//     attached, a write past a block, a block freed twice, an unsound output);
//   - the module returned with another floating-point control word than
//     the one it was given;
//   - the call failed without a message, or with an exception the host does
//     not know;
//   - an output cannot be read back.
// Crashes, reads and writes out of bounds and undefined behaviour are found
// by the sanitizers; a call longer than a second by libFuzzer's -timeout.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core.h"
#include "host/mexhost/mx_bridge.h"
#include "tests/fuzz/call_encoding.h"

namespace {

// No block larger than this: a module asked for a huge result fails with
// the host's out-of-memory error instead of filling the machine. 32 MiB (4M
// doubles) keeps the largest call that can succeed well inside the second
// each call is given under the sanitizers; with 256 MiB, tiling and
// interpolation of valid arrays took over two seconds.
constexpr size_t kLargestBlock = size_t(32) << 20;

// Outputs of at most this many elements are read back whole.
constexpr size_t kLargestReadBack = size_t(1) << 18;
const char kUnknownException[] = "The call ended with an exception the own host does not know.";

struct Module {
  std::string name;
  ownhost::MexFunction entry;
};

std::vector<Module> modules;
std::vector<std::string> moduleNames;

std::string programDir() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return ".";
  const std::string exe(buffer.data(), size_t(length));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

std::vector<std::string> modulesInFolder(const std::string& dir) {
  std::vector<std::string> names;
  const std::string suffix = ".mexa64";
  if (DIR* folder = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      const std::string file = entry->d_name;
      if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  return names;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "module_fuzzer: %s\n", what.c_str());
  std::abort();
}

[[noreturn]] void finding(const fuzzcall::Call& call, const std::string& what) {
  std::fprintf(stderr, "\n==== FINDING: %s\n%s\n", what.c_str(), fuzzcall::describe(call).c_str());
  std::abort();
}

// The arrays of the inputs, made outside the call and destroyed after it.
struct Inputs {
  std::vector<mxArray*> arrays;
  ~Inputs() {
    for (mxArray* a : arrays) mxDestroyArray(a);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dirSetting = std::getenv("FUZZ_MODULE_DIR");
  const std::string dir = dirSetting && *dirSetting ? dirSetting : programDir() + "/../mexa64";
  const char* listSetting = std::getenv("FUZZ_MODULES");
  if (listSetting && *listSetting) {
    std::istringstream list(listSetting);
    for (std::string name; list >> name;) moduleNames.push_back(name);
  } else {
    moduleNames = modulesInFolder(dir);
  }
  if (moduleNames.empty()) fail("no modules in " + dir);
  for (const std::string& name : moduleNames) {
    try {
      modules.push_back({name, ownhost::loadModule(dir, name)});
    } catch (const std::exception& e) {
      fail(std::string("cannot load ") + name + ": " + e.what());
    }
  }
  ownhost::registerBuiltin();
  ownhost::registerTiling();
  ownhost::setLargestBlock(kLargestBlock);
  std::fprintf(stderr, "module_fuzzer: %zu modules from %s:", modules.size(), dir.c_str());
  for (const std::string& name : moduleNames) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzcall::Call call = fuzzcall::decode(data, size, moduleNames);
  const auto module = std::find_if(modules.begin(), modules.end(),
                                   [&](const Module& m) { return m.name == call.module; });

  Inputs inputs;
  for (const mexhost::Value& value : call.inputs) {
    try {
      inputs.arrays.push_back(mexhost::toMxArray(value));
    } catch (const ownhost::CallError& e) {
      finding(call, "fault of the fuzzer: the host cannot make an input: " + e.message);
    } catch (const std::exception& e) {
      finding(call, std::string("fault of the fuzzer: the host cannot make an input: ") + e.what());
    }
  }

  ownhost::CallOptions options;
  options.hostileFloatingPoint = call.hostileFloatingPoint;
  options.hostileRounding = call.hostileRounding;
  const std::vector<const mxArray*> given(inputs.arrays.begin(), inputs.arrays.end());
  const ownhost::CallResult result = ownhost::callModule(module->entry, call.outputs, given, options);

  if (!result.misuse.empty()) {
    std::string reports;
    for (const std::string& report : result.misuse) reports += "\n  " + report;
    finding(call, "the host reports a misuse:" + reports);
  }
  if (!result.floatingPointRestored) finding(call, "the caller's floating-point state was not restored");
  if (result.failed && result.error.empty()) finding(call, "the call failed without a message");
  if (result.failed && result.error == kUnknownException) finding(call, "the call ended with an unknown exception");
  for (const mxArray* out : result.outputs) {
    // Reading an output back word by word under the coverage counters costs
    // more than the call itself for a result of millions of elements; such
    // results are left to the host's own checks of their blocks.
    if (!out || mxGetNumberOfElements(out) > kLargestReadBack) continue;
    try {
      mexhost::fromMxArray(out);
    } catch (const std::exception& e) {
      finding(call, std::string("an output cannot be read: ") + e.what());
    }
  }
  return 0;
}
