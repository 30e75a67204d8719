// The value model of mexhost: an array as the host stores it (class,
// dimensions, planes of element bit patterns), independent of the host
// library so that literals, comparison and formatting can be tested alone.
#ifndef HOST_MEXHOST_VALUE_H
#define HOST_MEXHOST_VALUE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mexhost {

enum class ClassId {
  Double,
  Single,
  Int8,
  UInt8,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Logical,
  Char,
  Cell,
  Struct,
  Other,  // a class mexhost only names (function handles, unknown classes)
};

// One array. Numeric, logical and char arrays keep each element as its
// storage bit pattern, zero-extended to 64 bits: a double as its IEEE bits,
// an int8 as its two's complement byte, a char as its UTF-16 code unit.
// A sparse array keeps only its stored elements in re/im, with jc/ir.
struct Value {
  ClassId classId = ClassId::Double;
  std::vector<size_t> dims{0, 0};  // at least two, no trailing 1 beyond the second
  bool isComplex = false;
  bool logicalMark = false;  // a double array marked logical
  bool isSparse = false;
  std::vector<uint64_t> re, im;
  std::vector<size_t> jc, ir;   // sparse: column starts (n+1) and row indices
  std::vector<Value> cells;     // cell: elements in storage order
  std::string otherClassName;   // ClassId::Other: the name the host gave
};

const char* className(ClassId id);
// Bytes of one stored element; 0 for cell, struct and other classes.
size_t elementSize(ClassId id);
bool isNumericClass(ClassId id);  // double, single and the integer classes
bool isIntegerClass(ClassId id);

size_t elementCount(const std::vector<size_t>& dims);
// Drops trailing extents of 1 beyond the second; pads to two extents.
std::vector<size_t> normalizeDims(std::vector<size_t> dims);
std::string dimsText(const std::vector<size_t>& dims);  // "2x3x4"

// Bit pattern <-> double for ClassId::Double elements.
uint64_t doubleBits(double x);
double bitsDouble(uint64_t bits);
uint64_t singleBits(float x);
float bitsSingle(uint64_t bits);

// Builders for the common cases.
Value realDoubleArray(const std::vector<size_t>& dims, const std::vector<double>& values);
Value scalarDouble(double x);
Value charRow(const std::string& text);  // '' is 0x0, as the host makes it
Value logicalScalar(bool x);
Value emptyDouble();  // 0x0

}  // namespace mexhost

#endif  // HOST_MEXHOST_VALUE_H
