/*
 * Turns a line of a case file into a TestCase and, once its call has run, lists where the
 * CallOutcome differs. parseCaseLine cuts the line at the arrow, takes tag words off the front,
 * gives the call to parseCall and the rest to parseExpectation, which splits it at ';' into one
 * outcome and the variable clauses. checkOutcome later compares outcome and variables separately
 * and joins the two lists. watchedGlobals is needed before the call, since its names are an input
 * of the run. Malformed text leaves as ParseError, while differences are returned as strings.
 */
#include "host/mexhost/case_file.h"

#include "host/mexhost/compare.h"
#include "host/mexhost/hex_format.h"
#include "host/mexhost/lexer.h"

namespace mexhost {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Text of blanks alone gives an empty string: begin stops at end, and the second loop has nothing
// left to take.
std::string trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Position of the => that ends the call, skipping quoted text.
size_t arrowPosition(const std::string& line) {
  bool quoted = false;
  // The bound k + 1 < size keeps line[k + 1] in range and also works for an empty line, where
  // size() - 1 would wrap around. In `f('a=>b') => 1` the arrow inside the text is passed over and
  // the second one is returned.
  for (size_t k = 0; k + 1 < line.size(); ++k) {
    if (line[k] == '\'') quoted = !quoted;  // '' inside text toggles twice
    else if (!quoted && line[k] == '=' && line[k + 1] == '>') return k;
  }
  throw ParseError("a case needs '=>' between the call and the expectation");
}

// The text split at each ';' outside quotes, brackets, parentheses and braces.
std::vector<std::string> splitClauses(const std::string& text) {
  std::vector<std::string> parts;
  bool quoted = false;
  int depth = 0;
  size_t start = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // Quotes come first because brackets and semicolons inside text must not count: `error 'a;b('`
    // stays one clause.
    if (c == '\'') quoted = !quoted;
    else if (quoted) continue;
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (c == ';' && depth == 0) {
      parts.push_back(trim(text.substr(start, k - start)));
      start = k + 1;
    }
  }
  // The last clause has no ';' behind it. This line runs even for empty text, so parseExpectation
  // may always read clauses[0]. After a trailing ';' it adds an empty clause, which
  // parseVariableClause rejects.
  parts.push_back(trim(text.substr(start)));
  return parts;
}

// `global NAME = VALUE`, `global NAME unset` or `NAME = VALUE`.
VariableExpectation parseVariableClause(const std::string& text) {
  std::vector<Token> tokens = tokenize(text);
  VariableExpectation v;
  size_t at = 0;
  // `global` is the keyword only with a name behind it; `global = 1` is a clause on a variable
  // called global.
  if (tokens[0].kind == TokenKind::Identifier && tokens[0].text == "global" &&
      tokens[1].kind == TokenKind::Identifier) {
    v.global = true;
    at = 1;
  }
  if (tokens[at].kind != TokenKind::Identifier)
    throw ParseError("a clause after ';' is global NAME = VALUE, global NAME unset or NAME = VALUE");
  v.name = tokens[at].text;
  // Indexing up to at + 2 stays in range: tokenize closes its list with an End token, and at + 2
  // is read only once the token before it proved to be an identifier or '=', so not that End.
  const Token& after = tokens[at + 1];
  if (v.global && after.kind == TokenKind::Identifier && after.text == "unset" &&
      tokens[at + 2].kind == TokenKind::End)
    return v;
  if (!after.is("=") || tokens[at + 2].kind == TokenKind::End)
    throw ParseError("a clause after ';' is global NAME = VALUE, global NAME unset or NAME = VALUE");
  // Columns count from 1, substr from 0. In `x = 5` the value's token has column 5, and substr(4)
  // gives `5`.
  v.value = parseValue(text.substr(tokens[at + 2].column - 1));
  return v;
}

// Reads the clause before the first ';'. What does not start with a keyword and quoted text goes
// whole to parseExpectedOutputs, so `error` without a text is treated as a value.
CaseExpectation parseOutcomeExpectation(const std::string& text) {
  if (text.empty()) throw ParseError("the expectation is missing");
  CaseExpectation expectation;
  std::vector<Token> tokens = tokenize(text);
  // More than two tokens means keyword, text and at least End, which makes tokens[2] readable in
  // both branches below.
  bool keyword = tokens[0].kind == TokenKind::Identifier && tokens.size() > 2 &&
                 tokens[1].kind == TokenKind::String;
  if (keyword && tokens[0].text == "error") {
    expectation.expectsError = true;
    // Kept as written, unlike printed text: a backslash followed by n stays two characters when
    // checkCallOutcome compares it.
    expectation.errorText = tokens[1].text;
    if (tokens[2].kind == TokenKind::End) return expectation;
    if (!(tokens[2].kind == TokenKind::Identifier && tokens[2].text == "id" && tokens.size() > 4 &&
          tokens[3].kind == TokenKind::String && tokens[4].kind == TokenKind::End))
      throw ParseError("error 'TEXT' may be followed only by id 'IDENTIFIER'");
    expectation.errorId = tokens[3].text;
    return expectation;
  }
  if (keyword && tokens[0].text == "printed") {
    expectation.printed = resolveEscapes(tokens[1].text);
    if (tokens[2].kind == TokenKind::End) return expectation;
    // tokens[3] is read only after a comma, and a comma is never the last token.
    if (!tokens[2].is(",") || tokens[3].kind == TokenKind::End)
      throw ParseError("printed 'TEXT' may be followed only by , and values");
    expectation.outputs = parseExpectedOutputs(text.substr(tokens[3].column - 1));
    return expectation;
  }
  expectation.outputs = parseExpectedOutputs(text);
  return expectation;
}

CaseExpectation parseExpectation(const std::string& text) {
  std::vector<std::string> clauses = splitClauses(text);
  CaseExpectation expectation = parseOutcomeExpectation(clauses[0]);
  for (size_t k = 1; k < clauses.size(); ++k) expectation.variables.push_back(parseVariableClause(clauses[k]));
  return expectation;
}

// Escaping keeps a text with line breaks on one line of the report.
std::string quoted(const std::string& text) { return std::string("'").append(escapeText(text)).append("'"); }

// Every line brings its own leading line break and indent, so the block can be appended directly
// to a difference. k counts from 1, as hexOutputLines prints it.
std::string hexBlock(const char* label, size_t k, const Value* value) {
  std::string text;
  for (const std::string& line : hexOutputLines(k, value)) text += std::string("\n    ") + label + line;
  return text;
}

}  // namespace

std::string resolveEscapes(const std::string& text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\') {
      out += text[k];
      continue;
    }
    // A backslash at the very end yields '\0', which no branch accepts, so it throws instead of
    // reading past the text.
    char c = k + 1 < text.size() ? text[k + 1] : '\0';
    if (c == 'n') out += '\n';
    else if (c == 't') out += '\t';
    else if (c == '\\') out += '\\';
    else throw ParseError("unknown escape in text: only \\n, \\t and \\\\ are known");
    // Steps over the character after the backslash, so that an escaped backslash cannot start a
    // second escape: `\\n` gives a backslash and the letter n, not a line break.
    ++k;
  }
  return out;
}

std::optional<TestCase> parseCaseLine(const std::string& line) {
  std::string text = trim(line);
  if (text.empty() || text[0] == '#') return std::nullopt;
  size_t arrow = arrowPosition(text);
  TestCase testCase;
  std::string call = trim(text.substr(0, arrow));
  // Leading tag words.
  while (true) {
    size_t end = 0;
    while (end < call.size() && !isBlank(call[end])) ++end;
    std::string word = call.substr(0, end);
    // The last word is the call even if it spells a tag: `own => 1` calls own, and `own own => 1`
    // calls it with the tag set.
    if (end == call.size()) break;
    if (word == "own") testCase.ownHostOnly = true;
    else if (word == "octave") testCase.octaveOnly = true;
    else if (word == "ulp") testCase.allowLastBit = true;
    else break;
    call = trim(call.substr(end));
  }
  testCase.callText = call;
  // Returns after the arrow was found but before any parsing: an octave line without `=>` still
  // throws, while its call may use syntax that parseCall refuses.
  if (testCase.octaveOnly) return testCase;
  testCase.call = parseCall(call);
  testCase.expectation = parseExpectation(trim(text.substr(arrow + 2)));
  return testCase;
}

namespace {

// An entry without a value stands for a variable that does not exist, so an `unset` clause passes
// when both values are missing. No entry at all is a difference, even for `unset`.
std::vector<std::string> checkVariables(const TestCase& testCase, const CallOutcome& outcome) {
  std::vector<std::string> differences;
  for (const VariableExpectation& want : testCase.expectation.variables) {
    const std::string label = (want.global ? "global " : "") + want.name;
    const VariableAfter* got = nullptr;
    for (const VariableAfter& v : outcome.variables)
      if (v.global == want.global && v.name == want.name) got = &v;
    if (!got) {
      differences.push_back(label + " is not a variable of the call");
      continue;
    }
    const Value* gotValue = got->value ? &*got->value : nullptr;
    const Value* wantValue = want.value ? &*want.value : nullptr;
    std::string difference;
    if (!wantValue && gotValue) difference = label + " exists; expected no such variable";
    else if (wantValue && !gotValue) difference = label + " does not exist";
    else if (wantValue && gotValue) {
      std::string d = compareValues(*wantValue, *gotValue, testCase.allowLastBit);
      if (!d.empty()) difference = label + ": " + d;
    }
    if (!difference.empty()) {
      for (const std::string& line : hexVariableLines(want.global, want.name, wantValue))
        difference += "\n    expected: " + line;
      for (const std::string& line : hexVariableLines(want.global, want.name, gotValue))
        difference += "\n    actual:   " + line;
      differences.push_back(difference);
    }
  }
  return differences;
}

// Misuse and floating-point state are reported whatever the outcome. After that the order matters:
// whether the call failed decides if printed text and outputs are compared at all.
std::vector<std::string> checkCallOutcome(const TestCase& testCase, const CallOutcome& outcome) {
  std::vector<std::string> differences;
  for (const std::string& report : outcome.misuse) differences.push_back("misuse: " + report);
  if (!outcome.floatingPointRestored) differences.push_back("the caller's floating-point state was not restored");
  const CaseExpectation& expected = testCase.expectation;
  if (expected.expectsError) {
    // Gives at most one entry: no failure, else wrong text, else wrong identifier. Text printed
    // before an expected error is not compared.
    if (!outcome.failed) differences.push_back("no error; expected error " + quoted(expected.errorText));
    else if (outcome.error != expected.errorText)
      differences.push_back("error " + quoted(outcome.error) + " instead of " + quoted(expected.errorText));
    else if (expected.errorId && outcome.errorId != *expected.errorId)
      differences.push_back("identifier " + quoted(outcome.errorId) + " instead of " + quoted(*expected.errorId));
    return differences;
  }
  if (outcome.failed) {
    differences.push_back("error " + quoted(outcome.error));
    return differences;
  }
  std::string expectedPrinted = expected.printed.value_or("");
  if (outcome.printed != expectedPrinted)
    differences.push_back("printed " + quoted(outcome.printed) + " instead of " + quoted(expectedPrinted));
  if (expected.printed && expected.outputs.empty()) {
    // printed 'TEXT' alone: the call sets no output.
    for (size_t k = 0; k < outcome.outputs.size(); ++k)
      if (outcome.outputs[k])
        differences.push_back("out " + std::to_string(k + 1) + " is set; expected no output" +
                              hexBlock("actual:   ", k + 1, &*outcome.outputs[k]));
    return differences;
  }
  // Must come before the loop, which reads outcome.outputs at every expected index. More slots
  // than listed values are accepted: with two values and three slots, the third is not compared.
  if (expected.outputs.size() > outcome.outputs.size()) {
    differences.push_back("the expectation lists " + std::to_string(expected.outputs.size()) +
                          " outputs but the call has " + std::to_string(outcome.outputs.size()) + " output slots");
    return differences;
  }
  for (size_t k = 0; k < expected.outputs.size(); ++k) {
    const std::optional<Value>& want = expected.outputs[k];
    const std::optional<Value>& got = outcome.outputs[k];
    std::string slot = "out " + std::to_string(k + 1);
    const Value* wantPtr = want ? &*want : nullptr;
    const Value* gotPtr = got ? &*got : nullptr;
    std::string difference;
    if (!want && got) difference = slot + " is set; expected unset";
    else if (want && !got) difference = slot + " is unset";
    else if (want && got) {
      std::string d = compareValues(*want, *got, testCase.allowLastBit);
      if (!d.empty()) difference = slot + ": " + d;
    }
    if (!difference.empty())
      differences.push_back(difference + hexBlock("expected: ", k + 1, wantPtr) + hexBlock("actual:   ", k + 1, gotPtr));
  }
  return differences;
}

}  // namespace

// Variables are checked even when checkCallOutcome returned early, so `error 'x'; global g = 1`
// also tests the state a failed call leaves behind.
std::vector<std::string> checkOutcome(const TestCase& testCase, const CallOutcome& outcome) {
  std::vector<std::string> differences = checkCallOutcome(testCase, outcome);
  for (std::string& d : checkVariables(testCase, outcome)) differences.push_back(std::move(d));
  return differences;
}

// Includes the globals expected to be unset, since checkVariables needs an entry for those too. A
// name used in two clauses appears twice.
std::vector<std::string> watchedGlobals(const TestCase& testCase) {
  std::vector<std::string> names;
  for (const VariableExpectation& v : testCase.expectation.variables)
    if (v.global) names.push_back(v.name);
  return names;
}

}  // namespace mexhost
