/*
 * Splits call text into tokens in one pass from left to right. It tracks open brackets, because a
 * newline inside them is a row separator and elsewhere a blank, and it records blanks around
 * tokens, because blanks can separate elements inside brackets. The list ends with a token at the
 * end of the input, which lets callers look one token ahead without a size check.
 */
#include "host/mexhost/lexer.h"

#include <cctype>

namespace mexhost {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII ranges, independent of the locale. Outside quotes, a byte of an accented letter ends
// up in the `unexpected character` error.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isIdentifierChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

std::string at(size_t column) { return " at column " + std::to_string(column); }

}  // namespace

std::vector<Token> tokenize(const std::string& input) {
  std::vector<Token> tokens;
  int bracketDepth = 0;  // [ and { open: a newline separates rows
  size_t pos = 0;
  bool space = false;
  while (true) {
    while (pos < input.size() && isSpace(input[pos])) {
      // Leaves the newline in place for the separator branch below. Parentheses do not raise
      // bracketDepth, so a line break inside `f(1,` is just a blank.
      if (input[pos] == '\n' && bracketDepth > 0) break;
      space = true;
      ++pos;
    }
    Token token;
    token.column = pos + 1;
    token.spaceBefore = space;
    space = false;
    if (pos == input.size()) {
      tokens.push_back(token);
      break;
    }
    char c = input[pos];
    // A sign is never part of the number: `-2` gives two tokens. `.5` and `1.` are both accepted.
    if (isDigit(c) || (c == '.' && pos + 1 < input.size() && isDigit(input[pos + 1]))) {
      // digits [. digits] [e|E [+|-] digits] [i|j]
      size_t start = pos;
      while (pos < input.size() && isDigit(input[pos])) ++pos;
      if (pos < input.size() && input[pos] == '.') {
        ++pos;
        while (pos < input.size() && isDigit(input[pos])) ++pos;
      }
      if (pos < input.size() && (input[pos] == 'e' || input[pos] == 'E')) {
        size_t exponent = pos + 1;
        if (exponent < input.size() && (input[exponent] == '+' || input[exponent] == '-')) ++exponent;
        // `2e` is an error here; otherwise it would split into the number 2 and an identifier e.
        if (exponent >= input.size() || !isDigit(input[exponent]))
          throw ParseError("malformed number" + at(start + 1));
        pos = exponent;
        while (pos < input.size() && isDigit(input[pos])) ++pos;
      }
      token.kind = TokenKind::Number;
      token.text = input.substr(start, pos - start);
      // The suffix goes into the kind, not the text: `3i` becomes Imaginary with text `3`.
      if (pos < input.size() && (input[pos] == 'i' || input[pos] == 'j')) {
        token.kind = TokenKind::Imaginary;
        ++pos;
      }
      // Rejects `3x` and `1.2.3`, which would otherwise fall apart into two tokens.
      if (pos < input.size() && (isIdentifierChar(input[pos]) || input[pos] == '.'))
        throw ParseError("malformed number" + at(start + 1));
    } else if (isLetter(c)) {
      size_t start = pos;
      while (pos < input.size() && isIdentifierChar(input[pos])) ++pos;
      token.kind = TokenKind::Identifier;
      token.text = input.substr(start, pos - start);
    } else if (c == '\'') {
      // 'text' with '' standing for one quote
      ++pos;
      token.kind = TokenKind::String;
      while (true) {
        if (pos >= input.size()) throw ParseError("unterminated text" + at(token.column));
        if (input[pos] == '\'') {
          // A doubled quote stands for one and the text goes on: `'it''s'` gives it's. A single
          // quote ends the text.
          if (pos + 1 < input.size() && input[pos + 1] == '\'') {
            token.text += '\'';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        token.text += input[pos++];
      }
    } else if (c == '\n') {
      // Only reached inside brackets: a row separator.
      token.kind = TokenKind::Symbol;
      token.text = ";";
      ++pos;
    } else if (std::string("()[]{},;:+-=~").find(c) != std::string::npos) {
      token.kind = TokenKind::Symbol;
      token.text = std::string(1, c);
      ++pos;
      if (c == '[' || c == '{') ++bracketDepth;
      // The test keeps a stray closing bracket from pushing the depth below zero. Whether brackets
      // pair up is not checked here.
      if ((c == ']' || c == '}') && bracketDepth > 0) --bracketDepth;
    } else if (c == '"') {
      throw ParseError("double-quoted strings are not supported; write 'text'" + at(pos + 1));
    } else {
      throw ParseError(std::string("unexpected character '") + c + "'" + at(pos + 1));
    }
    tokens.push_back(token);
  }
  // Runs afterwards because the blanks behind a token are known only once the next one has been
  // read.
  for (size_t k = 0; k + 1 < tokens.size(); ++k) tokens[k].spaceAfter = tokens[k + 1].spaceBefore;
  return tokens;
}

}  // namespace mexhost
