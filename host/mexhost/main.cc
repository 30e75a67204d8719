// mexhost: runs a module call written in the literal syntax, the calls of
// a file, or the cases of case files, in the own host.
//
//   mexhost [--path DIR] [--hex] CALL
//   mexhost [--path DIR] [--hex] -f FILE      (a call per line: call_file.h)
//   mexhost [--path DIR] --cases FILE...
//
// DIR defaults to ../mexa64 beside the directory of the executable (on
// Windows, the directory of mexhost.exe itself). A call ended by ';' shows
// no values (what the module prints and its error still show); its --hex
// lines are the same as without the ';'.
// Exit status: 0 success, 1 a module raised an error (or a case failed),
// 2 bad usage: an unknown module or a call that does not parse. Of a file's
// calls the worst counts; a file with a call that does not parse runs none.
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core.h"
#include "host/platform.h"
#include "host/mexhost/call_file.h"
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
    "       mexhost [--path DIR] --cases FILE...\n"
    "CALL is NAME(ARGS), x = NAME(ARGS) or [a, b] = NAME(ARGS); a ';' after it\n"
    "hides the values shown (not the --hex lines). FILE holds a call per line,\n"
    "'%' or '#' starts a comment; with --hex and several calls each call's\n"
    "lines follow 'call LINE'. Exit status: 0 success, 1 a module raised an\n"
    "error (in any of the file's calls), 2 bad usage (no call runs when one\n"
    "does not parse).\n";

struct Options {
  std::string moduleDir;
  bool hex = false;
  std::string callText;
  bool haveCall = false;
  std::string callFile;
  std::vector<std::string> caseFiles;
  bool runCases = false;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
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
  if (call.quiet) return;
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

// The calls to run: the one CALL, or the calls of the file.
std::vector<mexhost::FileCall> readCalls(const Options& options) {
  if (options.callFile.empty()) return {{0, mexhost::parseCall(options.callText)}};
  std::ifstream in(options.callFile);
  if (!in) throw UsageError("cannot read " + options.callFile);
  std::ostringstream content;
  content << in.rdbuf();
  return mexhost::parseCallFile(content.str());
}

// Every call parses before the first one runs; then each runs to its end,
// also after one that failed. The exit status is the worst of the calls'.
int runCalls(const Options& options) {
  std::vector<mexhost::FileCall> calls;
  try {
    calls = readCalls(options);
  } catch (const UsageError& e) {
    return usageError(e.what());
  } catch (const mexhost::ParseError& e) {
    std::cerr << "mexhost: cannot parse the call: " << e.what() << "\n";
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    std::cerr << "mexhost: the call's literals need more memory than is available\n";
    return kExitUsage;
  }
  int status = kExitSuccess;
  for (const mexhost::FileCall& fileCall : calls) {
    // With several calls, each one's --hex lines follow the number of the
    // line it starts on.
    if (options.hex && calls.size() > 1) std::cout << "call " << fileCall.line << "\n";
    mexhost::CallOutcome outcome;
    try {
      outcome = mexhost::runCall(options.moduleDir, fileCall.call, {});
    } catch (const std::exception& e) {
      std::cout.flush();
      std::cerr << "mexhost: " << e.what() << "\n";
      status = kExitUsage;
      continue;
    }
    std::cout.flush();
    for (const std::string& report : outcome.misuse) std::cerr << "mexhost: misuse: " << report << "\n";
    if (options.hex) printHex(outcome);
    else printDisplay(fileCall.call, outcome);
    if (outcome.failed && status == kExitSuccess) status = kExitCallFailed;
  }
  return status;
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
  return runCalls(options);
}
