/*
 * Builds array values and answers questions about their class and shape. The builders start from a
 * default Value, a double 0x0 array, and set only what differs; doubles go in through doubleBits,
 * and bitsDouble turns them back. The functions share no state.
 */
#include "host/mexhost/value.h"

#include <cstring>

namespace mexhost {

const char* className(ClassId id) {
  switch (id) {
    case ClassId::Double: return "double";
    case ClassId::Single: return "single";
    case ClassId::Int8: return "int8";
    case ClassId::UInt8: return "uint8";
    case ClassId::Int16: return "int16";
    case ClassId::UInt16: return "uint16";
    case ClassId::Int32: return "int32";
    case ClassId::UInt32: return "uint32";
    case ClassId::Int64: return "int64";
    case ClassId::UInt64: return "uint64";
    case ClassId::Logical: return "logical";
    case ClassId::Char: return "char";
    case ClassId::Cell: return "cell";
    case ClassId::Struct: return "struct";
    case ClassId::Other: return "unknown";
  }
  // Reached only by a value that is no enumerator.
  return "unknown";
}

size_t elementSize(ClassId id) {
  switch (id) {
    case ClassId::Double:
    case ClassId::Int64:
    case ClassId::UInt64: return 8;
    case ClassId::Single:
    case ClassId::Int32:
    case ClassId::UInt32: return 4;
    case ClassId::Int16:
    case ClassId::UInt16:
    case ClassId::Char: return 2;
    case ClassId::Int8:
    case ClassId::UInt8:
    case ClassId::Logical: return 1;
    case ClassId::Cell:
    case ClassId::Struct:
    case ClassId::Other: return 0;
  }
  return 0;
}

bool isIntegerClass(ClassId id) {
  switch (id) {
    case ClassId::Int8:
    case ClassId::UInt8:
    case ClassId::Int16:
    case ClassId::UInt16:
    case ClassId::Int32:
    case ClassId::UInt32:
    case ClassId::Int64:
    case ClassId::UInt64: return true;
    default: return false;
  }
}

bool isNumericClass(ClassId id) {
  return id == ClassId::Double || id == ClassId::Single || isIntegerClass(id);
}

// The empty product is 1, and one zero extent makes the count 0.
size_t elementCount(const std::vector<size_t>& dims) {
  size_t count = 1;
  for (size_t extent : dims) count *= extent;
  return count;
}

// Only trailing ones go: {2,3,1,1} becomes {2,3}, {2,3,1,4} stays, and {5} becomes {5,1}.
std::vector<size_t> normalizeDims(std::vector<size_t> dims) {
  while (dims.size() < 2) dims.push_back(dims.empty() ? 0 : 1);
  while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
  return dims;
}

std::string dimsText(const std::vector<size_t>& dims) {
  std::string text;
  for (size_t k = 0; k < dims.size(); ++k) {
    if (k > 0) text += 'x';
    text += std::to_string(dims[k]);
  }
  return text;
}

uint64_t doubleBits(double x) {
  uint64_t bits;
  // Copying the bytes keeps the sign of zero and NaN payloads, which a numeric cast would lose;
  // 1.0 gives 0x3FF0000000000000.
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double bitsDouble(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

uint64_t singleBits(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

float bitsSingle(uint64_t bits) {
  // Only the low 32 bits carry the single; singleBits leaves the upper half zero.
  uint32_t low = static_cast<uint32_t>(bits);
  float x;
  std::memcpy(&x, &low, sizeof x);
  return x;
}

// The number of values is not compared with dims: the caller passes one per element, in storage
// order.
Value realDoubleArray(const std::vector<size_t>& dims, const std::vector<double>& values) {
  Value v;
  v.dims = normalizeDims(dims);
  v.re.reserve(values.size());
  for (double x : values) v.re.push_back(doubleBits(x));
  return v;
}

Value scalarDouble(double x) { return realDoubleArray({1, 1}, {x}); }

Value charRow(const std::string& text) {
  Value v;
  v.classId = ClassId::Char;
  v.dims = text.empty() ? std::vector<size_t>{0, 0} : std::vector<size_t>{1, text.size()};
  // Each byte becomes one element, with no UTF-8 decoding. Unsigned matters: byte 0xE9 must widen
  // to 0xE9, not sign-extend to 0xFFFFFFFFFFFFFFE9.
  for (unsigned char c : text) v.re.push_back(c);
  return v;
}

Value logicalScalar(bool x) {
  Value v;
  v.classId = ClassId::Logical;
  v.dims = {1, 1};
  v.re = {x ? 1u : 0u};
  return v;
}

Value emptyDouble() { return Value{}; }

}  // namespace mexhost
