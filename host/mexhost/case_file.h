// Case files: one call and its expectation per line,
//   [TAGS] CALL => EXPECTATION
// with the tags own, octave and ulp, and the expectations VALUE, ... (unset for an
// empty slot), error 'TEXT' [id 'IDENTIFIER'] and printed 'TEXT' [, VALUE, ...], each optionally
// followed by clauses on variables after the call: `; global NAME = VALUE`,
// `; global NAME unset`, `; NAME = VALUE`.
// This file reads the lines and checks an outcome against them; running
// the calls is case_runner's job.
#ifndef HOST_MEXHOST_CASE_FILE_H
#define HOST_MEXHOST_CASE_FILE_H

#include <optional>
#include <string>
#include <vector>

#include "host/mexhost/outcome.h"
#include "host/mexhost/parser.h"
#include "host/mexhost/value.h"

namespace mexhost {

// A variable after the call: `global NAME = VALUE`, `global NAME unset` (no
// such global) or `NAME = VALUE` (a value named before the call).
struct VariableExpectation {
  bool global = false;
  std::string name;
  std::optional<Value> value;  // nullopt: the variable must not exist
};

struct CaseExpectation {
  bool expectsError = false;
  std::string errorText;
  std::optional<std::string> errorId;  // checked only where the case names one
  std::optional<std::string> printed;          // C escapes resolved
  std::vector<std::optional<Value>> outputs;   // nullopt: the slot must be unset
  std::vector<VariableExpectation> variables;  // clauses after ';', checked whatever the outcome
};

struct TestCase {
  bool ownHostOnly = false;  // tag own
  bool octaveOnly = false;   // tag octave: the own host skips the case
  bool allowLastBit = false; // tag ulp
  std::string callText;
  ParsedCall call;
  CaseExpectation expectation;
};

// nullopt for blank and comment lines; throws ParseError for a line that
// is not a case. A case tagged octave keeps its call text only: its
// expectation is written for Octave's own functions and is not read.
std::optional<TestCase> parseCaseLine(const std::string& line);

// Resolves the C escapes \n, \t and \\; throws ParseError for others.
std::string resolveEscapes(const std::string& text);

// Every way the outcome misses the expectation, one entry each; empty when
// it meets it. Without a printed expectation the call must print nothing,
// except when an error is expected.
std::vector<std::string> checkOutcome(const TestCase& testCase, const CallOutcome& outcome);

// The globals that the expectation's clauses name.
std::vector<std::string> watchedGlobals(const TestCase& testCase);

}  // namespace mexhost

#endif  // HOST_MEXHOST_CASE_FILE_H
