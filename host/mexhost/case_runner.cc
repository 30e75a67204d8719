/*
 * Runs the cases of each file line by line and prints their differences and the final counts. A
 * parsed case goes through runOnce in the default state first and then under each hostile
 * rounding, until one run shows a difference. Problems with a file, a line or a call are counted
 * as failures and do not stop the remaining cases.
 */
#include "host/mexhost/case_runner.h"

#include <fstream>

#include "host/mexhost/case_file.h"
#include "host/mexhost/module_call.h"

namespace mexhost {
namespace {

// The differences of one run; a call that cannot be made is one.
std::vector<std::string> runOnce(const TestCase& testCase, const std::string& moduleDir,
                                 const ownhost::CallOptions& options) {
  try {
    return checkOutcome(testCase, runCall(moduleDir, testCase.call, options, watchedGlobals(testCase)));
  } catch (const std::exception& e) {
    // The exception's message becomes the single difference, so the caller needs no second failure
    // path.
    return {e.what()};
  }
}

}  // namespace

size_t runCaseFiles(const std::vector<std::string>& files, const std::string& moduleDir, std::ostream& out) {
  size_t passed = 0, failed = 0;
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) {
      out << file << ": cannot read the file\n";
      ++failed;
      continue;
    }
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(in, line)) {
      ++lineNumber;
      std::string where = file + ":" + std::to_string(lineNumber) + ": ";
      std::optional<TestCase> testCase;
      try {
        testCase = parseCaseLine(line);
      } catch (const std::exception& e) {  // a ParseError, or no memory for a literal
        out << where << line << ": " << e.what() << "\n";
        ++failed;
        continue;
      }
      if (!testCase || testCase->octaveOnly) continue;
      std::vector<std::string> differences = runOnce(*testCase, moduleDir, {});
      std::string state;
      // The check at the top skips the hostile runs when the default run has already failed,
      // leaving state empty. Otherwise state names the last run made, which is the one that
      // differences came from.
      for (const ownhost::Rounding rounding : ownhost::kHostileRoundings) {
        if (!differences.empty()) break;
        ownhost::CallOptions hostile;
        hostile.hostileFloatingPoint = true;
        hostile.hostileRounding = rounding;
        differences = runOnce(*testCase, moduleDir, hostile);
        state = std::string("(hostile floating point, rounding ") + ownhost::roundingName(rounding) + ") ";
      }
      if (differences.empty()) {
        ++passed;
        continue;
      }
      // Counted once per case, however many differences are printed.
      ++failed;
      for (const std::string& difference : differences)
        out << where << testCase->callText << ": " << state << difference << "\n";
    }
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed;
}

}  // namespace mexhost
