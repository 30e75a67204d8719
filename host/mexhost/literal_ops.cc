/*
 * Builds and transforms array values whose elements are 64-bit words holding the bit pattern of
 * their class, real parts in re and imaginary parts in im. Each operation checks its operands
 * first, throws LiteralError when they do not fit, and returns a new Value without changing its
 * inputs. Class changes go through convertClass, which passes every word to convertWord;
 * concatenate and makeComplex choose the target class with commonClass. Where a result can grow
 * beyond its operands, as in concatenate, filledArray and range, the element count is tested
 * against kMaxLiteralElements before the result is allocated.
 */
#include "host/mexhost/literal_ops.h"

#include <cmath>
#include <limits>

namespace mexhost {
namespace {

void checkCount(size_t count) {
  if (count > kMaxLiteralElements) throw LiteralError("literal has too many elements");
}

// Extents multiplied with an overflow check, then the size limit.
size_t checkedCount(const std::vector<size_t>& dims) {
  size_t count = 1;
  for (size_t extent : dims) {
    // Dividing the limit instead of multiplying the count means the test itself cannot overflow.
    // The extent != 0 test also guards the division.
    if (extent != 0 && count > kMaxLiteralElements / extent) {
      // One above the limit is enough to make checkCount throw, since exactly kMaxLiteralElements
      // still passes.
      count = kMaxLiteralElements + 1;
      break;
    }
    count *= extent;
  }
  for (size_t extent : dims)
    if (extent == 0) return 0;
  checkCount(count);
  return count;
}

// Callers read re as one double bit pattern per element. Other classes store other patterns, and a
// sparse value stores only its nonzero elements, so both must be refused before any indexing.
void requireDouble(const Value& v, const char* operation) {
  if (v.classId != ClassId::Double || v.isSparse)
    throw LiteralError(std::string(operation) + " is defined here for full double values only");
}

// The numeric value of one stored element; long double holds every
// element of every class exactly.
long double elementNumber(ClassId cls, uint64_t word) {
  switch (cls) {
    case ClassId::Double: return bitsDouble(word);
    case ClassId::Single: return bitsSingle(word);
    // The cast to the narrow signed type restores the sign from the low bits: the word 0xFD
    // becomes -3.
    case ClassId::Int8: return static_cast<int8_t>(word);
    case ClassId::UInt8: return static_cast<uint8_t>(word);
    case ClassId::Int16: return static_cast<int16_t>(word);
    case ClassId::UInt16: return static_cast<uint16_t>(word);
    case ClassId::Int32: return static_cast<int32_t>(word);
    case ClassId::UInt32: return static_cast<uint32_t>(word);
    case ClassId::Int64: return static_cast<int64_t>(word);
    case ClassId::UInt64: return static_cast<long double>(word);
    case ClassId::Logical:
    case ClassId::Char: return static_cast<long double>(word);
    default: throw LiteralError(std::string("cannot read elements of class ") + className(cls));
  }
}

// Integer conversion: round to nearest with ties away from zero, saturate,
// NaN gives 0. Returns the two's complement pattern in the class's width.
uint64_t integerWord(long double x, long double lowest, long double highest, size_t bytes) {
  if (std::isnan(x)) return 0;
  long double r = std::roundl(x);
  if (r < lowest) r = lowest;
  if (r > highest) r = highest;
  // A negative value goes through int64_t because a direct cast to unsigned is undefined. A
  // positive one is cast directly, since UInt64 values from 2^63 up do not fit int64_t.
  uint64_t word = r < 0 ? static_cast<uint64_t>(static_cast<int64_t>(r)) : static_cast<uint64_t>(r);
  // Clears the sign extension above the class's width. Eight-byte classes skip this, as a shift by
  // 64 would be undefined.
  if (bytes < 8) word &= (uint64_t{1} << (8 * bytes)) - 1;
  return word;
}

uint64_t convertWord(ClassId from, uint64_t word, ClassId to) {
  // The same class keeps its word untouched, so NaN payloads and the sign of zero survive.
  if (from == to) return word;
  // Float to float directly, so a single rounding happens.
  if (from == ClassId::Double && to == ClassId::Single) return singleBits(static_cast<float>(bitsDouble(word)));
  if (from == ClassId::Single && to == ClassId::Double) return doubleBits(static_cast<double>(bitsSingle(word)));
  long double x = elementNumber(from, word);
  switch (to) {
    case ClassId::Double: return doubleBits(static_cast<double>(x));
    case ClassId::Single: return singleBits(static_cast<float>(x));
    case ClassId::Int8: return integerWord(x, -128.0L, 127.0L, 1);
    case ClassId::UInt8: return integerWord(x, 0.0L, 255.0L, 1);
    case ClassId::Int16: return integerWord(x, -32768.0L, 32767.0L, 2);
    case ClassId::UInt16:
    case ClassId::Char: return integerWord(x, 0.0L, 65535.0L, 2);
    case ClassId::Int32: return integerWord(x, -2147483648.0L, 2147483647.0L, 4);
    case ClassId::UInt32: return integerWord(x, 0.0L, 4294967295.0L, 4);
    case ClassId::Int64: return integerWord(x, -9223372036854775808.0L, 9223372036854775807.0L, 8);
    case ClassId::UInt64: return integerWord(x, 0.0L, 18446744073709551615.0L, 8);
    case ClassId::Logical:
      // Integer targets turn NaN into 0, but logical has no such rule and refuses it. Any other
      // nonzero value gives 1, so 0.2 becomes 1 without rounding.
      if (std::isnan(x)) throw LiteralError("NaN cannot be converted to logical");
      return x != 0 ? 1 : 0;
    default: throw LiteralError(std::string("cannot convert to class ") + className(to));
  }
}

// Compares by value, not by bits: -0 counts as zero although its word is nonzero, and NaN does
// not.
bool isZeroWord(ClassId cls, uint64_t word) { return elementNumber(cls, word) == 0; }

// Gives a real array an imaginary plane of zeros.
void makeComplexInPlace(Value& v) {
  // An existing imaginary plane must be kept, so a value that is already complex is left alone.
  if (v.isComplex) return;
  if (!isNumericClass(v.classId))
    throw LiteralError(std::string("a ") + className(v.classId) + " value cannot be complex");
  v.isComplex = true;
  v.im.assign(v.re.size(), 0);
}

// Adds or subtracts element by element, with a one-element operand repeated over the other. The
// result takes the other operand's dims, so a scalar plus an empty array is empty.
Value arithmetic(const Value& a, const Value& b, bool subtracting) {
  const char* operation = subtracting ? "-" : "+";
  requireDouble(a, operation);
  requireDouble(b, operation);
  size_t na = a.re.size(), nb = b.re.size();
  // Without a scalar the dims must be identical: a 1x3 and a 3x1 operand are refused, not expanded
  // against each other.
  if (na != 1 && nb != 1 && a.dims != b.dims)
    throw LiteralError(std::string("operands of ") + operation + " have sizes " + dimsText(a.dims) + " and " +
                       dimsText(b.dims));
  Value r;
  r.dims = na == 1 ? b.dims : a.dims;
  size_t n = elementCount(r.dims);
  r.isComplex = a.isComplex || b.isComplex;
  r.re.resize(n);
  if (r.isComplex) r.im.resize(n);
  for (size_t k = 0; k < n; ++k) {
    size_t ka = na == 1 ? 0 : k, kb = nb == 1 ? 0 : k;
    double x = bitsDouble(a.re[ka]), y = bitsDouble(b.re[kb]);
    r.re[k] = doubleBits(subtracting ? x - y : x + y);
    if (!r.isComplex) continue;
    // An absent imaginary part takes no part in the sum.
    double im;
    if (a.isComplex && b.isComplex) {
      double p = bitsDouble(a.im[ka]), q = bitsDouble(b.im[kb]);
      im = subtracting ? p - q : p + q;
    } else if (a.isComplex) {
      im = bitsDouble(a.im[ka]);
    } else {
      double q = bitsDouble(b.im[kb]);
      // Negating q rather than computing 0 - q keeps the sign of zero: 0 - 0 would be +0, while -q
      // gives -0.
      im = subtracting ? -q : q;
    }
    r.im[k] = doubleBits(im);
  }
  return r;
}

// The class that concatenating these classes gives.
ClassId commonClass(const std::vector<const Value*>& parts) {
  ClassId first = parts.front()->classId;
  bool allSame = true, anyChar = false, anySingle = false;
  const Value* integer = nullptr;
  for (const Value* p : parts) {
    if (p->classId != first) allSame = false;
    if (p->classId == ClassId::Cell || p->classId == ClassId::Struct || p->classId == ClassId::Other) {
      if (p->classId != first) throw LiteralError(std::string("cannot concatenate ") + className(p->classId) +
                                                  " with " + className(first));
    }
    if (isIntegerClass(p->classId) && integer == nullptr) integer = p;
    if (p->classId == ClassId::Char) anyChar = true;
    if (p->classId == ClassId::Single) anySingle = true;
  }
  if (allSame) return first;
  if (integer != nullptr) return integer->classId;
  if (anyChar) return ClassId::Char;
  if (anySingle) return ClassId::Single;
  return ClassId::Double;
}

}  // namespace

double scalarArgument(const Value& v, const char* function) {
  if (v.classId != ClassId::Double || v.isSparse || v.isComplex || v.re.size() != 1)
    throw LiteralError(std::string(function) + " needs real double scalars here");
  return bitsDouble(v.re[0]);
}

// Flips the sign bit instead of subtracting from zero, so 0 becomes -0. Both parts of a complex
// value change sign; a real value has an empty im and stays real.
Value negate(const Value& a) {
  if (a.isSparse || (a.classId != ClassId::Double && a.classId != ClassId::Single))
    throw LiteralError("unary - is defined here for full double and single values only");
  // The sign is bit 63 of a double's word and bit 31 of a single's, whose pattern fills the low 32
  // bits.
  uint64_t sign = a.classId == ClassId::Double ? uint64_t{1} << 63 : uint64_t{1} << 31;
  Value r = a;
  r.logicalMark = false;
  for (uint64_t& w : r.re) w ^= sign;
  for (uint64_t& w : r.im) w ^= sign;
  return r;
}

Value add(const Value& a, const Value& b) { return arithmetic(a, b, false); }
Value subtract(const Value& a, const Value& b) { return arithmetic(a, b, true); }

Value imaginaryScalar(double im) {
  Value v = scalarDouble(0.0);
  v.isComplex = true;
  v.im = {doubleBits(im)};
  return v;
}

// Converts real and imaginary words separately and keeps the dims. Only class, dims, complexity
// and elements are transferred, so a logicalMark on x is not copied.
Value convertClass(const Value& x, ClassId target) {
  if (x.isSparse) throw LiteralError("sparse values cannot be converted here");
  if (x.classId == ClassId::Cell || x.classId == ClassId::Struct || x.classId == ClassId::Other)
    throw LiteralError(std::string("cannot convert ") + className(x.classId) + " to " + className(target));
  if (x.isComplex && (target == ClassId::Logical || target == ClassId::Char))
    throw LiteralError(std::string("complex values cannot be converted to ") + className(target));
  Value r;
  r.classId = target;
  r.dims = x.dims;
  r.isComplex = x.isComplex;
  r.re.reserve(x.re.size());
  for (uint64_t w : x.re) r.re.push_back(convertWord(x.classId, w, target));
  for (uint64_t w : x.im) r.im.push_back(convertWord(x.classId, w, target));
  return r;
}

// Works in stages: drop the 0x0 parts, settle class and complexity, check the extents, convert
// copies of the parts, then interleave their blocks. Only 0x0 is dropped; a 1x0 part still has to
// agree in its other extents.
Value concatenate(size_t dim, const std::vector<Value>& parts) {
  if (parts.empty()) return emptyDouble();
  // 0x0 operands take no part, unless nothing else is there.
  std::vector<const Value*> used;
  for (const Value& p : parts)
    if (!(p.dims.size() == 2 && p.dims[0] == 0 && p.dims[1] == 0)) used.push_back(&p);
  if (used.empty()) {
    std::vector<const Value*> all;
    for (const Value& p : parts) all.push_back(&p);
    // With only 0x0 parts there are no elements to convert, so the first is copied and given the
    // common class: an empty char beside an empty double gives an empty char.
    Value r = parts.front();
    r.classId = commonClass(all);
    return r;
  }
  for (const Value* p : used)
    if (p->isSparse) throw LiteralError("sparse values cannot be concatenated here");
  ClassId cls = commonClass(used);
  bool anyComplex = false;
  // At least dim + 1 extents are needed to join along a dimension the parts lack: two 2x3 parts
  // with dim 2 are padded to 2x3x1 and give 2x3x2.
  size_t ndims = dim + 1;
  for (const Value* p : used) {
    anyComplex = anyComplex || p->isComplex;
    if (p->dims.size() > ndims) ndims = p->dims.size();
  }
  // The extents of every part, padded with 1, must agree except along dim.
  std::vector<std::vector<size_t>> extents;
  for (const Value* p : used) {
    std::vector<size_t> e = p->dims;
    e.resize(ndims, 1);
    extents.push_back(e);
  }
  std::vector<size_t> result = extents.front();
  result[dim] = 0;
  for (const std::vector<size_t>& e : extents) {
    for (size_t k = 0; k < ndims; ++k)
      if (k != dim && e[k] != result[k])
        throw LiteralError("dimensions of arrays being concatenated are not consistent");
    result[dim] += e[dim];
  }
  // Called for its throw alone, before the parts are copied and converted.
  checkedCount(result);

  std::vector<Value> converted;
  for (const Value* p : used) {
    // Cells and structs are copied as they are, because convertClass refuses them.
    Value c = cls == ClassId::Cell || cls == ClassId::Struct || p->classId == cls ? *p : convertClass(*p, cls);
    c.logicalMark = false;
    // Gives every part an imaginary plane as long as re, which the block copy into r.im below
    // relies on.
    if (anyComplex) makeComplexInPlace(c);
    converted.push_back(std::move(c));
  }
  // Column-major: each part contributes a block of (extents below and at
  // dim) elements for each combination of the extents above dim.
  size_t outer = 1;
  // Joining a 1x2 and a 3x2 part along dim 0 gives outer = 2 with blocks of 1 and 3 elements: each
  // result column takes one element of the first part, then three of the second.
  for (size_t k = dim + 1; k < ndims; ++k) outer *= result[k];
  Value r;
  r.classId = cls;
  r.dims = normalizeDims(result);
  r.isComplex = anyComplex;
  for (size_t o = 0; o < outer; ++o) {
    for (size_t i = 0; i < converted.size(); ++i) {
      const Value& c = converted[i];
      size_t block = 1;
      for (size_t k = 0; k <= dim; ++k) block *= extents[i][k];
      size_t start = o * block;
      if (cls == ClassId::Cell) {
        r.cells.insert(r.cells.end(), c.cells.begin() + start, c.cells.begin() + start + block);
      } else if (cls != ClassId::Struct) {
        r.re.insert(r.re.end(), c.re.begin() + start, c.re.begin() + start + block);
        if (anyComplex) r.im.insert(r.im.end(), c.im.begin() + start, c.im.begin() + start + block);
      }
    }
  }
  return r;
}

Value range(const Value& firstValue, const Value& stepValue, const Value& lastValue) {
  double first = scalarArgument(firstValue, "a range");
  double step = scalarArgument(stepValue, "a range");
  double last = scalarArgument(lastValue, "a range");
  // The order of these tests matters: NaN gives a single NaN, then a zero step or one pointing
  // away from last gives 1x0, and only then are infinities examined.
  if (std::isnan(first) || std::isnan(step) || std::isnan(last)) return scalarDouble(std::nan(""));
  if (step == 0 || (step > 0 && first > last) || (step < 0 && first < last))
    return realDoubleArray({1, 0}, {});
  if (std::isinf(first) || std::isinf(last) || std::isinf(step)) {
    // An infinite step from a finite start reaches nothing beyond the start, so 5:Inf:10 is just
    // 5.
    if (std::isinf(step) && !std::isinf(first)) return scalarDouble(first);
    throw LiteralError("a range with an infinite end has too many elements");
  }
  // A small tolerance so that 0:0.1:1 reaches its last element.
  double quotient = (last - first) / step;
  // The quotient is not negative here, so the count is at least 1. For 0:0.1:0.3 it is
  // 2.9999999999999996; the tolerance lifts it just above 3, giving four elements instead of
  // three.
  double count = std::floor(quotient + quotient * 4 * std::numeric_limits<double>::epsilon()) + 1;
  // Must precede the cast, as a double too large for size_t has no defined conversion. It also
  // catches a quotient that overflowed to infinity.
  if (count > static_cast<double>(kMaxLiteralElements)) throw LiteralError("literal has too many elements");
  size_t n = static_cast<size_t>(count);
  std::vector<double> values(n);
  // Multiplying k by the step avoids the rounding error that repeated addition would pile up.
  for (size_t k = 0; k < n; ++k) values[k] = first + static_cast<double>(k) * step;
  return realDoubleArray({1, n}, values);
}

Value filledArray(const std::vector<size_t>& dims, double fill, ClassId cls) {
  Value r;
  r.dims = normalizeDims(dims);
  size_t n = checkedCount(r.dims);
  r.re.assign(n, doubleBits(fill));
  // The fill follows the usual conversion rules, so 300 becomes 255 in UInt8.
  if (cls != ClassId::Double) r = convertClass(r, cls);
  return r;
}

std::vector<size_t> extentsFromArguments(const std::vector<Value>& args, const char* function) {
  auto extentOf = [function](double x) -> size_t {
    // Comes before the sign test, so -Inf is an error while -3 becomes 0.
    if (std::isnan(x) || x != std::floor(x) || std::isinf(x))
      throw LiteralError(std::string(function) + ": sizes must be integers");
    if (x < 0) return 0;  // a negative extent means an empty array
    if (x > static_cast<double>(kMaxLiteralElements)) throw LiteralError("literal has too many elements");
    return static_cast<size_t>(x);
  };
  std::vector<size_t> dims;
  // A lone argument that is not one element is read as a size vector; an empty one lands here too
  // and is refused. With several arguments each must be a scalar.
  if (args.size() == 1 && args[0].re.size() != 1) {
    const Value& v = args[0];
    if (v.classId != ClassId::Double || v.isComplex || v.isSparse || v.re.size() < 2)
      throw LiteralError(std::string(function) + ": a size vector needs at least two real double elements");
    for (uint64_t w : v.re) dims.push_back(extentOf(bitsDouble(w)));
    return dims;
  }
  for (const Value& a : args) dims.push_back(extentOf(scalarArgument(a, function)));
  if (dims.size() == 1) dims.push_back(dims[0]);
  return dims;
}

// Elements are never moved: x is copied whole and only its dims change, so the element count must
// stay the same.
Value reshape(const Value& x, const std::vector<Value>& extentArgs) {
  if (x.isSparse) throw LiteralError("reshape of sparse values is not supported here");
  if (extentArgs.empty()) throw LiteralError("reshape needs sizes");
  std::vector<size_t> dims;
  size_t count = elementCount(x.dims);
  if (extentArgs.size() == 1) {
    // A lone scalar n means n x n here as well, so a size of 6 fits only 36 elements.
    dims = extentsFromArguments(extentArgs, "reshape");
  } else {
    // One extent may be written [] and is then inferred.
    size_t inferred = extentArgs.size();
    size_t known = 1;
    for (size_t k = 0; k < extentArgs.size(); ++k) {
      const Value& a = extentArgs[k];
      if (a.classId == ClassId::Double && a.re.empty()) {
        if (inferred != extentArgs.size()) throw LiteralError("reshape: only one size may be []");
        inferred = k;
        // A placeholder that keeps the later extents in position until the size is computed.
        dims.push_back(0);
        continue;
      }
      std::vector<size_t> one = extentsFromArguments({a}, "reshape");
      dims.push_back(one[0]);
      known *= one[0];
    }
    if (inferred != extentArgs.size()) {
      // With 12 elements and sizes 2, [], 3, known is 6 and the missing extent is 2. A known
      // product of 0 would divide by zero and leaves the extent undetermined.
      if (known == 0 || count % known != 0)
        throw LiteralError("reshape: the size [] cannot be inferred from " + std::to_string(count) + " elements");
      dims[inferred] = count / known;
    }
  }
  if (checkedCount(dims) != count)
    throw LiteralError("reshape: " + std::to_string(count) + " elements cannot take the size " + dimsText(dims));
  Value r = x;
  r.dims = normalizeDims(dims);
  return r;
}

// Digits fill the word from the left, so "3ff" becomes 0x3FF0000000000000, which is 1.0, and "4"
// gives 2.0.
Value hex2num(const Value& text) {
  if (text.classId != ClassId::Char || text.re.empty() || text.re.size() > 16 || text.dims[0] != 1)
    throw LiteralError("hex2num needs a text of 1 to 16 hex digits");
  uint64_t bits = 0;
  for (size_t k = 0; k < 16; ++k) {
    unsigned digit = 0;  // missing digits on the right are zeros
    if (k < text.re.size()) {
      uint64_t c = text.re[k];
      if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
      else throw LiteralError("hex2num: '" + std::string(1, static_cast<char>(c)) + "' is not a hex digit");
    }
    bits = bits << 4 | digit;
  }
  Value r = scalarDouble(0.0);
  // Stores the pattern directly, without passing through a double, so NaN payloads stay exact.
  r.re[0] = bits;
  return r;
}

// Pairs the words of both parts without arithmetic, so infinities, NaN and -0 stay as given. The
// result is complex even when the imaginary part is all zeros.
Value makeComplex(const Value& re, const Value* im) {
  if (re.isComplex || (im != nullptr && im->isComplex)) throw LiteralError("complex needs real arguments");
  if (re.isSparse || (im != nullptr && im->isSparse)) throw LiteralError("complex of sparse values is not supported here");
  if (!isNumericClass(re.classId) || (im != nullptr && !isNumericClass(im->classId)))
    throw LiteralError("complex needs numeric arguments");
  if (im == nullptr) {
    Value r = re;
    r.logicalMark = false;
    makeComplexInPlace(r);
    return r;
  }
  ClassId cls = commonClass({&re, im});
  // After conversion a one-element part is repeated over the other, as in arithmetic.
  Value a = convertClass(re, cls), b = convertClass(*im, cls);
  size_t na = a.re.size(), nb = b.re.size();
  if (na != 1 && nb != 1 && a.dims != b.dims)
    throw LiteralError("complex: the parts have sizes " + dimsText(a.dims) + " and " + dimsText(b.dims));
  Value r;
  r.classId = cls;
  r.dims = na == 1 ? b.dims : a.dims;
  r.isComplex = true;
  size_t n = elementCount(r.dims);
  for (size_t k = 0; k < n; ++k) {
    r.re.push_back(a.re[na == 1 ? 0 : k]);
    r.im.push_back(b.re[nb == 1 ? 0 : k]);
  }
  return r;
}

// Stores the nonzeros column by column. The entries of column j lie from jc[j] up to but not
// including jc[j+1], with ascending 0-based rows in ir. For [0 5; 7 0], jc is 0, 1, 2, ir is 1, 0
// and re is 7, 5.
Value makeSparse(const Value& full) {
  if (full.isSparse) return full;
  if (full.classId != ClassId::Double || full.dims.size() != 2)
    throw LiteralError("sparse needs a full two-dimensional double array");
  Value r;
  r.isSparse = true;
  r.dims = full.dims;
  r.isComplex = full.isComplex;
  size_t m = full.dims[0], n = full.dims[1];
  r.jc.push_back(0);
  for (size_t j = 0; j < n; ++j) {
    for (size_t i = 0; i < m; ++i) {
      size_t k = j * m + i;
      // A complex element is dropped only if both parts are zero. NaN is kept, and -0 is dropped.
      bool zero = isZeroWord(ClassId::Double, full.re[k]) &&
                  (!full.isComplex || isZeroWord(ClassId::Double, full.im[k]));
      if (zero) continue;
      r.ir.push_back(i);
      r.re.push_back(full.re[k]);
      if (full.isComplex) r.im.push_back(full.im[k]);
    }
    // Runs for empty columns too, so jc has n + 1 entries.
    r.jc.push_back(r.ir.size());
  }
  return r;
}

Value wrapInCell(const Value& x) {
  Value r;
  r.classId = ClassId::Cell;
  r.dims = {1, 1};
  // A cell x is nested as one element, not merged.
  r.cells.push_back(x);
  return r;
}

Value emptyStruct() {
  Value r;
  r.classId = ClassId::Struct;
  // Being 1x1, it counts as an operand in concatenate, which skips only 0x0.
  r.dims = {1, 1};
  return r;
}

// The class stays Double and only the flag changes. reshape keeps the flag, while negate clears
// it.
Value markLogical(const Value& x) {
  if (x.classId != ClassId::Double || x.isSparse) throw LiteralError("marked needs a full double array");
  Value r = x;
  r.logicalMark = true;
  return r;
}

}  // namespace mexhost
