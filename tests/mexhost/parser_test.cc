// The literal syntax: each row is a literal and the exact array it must
// give, written as its --hex lines.
#include <gtest/gtest.h>

#include "host/mexhost/call_file.h"
#include "host/mexhost/parser.h"
#include "tests/mexhost/hex_lines.h"

namespace mexhost {
namespace {

// One table entry: the text handed to parseValue and the hexPicture string it must equal, so a
// wrong class, size, complexity or single bit fails the row.
struct LiteralRow {
  const char* literal;
  const char* hex;
};

const LiteralRow kLiteralRows[] = {
    // numbers read exactly, signs and signed zeros
    {"-0", "out 1 double 1x1 real / re 8000000000000000"},
    {"0.1", "out 1 double 1x1 real / re 3fb999999999999a"},
    {"0.30000000000000004", "out 1 double 1x1 real / re 3fd3333333333334"},
    {".5", "out 1 double 1x1 real / re 3fe0000000000000"},
    {"5.", "out 1 double 1x1 real / re 4014000000000000"},
    {"-Inf", "out 1 double 1x1 real / re fff0000000000000"},
    {"NaN", "out 1 double 1x1 real / re 7ff8000000000000"},
    {"1e400", "out 1 double 1x1 real / re 7ff0000000000000"},
    // complex literals: a real operand has no imaginary part at all
    {"3+4i", "out 1 double 1x1 complex / re 4008000000000000 / im 4010000000000000"},
    {"-3-4i", "out 1 double 1x1 complex / re c008000000000000 / im c010000000000000"},
    {"-4-0i", "out 1 double 1x1 complex / re c010000000000000 / im 8000000000000000"},
    {"1e-10j", "out 1 double 1x1 complex / re 0000000000000000 / im 3ddb7cdfd9d7bdbb"},
    // brackets: a sign after a space starts an element, a lone operator does not
    {"[4 -9]", "out 1 double 1x2 real / re 4010000000000000 c022000000000000"},
    {"[4 - 9]", "out 1 double 1x1 real / re c014000000000000"},
    {"[4 -  9]", "out 1 double 1x1 real / re c014000000000000"},
    {"[1 +2i]", "out 1 double 1x2 complex / re 3ff0000000000000 0000000000000000 / im 0000000000000000 4000000000000000"},
    {"[1 2; 3 4]", "out 1 double 2x2 real / re 3ff0000000000000 4008000000000000 4000000000000000 4010000000000000"},
    {"[[1; 2], [3; 4]]", "out 1 double 2x2 real / re 3ff0000000000000 4000000000000000 4008000000000000 4010000000000000"},
    {"[]", "out 1 double 0x0 real"},
    {"[[] 1]", "out 1 double 1x1 real / re 3ff0000000000000"},
    // ranges
    {"1:3", "out 1 double 1x3 real / re 3ff0000000000000 4000000000000000 4008000000000000"},
    {"3:-2:0", "out 1 double 1x2 real / re 4008000000000000 3ff0000000000000"},
    {"1:0", "out 1 double 1x0 real"},
    // constructors
    {"zeros(2, 0)", "out 1 double 2x0 real"},
    {"ones(1, 2, 'int8')", "out 1 int8 1x2 real / re 01 01"},
    {"reshape(1:4, [], 2)", "out 1 double 2x2 real / re 3ff0000000000000 4000000000000000 4008000000000000 4010000000000000"},
    {"cat(3, 1, -0)", "out 1 double 1x1x2 real / re 3ff0000000000000 8000000000000000"},
    {"hex2num('7ff0000000000001')", "out 1 double 1x1 real / re 7ff0000000000001"},
    {"hex2num('4')", "out 1 double 1x1 real / re 4000000000000000"},
    {"complex(1, -0)", "out 1 double 1x1 complex / re 3ff0000000000000 / im 8000000000000000"},
    {"complex([1 2])", "out 1 double 1x2 complex / re 3ff0000000000000 4000000000000000 / im 0000000000000000 0000000000000000"},
    {"sparse([0 2; -0 NaN])", "out 1 double 2x2 real sparse / jc 0 0 2 / ir 0 1 / re 4000000000000000 7ff8000000000000"},
    // class conversions: round half away from zero, saturate, NaN to 0
    {"int8([-2.5 2.5 127.5 -200 NaN])", "out 1 int8 1x5 real / re fd 03 7f 80 00"},
    {"uint8(-1)", "out 1 uint8 1x1 real / re 00"},
    {"int64(1e19)", "out 1 int64 1x1 real / re 7fffffffffffffff"},
    {"uint64(hex2num('43efffffffffffff'))", "out 1 uint64 1x1 real / re fffffffffffff800"},
    {"int16(-1-2i)", "out 1 int16 1x1 complex / re ffff / im fffe"},
    {"single(0.1)", "out 1 single 1x1 real / re 3dcccccd"},
    {"double(single(0.1))", "out 1 double 1x1 real / re 3fb99999a0000000"},
    {"[int8(1) 300]", "out 1 int8 1x2 real / re 01 7f"},
    {"logical([2 0])", "out 1 logical 1x2 real / re 01 00"},
    {"true(1, 2)", "out 1 logical 1x2 real / re 01 01"},
    // text, cells, structs
    {"'it''s'", "out 1 char 1x4 real / re 0069 0074 0027 0073"},
    {"''", "out 1 char 0x0 real"},
    {"['a' 66]", "out 1 char 1x2 real / re 0061 0042"},
    {"{1, 'a'}", "out 1 cell 1x2"},
    {"{}", "out 1 cell 0x0"},
    {"struct()", "out 1 struct 1x1"},
};

TEST(LiteralSyntax, BuildsExactArrays) {
  for (const LiteralRow& row : kLiteralRows) {
    SCOPED_TRACE(row.literal);
    // A ParseError is caught within the loop, so one literal that fails to parse is reported under
    // its own trace and the rows after it still run.
    try {
      EXPECT_EQ(hexPicture(parseValue(row.literal)), row.hex);
    } catch (const ParseError& e) {
      ADD_FAILURE() << "parse error: " << e.what();
    }
  }
}

// The hex lines of a cell show its size but not its contents, so the elements are checked one by
// one here: the sign of -0 must survive, and a nested cell must stay a cell rather than be
// flattened into the outer one.
TEST(LiteralSyntax, CellsKeepTheirElements) {
  Value v = parseValue("{-0, {'a'}}");
  // Fatal on a mismatch, because the lines below index the elements.
  ASSERT_EQ(v.cells.size(), 2u);
  EXPECT_EQ(hexPicture(v.cells[0]), "out 1 double 1x1 real / re 8000000000000000");
  ASSERT_EQ(v.cells[1].classId, ClassId::Cell);
  EXPECT_EQ(hexPicture(v.cells[1].cells.at(0)), "out 1 char 1x1 real / re 0061");
}

// Some rows are well-formed text with impossible values: reshape(1:6, 4, 2) would need 8 elements
// and has 6, [1 2; 3] has rows of 2 and 1, the hex2num text has 17 digits where a double's word
// has 16, and 1:Inf has no finite end. marked(1) is refused because parseValue is called without
// the flag that admits it.
TEST(LiteralSyntax, RejectsTextOutsideTheSyntax) {
  const char* rows[] = {
      "[1 2",       "2x",          "'abc",       "1 2",         "foo(1)",           "reshape(1:6, 4, 2)",
      "[1 2; 3]",   "int8(1) + 1", "hex2num('1234567890abcdefa')", "marked(1)", "\"text\"", "1:Inf",
      "zeros(1e10)", "[1, {2}]",
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseValue(text), ParseError);
  }
}

// A call with no '=' has zero output names, and a '~' placeholder counts as an output. Statements
// ahead of the call add to neither count: the last row sets g and a, yet f has 0 outputs and 2
// arguments. Each row is checked for quiet as well, which only a ';' after the call turns on.
TEST(CallSyntax, CountsOutputsAndReadsArguments) {
  struct Row {
    const char* call;
    size_t outputs;
    const char* module;
    size_t arguments;
    bool quiet;
  } rows[] = {
      {"sqrt", 0, "sqrt", 0, false},
      {"sqrt()", 0, "sqrt", 0, false},
      {"sqrt([4 -9])", 0, "sqrt", 1, false},
      {"x = atan2(1, -0)", 1, "atan2", 2, false},
      {"[f, e] = log2(8)", 2, "log2", 1, false},
      {"[f e] = log2(8)", 2, "log2", 1, false},
      {"[~, e] = log2(8)", 2, "log2", 1, false},
      {"builtin('sqrt', 4)", 0, "builtin", 2, false},
      // a ';' after the call: the same call, quiet
      {"sqrt([4 -9]);", 0, "sqrt", 1, true},
      {"sqrt;", 0, "sqrt", 0, true},
      {"[f, e] = log2([8; 4]) ;", 2, "log2", 1, true},
      {"global g = 1; a = [1; 2]; f(a, g);", 0, "f", 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    ParsedCall call = parseCall(row.call);
    EXPECT_EQ(call.outputNames.size(), row.outputs);
    EXPECT_EQ(call.module, row.module);
    EXPECT_EQ(call.arguments.size(), row.arguments);
    EXPECT_EQ(call.quiet, row.quiet);
  }
}

// The setup list keeps source order: g, a, b, x. A plain variable assigned from another records
// its name in sameAs, so the two can be passed as one array, while a value taken from a global
// does not.
TEST(CallSyntax, StatementsSetGlobalsAndNameValuesPassedAsOneArray) {
  ParsedCall call = parseCall("global g = [1 2]; a = 3; b = a; x = g; f(a, b, a + 0, [a; 4], g)");
  ASSERT_EQ(call.setup.size(), 4u);
  EXPECT_TRUE(call.setup[0].global);
  EXPECT_EQ(call.setup[0].name, "g");
  EXPECT_EQ(call.setup[2].sameAs, "a");   // b = a: one array
  EXPECT_EQ(call.setup[3].sameAs, "");    // a copy of the global's value
  EXPECT_EQ(call.setup[3].value.dims, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(call.module, "f");
  // Only a bare variable passes its name on. The expressions a + 0 and [a; 4] have an empty name,
  // and so does the global g.
  EXPECT_EQ(call.argumentNames, (std::vector<std::string>{"a", "b", "", "", ""}));
  // Two rows show that the value of a, set by an earlier statement, was used inside the brackets.
  EXPECT_EQ(call.arguments[3].dims, (std::vector<size_t>{2, 1}));

  // `x = f(1)` without a ';' is still the call form with one output.
  call = parseCall("x = f(1)");
  EXPECT_TRUE(call.setup.empty());
  EXPECT_EQ(call.outputNames.size(), 1u);

  // In order: a variable that was never set, a global with no name, assignment to an indexed
  // element, indexing inside an argument, and statements that no call follows.
  for (const char* text : {"a = 1; f(b)", "global = 1; f", "a(1) = 2; f", "a = 1; f(a(1))", "a = 1;"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseCall(text), ParseError);
  }
}

// The module must be a plain name, so a path such as ../sqrt and a number are refused. One ';' may
// end a call, but a second one, or a ';' alone, is an error.
TEST(CallSyntax, RejectsCallsThatAreNotOneModuleCall) {
  const char* rows[] = {"../sqrt(4)", "sqrt(4) extra", "sqrt(", "[a, b = f(1)", "x = ",
                        "3(4)",       "sqrt(4)(1)",    "",      "sqrt(4);;",    ";"};
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseCall(text), ParseError);
  }
}

// A file for -f: a call per line, the line it starts on kept for the --hex
// lines and for messages.
TEST(CallFile, ReadsACallPerLine) {
  const std::vector<FileCall> calls = parseCallFile(
      "% the square roots\n"
      "sqrt([4 -9])\n"
      "\n"
      "  x = sqrt(4);  # quiet\n"
      "[f, e] = log2([1 2\n"
      "               3 4])\n"
      "a = [1 2 3];\n"
      "global g = 10;\n"
      "aliascheck(a, a)\n"
      "chargeops(5)  % the global is gone again\n"
      "disp('50% # of it')");
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].line, 2u);
  EXPECT_EQ(calls[0].call.module, "sqrt");
  EXPECT_FALSE(calls[0].call.quiet);
  EXPECT_EQ(calls[1].line, 4u);
  // The comment after the ';' does not hide it: the call is still quiet.
  EXPECT_TRUE(calls[1].call.quiet);
  EXPECT_EQ(calls[1].call.outputNames, std::vector<std::string>{"x"});
  EXPECT_EQ(calls[2].line, 5u);
  // The line break inside the brackets starts a new row, giving 2x2, and the call keeps the line
  // on which it began.
  EXPECT_EQ(calls[2].call.arguments.at(0).dims, (std::vector<size_t>{2, 2}));
  // statements on lines of their own belong to the call below them
  EXPECT_EQ(calls[3].line, 9u);
  // Both a and g were collected for this call, whose line is its own, 9, not that of the first
  // statement, 7.
  ASSERT_EQ(calls[3].call.setup.size(), 2u);
  EXPECT_EQ(calls[3].call.argumentNames, (std::vector<std::string>{"a", "a"}));
  // Setup is held per call: the statements above aliascheck do not carry over to chargeops.
  EXPECT_TRUE(calls[4].call.setup.empty());
  // Inside quotes % and # are text, not comments, so all 11 characters arrive.
  EXPECT_EQ(hexPicture(calls[5].call.arguments.at(0)).substr(0, 19), "out 1 char 1x11 rea");
}

TEST(CallFile, AOneCallFileIsReadAsThatCall) {
  for (const char* text : {"sqrt([4 -9])", "sqrt([4 -9])\n", "global flopcount = 10;\nchargeops(5)\n",
                           "sqrt([4\n-9])"}) {
    SCOPED_TRACE(text);
    const std::vector<FileCall> calls = parseCallFile(text);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].line, 1u + (std::string(text).find(';') != std::string::npos));
  }
}

// An unclosed bracket is reported at the line where its call starts, and stray statements at their
// own line, here 3 after a blank one. A file with no call at all gets a message without a line
// number.
TEST(CallFile, NamesTheLineOfWhatDoesNotParse) {
  struct Row {
    const char* text;
    const char* reason;
  } rows[] = {
      {"sqrt(4)\nsqrt(4) extra\n", "line 2: "},
      {"sqrt(4)\nsqrt([1 2\n", "line 2: the file ends inside brackets"},
      {"sqrt(4)\n\na = 1;\n", "line 3: statements with no call after them"},
      {"% nothing\n\n", "the file holds no call"},
      {"", "the file holds no call"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    try {
      parseCallFile(row.text);
      ADD_FAILURE() << "no parse error";
    } catch (const ParseError& e) {
      // rfind with position 0 can match only at the start, so this tests that the message begins
      // with the reason.
      EXPECT_EQ(std::string(e.what()).rfind(row.reason, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace mexhost
