// The comparison rule of expected and actual values, one row per way two
// values can agree or differ.
#include <gtest/gtest.h>

#include "host/mexhost/compare.h"
#include "host/mexhost/parser.h"

namespace mexhost {
namespace {

struct CompareRow {
  const char* expected;
  const char* actual;
  bool allowLastBit;
  bool matches;
};

const CompareRow kCompareRows[] = {
    {"[1 2]", "[1 2]", false, true},
    {"0", "-0", false, false},
    {"-0", "0", true, false},
    // the NaN literal matches any NaN; any other NaN only itself
    {"NaN", "hex2num('fff8000000000001')", false, true},
    {"NaN", "Inf", false, false},
    {"hex2num('7ff8000000000001')", "NaN", false, false},
    {"hex2num('7ff8000000000001')", "hex2num('7ff8000000000001')", false, true},
    {"single(NaN)", "single(hex2num('7ff0000000000001'))", false, true},
    // one unit in the last place: finite, same sign, only with the tag
    {"1", "hex2num('3ff0000000000001')", false, false},
    {"1", "hex2num('3ff0000000000001')", true, true},
    {"hex2num('3fefffffffffffff')", "1", true, true},
    {"1", "hex2num('3ff0000000000002')", true, false},
    {"hex2num('0000000000000001')", "hex2num('8000000000000000')", true, false},
    {"hex2num('7fefffffffffffff')", "Inf", true, false},
    {"single(1)", "single(hex2num('3ff0000020000000'))", true, true},
    {"int8(1)", "int8(2)", true, false},
    // class, size, complexity, logical mark, sparse-ness
    {"1", "single(1)", false, false},
    {"[1 2]", "[1; 2]", false, false},
    {"complex(1, 0)", "1", false, false},
    {"3+4i", "3-4i", false, false},
    {"marked(1)", "marked(1)", false, true},
    {"marked(1)", "1", false, false},
    {"1", "marked(1)", false, false},
    {"sparse(1)", "1", false, false},
    {"sparse([0 1])", "sparse([1 0])", false, false},
    {"{1, 'a'}", "{1, 'a'}", false, true},
    {"{1, 'a'}", "{-0, 'a'}", false, false},
    {"struct()", "struct()", false, true},
};

TEST(CompareValues, FollowsTheOneRule) {
  for (const CompareRow& row : kCompareRows) {
    SCOPED_TRACE(std::string(row.expected) + " vs " + row.actual + (row.allowLastBit ? " (ulp)" : ""));
    std::string difference = compareValues(parseValue(row.expected, true), parseValue(row.actual, true), row.allowLastBit);
    EXPECT_EQ(difference.empty(), row.matches) << difference;
  }
}

}  // namespace
}  // namespace mexhost
