/*
 * Compares two values from the outside in and returns a text for the first difference found.
 * compareValues settles class, size and storage form before it looks at elements, because the
 * later steps index both values alike. Cells recurse into compareValues, while numeric data goes
 * through comparePlane to elementMatches, which works on bit patterns and not on numbers.
 */
#include "host/mexhost/compare.h"

#include "host/mexhost/hex_format.h"

namespace mexhost {
namespace {

constexpr uint64_t kDoubleNaNLiteral = 0x7ff8000000000000;
constexpr uint64_t kSingleNaNLiteral = 0x7fc00000;  // single(NaN)

struct FloatLayout {
  uint64_t signBit;
  uint64_t exponentMask;  // all exponent bits: infinity or NaN when all set
  uint64_t nanLiteral;
};

// Returns false for classes that are not floating point and leaves layout unset; elementMatches
// then demands equal bits.
bool floatLayout(ClassId cls, FloatLayout& layout) {
  if (cls == ClassId::Double) {
    layout = {uint64_t{1} << 63, 0x7ff0000000000000, kDoubleNaNLiteral};
    return true;
  }
  if (cls == ClassId::Single) {
    layout = {uint64_t{1} << 31, 0x7f800000, kSingleNaNLiteral};
    return true;
  }
  return false;
}

// Decides in order: equal bits match, the NaN literal accepts any NaN, and the last-bit allowance
// comes last.
bool elementMatches(ClassId cls, uint64_t expected, uint64_t actual, bool allowLastBit) {
  if (expected == actual) return true;
  FloatLayout f;
  if (!floatLayout(cls, f)) return false;
  bool actualFinite = (actual & f.exponentMask) != f.exponentMask;
  bool expectedFinite = (expected & f.exponentMask) != f.exponentMask;
  // All exponent bits set means infinity or NaN; a nonzero fraction tells the NaN from the
  // infinity.
  bool actualNaN = !actualFinite && (actual & ~(f.signBit | f.exponentMask)) != 0;
  if (expected == f.nanLiteral) return actualNaN;
  if (!allowLastBit || !actualFinite || !expectedFinite) return false;
  if ((expected & f.signBit) != (actual & f.signBit)) return false;
  // Neighbouring patterns of one sign are neighbouring numbers: 0x3ff0000000000000 (1.0) matches
  // 0x3ff0000000000001. The subtraction is unsigned, so the wrong order wraps to a huge value and
  // both directions need a test.
  return expected - actual == 1 || actual - expected == 1;
}

// Reads actual at expected's indices, which is why compareValues compares the sizes of re first.
std::string comparePlane(const char* plane, ClassId cls, const std::vector<uint64_t>& expected,
                         const std::vector<uint64_t>& actual, bool allowLastBit) {
  for (size_t k = 0; k < expected.size(); ++k)
    if (!elementMatches(cls, expected[k], actual[k], allowLastBit))
      return "element " + std::to_string(k + 1) + " of " + plane + " is " + hexWord(cls, actual[k]) +
             " instead of " + hexWord(cls, expected[k]);
  return "";
}

const char* nameOf(const Value& v) {
  return v.classId == ClassId::Other ? v.otherClassName.c_str() : className(v.classId);
}

}  // namespace

std::string compareValues(const Value& expected, const Value& actual, bool allowLastBit) {
  if (expected.classId != actual.classId || (expected.classId == ClassId::Other &&
                                             expected.otherClassName != actual.otherClassName))
    return std::string("class ") + nameOf(actual) + " instead of " + nameOf(expected);
  if (expected.dims != actual.dims) return "size " + dimsText(actual.dims) + " instead of " + dimsText(expected.dims);
  if (expected.isSparse != actual.isSparse) return expected.isSparse ? "full instead of sparse" : "sparse instead of full";
  if (expected.classId == ClassId::Cell) {
    for (size_t k = 0; k < expected.cells.size(); ++k) {
      // Nested cells stack their prefixes, as in `cell 2: cell 1: class single instead of double`.
      std::string difference = compareValues(expected.cells[k], actual.cells[k], allowLastBit);
      if (!difference.empty()) return "cell " + std::to_string(k + 1) + ": " + difference;
    }
    return "";
  }
  if (elementSize(expected.classId) == 0) return "";  // struct and other classes: class and size only
  if (expected.isComplex != actual.isComplex) return expected.isComplex ? "real instead of complex" : "complex instead of real";
  if (expected.logicalMark != actual.logicalMark)
    return expected.logicalMark ? "no logical mark" : "a logical mark that was not expected";
  // Stored element k means the same matrix position in both values only if jc and ir agree, so
  // this comes before the elements.
  if (expected.isSparse) {
    if (expected.jc != actual.jc || expected.ir != actual.ir) return "other positions of the stored elements";
  }
  if (expected.re.size() != actual.re.size()) return "other count of stored elements";
  std::string difference = comparePlane("re", expected.classId, expected.re, actual.re, allowLastBit);
  if (difference.empty() && expected.isComplex)
    difference = comparePlane("im", expected.classId, expected.im, actual.im, allowLastBit);
  return difference;
}

}  // namespace mexhost
