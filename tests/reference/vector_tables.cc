#include "tests/reference/vector_tables.h"

#include <mpfr.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "tests/reference/mpfr_number.h"

namespace vector_tables {

namespace {

using oracle::Number;
using oracle::toDouble;

// value = head + tail: the head nearest the value, the tail nearest the rest.
Split split(mpfr_ptr value) {
  const double head = toDouble(value);
  Number rest;
  mpfr_sub_d(rest.get(), value, head, MPFR_RNDN);  // exact at the working precision
  return {head, toDouble(rest.get())};
}

// x rounded to the nearest multiple of 2^-bits (ties to even), as a double.
double roundToMultiple(mpfr_ptr x, int bits) {
  Number scaled;
  mpfr_mul_2si(scaled.get(), x, bits, MPFR_RNDN);
  mpfr_rint(scaled.get(), scaled.get(), MPFR_RNDN);
  mpfr_mul_2si(scaled.get(), scaled.get(), -bits, MPFR_RNDN);
  return toDouble(scaled.get());  // exact: the tables' multiples fit in a double
}

// f(numerator / denominator) for a denominator that is a power of two.
Split ofRational(int numerator, int denominator, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  Number x;
  mpfr_set_si(x.get(), numerator, MPFR_RNDN);
  mpfr_div_si(x.get(), x.get(), denominator, MPFR_RNDN);  // exact: a power of two
  f(x.get(), x.get(), MPFR_RNDN);
  return split(x.get());
}

// --- the text of the headers ---

const char* const kPreamble =
    "// A table of the vector fast paths, generated with MPFR by\n"
    "// tests/reference/make_tables.cc: do not edit. Regenerate with\n"
    "//   cmake --build build --target vector_tables\n";

std::string guardOf(const std::string& file) {
  std::string guard = "ELEMENTWISE_VECTOR_TABLES_";
  for (const char c : file) guard += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return guard;
}

// The header around the given declarations.
Header header(const std::string& file, const std::string& declarations) {
  const std::string guard = guardOf(file);
  return {file, std::string(kPreamble) + "#ifndef " + guard + "\n#define " + guard + "\n\nnamespace vec::tables {\n\n" +
                    declarations + "\n}  // namespace vec::tables\n\n#endif  // " + guard + "\n"};
}

std::string braced(const std::vector<double>& values) {
  std::string text = "{";
  for (std::size_t k = 0; k < values.size(); ++k) text += (k ? ", " : "") + hex(values[k]);
  return text + "}";
}

Header exp2Header() {
  std::string text =
      "// 2^(j/128), j = 0..127: {head, tail}, the head the double nearest the\n"
      "// value and the tail the double nearest the rest. One load fetches an\n"
      "// entry.\n"
      "alignas(16) inline constexpr double kExp2[128][2] = {\n";
  for (int j = 0; j < 128; ++j) {
    const Split e = exp2Entry(j);
    text += "    " + braced({e.head, e.tail}) + ",\n";
  }
  return header("exp2.h", text + "};\n");
}

Header logarithmHeader() {
  std::string text =
      "// For i = 0..128, c = 1 + i/128: {inverse, head, tail, 0}. The inverse is\n"
      "// 1/c rounded to the nearest multiple of 1/256 (at most nine bits, so that\n"
      "// x * inverse - 1 is exact); head and tail are -ln(inverse), the head\n"
      "// rounded to the nearest multiple of 2^-42 (so that adding it to a\n"
      "// multiple of ln 2's 42-bit head is exact) and the tail, the rest, to the\n"
      "// nearest double. i = 128 stands for c = 2 taken as the next binade's\n"
      "// c = 1: inverse 1/2, logarithm 0, exponent plus one. Two loads fetch a\n"
      "// row.\n"
      "alignas(32) inline constexpr double kLog[129][4] = {\n";
  for (int i = 0; i <= 128; ++i) {
    const LogRow row = logRow(i);
    std::string entry = braced({row.inverse, row.head, row.tail});
    entry.insert(entry.size() - 1, ", 0");
    text += "    " + entry + ",\n";
  }
  return header("logarithm.h", text + "};\n");
}

Header arctangentHeader() {
  std::string text =
      "// atan(i/64) for i = 0..64: high the double nearest it, low the double\n"
      "// nearest the rest.\n"
      "struct TablePoint {\n"
      "  double high;\n"
      "  double low;\n"
      "};\n"
      "\n"
      "inline constexpr TablePoint kArctanTable[65] = {\n";
  for (int i = 0; i <= 64; ++i) {
    const Split e = arctangentEntry(i);
    text += "    " + braced({e.head, e.tail}) + ",  // atan(" + std::to_string(i) + "/64)\n";
  }
  return header("arctangent.h", text + "};\n");
}

// The values four to a line in columns, as one array.
std::string array(const char* name, const std::vector<double>& values) {
  std::size_t width = 0;
  for (const double v : values) width = std::max(width, hex(v).size() + 1);
  std::string text = std::string("alignas(32) inline constexpr double ") + name + "[kTableSize] = {\n";
  for (std::size_t k = 0; k < values.size(); ++k) {
    std::string item = hex(values[k]) + ",";
    const bool lastOfLine = k % 4 == 3 || k + 1 == values.size();
    if (!lastOfLine) item.resize(width + 1, ' ');
    text += (k % 4 == 0 ? "    " : "") + item + (lastOfLine ? "\n" : "");
  }
  return text + "};\n";
}

Header sineCosineHeader() {
  std::vector<double> sineHigh, sineLow, cosineHigh, cosineLow;
  for (int j = -51; j <= 51; ++j) {
    const Split s = sineEntry(j);
    const Split c = cosineEntry(j);
    sineHigh.push_back(s.head);
    sineLow.push_back(s.tail);
    cosineHigh.push_back(c.head);
    cosineLow.push_back(c.tail);
  }
  const std::string text =
      "// sin(j/64) and cos(j/64) for j = -51 ... 51 at index j + kTableOffset,\n"
      "// each the double-double nearest to the true value (high part the\n"
      "// nearest double, low part the nearest double to the rest).\n"
      "constexpr int kTableSize = 103;\n"
      "constexpr int kTableOffset = 51;\n" +
      array("kSineHigh", sineHigh) + array("kSineLow", sineLow) + array("kCosineHigh", cosineHigh) +
      array("kCosineLow", cosineLow);
  return header("sine_cosine.h", text);
}

}  // namespace

Split exp2Entry(int j) { return ofRational(j, 128, mpfr_exp2); }

LogRow logRow(int i) {
  if (i == 128) return {0.5, 0.0, 0.0};
  Number inverse;
  mpfr_set_si(inverse.get(), 128, MPFR_RNDN);
  mpfr_div_si(inverse.get(), inverse.get(), 128 + i, MPFR_RNDN);
  const double roundedInverse = roundToMultiple(inverse.get(), 8);
  Number logarithm;
  mpfr_set_d(logarithm.get(), roundedInverse, MPFR_RNDN);
  mpfr_log(logarithm.get(), logarithm.get(), MPFR_RNDN);
  mpfr_neg(logarithm.get(), logarithm.get(), MPFR_RNDN);
  const double head = roundToMultiple(logarithm.get(), 42);
  Number rest;
  mpfr_sub_d(rest.get(), logarithm.get(), head, MPFR_RNDN);
  // + 0.0 writes -ln 1 = -0 as +0
  return {roundedInverse, head + 0.0, toDouble(rest.get()) + 0.0};
}

Split arctangentEntry(int i) { return ofRational(i, 64, mpfr_atan); }
Split sineEntry(int j) { return ofRational(j, 64, mpfr_sin); }
Split cosineEntry(int j) { return ofRational(j, 64, mpfr_cos); }

std::vector<Header> headers() {
  return {exp2Header(), logarithmHeader(), arctangentHeader(), sineCosineHeader()};
}

std::string hex(double x) {
  if (x == 0) return std::signbit(x) ? "-0x0.0p+0" : "0x0.0p+0";
  char text[32];
  std::snprintf(text, sizeof text, "%.13a", x);
  return text;
}

}  // namespace vector_tables
