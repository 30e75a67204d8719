/*
 * Builds the readable text of a value. displayValue picks the layout by class, storage and size: a
 * one-line summary for cells, structs and other classes, a list of entries for sparse values,
 * quoted rows for char matrices, and aligned pages for the rest. Elements become text through
 * elementText, and arrays are read column by column, so row r and column c sit at c * rows + r.
 */
#include "host/mexhost/display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace mexhost {
namespace {

// Five significant digits, as the host's short g format shows them.
std::string shortNumber(double x) {
  // NaN and infinity are handled before snprintf, whose spelling of them differs between C
  // libraries.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  char buffer[32];
  // 3.14159 becomes 3.1416, and 123456 becomes 1.2346e+05.
  std::snprintf(buffer, sizeof buffer, "%.5g", x);
  return buffer;
}

// The cast keeps the low bits of the word and gives them their sign: 0xff as int8 prints -1.
// Classes not listed print the word as it is.
std::string integerText(ClassId cls, uint64_t word) {
  switch (cls) {
    case ClassId::Int8: return std::to_string(static_cast<int8_t>(word));
    case ClassId::Int16: return std::to_string(static_cast<int16_t>(word));
    case ClassId::Int32: return std::to_string(static_cast<int32_t>(word));
    case ClassId::Int64: return std::to_string(static_cast<int64_t>(word));
    default: return std::to_string(word);
  }
}

std::string realText(ClassId cls, uint64_t word) {
  if (cls == ClassId::Double) return shortNumber(bitsDouble(word));
  if (cls == ClassId::Single) return shortNumber(bitsSingle(word));
  return integerText(cls, word);
}

bool isNegative(ClassId cls, uint64_t word) {
  // signbit also sees the sign of -0, which x < 0 would miss.
  if (cls == ClassId::Double) return std::signbit(bitsDouble(word));
  if (cls == ClassId::Single) return std::signbit(bitsSingle(word));
  return realText(cls, word)[0] == '-';
}

std::string elementText(const Value& v, size_t k) {
  std::string text = realText(v.classId, v.re[k]);
  if (!v.isComplex) return text;
  std::string im = realText(v.classId, v.im[k]);
  bool negative = isNegative(v.classId, v.im[k]);
  // The sign moves into the joining operator: an imaginary part of -2 beside 1 gives `1 - 2i`, not
  // `1 + -2i`.
  if (negative && im[0] == '-') im.erase(0, 1);
  // A NaN may carry a sign bit, but its text has no sign, so it is joined with a plus.
  if (im == "NaN") negative = false;
  return text + (negative ? " - " : " + ") + im + "i";
}

std::string charText(const Value& v, size_t row, size_t rows, size_t columns) {
  std::string text = "'";
  for (size_t c = 0; c < columns; ++c) {
    // Neighbours in a row lie `rows` apart: row 1 (from 0) of a 2x3 array reads elements 1, 3 and
    // 5.
    uint64_t code = v.re[c * rows + row];
    text += code >= 32 && code < 127 ? static_cast<char>(code) : '?';
  }
  return text + "'";
}

// Ends in a blank when not empty, so that a value can follow directly. A plain double gets no tag.
std::string classTag(const Value& v) {
  if (v.classId == ClassId::Double) return v.logicalMark ? "double (logical mark) " : "";
  return std::string(className(v.classId)) + " ";
}

// Rows and columns of one page, columns right-aligned to a common width.
std::string pageText(const std::vector<std::string>& cells, size_t rows, size_t columns, size_t offset) {
  size_t width = 0;
  for (size_t k = 0; k < rows * columns; ++k) width = std::max(width, cells[offset + k].size());
  std::string text;
  for (size_t r = 0; r < rows; ++r) {
    std::string line;
    for (size_t c = 0; c < columns; ++c) {
      const std::string& cell = cells[offset + c * rows + r];
      // Three blanks separate the columns, plus padding: with width 4, the cell `12` gets five.
      // width is the maximum over the page, so the subtraction cannot wrap.
      line += std::string(3 + width - cell.size(), ' ') + cell;
    }
    text += line + "\n";
  }
  return text;
}

std::string sparseText(const std::string& name, const Value& v) {
  std::string text = name + " = sparse " + classTag(v) + dimsText(v.dims) + "\n";
  // Column j owns the entries jc[j] up to, not including, jc[j + 1]. With jc = 0 2 3 the first
  // column has entries 0 and 1, the second entry 2. Writing j + 1 < size avoids a wrap for an
  // empty jc.
  for (size_t j = 0; j + 1 < v.jc.size(); ++j)
    for (size_t k = v.jc[j]; k < v.jc[j + 1]; ++k)
      text += "  (" + std::to_string(v.ir[k] + 1) + "," + std::to_string(j + 1) + ")  " + elementText(v, k) + "\n";
  return text;
}

}  // namespace

std::string displayValue(const std::string& name, const Value& v) {
  std::string dims = dimsText(v.dims);
  switch (v.classId) {
    case ClassId::Cell: return name + " = {" + dims + " cell}\n";
    case ClassId::Struct: return name + " = [" + dims + " struct]\n";
    case ClassId::Other: return name + " = [" + dims + " " + v.otherClassName + "]\n";
    default: break;
  }
  if (v.isSparse) return sparseText(name, v);
  size_t count = elementCount(v.dims);
  // Must come before the page count, which divides by rows * columns.
  if (count == 0) return name + " = " + classTag(v) + "[](" + dims + ")\n";
  size_t rows = v.dims[0], columns = v.dims[1];
  size_t pages = count / (rows * columns);
  // Char arrays with more than two dimensions do not come in here; their elements are shown as
  // character codes.
  if (v.classId == ClassId::Char && v.dims.size() == 2) {
    if (rows == 1) return name + " = " + charText(v, 0, rows, columns) + "\n";
    std::string text = name + " =\n";
    for (size_t r = 0; r < rows; ++r) text += "  " + charText(v, r, rows, columns) + "\n";
    return text;
  }
  std::vector<std::string> cells(count);
  for (size_t k = 0; k < count; ++k) cells[k] = elementText(v, k);
  if (count == 1) return name + " = " + classTag(v) + cells[0] + "\n";
  std::string tag = classTag(v);
  if (!tag.empty()) tag.pop_back();
  std::string text = name + " =" + (tag.empty() ? "" : " " + tag) + "\n";
  for (size_t p = 0; p < pages; ++p) {
    if (pages > 1) {
      // Page p of the extents beyond the second, e.g. (:,:,2,3).
      std::string label = "(:,:";
      // Splits p into one index per further dimension, the first running fastest. For dims 2x2x3x2
      // and p = 4, 4 % 3 + 1 gives 2, rest becomes 1, and the label is (:,:,2,2).
      size_t rest = p;
      for (size_t d = 2; d < v.dims.size(); ++d) {
        label.append(",").append(std::to_string(rest % v.dims[d] + 1));
        rest /= v.dims[d];
      }
      text += "\n" + label + ")\n";
    }
    text += pageText(cells, rows, columns, p * rows * columns);
  }
  return text;
}

}  // namespace mexhost
