// The --hex lines: word widths per class, the head line's words, unset
// slots and the escapes of printed text.
#include <gtest/gtest.h>

#include "host/mexhost/hex_format.h"
#include "host/mexhost/parser.h"

namespace mexhost {
namespace {

// Each value is written as its IEEE word: 2 is 4000000000000000 and 3 is 4008000000000000.
// Comparing the whole vector also fixes the order head, re, im.
TEST(HexFormat, WritesTheHeadAndEveryPlane) {
  Value v = parseValue("complex([2 0], [0 3])");
  std::vector<std::string> expected = {
      "out 1 double 1x2 complex",
      "re 4000000000000000 0000000000000000",
      "im 0000000000000000 4008000000000000",
  };
  EXPECT_EQ(hexOutputLines(1, &v), expected);
}

// A null value still yields a line, which keeps the slot number. The second argument of parseValue
// admits marked(...), which is a ParseError without it. An empty array has a head line and no re
// line.
TEST(HexFormat, NamesUnsetSlotsAndMarks) {
  EXPECT_EQ(hexOutputLines(2, nullptr), std::vector<std::string>{"out 2 unset"});
  Value marked = parseValue("marked([1 0])", true);
  EXPECT_EQ(hexOutputLines(1, &marked)[0], "out 1 double 1x2 real logical");
  Value empty = parseValue("zeros(0, 3)");
  EXPECT_EQ(hexOutputLines(3, &empty), std::vector<std::string>{"out 3 double 0x3 real"});
}

// Two hex digits per byte of the class, leading zeros kept: char 0x41 gives 0041, logical 1 gives
// 01.
TEST(HexFormat, WordWidthFollowsTheClass) {
  struct Row {
    ClassId cls;
    uint64_t word;
    const char* hex;
  } rows[] = {
      {ClassId::Double, 0x8000000000000000, "8000000000000000"},
      {ClassId::Single, 0x3dcccccd, "3dcccccd"},
      {ClassId::Int16, 0xfffe, "fffe"},
      {ClassId::Char, 0x41, "0041"},
      {ClassId::Logical, 1, "01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hex);
    EXPECT_EQ(hexWord(row.cls, row.word), row.hex);
  }
}

TEST(HexFormat, EscapesPrintedText) {
  EXPECT_EQ(escapeText("a\nb\tc\\d"), "a\\nb\\tc\\\\d");
}

}  // namespace
}  // namespace mexhost
