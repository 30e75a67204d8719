// The committed tables of the vector fast paths (elementwise/vector/tables/)
// entry by entry against their MPFR definitions, and each header as a whole
// against what make_tables writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "elementwise/vector/tables/arctangent.h"
#include "elementwise/vector/tables/exp2.h"
#include "elementwise/vector/tables/logarithm.h"
#include "elementwise/vector/tables/sine_cosine.h"
#include "tests/reference/vector_tables.h"

namespace {

using vector_tables::hex;

uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The committed value has the bits of the defined one.
void expectEntry(const char* table, int index, double committed, double defined) {
  if (bitsOf(committed) == bitsOf(defined)) return;
  ADD_FAILURE() << table << " at index " << index << ": committed " << hex(committed) << ", defined " << hex(defined);
}

TEST(VectorTablesTest, Exp2EntriesAreTheirMpfrValues) {
  static_assert(std::size(vec::tables::kExp2) == 128);
  for (int j = 0; j < 128; ++j) {
    const vector_tables::Split defined = vector_tables::exp2Entry(j);
    expectEntry("kExp2 head", j, vec::tables::kExp2[j][0], defined.head);
    expectEntry("kExp2 tail", j, vec::tables::kExp2[j][1], defined.tail);
  }
}

// Besides their values, the rows have the properties the logarithm relies
// on: x * inverse - 1 is exact for a significand x near 1/inverse (the
// inverse has at most nine significant bits), and the head plus e times
// ln 2's 42-bit head is exact (the head is a multiple of 2^-42 below 1).
TEST(VectorTablesTest, LogarithmRowsAreTheirMpfrValues) {
  static_assert(std::size(vec::tables::kLog) == 129);
  for (int i = 0; i <= 128; ++i) {
    const double* committed = vec::tables::kLog[i];
    const vector_tables::LogRow defined = vector_tables::logRow(i);
    expectEntry("kLog inverse", i, committed[0], defined.inverse);
    expectEntry("kLog head", i, committed[1], defined.head);
    expectEntry("kLog tail", i, committed[2], defined.tail);
    expectEntry("kLog padding", i, committed[3], 0.0);

    const double scaledInverse = committed[0] * 256;
    EXPECT_EQ(scaledInverse, std::floor(scaledInverse)) << "kLog inverse at index " << i;
    EXPECT_LE(scaledInverse, 512) << "kLog inverse at index " << i;
    const double scaledHead = std::ldexp(committed[1], 42);
    EXPECT_EQ(scaledHead, std::floor(scaledHead)) << "kLog head at index " << i;
    EXPECT_LT(committed[1], 1.0) << "kLog head at index " << i;
    EXPECT_LE(std::fabs(committed[2]), 0x1p-43) << "kLog tail at index " << i;
  }
}

TEST(VectorTablesTest, ArctangentEntriesAreTheirMpfrValues) {
  static_assert(std::size(vec::tables::kArctanTable) == 65);
  for (int i = 0; i <= 64; ++i) {
    const vector_tables::Split defined = vector_tables::arctangentEntry(i);
    expectEntry("kArctanTable high", i, vec::tables::kArctanTable[i].high, defined.head);
    expectEntry("kArctanTable low", i, vec::tables::kArctanTable[i].low, defined.tail);
  }
}

// Index j + kTableOffset holds the values at j/64, j = -51..51.
TEST(VectorTablesTest, SineCosineEntriesAreTheirMpfrValues) {
  using vec::tables::kTableOffset;
  static_assert(vec::tables::kTableSize == 103 && kTableOffset == 51);
  for (int j = -51; j <= 51; ++j) {
    const vector_tables::Split sine = vector_tables::sineEntry(j);
    const vector_tables::Split cosine = vector_tables::cosineEntry(j);
    expectEntry("kSineHigh", j + kTableOffset, vec::tables::kSineHigh[j + kTableOffset], sine.head);
    expectEntry("kSineLow", j + kTableOffset, vec::tables::kSineLow[j + kTableOffset], sine.tail);
    expectEntry("kCosineHigh", j + kTableOffset, vec::tables::kCosineHigh[j + kTableOffset], cosine.head);
    expectEntry("kCosineLow", j + kTableOffset, vec::tables::kCosineLow[j + kTableOffset], cosine.tail);
  }
}

// A header edited by hand, or a generator changed without regenerating,
// shows here with the first line that differs.
TEST(VectorTablesTest, CommittedHeadersAreTheGeneratorsOutput) {
  for (const vector_tables::Header& header : vector_tables::headers()) {
    SCOPED_TRACE(header.file);
    std::ifstream file(std::string(TABLES_DIR) + "/" + header.file, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << header.file;
    std::stringstream committed;
    committed << file.rdbuf();
    if (committed.str() == header.text) continue;
    std::istringstream committedLines(committed.str());
    std::istringstream generatedLines(header.text);
    std::string committedLine;
    std::string generatedLine;
    int line = 1;
    while (true) {
      const bool moreCommitted = static_cast<bool>(std::getline(committedLines, committedLine));
      const bool moreGenerated = static_cast<bool>(std::getline(generatedLines, generatedLine));
      if (!moreCommitted) committedLine = "(end of file)";
      if (!moreGenerated) generatedLine = "(end of file)";
      if (committedLine != generatedLine || !moreCommitted || !moreGenerated) break;
      ++line;
    }
    ADD_FAILURE() << header.file << " differs from make_tables' output at line " << line << ":\n  committed: "
                  << committedLine << "\n  generated: " << generatedLine
                  << "\n(regenerate with cmake --build build --target vector_tables)";
  }
}

}  // namespace
