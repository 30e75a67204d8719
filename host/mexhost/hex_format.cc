/*
 * Writes values as lines of storage words, so that equal text means equal bits. hexOutputLines and
 * hexVariableLines differ only in the heading they pass to hexLines, which adds class, size and
 * flags and then the data lines. escapeText serves printed and error texts.
 */
#include "host/mexhost/hex_format.h"

namespace mexhost {
namespace {

std::string wordLine(const char* label, ClassId cls, const std::vector<uint64_t>& words) {
  std::string line = label;
  for (uint64_t w : words) line.append(" ").append(hexWord(cls, w));
  return line;
}

std::string indexLine(const char* label, const std::vector<size_t>& indices) {
  std::string line = label;
  for (size_t i : indices) line.append(" ").append(std::to_string(i));
  return line;
}

}  // namespace

// The backslash is escaped too, so that resolveEscapes in case_file.cc can turn the result back
// into the same text.
std::string escapeText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

std::string hexWord(ClassId cls, uint64_t word) {
  static const char digits[] = "0123456789abcdef";
  size_t count = 2 * elementSize(cls);
  std::string text(count, '0');
  // Fills from the right, lowest four bits first: an int16 word 0x2a becomes `002a`. Bits above
  // the class's width are dropped.
  for (size_t k = 0; k < count; ++k) text[count - 1 - k] = digits[(word >> (4 * k)) & 0xf];
  return text;
}

namespace {

std::vector<std::string> hexLines(std::string head, const Value* value) {
  if (value == nullptr) return {head + " unset"};
  const Value& v = *value;
  head += std::string(" ") + (v.classId == ClassId::Other ? v.otherClassName.c_str() : className(v.classId)) + " " +
          dimsText(v.dims);
  // Classes without an element size have no words to print, so the heading stands alone.
  if (elementSize(v.classId) == 0) return {head};
  head += v.isComplex ? " complex" : " real";
  if (v.isSparse) head += " sparse";
  if (v.logicalMark) head += " logical";
  std::vector<std::string> lines{head};
  if (v.isSparse) {
    lines.push_back(indexLine("jc", v.jc));
    lines.push_back(indexLine("ir", v.ir));
  }
  // An empty array, or a sparse one with nothing stored, gets no re or im line, even if it is
  // complex.
  if (!v.re.empty()) {
    lines.push_back(wordLine("re", v.classId, v.re));
    if (v.isComplex) lines.push_back(wordLine("im", v.classId, v.im));
  }
  return lines;
}

}  // namespace

std::vector<std::string> hexOutputLines(size_t k, const Value* value) {
  return hexLines("out " + std::to_string(k), value);
}

std::vector<std::string> hexVariableLines(bool global, const std::string& name, const Value* value) {
  return hexLines((global ? "global " : "variable ") + name, value);
}

}  // namespace mexhost
