/*
 * Turns the text of a call, a value or a list of expected outputs into Values by recursive
 * descent, evaluating while it parses. Each entry point builds a Parser, which tokenizes the text
 * once and then walks the tokens with pos_. Precedence follows the call chain: expression handles
 * ranges, additive handles + and -, unary handles signs, and primary handles literals, brackets
 * and names. Statements before a call fill named_, which later expressions look up. Inside
 * brackets the inMatrix flag makes whitespace significant.
 */
#include "host/mexhost/parser.h"

#include <cstdlib>
#include <map>

#include "host/mexhost/literal_ops.h"

namespace mexhost {
namespace {

constexpr uint64_t kNaNBits = 0x7ff8000000000000;  // the NaN literal
constexpr uint64_t kInfBits = 0x7ff0000000000000;
constexpr uint64_t kPiBits = 0x400921fb54442d18;   // pi rounded to double
// The exponent field 0x3cb is 971, and 971 - 1023 = -52; the fraction is zero.
constexpr uint64_t kEpsBits = 0x3cb0000000000000;  // 2^-52

const std::map<std::string, ClassId>& conversionFunctions() {
  static const std::map<std::string, ClassId> functions = {
      {"double", ClassId::Double}, {"single", ClassId::Single}, {"int8", ClassId::Int8},
      {"uint8", ClassId::UInt8},   {"int16", ClassId::Int16},   {"uint16", ClassId::UInt16},
      {"int32", ClassId::Int32},   {"uint32", ClassId::UInt32}, {"int64", ClassId::Int64},
      {"uint64", ClassId::UInt64}, {"logical", ClassId::Logical},
  };
  return functions;
}

double readNumber(const Token& token) {
  // The lexer admits only decimal digits, a point and an exponent, so
  // strtod reads exactly the text (correctly rounded, overflow to Inf).
  char* end = nullptr;
  double x = std::strtod(token.text.c_str(), &end);
  // The whole token must be consumed. For an imaginary literal this means the token text has to
  // come without its suffix, or strtod would stop before the end.
  if (end != token.text.c_str() + token.text.size())
    throw ParseError("malformed number '" + token.text + "' at column " + std::to_string(token.column));
  return x;
}

class Parser {
 public:
  Parser(const std::string& text, bool allowMarked) : tokens_(tokenize(text)), allowMarked_(allowMarked) {}

  // Finds where the statements end before parsing anything, since a statement and a call with an
  // output both begin with `NAME =`.
  ParsedCall call() {
    ParsedCall result;
    // A ';' after the call, as in `sqrt(4);`, ends it quietly.
    size_t callEnd = tokens_.size() - 1;
    // For `a = 1; sqrt(4);` the tokens run from 0 to 9, with the end token at 9. The last ';' is
    // at 8, directly before the end, so the call is quiet; searching again before 8 finds the ';'
    // at 3, and the loop reads statements until pos_ passes it.
    size_t statementsEnd = lastTopLevelSemicolon(callEnd);
    if (statementsEnd > 0 && statementsEnd + 1 == callEnd) {
      result.quiet = true;
      callEnd = statementsEnd;
      statementsEnd = lastTopLevelSemicolon(callEnd);
    }
    while (pos_ < statementsEnd) {
      result.setup.push_back(statement());
      expect(";");
    }
    if (peek().is("[")) {
      next();
      while (!peek().is("]")) {
        const Token& t = next();
        // A ~ is kept as a name so that it still counts towards the number of outputs. Commas are
        // skipped, so `[a b]` and `[a, b]` read the same.
        if (t.kind == TokenKind::Identifier || t.is("~")) result.outputNames.push_back(t.text);
        else if (!t.is(",")) fail(t, "an output name");
      }
      next();
      expect("=");
    } else if (peek().kind == TokenKind::Identifier && tokens_[pos_ + 1].is("=")) {
      result.outputNames.push_back(next().text);
      next();
    }
    const Token& name = next();
    if (name.kind != TokenKind::Identifier) fail(name, "a module name");
    result.module = name.text;
    if (peek().is("(")) {
      next();
      result.arguments = argumentsUntilClose(&result.argumentNames);
    }
    // Keeps the two lists the same length, because the array builder reads both with one index.
    result.argumentNames.resize(result.arguments.size());
    if (result.quiet) expect(";");
    expectEnd();
    return result;
  }

  // Whether the text is statements only, each ended by ';' (and no call).
  bool onlyStatements() {
    // Empty text gives false. Text that breaks off, such as `a = 1` without its ';', throws
    // instead, and holdsOnlyStatements turns that into false.
    if (peek().kind == TokenKind::End) return false;
    while (peek().kind != TokenKind::End) {
      statement();
      expect(";");
    }
    return true;
  }

  Value single() {
    Value v = expression(false);
    expectEnd();
    return v;
  }

  std::vector<std::optional<Value>> expectedOutputs() {
    std::vector<std::optional<Value>> outputs;
    while (true) {
      const Token& t = peek();
      // The word counts as an empty slot only when a comma or the end follows; otherwise it is
      // parsed as an ordinary name. Empty text and a trailing comma both fail in expression.
      if (t.kind == TokenKind::Identifier && t.text == "unset" &&
          (tokens_[pos_ + 1].is(",") || tokens_[pos_ + 1].kind == TokenKind::End)) {
        next();
        outputs.push_back(std::nullopt);
      } else {
        outputs.push_back(expression(false));
      }
      if (peek().kind == TokenKind::End) break;
      expect(",");
    }
    return outputs;
  }

 private:
  const Token& peek() const { return tokens_[pos_]; }
  const Token& next() {
    const Token& t = tokens_[pos_];
    // The end token is never passed, so peek stays valid, and looking one token past an identifier
    // stays inside the list.
    if (t.kind != TokenKind::End) ++pos_;
    return t;
  }

  [[noreturn]] void fail(const Token& t, const std::string& wanted) const {
    std::string found = t.kind == TokenKind::End ? "the end" : "'" + t.text + "'";
    // Marks quoted text as such, so the text ']' is not mistaken for a closing bracket in the
    // message.
    if (t.kind == TokenKind::String) found = "text '" + t.text + "'";
    throw ParseError("expected " + wanted + " but found " + found + " at column " + std::to_string(t.column));
  }

  void expect(const char* symbol) {
    const Token& t = next();
    if (!t.is(symbol)) fail(t, std::string("'") + symbol + "'");
  }

  void expectEnd() {
    if (peek().kind != TokenKind::End) fail(peek(), "the end");
  }

  // Index of the last ';' before the token at `end` outside brackets,
  // parentheses and braces (0 when there is none): the statements before
  // the call end there.
  size_t lastTopLevelSemicolon(size_t end) const {
    size_t depth = 0, last = 0;
    for (size_t k = 0; k < end; ++k) {
      // Depth keeps the ';' between matrix rows from counting: in `a = [1; 2]; f(a)` only the one
      // after the bracket is found.
      const Token& t = tokens_[k];
      if (t.is("(") || t.is("[") || t.is("{")) ++depth;
      else if ((t.is(")") || t.is("]") || t.is("}")) && depth > 0) --depth;
      else if (t.is(";") && depth == 0) last = k;
    }
    return last;
  }

  // `global NAME = VALUE` or `NAME = VALUE`.
  Assignment statement() {
    Assignment a;
    // The word is a prefix only when a name follows. In `global = 3` it is taken as the variable
    // name and rejected below.
    if (peek().kind == TokenKind::Identifier && peek().text == "global" &&
        tokens_[pos_ + 1].kind == TokenKind::Identifier) {
      next();
      a.global = true;
    }
    const Token& name = next();
    if (name.kind != TokenKind::Identifier || name.text == "global") fail(name, "a variable name");
    a.name = name.text;
    expect("=");
    // Must be decided before expression consumes the token. Only a plain `b = a;` between named
    // values shares the array; `b = a + 0;` or a global on either side yields a separate value.
    if (!a.global && isBareName(pos_) && !named_.at(peek().text).global) a.sameAs = peek().text;
    a.value = expression(false);
    // Stored after the right side is evaluated, so `a = a + 1;` uses the old a. Globals and named
    // values share this map, and the latest statement for a name wins.
    named_[a.name] = Named{a.global, a.value};
    return a;
  }

  // A named value standing alone, up to ',', ')', ';' or the end.
  bool isBareName(size_t at) const {
    const Token& t = tokens_[at];
    if (t.kind != TokenKind::Identifier || named_.count(t.text) == 0) return false;
    const Token& after = tokens_[at + 1];
    return after.is(",") || after.is(")") || after.is(";") || after.kind == TokenKind::End;
  }

  // After '(' : comma-separated expressions up to ')'. With names, each
  // argument that is a bare named (not global) value is recorded by name.
  std::vector<Value> argumentsUntilClose(std::vector<std::string>* names = nullptr) {
    std::vector<Value> args;
    // An empty list is handled first, because the loop expects a value after each comma; `f(1,)`
    // therefore fails.
    if (peek().is(")")) {
      next();
      return args;
    }
    while (true) {
      if (names) {
        names->resize(args.size());
        // Looks at the tokens before expression consumes them. With a named value a, the call
        // `f(a, 2, a + 1)` records a, then two empty names. Nested calls pass no list, so an
        // argument inside `double(a)` is not recorded.
        names->push_back(isBareName(pos_) && !named_.at(peek().text).global ? peek().text : "");
      }
      args.push_back(expression(false));
      const Token& t = next();
      if (t.is(")")) return args;
      if (!t.is(",")) fail(t, "',' or ')'");
    }
  }

  // Inside brackets, whitespace separates elements (inMatrix).
  Value expression(bool inMatrix) {
    // Sums bind tighter than ranges, so `1:2+3` runs from 1 to 5. With two colons the middle value
    // is the step: `1:2:7` gives 1, 3, 5, 7.
    Value first = additive(inMatrix);
    if (!peek().is(":")) return first;
    next();
    Value second = additive(inMatrix);
    if (!peek().is(":")) return range(first, scalarDouble(1.0), second);
    next();
    Value third = additive(inMatrix);
    return range(first, second, third);
  }

  Value additive(bool inMatrix) {
    Value left = unary(inMatrix);
    // Looping makes the operators left-associative: 5 - 2 - 1 is (5 - 2) - 1 = 2. In brackets `[4
    // - 9]` and `[4-9]` stay one element, -5, because the sign has space on both sides or on
    // neither.
    while (peek().is("+") || peek().is("-")) {
      const Token& op = peek();
      // [4 -9]: a sign after whitespace and before a value starts a new element.
      if (inMatrix && op.spaceBefore && !op.spaceAfter) break;
      bool minus = next().is("-");
      Value right = unary(inMatrix);
      left = minus ? subtract(left, right) : add(left, right);
    }
    return left;
  }

  Value unary(bool inMatrix) {
    if (peek().is("-")) {
      next();
      // Recursion allows repeated signs: `--3` negates twice and gives 3.
      return negate(unary(inMatrix));
    }
    if (peek().is("+")) {
      next();
      Value v = unary(inMatrix);
      // A plus sign changes nothing but still rejects classes without arithmetic, such as cells
      // and structs.
      if (!isNumericClass(v.classId) && v.classId != ClassId::Logical && v.classId != ClassId::Char)
        throw LiteralError(std::string("unary + is not defined for ") + className(v.classId));
      return v;
    }
    return primary(inMatrix);
  }

  Value primary(bool inMatrix) {
    const Token& t = next();
    switch (t.kind) {
      case TokenKind::Number: return scalarDouble(readNumber(t));
      case TokenKind::Imaginary: return imaginaryScalar(readNumber(t));
      case TokenKind::String: return charRow(t.text);
      case TokenKind::Identifier: {
        // Inside brackets `[true (1)]` is two elements, as in the host.
        bool call = peek().is("(") && !(inMatrix && peek().spaceBefore);
        std::optional<std::vector<Value>> args;
        if (call) {
          next();
          args = argumentsUntilClose();
        }
        return namedLiteral(t, args);
      }
      case TokenKind::Symbol:
        // Parentheses switch whitespace separation off again, so `[(4 -9)]` is one element, -5,
        // while `[4 -9]` is two.
        if (t.is("(")) {
          Value v = expression(false);
          expect(")");
          return v;
        }
        if (t.is("[")) return matrix("]", false);
        if (t.is("{")) return matrix("}", true);
        fail(t, "a value");
      case TokenKind::End: fail(t, "a value");
    }
    fail(t, "a value");
  }

  // Rows separated by ; and elements by , or whitespace, up to the closer.
  // In braces each element becomes a 1x1 cell.
  Value matrix(const char* closer, bool cells) {
    std::vector<Value> rows;
    std::vector<Value> row;
    auto finishRow = [&]() {
      // Empty rows are dropped, so `[1;;2]` and `[1;2;]` both have two rows.
      if (!row.empty()) rows.push_back(concatenate(1, row));
      row.clear();
    };
    while (true) {
      const Token& t = peek();
      if (t.is(closer)) {
        next();
        break;
      }
      if (t.is(";")) {
        next();
        finishRow();
        continue;
      }
      if (t.is(",")) {
        next();
        continue;
      }
      if (t.kind == TokenKind::End) fail(t, std::string("'") + closer + "'");
      // Two elements of a row need whitespace or a comma between them, so `[[1][2]]` is rejected.
      // The opening bracket has already been consumed, so pos_ - 1 exists.
      if (!row.empty() && !t.spaceBefore && !tokens_[pos_ - 1].is(","))
        fail(t, std::string("',', ';' or '") + closer + "'");
      Value element = expression(true);
      // Wrapping before joining keeps nesting intact: in `{1, {2}}` the inner cell becomes one
      // element instead of being merged into the row.
      row.push_back(cells ? wrapInCell(element) : std::move(element));
    }
    finishRow();
    if (rows.empty()) {
      Value empty;
      if (cells) empty.classId = ClassId::Cell;
      return empty;
    }
    return concatenate(0, rows);
  }

  static void requireArgumentCount(const Token& name, const std::vector<Value>& args, size_t least, size_t most) {
    if (args.size() < least || args.size() > most)
      throw ParseError(name.text + " takes " +
                       (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
                       " arguments here, not " + std::to_string(args.size()));
  }

  // zeros(2, 3, 'single'): sizes, then an optional class name.
  static Value filledFromArguments(const Token& name, std::vector<Value> args, uint64_t fillBits) {
    ClassId cls = ClassId::Double;
    // args is a private copy, so the class name can be removed and the rest read as sizes.
    // zeros(2, 3, 'single') leaves 2 and 3; with nothing left the result is 1x1. The name
    // 'logical' is refused although it is a conversion function.
    if (!args.empty() && args.back().classId == ClassId::Char) {
      std::string text;
      for (uint64_t c : args.back().re) text += static_cast<char>(c);
      auto found = conversionFunctions().find(text);
      if (found == conversionFunctions().end() || found->second == ClassId::Logical)
        throw ParseError(name.text + ": unknown class '" + text + "'");
      cls = found->second;
      args.pop_back();
    }
    std::vector<size_t> dims = args.empty() ? std::vector<size_t>{1, 1} : extentsFromArguments(args, name.text.c_str());
    return filledArray(dims, bitsDouble(fillBits), cls);
  }

  Value namedLiteral(const Token& name, const std::optional<std::vector<Value>>& maybeArgs) {
    const std::string& n = name.text;
    // Named values come first and hide the built-in names: after `pi = 3;` the name pi gives 3.
    // They cannot take arguments, so `a(1)` is an error and not an index.
    auto found = named_.find(n);
    if (found != named_.end()) {
      if (maybeArgs) throw ParseError("'" + n + "' is a named value and cannot be indexed");
      return found->second.value;
    }
    std::vector<Value> args = maybeArgs.value_or(std::vector<Value>{});
    if (n == "zeros") return filledFromArguments(name, args, 0);
    if (n == "ones") return filledFromArguments(name, args, doubleBits(1.0));
    if (n == "Inf" || n == "inf") return filledFromArguments(name, args, kInfBits);
    if (n == "NaN" || n == "nan") return filledFromArguments(name, args, kNaNBits);
    if (n == "true" || n == "false") {
      std::vector<size_t> dims = args.empty() ? std::vector<size_t>{1, 1} : extentsFromArguments(args, n.c_str());
      return filledArray(dims, n == "true" ? 1.0 : 0.0, ClassId::Logical);
    }
    auto constant = [&](uint64_t bits) {
      requireArgumentCount(name, args, 0, 0);
      Value v = scalarDouble(0.0);
      // Writes the bit pattern straight into the element, so the constant does not depend on how a
      // decimal literal is read.
      v.re[0] = bits;
      return v;
    };
    if (n == "pi") return constant(kPiBits);
    if (n == "eps") return constant(kEpsBits);
    if (n == "i" || n == "j") {
      requireArgumentCount(name, args, 0, 0);
      return imaginaryScalar(1.0);
    }
    if (n == "struct") {
      requireArgumentCount(name, args, 0, 0);
      return emptyStruct();
    }
    // Names handled above work with or without parentheses, as in `zeros` and `zeros()`. Those
    // below need them, and from here on args holds what was written.
    if (!maybeArgs) throw ParseError(n + " needs arguments at column " + std::to_string(name.column));
    auto conversion = conversionFunctions().find(n);
    if (conversion != conversionFunctions().end()) {
      requireArgumentCount(name, args, 1, 1);
      return convertClass(args[0], conversion->second);
    }
    if (n == "reshape") {
      requireArgumentCount(name, args, 2, kMaxLiteralElements);
      return reshape(args[0], std::vector<Value>(args.begin() + 1, args.end()));
    }
    if (n == "cat") {
      requireArgumentCount(name, args, 1, kMaxLiteralElements);
      double dim = scalarArgument(args[0], "cat");
      // Testing the range first keeps the cast to size_t defined, and the negated form also
      // rejects NaN. A value such as 1.5 fails because it differs from its truncation.
      if (!(dim >= 1 && dim <= 64 && dim == static_cast<double>(static_cast<size_t>(dim))))
        throw ParseError("cat: the dimension must be an integer from 1 to 64");
      // The text counts dimensions from 1 and concatenate from 0, so cat(3, A, B) joins along
      // index 2.
      return concatenate(static_cast<size_t>(dim) - 1, std::vector<Value>(args.begin() + 1, args.end()));
    }
    if (n == "hex2num") {
      requireArgumentCount(name, args, 1, 1);
      return hex2num(args[0]);
    }
    if (n == "complex") {
      requireArgumentCount(name, args, 1, 2);
      return makeComplex(args[0], args.size() == 2 ? &args[1] : nullptr);
    }
    if (n == "sparse") {
      requireArgumentCount(name, args, 1, 1);
      return makeSparse(args[0]);
    }
    // Without allowMarked the name falls through to the unknown-name error, so calls cannot use
    // it.
    if (n == "marked" && allowMarked_) {
      requireArgumentCount(name, args, 1, 1);
      return markLogical(args[0]);
    }
    throw ParseError("unknown name '" + n + "' at column " + std::to_string(name.column));
  }

  struct Named {
    bool global;
    Value value;
  };

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  bool allowMarked_;
  std::map<std::string, Named> named_;  // values named by the statements so far
};

// Errors of the value operations become parse errors of the text.
template <typename Result, typename Body>
Result parsing(Body body) {
  // The Parser is constructed inside body, so a LiteralError raised at any stage is converted
  // here. A ParseError keeps its own message and column.
  try {
    return body();
  } catch (const LiteralError& e) {
    throw ParseError(e.what());
  }
}

}  // namespace

ParsedCall parseCall(const std::string& text) {
  return parsing<ParsedCall>([&] { return Parser(text, false).call(); });
}

bool holdsOnlyStatements(const std::string& text) {
  try {
    // Evaluates the statements as well as checking their form, so a statement whose value is
    // invalid also gives false.
    return Parser(text, false).onlyStatements();
  } catch (const ParseError&) {
    return false;
  } catch (const LiteralError&) {
    return false;
  }
}

Value parseValue(const std::string& text, bool allowMarked) {
  return parsing<Value>([&] { return Parser(text, allowMarked).single(); });
}

std::vector<std::optional<Value>> parseExpectedOutputs(const std::string& text) {
  // Expected outputs may use marked(X), while parseCall turns it off and parseValue leaves the
  // choice to its caller.
  return parsing<std::vector<std::optional<Value>>>([&] { return Parser(text, true).expectedOutputs(); });
}

}  // namespace mexhost
