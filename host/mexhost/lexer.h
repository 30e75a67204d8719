// Splits a call in the literal syntax into tokens. Each token records
// whether whitespace stands before and after it: inside brackets that
// decides whether `[4 -9]` has two elements or `[4 - 9]` one.
#ifndef HOST_MEXHOST_LEXER_H
#define HOST_MEXHOST_LEXER_H

#include <stdexcept>
#include <string>
#include <vector>

namespace mexhost {

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class TokenKind {
  Number,      // text holds the digits, without an imaginary suffix
  Imaginary,   // a number followed by i or j: text holds the number
  String,      // text holds the characters, quotes resolved
  Identifier,
  Symbol,      // one of ( ) [ ] { } , ; : + - = ~
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  size_t column = 0;  // 1-based position in the input
  bool spaceBefore = false;
  bool spaceAfter = false;

  bool is(const char* symbol) const { return kind == TokenKind::Symbol && text == symbol; }
};

// A newline inside brackets or braces separates rows, as ; does; elsewhere
// it is whitespace. Throws ParseError for characters outside the syntax.
std::vector<Token> tokenize(const std::string& input);

}  // namespace mexhost

#endif  // HOST_MEXHOST_LEXER_H
