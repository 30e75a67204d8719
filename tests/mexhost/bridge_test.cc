// Values pass into the host's arrays and back unchanged: class, size,
// complexity, logical mark, sparse structure, cells and every bit.
#include <gtest/gtest.h>

#include "host/mexhost/compare.h"
#include "host/mexhost/mx_bridge.h"
#include "host/mexhost/parser.h"

namespace mexhost {
namespace {

TEST(MxBridge, RoundTripKeepsEveryBit) {
  const char* rows[] = {
      "[]",
      "-0",
      "reshape(1:24, 2, 3, 4)",
      "complex([1 -0], [-0 NaN])",
      "hex2num('7ff0000000000001')",
      "zeros(0, 3)",
      "single([0.1 -2])",
      "int8([-128 127])",
      "uint64(1e19)",
      "int16(-1-2i)",
      "[true false]",
      "marked([1 0])",
      "'it''s'",
      "''",
      "['ab'; 'cd']",
      "sparse([0 2; 3 0])",
      "sparse(complex([0 1], [0 -0]))",
      "sparse(zeros(2, 3))",
      "{1, 'a'; {int8(2)}, []}",
      "struct()",
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    Value expected = parseValue(text, true);
    mxArray* array = toMxArray(expected);
    Value back = fromMxArray(array);
    mxDestroyArray(array);
    EXPECT_EQ(compareValues(expected, back, false), "");
    EXPECT_EQ(back.re, expected.re);  // bit for bit, NaN payloads included
  }
}

}  // namespace
}  // namespace mexhost
