// A file of calls for `mexhost -f FILE`: one call per line, in order.
//
// - Empty lines are skipped; `%` or `#` outside quoted text starts a
//   comment that runs to the end of the line.
// - A call continues onto the next line while a bracket, parenthesis or
//   brace is open; inside brackets and braces the line break separates
//   rows, as ';' does.
// - A line of statements only (`a = [1 2 3];`, `global g = 10;`) belongs
//   to the call that follows it, as if written before it on its line. So a
//   file holding one call, its statements on lines of their own, is read as
//   that one call.
#ifndef HOST_MEXHOST_CALL_FILE_H
#define HOST_MEXHOST_CALL_FILE_H

#include <string>
#include <vector>

#include "host/mexhost/parser.h"

namespace mexhost {

struct FileCall {
  size_t line;  // 1-based: the line where the call itself starts
  ParsedCall call;
};

// Throws ParseError naming the line when a call does not parse, when the
// file ends inside brackets or after statements with no call, or when it
// holds no call at all.
std::vector<FileCall> parseCallFile(const std::string& text);

}  // namespace mexhost

#endif  // HOST_MEXHOST_CALL_FILE_H
