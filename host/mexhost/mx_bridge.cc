/*
 * Converts between Value, which keeps elements as 64-bit words, and the mxArray blocks of the
 * host. toMxArray creates an array of the right class and size and then copies the raw element
 * bytes into it; fromMxArray reads class, extents and elements back. Both recurse through cells,
 * and sparse arrays take a path of their own because their element count comes from the column
 * starts and not from the extents. Host failures surface as std::runtime_error.
 */
#include "host/mexhost/mx_bridge.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace mexhost {
namespace {

mxClassID mxClassOf(ClassId id) {
  switch (id) {
    case ClassId::Double: return mxDOUBLE_CLASS;
    case ClassId::Single: return mxSINGLE_CLASS;
    case ClassId::Int8: return mxINT8_CLASS;
    case ClassId::UInt8: return mxUINT8_CLASS;
    case ClassId::Int16: return mxINT16_CLASS;
    case ClassId::UInt16: return mxUINT16_CLASS;
    case ClassId::Int32: return mxINT32_CLASS;
    case ClassId::UInt32: return mxUINT32_CLASS;
    case ClassId::Int64: return mxINT64_CLASS;
    case ClassId::UInt64: return mxUINT64_CLASS;
    case ClassId::Logical: return mxLOGICAL_CLASS;
    case ClassId::Char: return mxCHAR_CLASS;
    case ClassId::Cell: return mxCELL_CLASS;
    case ClassId::Struct: return mxSTRUCT_CLASS;
    case ClassId::Other: return mxUNKNOWN_CLASS;
  }
  return mxUNKNOWN_CLASS;
}

// Classes without a counterpart become Other; fromMxArray then keeps the host's class name beside
// it.
ClassId classOf(mxClassID id) {
  switch (id) {
    case mxDOUBLE_CLASS: return ClassId::Double;
    case mxSINGLE_CLASS: return ClassId::Single;
    case mxINT8_CLASS: return ClassId::Int8;
    case mxUINT8_CLASS: return ClassId::UInt8;
    case mxINT16_CLASS: return ClassId::Int16;
    case mxUINT16_CLASS: return ClassId::UInt16;
    case mxINT32_CLASS: return ClassId::Int32;
    case mxUINT32_CLASS: return ClassId::UInt32;
    case mxINT64_CLASS: return ClassId::Int64;
    case mxUINT64_CLASS: return ClassId::UInt64;
    case mxLOGICAL_CLASS: return ClassId::Logical;
    case mxCHAR_CLASS: return ClassId::Char;
    case mxCELL_CLASS: return ClassId::Cell;
    case mxSTRUCT_CLASS: return ClassId::Struct;
    default: return ClassId::Other;
  }
}

// Wraps each create call below, so a null result becomes an exception before anything touches the
// array.
mxArray* made(mxArray* a, const char* what) {
  if (a == nullptr) throw std::runtime_error(std::string("the host could not make a ") + what + " array");
  return a;
}

// Columns of the first two-dimensional view: all extents past the first.
size_t trailingCount(const std::vector<size_t>& dims) {
  // For 2x3x4 this gives 12: the array is made as 2x12 and setDims then turns it into 2x3x4 with
  // the same 24 elements.
  size_t n = 1;
  for (size_t k = 1; k < dims.size(); ++k) n *= dims[k];
  return n;
}

// Takes over cleanup on failure: the array is already destroyed when this throws, so a caller must
// not destroy it again.
void setDims(mxArray* a, const std::vector<size_t>& dims) {
  if (mxSetDimensions_730(a, dims.data(), dims.size()) != 0) {
    mxDestroyArray(a);
    throw std::runtime_error("the host could not set the size " + dimsText(dims));
  }
}

void writeWords(void* storage, size_t bytes, const std::vector<uint64_t>& words) {
  if (words.empty()) return;
  if (storage == nullptr) throw std::runtime_error("the host gave an array without storage");
  unsigned char* out = static_cast<unsigned char*>(storage);
  // Copies the first bytes of each word in memory order, which on a little-endian machine are its
  // low bytes: the 2-byte element 0x0041 comes from the word 0x0041. bytes must not exceed 8.
  for (size_t k = 0; k < words.size(); ++k) std::memcpy(out + k * bytes, &words[k], bytes);
}

std::vector<uint64_t> readWords(const void* storage, size_t bytes, size_t count) {
  // Starting from zero leaves the unread high bytes clear, so an int8 of -1 becomes the word 0xFF
  // and is not sign-extended.
  std::vector<uint64_t> words(count, 0);
  if (count == 0) return words;
  if (storage == nullptr) throw std::runtime_error("an output array has no storage for its elements");
  const unsigned char* in = static_cast<const unsigned char*>(storage);
  for (size_t k = 0; k < count; ++k) std::memcpy(&words[k], in + k * bytes, bytes);
  return words;
}

mxArray* sparseArray(const Value& v) {
  size_t m = v.dims[0], n = v.dims[1];
  size_t stored = v.ir.size();
  // Asks for room for at least one element even when none is stored. The jc and ir entries are
  // then copied as raw mwIndex values, and the element values as 8-byte doubles.
  mxArray* a = made(mxCreateSparse_730(m, n, stored > 0 ? stored : 1, v.isComplex ? mxCOMPLEX : mxREAL), "sparse");
  std::memcpy(mxGetJc_730(a), v.jc.data(), v.jc.size() * sizeof(mwIndex));
  if (stored > 0) std::memcpy(mxGetIr_730(a), v.ir.data(), stored * sizeof(mwIndex));
  writeWords(mxGetPr(a), 8, v.re);
  if (v.isComplex) writeWords(mxGetPi(a), 8, v.im);
  return a;
}

}  // namespace

mxArray* toMxArray(const Value& v) {
  size_t rows = v.dims[0], columns = trailingCount(v.dims);
  size_t count = elementCount(v.dims);
  mxArray* a = nullptr;
  switch (v.classId) {
    case ClassId::Cell:
      a = made(mxCreateCellMatrix_730(rows, columns), "cell");
      setDims(a, v.dims);
      for (size_t k = 0; k < v.cells.size(); ++k) {
        mxArray* element;
        try {
          // When an element fails, destroying the cell array also destroys the elements already
          // placed in it. Once mxSetCell_730 has run, the element belongs to the cell array.
          element = toMxArray(v.cells[k]);
        } catch (...) {
          mxDestroyArray(a);
          throw;
        }
        mxSetCell_730(a, k, element);
      }
      return a;
    case ClassId::Struct:
      // The struct is made with no fields, so only its extents are carried over.
      a = made(mxCreateStructMatrix(rows, columns, 0, nullptr), "struct");
      setDims(a, v.dims);
      return a;
    case ClassId::Other: throw std::runtime_error("values of an unknown class cannot be passed to a module");
    case ClassId::Char:
      // A placeholder text of the right length, then the actual code units.
      a = made(mxCreateString(std::string(count, 'a').c_str()), "char");
      setDims(a, v.dims);
      break;
    case ClassId::Logical:
      a = made(mxCreateLogicalMatrix_730(rows, columns), "logical");
      setDims(a, v.dims);
      break;
    default:
      if (v.isSparse) return sparseArray(v);
      a = made(mxCreateNumericArray_730(v.dims.size(), v.dims.data(), mxClassOf(v.classId),
                                        v.isComplex ? mxCOMPLEX : mxREAL),
               className(v.classId));
      break;
  }
  try {
    // The array is still owned here, so a write that finds no storage has to destroy it before
    // passing the error on.
    writeWords(mxGetData(a), elementSize(v.classId), v.re);
    if (v.isComplex) writeWords(mxGetImagData(a), elementSize(v.classId), v.im);
  } catch (...) {
    mxDestroyArray(a);
    throw;
  }
  if (v.logicalMark) mxSetLogical(a);
  return a;
}

Value fromMxArray(const mxArray* a) {
  Value v;
  v.classId = classOf(mxGetClassID(a));
  if (v.classId == ClassId::Other) v.otherClassName = mxGetClassName(a);
  const mwSize* dims = mxGetDimensions_730(a);
  v.dims.assign(dims, dims + mxGetNumberOfDimensions_730(a));
  size_t count = elementCount(v.dims);
  if (v.classId == ClassId::Cell) {
    for (size_t k = 0; k < count; ++k) {
      const mxArray* element = mxGetCell_730(a, k);
      // A cell slot the module never filled is a null pointer and is read as an empty double.
      v.cells.push_back(element == nullptr ? emptyDouble() : fromMxArray(element));
    }
    return v;
  }
  size_t bytes = elementSize(v.classId);
  // A class with no element size has no words to read, so only its class and extents are kept.
  if (bytes == 0) return v;
  v.isComplex = mxIsComplex(a);
  // The mark is recorded only for doubles; a value of the logical class already says so through
  // its class.
  v.logicalMark = v.classId == ClassId::Double && mxIsLogical(a);
  v.isSparse = mxIsSparse(a);
  if (v.isSparse) {
    if (v.dims.size() != 2) throw std::runtime_error("a sparse output has more than two dimensions");
    size_t columns = v.dims[1];
    const mwIndex* jc = mxGetJc_730(a);
    if (jc == nullptr) throw std::runtime_error("a sparse output has no column starts");
    // There is one start per column plus a final total. A 3x2 matrix with starts 0, 1, 3 has 3
    // stored elements, and that total replaces the 6 counted from the extents.
    v.jc.assign(jc, jc + columns + 1);
    count = v.jc.back();
    // The total comes from what the module wrote, so it is compared with the allocated room before
    // the row indices and elements are read.
    if (count > mxGetNzmax(a)) throw std::runtime_error("a sparse output claims more elements than it has room for");
    const mwIndex* ir = mxGetIr_730(a);
    if (count > 0 && ir == nullptr) throw std::runtime_error("a sparse output has no row indices");
    v.ir.assign(ir, ir + count);
  }
  v.re = readWords(mxGetData(a), bytes, count);
  if (v.isComplex) v.im = readWords(mxGetImagData(a), bytes, count);
  return v;
}

}  // namespace mexhost
