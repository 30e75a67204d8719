// The literal syntax: each row is a literal and the exact array it must
// give, written as its --hex lines.
#include <gtest/gtest.h>

#include "host/mexhost/parser.h"
#include "tests/mexhost/hex_lines.h"

namespace mexhost {
namespace {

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
    try {
      EXPECT_EQ(hexPicture(parseValue(row.literal)), row.hex);
    } catch (const ParseError& e) {
      ADD_FAILURE() << "parse error: " << e.what();
    }
  }
}

TEST(LiteralSyntax, CellsKeepTheirElements) {
  Value v = parseValue("{-0, {'a'}}");
  ASSERT_EQ(v.cells.size(), 2u);
  EXPECT_EQ(hexPicture(v.cells[0]), "out 1 double 1x1 real / re 8000000000000000");
  ASSERT_EQ(v.cells[1].classId, ClassId::Cell);
  EXPECT_EQ(hexPicture(v.cells[1].cells.at(0)), "out 1 char 1x1 real / re 0061");
}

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

TEST(CallSyntax, CountsOutputsAndReadsArguments) {
  struct Row {
    const char* call;
    size_t outputs;
    const char* module;
    size_t arguments;
  } rows[] = {
      {"sqrt", 0, "sqrt", 0},
      {"sqrt()", 0, "sqrt", 0},
      {"sqrt([4 -9])", 0, "sqrt", 1},
      {"x = atan2(1, -0)", 1, "atan2", 2},
      {"[f, e] = log2(8)", 2, "log2", 1},
      {"[f e] = log2(8)", 2, "log2", 1},
      {"[~, e] = log2(8)", 2, "log2", 1},
      {"builtin('sqrt', 4)", 0, "builtin", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    ParsedCall call = parseCall(row.call);
    EXPECT_EQ(call.outputNames.size(), row.outputs);
    EXPECT_EQ(call.module, row.module);
    EXPECT_EQ(call.arguments.size(), row.arguments);
  }
}

TEST(CallSyntax, StatementsSetGlobalsAndNameValuesPassedAsOneArray) {
  ParsedCall call = parseCall("global g = [1 2]; a = 3; b = a; x = g; f(a, b, a + 0, [a; 4], g)");
  ASSERT_EQ(call.setup.size(), 4u);
  EXPECT_TRUE(call.setup[0].global);
  EXPECT_EQ(call.setup[0].name, "g");
  EXPECT_EQ(call.setup[2].sameAs, "a");   // b = a: one array
  EXPECT_EQ(call.setup[3].sameAs, "");    // a copy of the global's value
  EXPECT_EQ(call.setup[3].value.dims, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(call.module, "f");
  EXPECT_EQ(call.argumentNames, (std::vector<std::string>{"a", "b", "", "", ""}));
  EXPECT_EQ(call.arguments[3].dims, (std::vector<size_t>{2, 1}));

  // `x = f(1)` without a ';' is still the call form with one output.
  call = parseCall("x = f(1)");
  EXPECT_TRUE(call.setup.empty());
  EXPECT_EQ(call.outputNames.size(), 1u);

  for (const char* text : {"a = 1; f(b)", "global = 1; f", "a(1) = 2; f", "a = 1; f(a(1))", "a = 1;"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseCall(text), ParseError);
  }
}

TEST(CallSyntax, RejectsCallsThatAreNotOneModuleCall) {
  const char* rows[] = {"../sqrt(4)", "sqrt(4) extra", "sqrt(", "[a, b = f(1)", "x = ", "3(4)", "sqrt(4)(1)", ""};
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseCall(text), ParseError);
  }
}

}  // namespace
}  // namespace mexhost
