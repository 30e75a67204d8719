#include "host/mexhost/call_file.h"

namespace mexhost {
namespace {

// The line without its comment; `depth` carries the brackets, parentheses
// and braces left open from line to line. Every quote opens or closes text
// (the syntax has no transpose), and a doubled quote inside text closes and
// reopens it.
std::string codeOf(const std::string& line, int& depth) {
  bool inText = false;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (c == '\'') inText = !inText;
    if (inText) continue;
    if (c == '%' || c == '#') return line.substr(0, k);
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
  }
  return line;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string atLine(size_t line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

std::vector<FileCall> parseCallFile(const std::string& text) {
  std::vector<FileCall> calls;
  std::string statements;  // lines of statements for the next call
  size_t statementsLine = 0;
  std::string pending;  // the lines of the call being read
  size_t pendingLine = 0;
  int depth = 0;
  size_t lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string code = codeOf(text.substr(start, end - start), depth);
    start = end + 1;
    ++lineNumber;
    if (pending.empty() && isBlank(code)) continue;
    if (pending.empty()) pendingLine = lineNumber;
    pending += code + "\n";
    if (depth > 0) continue;
    if (holdsOnlyStatements(pending)) {
      if (statements.empty()) statementsLine = pendingLine;
      statements += pending;
    } else {
      try {
        calls.push_back({pendingLine, parseCall(statements + pending)});
      } catch (const ParseError& e) {
        throw ParseError(atLine(pendingLine) + e.what());
      }
      statements.clear();
    }
    pending.clear();
  }
  if (depth > 0) throw ParseError(atLine(pendingLine) + "the file ends inside brackets");
  if (!statements.empty()) throw ParseError(atLine(statementsLine) + "statements with no call after them");
  if (calls.empty()) throw ParseError("the file holds no call");
  return calls;
}

}  // namespace mexhost
