// Reads calls and values written in the literal syntax:
//   NAME, NAME(), NAME(ARGS), x = NAME(ARGS), [a, b] = NAME(ARGS)
// where ARGS are literal expressions (numbers, Inf, NaN, imaginary
// literals, + and -, brackets, ranges, 'text', {A, B} and the constructor
// functions zeros, ones, reshape, cat, hex2num, complex, single, double,
// int8 ... uint64, logical, true, false, sparse, struct).
#ifndef HOST_MEXHOST_PARSER_H
#define HOST_MEXHOST_PARSER_H

#include <optional>
#include <string>
#include <vector>

#include "host/mexhost/lexer.h"
#include "host/mexhost/value.h"

namespace mexhost {

// A statement before the call: `global NAME = VALUE;` sets the global
// variable NAME; `NAME = VALUE;` names a value for the call. `b = a;` with a
// named value a makes b the same array as a (as a host shares storage after
// b = a), and a named value given bare as an argument is passed as that one
// array, however often it appears.
struct Assignment {
  bool global = false;
  std::string name;
  Value value;
  std::string sameAs;  // `b = a;`: the named value whose array b is
};

struct ParsedCall {
  std::vector<Assignment> setup;         // statements before the call, in order
  std::vector<std::string> outputNames;  // names on the left; their count is nlhs
  std::string module;                    // always an identifier
  std::vector<Value> arguments;
  std::vector<std::string> argumentNames;  // per argument: the named value it is, or empty
  bool quiet = false;  // a ';' after the call: its values are not displayed
};

// Throws ParseError with the reason when the text is not a call, optionally
// preceded by statements (`global flopcount = 10; chargeops(5)`) and
// optionally followed by one ';' (`sqrt(4);`, a quiet call).
ParsedCall parseCall(const std::string& text);

// Whether the text is statements only, each ended by ';', with no call
// (`a = [1 2 3];`, `global g = 10;`).
bool holdsOnlyStatements(const std::string& text);

// One literal expression, e.g. "[1 2; 3 4]". With allowMarked the
// expectation helper marked(X) is known as well.
Value parseValue(const std::string& text, bool allowMarked = false);

// Comma-separated expected outputs of a case: each a literal (marked(X)
// allowed) or the word unset, given as nullopt.
std::vector<std::optional<Value>> parseExpectedOutputs(const std::string& text);

}  // namespace mexhost

#endif  // HOST_MEXHOST_PARSER_H
