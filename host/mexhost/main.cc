// mexhost: runs one module call written in the literal syntax, or the
// cases of case files, in the own host.
//
//   mexhost [--path DIR] [--hex] CALL
//   mexhost [--path DIR] [--hex] -f FILE      (FILE holds the CALL)
//   mexhost [--path DIR] --cases FILE...
//
// DIR defaults to ../mexa64 beside the directory of the executable (on
// Windows, the directory of mexhost.exe itself).
// Exit status: 0 success, 1 the module raised an error (or a case failed),
// 2 bad usage: an unknown module or a call that does not parse.
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "host/core.h"
#include "host/platform.h"
#include "host/mexhost/case_runner.h"
#include "host/mexhost/display.h"
#include "host/mexhost/hex_format.h"
#include "host/mexhost/module_call.h"
#include "host/mexhost/parser.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitCallFailed = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: mexhost [--path DIR] [--hex] CALL\n"
    "       mexhost [--path DIR] [--hex] -f FILE\n"
    "       mexhost [--path DIR] --cases FILE...\n";

struct Options {
  std::string moduleDir;
  bool hex = false;
  std::string callText;
  bool haveCall = false;
  std::string callFile;
  std::vector<std::string> caseFiles;
  bool runCases = false;
};

int usageError(const std::string& reason) {
  std::cerr << "mexhost: " << reason << "\n" << kUsage;
  return kExitUsage;
}

// Returns false with a reason when the arguments are not a valid use.
bool parseArguments(int argc, char** argv, Options& options, std::string& reason) {
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    auto value = [&](const char* option) -> const char* {
      if (k + 1 >= argc) {
        reason = std::string(option) + " needs a value";
        return nullptr;
      }
      return argv[++k];
    };
    if (arg == "--path") {
      const char* dir = value("--path");
      if (dir == nullptr) return false;
      options.moduleDir = dir;
    } else if (arg == "--hex") {
      options.hex = true;
    } else if (arg == "-f") {
      const char* file = value("-f");
      if (file == nullptr) return false;
      options.callFile = file;
    } else if (arg == "--cases") {
      options.runCases = true;
    } else if (options.runCases) {
      options.caseFiles.push_back(arg);
    } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1 && arg[1] == '-') {
      reason = "unknown option " + arg;
      return false;
    } else if (options.haveCall) {
      reason = "only one CALL may be given (quote the call)";
      return false;
    } else {
      options.callText = arg;
      options.haveCall = true;
    }
  }
  if (options.runCases) {
    if (options.caseFiles.empty()) reason = "--cases needs at least one file";
    else if (options.hex || options.haveCall || !options.callFile.empty())
      reason = "--cases takes no CALL, -f or --hex";
    return reason.empty();
  }
  if (options.haveCall == !options.callFile.empty()) {
    reason = options.haveCall ? "give either CALL or -f FILE" : "no CALL given";
    return false;
  }
  return true;
}

void printHex(const mexhost::CallOutcome& outcome) {
  if (!outcome.printed.empty()) std::cout << "printed " << mexhost::escapeText(outcome.printed) << "\n";
  if (outcome.failed) {
    std::cout << "error " << mexhost::escapeText(outcome.error) << "\n";
    return;
  }
  for (size_t k = 0; k < outcome.outputs.size(); ++k) {
    const mexhost::Value* value = outcome.outputs[k] ? &*outcome.outputs[k] : nullptr;
    for (const std::string& line : mexhost::hexOutputLines(k + 1, value)) std::cout << line << "\n";
  }
  for (const mexhost::VariableAfter& v : outcome.variables) {
    const mexhost::Value* value = v.value ? &*v.value : nullptr;
    for (const std::string& line : mexhost::hexVariableLines(v.global, v.name, value)) std::cout << line << "\n";
  }
}

void printDisplay(const mexhost::ParsedCall& call, const mexhost::CallOutcome& outcome) {
  std::cout << outcome.printed;
  if (outcome.failed) {
    std::cout.flush();
    std::cerr << "Error: " << outcome.error << "\n";
    return;
  }
  for (size_t k = 0; k < outcome.outputs.size(); ++k) {
    std::string name = k < call.outputNames.size() ? call.outputNames[k] : "ans";
    if (name == "~") continue;
    if (!outcome.outputs[k]) {
      if (k < call.outputNames.size()) std::cout << name << " = <unset>\n";
      continue;
    }
    std::cout << mexhost::displayValue(name, *outcome.outputs[k]);
  }
  for (const mexhost::VariableAfter& v : outcome.variables) {
    if (!v.global) continue;
    if (v.value) std::cout << "global " << mexhost::displayValue(v.name, *v.value);
    else std::cout << "global " << v.name << " does not exist\n";
  }
}

int runOneCall(const Options& options) {
  std::string text = options.callText;
  if (!options.callFile.empty()) {
    std::ifstream in(options.callFile);
    if (!in) return usageError("cannot read " + options.callFile);
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
  }
  mexhost::ParsedCall call;
  try {
    call = mexhost::parseCall(text);
  } catch (const mexhost::ParseError& e) {
    std::cerr << "mexhost: cannot parse the call: " << e.what() << "\n";
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    std::cerr << "mexhost: the call's literals need more memory than is available\n";
    return kExitUsage;
  }
  mexhost::CallOutcome outcome;
  try {
    outcome = mexhost::runCall(options.moduleDir, call, {});
  } catch (const std::exception& e) {
    std::cerr << "mexhost: " << e.what() << "\n";
    return kExitUsage;
  }
  for (const std::string& report : outcome.misuse) std::cerr << "mexhost: misuse: " << report << "\n";
  if (options.hex) printHex(outcome);
  else printDisplay(call, outcome);
  return outcome.failed ? kExitCallFailed : kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string reason;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return kExitSuccess;
  }
  if (!parseArguments(argc, argv, options, reason)) return usageError(reason);
  if (options.moduleDir.empty()) options.moduleDir = ownhost::platform::defaultModuleDirectory();
  ownhost::registerBuiltin();
  ownhost::registerTiling();
  if (options.runCases) {
    size_t failed = mexhost::runCaseFiles(options.caseFiles, options.moduleDir, std::cout);
    return failed == 0 ? kExitSuccess : kExitCallFailed;
  }
  return runOneCall(options);
}
