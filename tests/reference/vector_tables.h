// The tables of the vector fast paths (elementwise/vector/tables/) as MPFR
// defines them, and the text of the headers that hold them: make_tables
// writes the headers, vector_tables_test holds the committed ones to both.
#ifndef TESTS_REFERENCE_VECTOR_TABLES_H
#define TESTS_REFERENCE_VECTOR_TABLES_H

#include <string>
#include <vector>

namespace vector_tables {

// A value as the double nearest it and the double nearest the rest.
struct Split {
  double head;
  double tail;
};

// 2^(j/128), j = 0..127.
Split exp2Entry(int j);

// Row i = 0..128 of the logarithm's table. For i < 128, c = 1 + i/128:
// inverse = 1/c rounded to the nearest multiple of 1/256; head = -ln(inverse)
// rounded to the nearest multiple of 2^-42; tail = the rest rounded to
// double. Row 128 is row 0 of the next binade: inverse 1/2, head and tail 0.
struct LogRow {
  double inverse;
  double head;
  double tail;
};
LogRow logRow(int i);

// atan(i/64), i = 0..64.
Split arctangentEntry(int i);

// sin(j/64) and cos(j/64), j = -51..51.
Split sineEntry(int j);
Split cosineEntry(int j);

// A generated header: its name in elementwise/vector/tables/ and its text.
struct Header {
  std::string file;
  std::string text;
};
std::vector<Header> headers();

// x as the header writes it: C99 hexadecimal with 13 digits after the point,
// zero as 0x0.0p+0.
std::string hex(double x);

}  // namespace vector_tables

#endif  // TESTS_REFERENCE_VECTOR_TABLES_H
