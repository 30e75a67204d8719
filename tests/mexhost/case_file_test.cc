// Case lines: tags, expectations, and the check of an outcome against them.
#include <gtest/gtest.h>

#include "host/mexhost/case_file.h"

namespace mexhost {
namespace {

// One line per form of the grammar: tags and a bracketed output list, quoted text, escapes in
// printed text, an Octave-only case, and lines that hold no case.
TEST(CaseLine, ReadsTagsCallAndExpectation) {
  // Both tags come off before the call, so callText starts at the bracket. An `unset` output keeps
  // its place as an empty optional: two entries for [f, e], the second without a value.
  std::optional<TestCase> c = parseCaseLine("own ulp [f, e] = log2(8) => 0.5, unset");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->ownHostOnly);
  EXPECT_TRUE(c->allowLastBit);
  EXPECT_EQ(c->callText, "[f, e] = log2(8)");
  EXPECT_EQ(c->call.outputNames.size(), 2u);
  ASSERT_EQ(c->expectation.outputs.size(), 2u);
  EXPECT_TRUE(c->expectation.outputs[0]);
  EXPECT_FALSE(c->expectation.outputs[1]);

  // The => inside the quoted argument must not end the call, and the doubled quote in the error
  // text is read as one.
  c = parseCaseLine("sqrt('a=>b') => error 'sqrt: it''s text'");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->expectation.expectsError);
  EXPECT_EQ(c->expectation.errorText, "sqrt: it's text");

  // Two layers of escapes: the C++ literal puts a backslash and an n into the line, and the parser
  // turns them into a newline; the four backslashes end up as one.
  c = parseCaseLine("sqrt => printed 'usage\\n\\tsqrt(X)\\\\', unset");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->expectation.printed, std::optional<std::string>("usage\n\tsqrt(X)\\"));
  // The printed clause takes no output place; only `unset` counts.
  EXPECT_EQ(c->expectation.outputs.size(), 1u);

  // Octave's cases are kept but not read: their expectations call Octave.
  c = parseCaseLine("octave sqrt(int8(-4)) => builtin('sqrt', int8(-4))");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->octaveOnly);

  // Comment and empty lines give an empty optional, whereas malformed ones throw.
  EXPECT_FALSE(parseCaseLine("  # a comment"));
  EXPECT_FALSE(parseCaseLine(""));
}

TEST(CaseLine, RejectsMalformedLines) {
  // In turn: no arrow, nothing after it, a value beside an error, an unknown escape, an unclosed
  // parenthesis, and a logical mark on an int8.
  const char* rows[] = {"sqrt(4)", "sqrt(4) =>", "sqrt(4) => error 'x', 1", "sqrt(4) => printed 'a\\q'",
                        "sqrt(4 => 2", "sqrt(4) => marked(int8(1))"};
  for (const char* line : rows) {
    SCOPED_TRACE(line);
    EXPECT_THROW(parseCaseLine(line), ParseError);
  }
}

CallOutcome outputs(std::vector<std::optional<Value>> values) {
  CallOutcome outcome;
  outcome.outputs = std::move(values);
  return outcome;
}

TEST(CheckOutcome, ReportsEachDifference) {
  struct Row {
    const char* line;
    CallOutcome outcome;
    // Compared as a prefix of the first difference only, so the order in which checkOutcome
    // reports matters.
    const char* firstDifference;  // empty: the outcome meets the case
  };
  CallOutcome failed;
  failed.failed = true;
  failed.error = "sqrt: other";
  failed.outputs = {std::nullopt};
  CallOutcome printing = outputs({scalarDouble(2)});
  printing.printed = "hello\n";
  CallOutcome misused = outputs({scalarDouble(2)});
  misused.misuse = {"a block attached twice"};
  CallOutcome changedState = outputs({scalarDouble(2)});
  changedState.floatingPointRestored = false;

  // The same outcome meets different expectations: `printing` fails where the line names no
  // printed text, passes where it names text and value, and fails again where the value is left
  // out.
  Row rows[] = {
      {"sqrt(4) => 2", outputs({scalarDouble(2)}), ""},
      {"sqrt(4) => 2", outputs({scalarDouble(-2)}), "out 1: element 1 of re"},
      {"sqrt(4) => 2", outputs({std::nullopt}), "out 1 is unset"},
      {"sqrt(4) => unset", outputs({scalarDouble(2)}), "out 1 is set; expected unset"},
      {"sqrt(4) => 2", failed, "error 'sqrt: other'"},
      {"sqrt(4) => error 'sqrt: bad'", failed, "error 'sqrt: other' instead of 'sqrt: bad'"},
      {"sqrt(4) => error 'sqrt: bad'", outputs({scalarDouble(2)}), "no error"},
      {"sqrt(4) => 2", printing, "printed 'hello\\n' instead of ''"},
      {"sqrt(4) => printed 'hello\\n', 2", printing, ""},
      {"sqrt(4) => printed 'hello\\n'", printing, "out 1 is set; expected no output"},
      {"sqrt(4) => 2", misused, "misuse: a block attached twice"},
      {"sqrt(4) => 2", changedState, "the caller's floating-point state was not restored"},
      {"sqrt(4) => 2, 3", outputs({scalarDouble(2)}), "the expectation lists 2 outputs"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.line) + " / " + row.firstDifference);
    std::vector<std::string> differences = checkOutcome(*parseCaseLine(row.line), row.outcome);
    if (row.firstDifference[0] == '\0') {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // vector.
      EXPECT_TRUE(differences.empty()) << differences.front();
    } else {
      ASSERT_FALSE(differences.empty());
      EXPECT_EQ(differences.front().rfind(row.firstDifference, 0), 0u) << differences.front();
    }
  }
}

TEST(CaseLine, VariableClausesAreCheckedWhateverTheOutcome) {
  // The semicolon inside the quoted error text must not split the clause. Assignments before the
  // call are not counted among the expected variables, and g, named on both sides, is watched
  // once.
  std::optional<TestCase> c =
      parseCaseLine("global g = 1; x = g; f(2) => error 'no; really'; global g = [1; 2]; global h unset; x = 1");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->expectation.errorText, "no; really");
  ASSERT_EQ(c->expectation.variables.size(), 3u);
  EXPECT_TRUE(c->expectation.variables[0].global);
  EXPECT_FALSE(c->expectation.variables[1].value);  // global h unset
  EXPECT_FALSE(c->expectation.variables[2].global);
  EXPECT_EQ(watchedGlobals(*c), (std::vector<std::string>{"g", "h"}));

  CallOutcome outcome;
  outcome.failed = true;
  outcome.error = "no; really";
  // The error matches, h is unset and x is 1 as expected, so the 1x1 value of g against the
  // expected 2x1 is the single difference.
  outcome.variables = {{true, "g", scalarDouble(3)}, {true, "h", std::nullopt}, {false, "x", scalarDouble(1)}};
  std::vector<std::string> differences = checkOutcome(*c, outcome);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].rfind("global g: size 1x1 instead of 2x1", 0), 0u) << differences[0];

  // With g now right, giving h a value leaves its existence as the only difference.
  outcome.variables[0].value = parseValue("[1; 2]");
  outcome.variables[1].value = scalarDouble(0);
  differences = checkOutcome(*c, outcome);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].rfind("global h exists", 0), 0u) << differences[0];

  // In turn: global without a name, unset without global, a number in place of a name, and a
  // missing value.
  for (const char* line : {"f => 1; global", "f => 1; g unset", "f => 1; 3 = 4", "f => 1; global g = "}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(parseCaseLine(line), ParseError);
  }
}

}  // namespace
}  // namespace mexhost
