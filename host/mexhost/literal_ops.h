// The operations that build literal values: arithmetic of the literal
// syntax, concatenation, ranges, class conversions and the constructor
// functions (zeros, reshape, cat, hex2num, complex, sparse, ...).
// Every operation either returns the value or throws LiteralError.
#ifndef HOST_MEXHOST_LITERAL_OPS_H
#define HOST_MEXHOST_LITERAL_OPS_H

#include <stdexcept>
#include <string>
#include <vector>

#include "host/mexhost/value.h"

namespace mexhost {

struct LiteralError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Largest element count a literal may have: keeps a typing slip such as
// zeros(1e9) or 1:1e12 from taking all memory.
constexpr size_t kMaxLiteralElements = size_t{1} << 28;

// Arithmetic of the literal syntax, on double values only. Elementwise with
// scalar expansion. A real operand has no imaginary part at all, so
// 5 - 0i has imaginary part -0 and 3 + 4i has exactly 4.
Value negate(const Value& a);
Value add(const Value& a, const Value& b);
Value subtract(const Value& a, const Value& b);

// 0 + im i, a complex double scalar.
Value imaginaryScalar(double im);

// Concatenation along dimension dim (0-based), as brackets and cat do.
// 0x0 operands are skipped; the class follows the host's rules (an integer
// class wins, then char, then single, then double; all-logical stays logical).
Value concatenate(size_t dim, const std::vector<Value>& parts);

// first:step:last as a 1xN double row; 1x0 when empty.
Value range(const Value& first, const Value& step, const Value& last);

// An array of the given extents filled with one double, converted to cls.
Value filledArray(const std::vector<size_t>& dims, double fill, ClassId cls);

// Extents from size arguments: (n) gives n x n, (m, n, ...) or ([m n ...]).
std::vector<size_t> extentsFromArguments(const std::vector<Value>& args, const char* function);

Value reshape(const Value& x, const std::vector<Value>& extentArgs);
Value convertClass(const Value& x, ClassId target);
Value hex2num(const Value& text);
Value makeComplex(const Value& re, const Value* im);
Value makeSparse(const Value& full);
Value wrapInCell(const Value& x);  // 1x1 cell holding x
Value emptyStruct();               // 1x1 struct without fields
Value markLogical(const Value& x); // a double array carrying the logical mark

// A real double scalar's value, or LiteralError naming the function.
double scalarArgument(const Value& v, const char* function);

}  // namespace mexhost

#endif  // HOST_MEXHOST_LITERAL_OPS_H
