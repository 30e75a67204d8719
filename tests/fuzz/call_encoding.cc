/*
 * Translates between a byte string and a Call: the module name, the output count, the
 * floating-point state and a tree of input values. decode turns arbitrary bytes into some call: a
 * Reader out of data gives zeros, and numbers out of range are brought back by remainders, clamps
 * or fitDims. encode goes the other way through Writer and refuses, with a reason, what the format
 * cannot hold. Both sides walk a value in one order (tag, extents, stored places, cells, real
 * plane, imaginary plane), so a change to one needs the same change to the other.
 */
#include "tests/fuzz/call_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace fuzzcall {
namespace {

using mexhost::ClassId;
using mexhost::Value;

// Special values, by their double bits; other classes take them converted
// (single rounds, integers saturate, NaN becomes 0, char as uint16, logical
// as nonzero).
constexpr uint64_t kSpecials[] = {
    0x0000000000000000,  // +0
    0x8000000000000000,  // -0
    0x3ff0000000000000,  // 1
    0xbff0000000000000,  // -1
    0x0000000000000001,  // smallest subnormal
    0x8000000000000001,  // -smallest subnormal
    0x000fffffffffffff,  // largest subnormal
    0x0010000000000000,  // smallest normal
    0x7fefffffffffffff,  // largest finite
    0xffefffffffffffff,  // -largest finite
    0x7ff0000000000000,  // Inf
    0xfff0000000000000,  // -Inf
    0xfff8000000000000,  // default NaN
    0x7ff8000000000000,  // quiet NaN, sign clear
    0x7ff800000000dead,  // quiet NaN with a payload
    0xfff8000000000123,  // negative quiet NaN with a payload
    0x7ff0000000000001,  // signalling NaN
    0x7ff4000000000000,  // signalling NaN, high payload bit
    0x3fe0000000000000,  // 0.5
    0x4000000000000000,  // 2
    0x41dfffffffc00000,  // 2^31 - 1
    0x41e0000000000000,  // 2^31
    0xc1e0000000000000,  // -2^31
    0x41f0000000000000,  // 2^32
    0x4340000000000000,  // 2^53
    0x4340000000000001,  // 2^53 + 2
    0x433fffffffffffff,  // 2^53 - 1
    0x43e0000000000000,  // 2^63
    0xc3e0000000000000,  // -2^63
    0x43f0000000000000,  // 2^64
    0x43efffffffffffff,  // 2^64 - 2048, the largest double below 2^64
    0x43dfffffffffffff,  // 2^63 - 1024
    0x400921fb54442d18,  // pi
    0x3ff921fb54442d18,  // pi/2
    0x401921fb54442d18,  // 2 pi
    0xc00921fb54442d18,  // -pi
    0x7e37e43c8800759c,  // 1e300
    0x01a56e1fc2f8f359,  // 1e-300
    0x40862e42fefa39ef,  // 709.782712893384, near the largest exp argument
    0x4086300000000000,  // 710
    0xc0874910d52d3052,  // -745.1332191019412, near the smallest exp argument
    0x3fefffffffffffff,  // 1 - 2^-53
    0x3ff0000000000001,  // 1 + 2^-52
    0x000012688b70e62b,  // 1e-310, subnormal
    0x3fb999999999999a,  // 0.1
    0xbfe0000000000000,  // -0.5
    0x4341c37937e08000,  // 1e16
    0x7fe0000000000000,  // 2^1023
    0x8010000000000000,  // -smallest normal
    0x406573fae561f647,  // 171.6243769563027, where gamma overflows
    0x800fffffffffffff,  // -largest subnormal
    0x41e0000000200000,  // 2^31 + 1
    0x41efffffffe00000,  // 2^32 - 1
    0xffe0000000000000,  // -2^1023
    0xc000000000000000,  // -2
    0x4008000000000000,  // 3
    0x3fd0000000000000,  // 0.25
    0x3ee4f8b588e368f1,  // 1e-5
    0x3bc79ca10c924223,  // 1e-20
    0x4036000000000000,  // 22
    0xc341c37937e08000,  // -1e16
    0x432fffffffffffff,  // 2^52 - 0.5
    0x3fdfffffffffffff,  // 0.49999999999999994
    0x3e50000000000000,  // 2^-26
};
// The table has 64 entries, so element codes 0 to 63 name specials and small integers start at
// code 64. Adding an entry moves the small integer codes up by one and changes what already
// encoded bytes mean.
constexpr size_t kSpecialCount = sizeof kSpecials / sizeof kSpecials[0];
constexpr uint8_t kRawElement = 0xFF;
constexpr uint8_t kFillElement = 0xFE;
constexpr int kSmallIntegerBase = -32;
// Codes 64 to 253 hold 190 integers, -32 to 157; 0xFE and 0xFF stay reserved for fill and raw.
constexpr size_t kSmallIntegerCount = kFillElement - kSpecialCount;

// Sizes: below kShortSizeLimit one byte; two-byte sizes up to 65535; a table
// of large ones.
constexpr uint8_t kShortSizeLimit = 0xC0;
constexpr uint8_t kLargeSizeCode = 0xF0;
// Sixteen entries match the codes 0xF0 to 0xFF, so b - kLargeSizeCode cannot leave the table. A
// size above 65535 that is not listed here cannot be encoded.
constexpr uint64_t kLargeSizes[16] = {
    65536,
    (uint64_t(1) << 31) - 1,
    uint64_t(1) << 31,
    (uint64_t(1) << 32) - 1,
    uint64_t(1) << 32,
    (uint64_t(1) << 32) + 1,
    uint64_t(1) << 40,
    uint64_t(1) << 53,
    uint64_t(1) << 62,
    uint64_t(1) << 63,
    ~uint64_t(0),
    ~uint64_t(0) - 1,
    uint64_t(3) << 62,
    uint64_t(1) << 48,
    46341,  // its square passes 2^31
    3037000500,  // its square passes 2^63
};

// The kinds of the tag's low four bits.
enum Kind : uint8_t {
  // A name's position is its number in the encoded tag, so reordering changes what existing bytes
  // decode to. Sixteen kinds use up the four bits.
  kDouble, kSingle, kInt8, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kInt64, kUInt64,
  kLogical, kChar, kCell, kStruct, kSparse, kMarkedDouble,
};
constexpr uint8_t kComplexFlag = 0x10;
constexpr uint8_t kHostileFlag = 0x04;
// The hostile state's rounding direction, by bits 3-4 of the counts byte.
constexpr int kRoundingShift = 3;
constexpr ownhost::Rounding kHostileRoundingOfBits[4] = {ownhost::Rounding::upward, ownhost::Rounding::downward,
                                                         ownhost::Rounding::towardZero, ownhost::Rounding::upward};

// Searches from 0, so upward, which stands at 0 and 3, is written as 0. Downward is entry 1 and
// gives 1 << 3 = 8.
uint8_t hostileRoundingBits(ownhost::Rounding rounding) {
  for (uint8_t bits = 0; bits < 4; ++bits)
    if (kHostileRoundingOfBits[bits] == rounding) return uint8_t(bits << kRoundingShift);
  return 0;
}

ClassId classOfKind(uint8_t kind) {
  switch (kind) {
    case kSingle: return ClassId::Single;
    case kInt8: return ClassId::Int8;
    case kUInt8: return ClassId::UInt8;
    case kInt16: return ClassId::Int16;
    case kUInt16: return ClassId::UInt16;
    case kInt32: return ClassId::Int32;
    case kUInt32: return ClassId::UInt32;
    case kInt64: return ClassId::Int64;
    case kUInt64: return ClassId::UInt64;
    case kLogical: return ClassId::Logical;
    case kChar: return ClassId::Char;
    case kCell: return ClassId::Cell;
    case kStruct: return ClassId::Struct;
    // Sparse and marked doubles arrive here together with kDouble; decodeValue sets the flags that
    // tell them apart.
    default: return ClassId::Double;
  }
}

bool hasImaginaryPart(ClassId id) { return mexhost::isNumericClass(id); }

// Returns through the unsigned type of the same width so that a negative number is not
// sign-extended: -3 as int8_t gives 0xFD with the upper bytes clear.
template <typename T>
uint64_t saturated(double x) {
  if (std::isnan(x)) return 0;
  const double low = double(std::numeric_limits<T>::min());
  const double high = double(std::numeric_limits<T>::max());
  T t;
  // The bounds are tested before the cast because casting a double outside the range of T is
  // undefined. For int64_t, high rounds up to 2^63, so 2^63 itself saturates here while 2^63 -
  // 1024 goes on to the cast.
  if (x <= low) t = std::numeric_limits<T>::min();
  else if (x >= high) t = std::numeric_limits<T>::max();
  else t = T(std::nearbyint(x));
  using U = std::make_unsigned_t<T>;
  return uint64_t(U(t));
}

// The storage bits of x converted to the class.
uint64_t bitsInClass(double x, ClassId id) {
  switch (id) {
    case ClassId::Double: return mexhost::doubleBits(x);
    case ClassId::Single: return mexhost::singleBits(float(x));
    case ClassId::Int8: return saturated<int8_t>(x);
    case ClassId::UInt8: return saturated<uint8_t>(x);
    case ClassId::Int16: return saturated<int16_t>(x);
    case ClassId::UInt16:
    case ClassId::Char: return saturated<uint16_t>(x);
    case ClassId::Int32: return saturated<int32_t>(x);
    case ClassId::UInt32: return saturated<uint32_t>(x);
    case ClassId::Int64: return saturated<int64_t>(x);
    case ClassId::UInt64: return saturated<uint64_t>(x);
    case ClassId::Logical: return x != 0 ? 1 : 0;  // NaN too: nonzero
    default: return 0;
  }
}

// Tests by division before multiplying, so a product that would wrap is noticed. The flag stays
// set once raised, unless some extent is zero: 2^63 x 4 x 0 is simply an empty array of count 0.
size_t checkedCount(const std::vector<size_t>& dims, bool& overflow) {
  size_t n = 1;
  overflow = false;
  for (size_t d : dims) {
    if (d != 0 && n > std::numeric_limits<size_t>::max() / d) overflow = true;
    n *= d;
  }
  bool zero = std::find(dims.begin(), dims.end(), size_t(0)) != dims.end();
  if (zero) {
    overflow = false;
    return 0;
  }
  return n;
}

// An array too large to make keeps its extents but its largest becomes 0.
void fitDims(std::vector<size_t>& dims, size_t limit) {
  bool overflow;
  const size_t count = checkedCount(dims, overflow);
  // Past this test a single zero is enough: under a limit of 1000, 2^32 x 3 becomes 0 x 3, whose
  // count is 0.
  if (!overflow && count <= limit) return;
  *std::max_element(dims.begin(), dims.end()) = 0;
}

// --- decoding ---------------------------------------------------------------

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Zeros past the end let decoding finish on short input, and they are what allows encode to drop
  // trailing zero bytes.
  uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
  uint8_t peek() const { return position_ < size_ ? data_[position_] : 0; }
  bool exhausted() const { return position_ >= size_; }
  uint64_t littleEndian(size_t bytes) {
    uint64_t x = 0;
    for (size_t k = 0; k < bytes; ++k) x |= uint64_t(byte()) << (8 * k);
    return x;
  }
  uint64_t size() {
    const uint8_t b = byte();
    if (b < kShortSizeLimit) return b;
    // Lead bytes 0xC0 to 0xEF all announce a two-byte size, though Writer uses only 0xC0. The
    // bytes C0 2C 01 give 300.
    if (b < kLargeSizeCode) return littleEndian(2);
    return kLargeSizes[b - kLargeSizeCode];
  }
  // Compares from the start of the data, not from position_, so it belongs before any read.
  // Requiring the zero byte stops log from matching input that names log2, and the length test
  // keeps both comparisons inside the data.
  bool startsWith(const std::string& text) const {
    return size_ >= text.size() + 1 && std::memcmp(data_, text.data(), text.size()) == 0 && data_[text.size()] == 0;
  }
  void skip(size_t n) { position_ = std::min(size_, position_ + n); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// One byte selects the form: below 64 a special value, 0xFF raw bits of the class's width,
// otherwise an integer, so 97 gives 97 - 64 - 32 = 1. decodePlane takes 0xFE out beforehand; only
// directly after a fill code does it get here, and then it reads as 158.
uint64_t decodeElement(Reader& in, ClassId id) {
  const uint8_t b = in.byte();
  if (b < kSpecialCount) return bitsInClass(mexhost::bitsDouble(kSpecials[b]), id);
  if (b == kRawElement) {
    const uint64_t bits = in.littleEndian(mexhost::elementSize(id));
    // Raw logicals collapse to 0 or 1, the same two values that bitsInClass gives.
    return id == ClassId::Logical ? (bits != 0 ? 1 : 0) : bits;
  }
  return bitsInClass(double(int(b - kSpecialCount) + kSmallIntegerBase), id);
}

// The elements of one plane; a fill code gives the rest of it one value.
std::vector<uint64_t> decodePlane(Reader& in, size_t count, ClassId id) {
  std::vector<uint64_t> plane;
  plane.reserve(count);
  while (plane.size() < count) {
    // Past the end every element reads as zero: the +0 of the table.
    if (in.exhausted() || in.peek() == kFillElement) {
      // Steps over the fill code so that the next byte is the value. At the end of the data
      // nothing is consumed and the value comes from code 0.
      in.byte();
      plane.resize(count, decodeElement(in, id));
    } else {
      plane.push_back(decodeElement(in, id));
    }
  }
  return plane;
}

std::vector<size_t> decodeDims(Reader& in, bool sparse) {
  // The byte gives 2 to 5 extents. A sparse array consumes it too but then reads two extents
  // regardless, so the layout is the same for both.
  const size_t count = 2 + in.byte() % 4;
  std::vector<size_t> dims;
  for (size_t k = 0; k < (sparse ? 2 : count); ++k) dims.push_back(size_t(in.size()));
  return dims;
}

Value decodeValue(Reader& in, int depth) {
  const uint8_t tag = in.byte();
  const uint8_t kind = tag & 0x0F;
  Value v;
  // This bounds the recursion through cells. The tag is already consumed, so a value nested too
  // deep costs one byte and becomes an empty double.
  if (depth > kMaxDepth) return mexhost::emptyDouble();
  v.classId = classOfKind(kind);
  v.isSparse = kind == kSparse;
  v.logicalMark = kind == kMarkedDouble;
  // Where an imaginary part is not allowed the flag is ignored rather than refused, and no second
  // plane is read.
  v.isComplex = (tag & kComplexFlag) != 0 && hasImaginaryPart(v.classId) && !v.logicalMark;
  v.dims = decodeDims(in, v.isSparse);

  if (v.isSparse) {
    // The host refuses a sparse array whose element count reaches
    // SIZE_MAX; columns need a start each, so at most kMaxElements of them.
    fitDims(v.dims, std::numeric_limits<size_t>::max() - 1);
    if (v.dims[1] > kMaxElements) v.dims[1] = 0;
    size_t stored = size_t(in.size());
    // Keeps the remainders below from dividing by a zero extent. The count has been read by now,
    // so the reader's position does not depend on this.
    if (v.dims[0] == 0 || v.dims[1] == 0) stored = 0;
    stored = std::min(stored, kMaxElements);
    std::vector<std::pair<size_t, size_t>> places;  // (column, row)
    for (size_t k = 0; k < stored; ++k) {
      if (in.exhausted()) {  // every further place reads as row 0, column 0
        // One such place is enough, because duplicates are removed below.
        places.emplace_back(0, 0);
        break;
      }
      const size_t row = size_t(in.size()) % v.dims[0];
      const size_t column = size_t(in.size()) % v.dims[1];
      places.emplace_back(column, row);
    }
    // Pairs compare by column first, which yields the order jc and ir need: column after column,
    // rows ascending within a column.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // Counts go one slot past their column, and the running sum turns them into starts: stored
    // columns 0, 2, 2 of three give 0 1 0 2, then 0 1 1 3.
    v.jc.assign(v.dims[1] + 1, 0);
    for (const auto& place : places) {
      ++v.jc[place.first + 1];
      v.ir.push_back(place.second);
    }
    for (size_t c = 0; c < v.dims[1]; ++c) v.jc[c + 1] += v.jc[c];
    // The length is taken after duplicates are gone, so the planes match ir.
    v.re = decodePlane(in, places.size(), ClassId::Double);
    if (v.isComplex) v.im = decodePlane(in, places.size(), ClassId::Double);
    return v;
  }

  const bool container = v.classId == ClassId::Cell || v.classId == ClassId::Struct;
  // Must come before the count is taken, which drives the loop and the plane sizes below; fitDims
  // rules out overflow and bounds it.
  fitDims(v.dims, container ? kMaxCells : kMaxElements);
  v.dims = mexhost::normalizeDims(v.dims);
  const size_t count = mexhost::elementCount(v.dims);
  if (v.classId == ClassId::Cell) {
    for (size_t k = 0; k < count; ++k) v.cells.push_back(decodeValue(in, depth + 1));
    return v;
  }
  // Nothing follows the extents of a struct in the bytes.
  if (v.classId == ClassId::Struct) return v;
  v.re = decodePlane(in, count, v.classId);
  if (v.isComplex) v.im = decodePlane(in, count, v.classId);
  return v;
}

// --- encoding ---------------------------------------------------------------

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void byte(uint8_t b) { out_.push_back(b); }
  void littleEndian(uint64_t x, size_t bytes) {
    for (size_t k = 0; k < bytes; ++k) byte(uint8_t(x >> (8 * k)));
  }
  // Takes the shortest form that holds n. Returns false, with nothing written, for a size above
  // 65535 that kLargeSizes lacks, such as 65537.
  bool size(uint64_t n) {
    if (n < kShortSizeLimit) {
      byte(uint8_t(n));
      return true;
    }
    if (n <= 0xFFFF) {
      byte(kShortSizeLimit);
      littleEndian(n, 2);
      return true;
    }
    for (size_t k = 0; k < 16; ++k) {
      if (kLargeSizes[k] == n) {
        byte(uint8_t(kLargeSizeCode + k));
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<uint8_t>& out_;
};

// Writes the first code that decodes to these bits in this class: uint8 255 gets code 8, because
// the largest finite double saturates to it. Comparing bits rather than values keeps -0 apart from
// +0 and lets NaNs match. What no code produces, such as the double 200, goes out raw as 0xFF and
// its bytes.
void encodeElement(Writer& out, uint64_t bits, ClassId id) {
  for (size_t k = 0; k < kSpecialCount; ++k) {
    if (bitsInClass(mexhost::bitsDouble(kSpecials[k]), id) == bits) {
      out.byte(uint8_t(k));
      return;
    }
  }
  for (size_t k = 0; k < kSmallIntegerCount; ++k) {
    if (bitsInClass(double(int(k) + kSmallIntegerBase), id) == bits) {
      out.byte(uint8_t(kSpecialCount + k));
      return;
    }
  }
  out.byte(kRawElement);
  out.littleEndian(bits, mexhost::elementSize(id));
}

void encodePlane(Writer& out, const std::vector<uint64_t>& plane, ClassId id) {
  // A fill takes at least two bytes, the code and one element, so a shorter tail of one-byte codes
  // would gain nothing. The doubles 5, 1, 1, 1 become 0x65, 0xFE, 0x02.
  constexpr size_t kShortestFill = 3;
  for (size_t k = 0; k < plane.size(); ++k) {
    const bool sameToEnd = std::all_of(plane.begin() + long(k), plane.end(), [&](uint64_t b) { return b == plane[k]; });
    if (sameToEnd && plane.size() - k >= kShortestFill) {
      out.byte(kFillElement);
      encodeElement(out, plane[k], id);
      return;
    }
    encodeElement(out, plane[k], id);
  }
}

uint8_t kindOf(const Value& v) {
  // Both flags are tested before the class, since these kinds share class Double and the search
  // below would settle on kDouble.
  if (v.isSparse) return kSparse;
  if (v.logicalMark) return kMarkedDouble;
  for (uint8_t kind = 0; kind < 16; ++kind)
    if (kind != kSparse && kind != kMarkedDouble && classOfKind(kind) == v.classId) return kind;
  return kDouble;
}

bool encodeValue(Writer& out, const Value& v, int depth, std::string& reason) {
  if (depth > kMaxDepth) {
    reason = "cells nested too deep";
    return false;
  }
  if (v.classId == ClassId::Other) {
    reason = "a class the fuzzer does not make";
    return false;
  }
  if (v.isSparse && v.classId != ClassId::Double) {
    reason = "a sparse array of class " + std::string(mexhost::className(v.classId));
    return false;
  }
  out.byte(uint8_t(kindOf(v) | (v.isComplex ? kComplexFlag : 0)));
  // decodeDims yields two to five extents, and exactly two for sparse, so other counts could not
  // be read back.
  if (v.dims.size() < 2 || v.dims.size() > 5 || (v.isSparse && v.dims.size() != 2)) {
    reason = "an array of " + std::to_string(v.dims.size()) + " extents";
    return false;
  }
  // Undoes the 2 + byte % 4 of decodeDims: two extents are written as 0, five as 3.
  out.byte(uint8_t(v.dims.size() - 2));
  for (size_t d : v.dims) {
    if (!out.size(d)) {
      reason = "an extent of " + std::to_string(d);
      return false;
    }
  }
  if (v.isSparse) {
    if (!out.size(v.ir.size())) {
      reason = "too many stored elements";
      return false;
    }
    // Writes row before column, the order decodeValue reads them in. Adding 1 to c, rather than
    // subtracting from the size, makes an empty jc give no iterations.
    for (size_t c = 0; c + 1 < v.jc.size(); ++c) {
      for (size_t k = v.jc[c]; k < v.jc[c + 1]; ++k) {
        if (!out.size(v.ir[k]) || !out.size(c)) {
          reason = "a stored element beyond the sizes the fuzzer writes";
          return false;
        }
      }
    }
  }
  for (const Value& cell : v.cells)
    if (!encodeValue(out, cell, depth + 1, reason)) return false;
  encodePlane(out, v.re, v.isSparse ? ClassId::Double : v.classId);
  // An empty plane writes no bytes, so a real value needs no test here.
  encodePlane(out, v.im, v.isSparse ? ClassId::Double : v.classId);
  return true;
}

}  // namespace

Call decode(const uint8_t* data, size_t size, const std::vector<std::string>& modules) {
  Reader in(data, size);
  Call call;
  // A name followed by a zero byte is tried first; otherwise one byte picks the module by index.
  for (const std::string& name : modules) {
    if (in.startsWith(name)) {
      call.module = name;
      in.skip(name.size() + 1);
      break;
    }
  }
  // Needs a non-empty module list, since the remainder is taken by its size.
  if (call.module.empty()) call.module = modules[in.byte() % modules.size()];
  const uint8_t counts = in.byte();
  // The flag and rounding bits add 4, 8 and 16 to the output count; the remainder removes them
  // only while kMaxOutputs + 1 divides 4.
  call.outputs = counts % (kMaxOutputs + 1);
  call.hostileFloatingPoint = (counts & kHostileFlag) != 0;
  if (call.hostileFloatingPoint) call.hostileRounding = kHostileRoundingOfBits[(counts >> kRoundingShift) & 3];
  const size_t inputs = in.byte() % (kMaxInputs + 1);
  for (size_t k = 0; k < inputs; ++k) call.inputs.push_back(decodeValue(in, 0));
  return call;
}

// On false, reason is set and bytes may hold part of a call, so use them only on true. The module
// name is not checked here: decode finds it again only if its own list contains it.
bool encode(const Call& call, std::vector<uint8_t>& bytes, std::string& reason) {
  bytes.clear();
  if (call.outputs < 0 || size_t(call.outputs) > kMaxOutputs) {
    reason = std::to_string(call.outputs) + " outputs";
    return false;
  }
  if (call.inputs.size() > kMaxInputs) {
    reason = std::to_string(call.inputs.size()) + " inputs";
    return false;
  }
  Writer out(bytes);
  for (char c : call.module) out.byte(uint8_t(c));
  // startsWith insists on this zero, which is why the trimming at the end stops short of it.
  out.byte(0);
  out.byte(uint8_t(call.outputs |
                   (call.hostileFloatingPoint ? kHostileFlag | hostileRoundingBits(call.hostileRounding) : 0)));
  out.byte(uint8_t(call.inputs.size()));
  for (const Value& v : call.inputs)
    if (!encodeValue(out, v, 0, reason)) return false;
  // Missing bytes read as zero: trailing zeros need not be written.
  while (bytes.size() > call.module.size() + 1 && bytes.back() == 0) bytes.pop_back();
  return true;
}

namespace {
// Reports class, flags and extents but no element values; a cell lists its contents in braces by
// recursion.
std::string describeValue(const Value& v) {
  std::string text = v.isSparse ? "sparse " : "";
  text += mexhost::className(v.classId);
  if (v.logicalMark) text += " (logical mark)";
  if (v.isComplex) text += " complex";
  text += " " + mexhost::dimsText(v.dims);
  if (v.classId == ClassId::Cell) {
    text += " {";
    for (size_t k = 0; k < v.cells.size(); ++k) text += (k ? ", " : "") + describeValue(v.cells[k]);
    text += "}";
  }
  return text;
}
}  // namespace

std::string describe(const Call& call) {
  std::string text = call.module + ": " + std::to_string(call.outputs) + " outputs, " +
                     std::to_string(call.inputs.size()) + " inputs" +
                     (call.hostileFloatingPoint
                          ? std::string(", hostile floating-point state rounding ") + ownhost::roundingName(call.hostileRounding)
                          : "");
  for (size_t k = 0; k < call.inputs.size(); ++k)
    text += "\n  input " + std::to_string(k + 1) + ": " + describeValue(call.inputs[k]);
  return text;
}

}  // namespace fuzzcall
