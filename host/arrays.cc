// Host arrays: creation, shape, planes, tests, and both size forms of the
// size-bearing operations (the plain names are the 32-bit form).
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "host/internal.h"
#include "host/state.h"

using ownhost::raiseError;

namespace ownhost {
namespace detail {

namespace {

// Bytes of one element of a class whose elements live in planes; 0 for the
// others.
size_t classElementSize(mxClassID id) {
  // A result of 0 also serves as a refusal: createDense raises an error on it, so cell, struct,
  // function handle and unknown classes never get a plane.
  switch (id) {
    case mxDOUBLE_CLASS: return 8;
    case mxSINGLE_CLASS: return 4;
    case mxLOGICAL_CLASS: return 1;
    case mxCHAR_CLASS: return 2;
    case mxINT8_CLASS: case mxUINT8_CLASS: return 1;
    case mxINT16_CLASS: case mxUINT16_CLASS: return 2;
    case mxINT32_CLASS: case mxUINT32_CLASS: return 4;
    case mxINT64_CLASS: case mxUINT64_CLASS: return 8;
    default: return 0;
  }
}

// Saturates instead of wrapping. With a = SIZE_MAX and b = 2 the quotient is 1, 2 exceeds it, and
// the result stays SIZE_MAX, so an overflow early in a chain of factors is still visible at the
// end. A later factor of 0 brings the product back to 0. Callers treat SIZE_MAX itself as too
// large.
size_t multiplyOrMax(size_t a, size_t b) {
  if (a != 0 && b > SIZE_MAX / a) return SIZE_MAX;
  return a * b;
}

}  // namespace

// Looks up the address only and does not read through it, so it can be asked about a pointer whose
// array has already been destroyed.
bool isLiveArray(const mxArray* a) { return a && state().arrays.count(a) != 0; }

// Registers the array as live and with the scope that is to release it. Scope id 0 means that no
// call owns it. The serial tells apart two arrays that had the same address at different times;
// the CallResult destructor relies on this before it destroys an output.
mxArray* newArray(mxClassID classID) {
  mxArray* a = new mxArray_tag;
  a->classID = classID;
  a->serial = ++state().nextSerial;
  Scope* scope = creationScope();
  a->scope = scope ? scope->id : 0;
  if (scope) scope->arrays.push_back(a);
  state().arrays.insert(a);
  return a;
}

// Takes the array out of its container, destroys its elements recursively, gives up its planes and
// only then drops it from the live set. The caller must pass a live array; checks on pinned values
// and on ownership are made in mxDestroyArray, not here.
void destroyArray(mxArray* a) {
  if (a->parent) {
    // The container outlives this array, so its slot is emptied; otherwise it would keep a pointer
    // to a destroyed element.
    for (mxArray*& slot : a->parent->slots)
      if (slot == a) slot = nullptr;
    a->parent = nullptr;
  }
  for (mxArray*& child : a->slots) {
    if (child && isLiveArray(child)) {
      // Cutting the link first keeps the recursive call from searching this array's slots again
      // for every element.
      child->parent = nullptr;
      destroyArray(child);
    }
    child = nullptr;
  }
  for (int plane = 0; plane < 2; ++plane) {
    // During a call the block is only marked as freed and stays allocated until the call ends;
    // outside a call its memory is released at once.
    if (a->planes[plane]) retireBlock(a->planes[plane]);
    a->planes[plane] = nullptr;
  }
  state().arrays.erase(a);
  if (Scope* scope = callScope())
    scope->zombies.push_back(a);  // deleted when the call ends: its address is not reused before
  else
    delete a;
}

// The product saturates at SIZE_MAX, which callers must test before they allocate. An empty list
// gives 1, but normalizeDims turns such a list into 0 by 0 before it is counted.
size_t elementCount(const std::vector<size_t>& dims) {
  size_t n = 1;
  for (size_t d : dims) n = multiplyOrMax(n, d);
  return n;
}

size_t elementSize(const mxArray* a) {
  // The elements of these two classes are the pointers in slots, not values in a plane.
  if (a->classID == mxCELL_CLASS || a->classID == mxSTRUCT_CLASS) return sizeof(mxArray*);
  return classElementSize(a->classID);
}

// Gives every list at least two dimensions, which code reading dims[0] and dims[1] directly
// depends on. An empty list becomes {0, 0}, {5} becomes {5, 1}, and {2, 3, 1, 1} loses its
// trailing ones and becomes {2, 3}. A trailing one in second place stays.
std::vector<size_t> normalizeDims(std::vector<size_t> dims) {
  if (dims.empty()) dims = {0, 0};
  if (dims.size() == 1) dims.push_back(1);
  while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
  return dims;
}

// While narrowIndices is set, the 32-bit vectors are the ones a module may have written to, so
// they are copied back over jc and ir. The flag stays set, so a later call picks up later writes
// too. Negative entries become 0. Code that reads jc or ir must call this first.
void syncIndices(const mxArray* a) {
  if (!a->narrowIndices) return;
  for (size_t i = 0; i < a->jc.size() && i < a->jc32.size(); ++i) a->jc[i] = a->jc32[i] < 0 ? 0 : size_t(a->jc32[i]);
  for (size_t i = 0; i < a->ir.size() && i < a->ir32.size(); ++i) a->ir[i] = a->ir32[i] < 0 ? 0 : size_t(a->ir32[i]);
}

// Makes a deep copy that belongs to the current creation scope. The copy has its own serial and no
// parent, and the pinned mark is not carried over, so a copy of a workspace value is an ordinary
// array.
mxArray* duplicateArray(const mxArray* a) {
  // Brings jc and ir up to date first, because the copy takes only these and not the 32-bit
  // vectors.
  syncIndices(a);
  mxArray* d = newArray(a->classID);
  d->complex = a->complex;
  d->logicalMark = a->logicalMark;
  d->sparse = a->sparse;
  d->dims = a->dims;
  d->nzmax = a->nzmax;
  d->jc = a->jc;
  d->ir = a->ir;
  d->fieldNames = a->fieldNames;
  for (int plane = 0; plane < 2; ++plane) {
    const void* p = a->planes[plane];
    if (!p) continue;
    const Block* block = findBlock(p);
    // The size comes from the block and not from the dimensions, since a module may have attached
    // a block larger or smaller than the shape needs.
    const size_t size = block ? block->size : 0;
    void* q = allocateBlock(size, false, "mxDuplicateArray");
    std::memcpy(q, p, size);
    Block* copy = findBlock(q);
    // Without an owner the block would count as left behind by the module, and finishCall would
    // free it under the copy.
    copy->owner = d;
    copy->plane = plane;
    d->planes[plane] = q;
  }
  d->slots.assign(a->slots.size(), nullptr);
  for (size_t i = 0; i < a->slots.size(); ++i) {
    // Elements that are no longer live are not followed; their slots stay null in the copy.
    if (a->slots[i] && isLiveArray(a->slots[i])) {
      d->slots[i] = duplicateArray(a->slots[i]);
      d->slots[i]->parent = d;
    }
  }
  return d;
}

// Returns an empty string when the planes and index vectors fit the shape, otherwise a phrase that
// finishCall puts into its misuse report before it drops the output. It is needed because shape,
// planes and indices can each be changed separately by a module.
std::string checkArrayStorage(const mxArray* a) {
  if (a->classID == mxCELL_CLASS || a->classID == mxSTRUCT_CLASS) return "";
  const size_t esize = classElementSize(a->classID);
  const int planes = a->complex ? 2 : 1;
  if (a->sparse) {
    syncIndices(a);
    const size_t m = a->dims[0], n = a->dims[1];
    // The lengths come first because the tests below index by them: jc needs one entry per column
    // plus a final end, so 3 columns need 4 entries.
    if (a->jc.size() != n + 1 || a->ir.size() < a->nzmax) return "a sparse array with index vectors of the wrong length";
    if (a->jc[0] != 0) return "a sparse array whose first column start is not 0";
    for (size_t j = 0; j < n; ++j)
      if (a->jc[j + 1] < a->jc[j]) return "a sparse array with decreasing column starts";
    // The last column start is the number of stored elements. With this bound and the length test
    // on ir above, the loop over the row indices stays inside ir.
    if (a->jc[n] > a->nzmax) return "a sparse array with more stored elements than nzmax";
    for (size_t k = 0; k < a->jc[n]; ++k)
      if (a->ir[k] >= m) return "a sparse array with a row index beyond its rows";
    for (int plane = 0; plane < planes; ++plane) {
      const Block* block = a->planes[plane] ? findBlock(a->planes[plane]) : nullptr;
      // The division counts whole elements only: a block of 20 bytes holds 2 doubles, not 2.5.
      if (!block || block->size / esize < a->nzmax)
        return std::string("a sparse array whose ") + (plane ? "imaginary" : "real") + " plane holds fewer than nzmax values";
    }
    return "";
  }
  const size_t count = elementCount(a->dims);
  // An empty array may lack planes, as createDense allocates none for it.
  if (count == 0) return "";
  for (int plane = 0; plane < planes; ++plane) {
    const char* which = plane ? "imaginary" : "real";
    if (!a->planes[plane]) return std::string("an array of ") + std::to_string(count) + " elements without a " + which + " plane";
    const Block* block = findBlock(a->planes[plane]);
    if (!block || block->size / esize < count)
      return std::string("an array of ") + std::to_string(count) + " elements whose " + which + " plane holds fewer";
  }
  return "";
}

// Differs from mxGetClassName in telling sparse arrays and marked doubles apart from full doubles.
// The builtin function registered in call.cc compares the result with "double" to find the first
// argument of another kind.
std::string describeClass(const mxArray* a) {
  if (!a || !isLiveArray(a)) return "unknown";
  if (a->sparse) return a->classID == mxLOGICAL_CLASS ? "sparse logical" : "sparse double";
  if (a->classID == mxDOUBLE_CLASS && a->logicalMark) return "logical";
  return mxGetClassName(a);
}

}  // namespace detail
}  // namespace ownhost

using namespace ownhost::detail;

namespace {

// A dense array of a class with planes, zero-filled; no planes when empty.
mxArray* createDense(std::vector<size_t> dims, mxClassID classID, mxComplexity flag, const char* who) {
  const size_t esize = classElementSize(classID);
  if (esize == 0)
    raiseError(std::string(who) + ": the own host cannot make a numeric array of class id " + std::to_string(int(classID)) + ".");
  dims = normalizeDims(std::move(dims));
  const size_t count = elementCount(dims);
  const size_t bytes = multiplyOrMax(count, esize);
  // Both tests run before newArray, so a refused size leaves no half-made array registered. The
  // count is tested on its own as well as the byte size.
  if (count == SIZE_MAX || bytes == SIZE_MAX) raiseError(std::string(who) + ": out of memory (the array is too large).",
      "Octave:bad-alloc");
  mxArray* a = newArray(classID);
  a->dims = dims;
  a->complex = flag == mxCOMPLEX;
  if (count > 0) {
    for (int plane = 0; plane < (a->complex ? 2 : 1); ++plane) {
      void* p = allocateBlock(bytes, true, who);
      Block* block = findBlock(p);
      // Setting the owner ties the block to the array: mxFree refuses it, and at the end of a call
      // it follows the array instead of being released.
      block->owner = a;
      block->plane = plane;
      a->planes[plane] = p;
    }
  }
  return a;
}

// Converts 32-bit dimensions, with negative ones taken as 0: {3, -1} becomes {3, 0}, an empty
// array. A null pointer gives an empty list, which normalizeDims later makes 0 by 0.
std::vector<size_t> dims700(int ndim, const int* dims) {
  std::vector<size_t> out;
  for (int i = 0; dims && i < ndim; ++i) out.push_back(dims[i] < 0 ? 0 : size_t(dims[i]));
  return out;
}

size_t size700(int n) { return n < 0 ? 0 : size_t(n); }

// Slots start as null, so an element that was never set reads back as a null pointer.
mxArray* createCell(size_t m, size_t n) {
  const size_t count = multiplyOrMax(m, n);
  if (count == SIZE_MAX) raiseError("mxCreateCellMatrix: out of memory (the array is too large).", "Octave:bad-alloc");
  mxArray* a = newArray(mxCELL_CLASS);
  a->dims = {m, n};
  a->slots.assign(count, nullptr);
  return a;
}

mxArray* createSparse(size_t m, size_t n, size_t nzmax, mxComplexity flag) {
  if (nzmax == 0) nzmax = 1;  // a sparse array always holds room for one value
  // The test on n is needed besides the product: with m = 0 the product is 0 for any n, yet n + 1
  // below would wrap to 0 if n were SIZE_MAX.
  if (multiplyOrMax(m, n) == SIZE_MAX || n == SIZE_MAX || uint64_t(nzmax) > (uint64_t(1) << 40))
    raiseError("mxCreateSparse: out of memory (the array is too large).", "Octave:bad-alloc");
  mxArray* a = newArray(mxDOUBLE_CLASS);
  a->sparse = true;
  a->dims = {m, n};
  a->nzmax = nzmax;
  a->complex = flag == mxCOMPLEX;
  // Entries jc[j] to jc[j + 1] - 1 of ir and the planes belong to column j, so all zeros means
  // that no column has a stored element yet.
  a->jc.assign(n + 1, 0);
  a->ir.assign(nzmax, 0);
  for (int plane = 0; plane < (a->complex ? 2 : 1); ++plane) {
    void* p = allocateBlock(nzmax * sizeof(double), true, "mxCreateSparse");
    Block* block = findBlock(p);
    block->owner = a;
    block->plane = plane;
    a->planes[plane] = p;
  }
  return a;
}

// Returns 0 on success and 1 on refusal. Only the shape, the column starts and the slots change;
// planes are not resized. A module that enlarges a dense array must attach larger blocks as well,
// or checkArrayStorage will reject it as an output.
int setDimensions(mxArray* a, std::vector<size_t> dims) {
  if (!a || !isLiveArray(a)) return 1;
  dims = normalizeDims(std::move(dims));
  const size_t count = elementCount(dims);
  if (count == SIZE_MAX) return 1;
  if (a->sparse) {
    if (dims.size() > 2) return 1;
    // The module's 32-bit writes are saved before jc is resized, then the wide vectors take over.
    // The narrow ones are rebuilt at the next 32-bit request.
    syncIndices(a);
    a->narrowIndices = false;
    // New columns repeat the last start and are therefore empty: {0, 2, 3} for 2 columns becomes
    // {0, 2, 3, 3, 3} for 4. Fewer columns simply cut the vector.
    const size_t last = a->jc.empty() ? 0 : a->jc.back();
    a->jc.resize(dims[1] + 1, last);
  }
  if ((a->classID == mxCELL_CLASS || a->classID == mxSTRUCT_CLASS)) {
    // A struct array needs one slot per element and field, a cell array one per element.
    const size_t slots = multiplyOrMax(count, a->classID == mxSTRUCT_CLASS ? a->fieldNames.size() : 1);
    if (slots == SIZE_MAX) return 1;
    if (slots > a->slots.size()) a->slots.resize(slots, nullptr);  // never shrinks: elements stay owned
  }
  a->dims = dims;
  return 0;
}

bool isDataClass(const mxArray* a) { return a->classID != mxCELL_CLASS && a->classID != mxSTRUCT_CLASS; }

template <typename T>
double firstAs(const void* p) {
  // Copying the bytes reads the value without assuming that the block was written as type T. The
  // conversion to double rounds 64-bit integers that need more than 53 bits.
  T v;
  std::memcpy(&v, p, sizeof v);
  return double(v);
}

// The index vectors as a module bound to 32-bit sizes sees them.
void narrowIndices(const mxArray* a) {
  // The vectors are already handed out in this form; filling them again would overwrite what the
  // module wrote into them.
  if (a->narrowIndices) return;
  a->jc32.assign(a->jc.size(), 0);
  a->ir32.assign(a->ir.size(), 0);
  // Values beyond the int range are held at INT_MAX rather than wrapping to a negative number.
  for (size_t i = 0; i < a->jc.size(); ++i) a->jc32[i] = a->jc[i] > size_t(INT_MAX) ? INT_MAX : int(a->jc[i]);
  for (size_t i = 0; i < a->ir.size(); ++i) a->ir32[i] = a->ir[i] > size_t(INT_MAX) ? INT_MAX : int(a->ir[i]);
  a->narrowIndices = true;
}

// The order matters: syncIndices does nothing once the flag is cleared, so clearing it first would
// lose the module's 32-bit writes.
void widenIndices(const mxArray* a) {
  syncIndices(a);
  a->narrowIndices = false;
}

// Stores value in slot index of the cell (or struct) a, as mxSetCell does.
void setSlot(mxArray* a, size_t index, mxArray* value, const char* who) {
  const std::string name(who);
  if (!a || !isLiveArray(a) || a->classID != mxCELL_CLASS) {
    reportMisuse(name + ": not a cell array");
    return;
  }
  // Both bounds are needed, since setDimensions keeps surplus slots when a cell shrinks: after
  // going from 6 to 4 elements, index 5 still has a slot but is no longer an element.
  if (index >= a->slots.size() || index >= elementCount(a->dims)) {
    reportMisuse(name + ": index " + std::to_string(index) + " beyond the cell's " +
                 std::to_string(elementCount(a->dims)) + " elements");
    return;
  }
  if (value && !isLiveArray(value)) {
    reportMisuse(name + ": not an array the host knows");
    return;
  }
  // Walks from the cell up through its containers. Storing any of these would close a ring, and
  // the recursive copy and destroy functions would not end.
  for (const mxArray* up = a; up; up = up->parent) {
    if (up == value) {
      reportMisuse(name + ": a cell stored inside itself");
      return;
    }
  }
  mxArray* old = a->slots[index];
  // Storing an element again where it already sits must stop here; further down its parent would
  // make it look foreign and it would be replaced by a copy.
  if (old == value) return;
  if (value) {
    // An array made here and held by nothing else moves in; any other one
    // (an input, a workspace value, an element of another container) is
    // stored as a copy, so no array ever has two owners.
    Scope* scope = creationScope();
    const uint64_t here = scope ? scope->id : 0;
    bool isInput = false;
    if (Scope* call = callScope())
      for (const mxArray* in : call->inputs) isInput = isInput || in == value;
    if (value->scope != here || value->parent || value->pinned || isInput) value = duplicateArray(value);
    value->parent = a;
  }
  a->slots[index] = value;
  if (old) old->parent = nullptr;  // the module still owns it; released with the call
}

}  // namespace

// --- creation -------------------------------------------------------------------
mxArray* mxCreateDoubleMatrix_730(mwSize m, mwSize n, mxComplexity flag) {
  return createDense({m, n}, mxDOUBLE_CLASS, flag, "mxCreateDoubleMatrix");
}
mxArray* mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag) {
  return createDense({size700(m), size700(n)}, mxDOUBLE_CLASS, flag, "mxCreateDoubleMatrix");
}
mxArray* mxCreateNumericMatrix_730(mwSize m, mwSize n, mxClassID classid, mxComplexity flag) {
  return createDense({m, n}, classid, flag, "mxCreateNumericMatrix");
}
mxArray* mxCreateNumericMatrix_700(int m, int n, mxClassID classid, mxComplexity flag) {
  return createDense({size700(m), size700(n)}, classid, flag, "mxCreateNumericMatrix");
}
mxArray* mxCreateNumericArray_730(mwSize ndim, const mwSize* dims, mxClassID classid, mxComplexity flag) {
  std::vector<size_t> d;
  // Without a dims pointer ndim is ignored and the array is 0 by 0.
  if (dims) d.assign(dims, dims + ndim);
  return createDense(d, classid, flag, "mxCreateNumericArray");
}
mxArray* mxCreateNumericArray_700(int ndim, const int* dims, mxClassID classid, mxComplexity flag) {
  return createDense(dims700(ndim, dims), classid, flag, "mxCreateNumericArray");
}
mxArray* mxCreateLogicalMatrix_730(mwSize m, mwSize n) {
  return createDense({m, n}, mxLOGICAL_CLASS, mxREAL, "mxCreateLogicalMatrix");
}
mxArray* mxCreateLogicalMatrix_700(int m, int n) {
  return createDense({size700(m), size700(n)}, mxLOGICAL_CLASS, mxREAL, "mxCreateLogicalMatrix");
}
mxArray* mxCreateCellMatrix_730(mwSize m, mwSize n) { return createCell(m, n); }
mxArray* mxCreateCellMatrix_700(int m, int n) { return createCell(size700(m), size700(n)); }
mxArray* mxCreateSparse_730(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag) {
  return createSparse(m, n, nzmax, flag);
}
mxArray* mxCreateSparse_700(int m, int n, int nzmax, mxComplexity flag) {
  return createSparse(size700(m), size700(n), size700(nzmax), flag);
}

mxArray* mxCreateString(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  // Null and empty text both give a 0 by 0 array without a plane; the loop below then does not
  // run. The text is stored as one row without its terminator.
  mxArray* a = createDense(length ? std::vector<size_t>{1, length} : std::vector<size_t>{0, 0}, mxCHAR_CLASS,
                           mxREAL, "mxCreateString");
  mxChar* chars = static_cast<mxChar*>(a->planes[0]);
  // The cast keeps bytes above 127 positive: 0xE9 is stored as 233 and not sign-extended to
  // 0xFFE9.
  for (size_t i = 0; i < length; ++i) chars[i] = static_cast<unsigned char>(text[i]);
  return a;
}

mxArray* mxCreateStructMatrix(size_t m, size_t n, int nfields, const char** fieldnames) {
  if (nfields < 0) nfields = 0;
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (int i = 0; i < nfields; ++i) {
    // The names are checked before newArray, so an error leaves no array behind.
    if (!fieldnames || !fieldnames[i] || !*fieldnames[i]) raiseError("mxCreateStructMatrix: a field name is missing.");
    if (!seen.insert(fieldnames[i]).second)
      raiseError(std::string("mxCreateStructMatrix: the field name '") + fieldnames[i] + "' appears twice.");
    names.push_back(fieldnames[i]);
  }
  // One slot per element and field: 2 by 3 with 4 fields gives 24.
  const size_t slots = multiplyOrMax(multiplyOrMax(m, n), size_t(nfields));
  if (slots == SIZE_MAX) raiseError("mxCreateStructMatrix: out of memory (the array is too large).",
      "Octave:bad-alloc");
  mxArray* a = newArray(mxSTRUCT_CLASS);
  a->dims = {m, n};
  a->fieldNames = names;
  a->slots.assign(slots, nullptr);
  return a;
}

mxArray* mxDuplicateArray(const mxArray* a) {
  if (!a) return nullptr;
  if (!isLiveArray(a)) {
    reportMisuse("mxDuplicateArray: not an array the host knows");
    return nullptr;
  }
  return duplicateArray(a);
}

// Applies the rules for a module before destroyArray runs: the array must be live, must not be a
// stored workspace value and, during a call, must have been made by that same call. Each breach is
// reported and leaves the array untouched. Null is ignored.
void mxDestroyArray(mxArray* a) {
  if (!a) return;
  if (!isLiveArray(a)) {
    reportMisuse("mxDestroyArray: an array the host does not know (destroyed twice?)");
    return;
  }
  if (a->pinned) {
    reportMisuse("mxDestroyArray: the stored value of a workspace variable");
    return;
  }
  if (Scope* scope = callScope()) {
    if (a->scope != scope->id) {
      reportMisuse("mxDestroyArray: an array the call did not make (an input?)");
      return;
    }
  }
  destroyArray(a);
}

// --- shape ----------------------------------------------------------------------
size_t mxGetM(const mxArray* a) { return a ? a->dims[0] : 0; }
// Folds all dimensions after the first into one: 2 by 3 by 4 gives 12.
size_t mxGetN(const mxArray* a) {
  if (!a) return 0;
  size_t n = 1;
  for (size_t i = 1; i < a->dims.size(); ++i) n *= a->dims[i];
  return n;
}
size_t mxGetNumberOfElements(const mxArray* a) { return a ? elementCount(a->dims) : 0; }
size_t mxGetElementSize(const mxArray* a) { return a ? elementSize(a) : 0; }
// A dense array has room for exactly its elements, so their count stands in for nzmax.
size_t mxGetNzmax(const mxArray* a) {
  if (!a) return 0;
  return a->sparse ? a->nzmax : elementCount(a->dims);
}

mwSize mxGetNumberOfDimensions_730(const mxArray* a) { return a ? a->dims.size() : 0; }
int mxGetNumberOfDimensions_700(const mxArray* a) { return a ? int(a->dims.size()) : 0; }
const mwSize* mxGetDimensions_730(const mxArray* a) { return a ? a->dims.data() : nullptr; }
// The 32-bit list is refilled on each request and belongs to the array. Writing to it does not
// change the shape, and a new request may move it.
const int* mxGetDimensions_700(const mxArray* a) {
  if (!a) return nullptr;
  a->dims32.resize(a->dims.size());
  for (size_t i = 0; i < a->dims.size(); ++i) a->dims32[i] = a->dims[i] > size_t(INT_MAX) ? INT_MAX : int(a->dims[i]);
  return a->dims32.data();
}
int mxSetDimensions_730(mxArray* a, const mwSize* dims, mwSize ndim) {
  std::vector<size_t> d;
  if (dims) d.assign(dims, dims + ndim);
  return setDimensions(a, d);
}
int mxSetDimensions_700(mxArray* a, const int* dims, int ndim) { return setDimensions(a, dims700(ndim, dims)); }

// --- class ----------------------------------------------------------------------
mxClassID mxGetClassID(const mxArray* a) { return a ? a->classID : mxUNKNOWN_CLASS; }

// Goes by the class id alone, so a double marked by mxSetLogical is still called "double" here,
// while describeClass says "logical".
const char* mxGetClassName(const mxArray* a) {
  switch (a ? a->classID : mxUNKNOWN_CLASS) {
    case mxCELL_CLASS: return "cell";
    case mxSTRUCT_CLASS: return "struct";
    case mxLOGICAL_CLASS: return "logical";
    case mxCHAR_CLASS: return "char";
    case mxDOUBLE_CLASS: return "double";
    case mxSINGLE_CLASS: return "single";
    case mxINT8_CLASS: return "int8";
    case mxUINT8_CLASS: return "uint8";
    case mxINT16_CLASS: return "int16";
    case mxUINT16_CLASS: return "uint16";
    case mxINT32_CLASS: return "int32";
    case mxUINT32_CLASS: return "uint32";
    case mxINT64_CLASS: return "int64";
    case mxUINT64_CLASS: return "uint64";
    case mxFUNCTION_CLASS: return "function_handle";
    default: return "unknown";
  }
}

// --- data -----------------------------------------------------------------------
double* mxGetPr(const mxArray* a) { return a && isDataClass(a) ? static_cast<double*>(a->planes[0]) : nullptr; }
double* mxGetPi(const mxArray* a) { return a && isDataClass(a) ? static_cast<double*>(a->planes[1]) : nullptr; }
void* mxGetData(const mxArray* a) {
  if (!a) return nullptr;
  // For cells and structs the data is the vector of element pointers itself, which setDimensions
  // may move when it grows.
  if (!isDataClass(a)) return a->slots.empty() ? nullptr : const_cast<mxArray**>(a->slots.data());
  return a->planes[0];
}
void* mxGetImagData(const mxArray* a) { return a && isDataClass(a) ? a->planes[1] : nullptr; }
void mxSetPr(mxArray* a, double* pr) { attachBlock(a, 0, pr, "mxSetPr"); }
// attachBlock also keeps the complex flag in step: a new imaginary plane sets it, a null pointer
// clears it and retires the old block.
void mxSetPi(mxArray* a, double* pi) { attachBlock(a, 1, pi, "mxSetPi"); }
void mxSetData(mxArray* a, void* data) { attachBlock(a, 0, data, "mxSetData"); }
void mxSetImagData(mxArray* a, void* data) { attachBlock(a, 1, data, "mxSetImagData"); }

double mxGetScalar(const mxArray* a) {
  if (!a || !isDataClass(a) || !a->planes[0]) return 0.0;
  // A dense array can be reshaped to empty and still hold a plane, so a plane alone does not prove
  // that there is a first element. For a sparse array the value read is the first stored one, not
  // necessarily that of row 1, column 1.
  if (!a->sparse && elementCount(a->dims) == 0) return 0.0;
  const void* p = a->planes[0];
  switch (a->classID) {
    case mxDOUBLE_CLASS: return firstAs<double>(p);
    case mxSINGLE_CLASS: return firstAs<float>(p);
    // Any nonzero byte counts as true, so a stored 7 gives 1.0.
    case mxLOGICAL_CLASS: return firstAs<uint8_t>(p) ? 1.0 : 0.0;
    case mxCHAR_CLASS: return firstAs<uint16_t>(p);
    case mxINT8_CLASS: return firstAs<int8_t>(p);
    case mxUINT8_CLASS: return firstAs<uint8_t>(p);
    case mxINT16_CLASS: return firstAs<int16_t>(p);
    case mxUINT16_CLASS: return firstAs<uint16_t>(p);
    case mxINT32_CLASS: return firstAs<int32_t>(p);
    case mxUINT32_CLASS: return firstAs<uint32_t>(p);
    case mxINT64_CLASS: return firstAs<int64_t>(p);
    case mxUINT64_CLASS: return firstAs<uint64_t>(p);
    default: return 0.0;
  }
}

// Switches both index vectors to the wide form. Writes made later through a pointer from the
// 32-bit functions are not read back, so a module should keep to one form. The same holds for
// mxGetIr_730.
mwIndex* mxGetJc_730(const mxArray* a) {
  if (!a || !a->sparse) return nullptr;
  widenIndices(a);
  return a->jc.data();
}
mwIndex* mxGetIr_730(const mxArray* a) {
  if (!a || !a->sparse) return nullptr;
  widenIndices(a);
  return a->ir.data();
}
// From here on the 32-bit vectors count as current, for ir as well as jc, and syncIndices reads
// the module's changes from them.
int* mxGetJc_700(const mxArray* a) {
  if (!a || !a->sparse) return nullptr;
  narrowIndices(a);
  return a->jc32.data();
}
int* mxGetIr_700(const mxArray* a) {
  if (!a || !a->sparse) return nullptr;
  narrowIndices(a);
  return a->ir32.data();
}

// --- cells ----------------------------------------------------------------------
mxArray* mxGetCell_730(const mxArray* a, mwIndex index) {
  // The count is tested besides the slots so that elements cut off by a smaller shape are not
  // reachable. The returned element still belongs to the cell.
  if (!a || a->classID != mxCELL_CLASS || index >= a->slots.size() || index >= elementCount(a->dims)) return nullptr;
  return a->slots[index];
}
mxArray* mxGetCell_700(const mxArray* a, int index) { return index < 0 ? nullptr : mxGetCell_730(a, size_t(index)); }
void mxSetCell_730(mxArray* a, mwIndex index, mxArray* value) { setSlot(a, index, value, "mxSetCell"); }
void mxSetCell_700(mxArray* a, int index, mxArray* value) {
  // Caught before the cast, which would turn -1 into SIZE_MAX and put that number into the report.
  if (index < 0) {
    reportMisuse("mxSetCell: a negative index");
    return;
  }
  setSlot(a, size_t(index), value, "mxSetCell");
}

// --- tests ----------------------------------------------------------------------
bool mxIsComplex(const mxArray* a) { return a && a->complex; }
bool mxIsDouble(const mxArray* a) { return a && a->classID == mxDOUBLE_CLASS; }
bool mxIsSingle(const mxArray* a) { return a && a->classID == mxSINGLE_CLASS; }
bool mxIsSparse(const mxArray* a) { return a && a->sparse; }
// Logical and char arrays do not count, but a double marked as logical does, so mxIsNumeric and
// mxIsLogical can both hold for one array.
bool mxIsNumeric(const mxArray* a) {
  if (!a) return false;
  switch (a->classID) {
    case mxDOUBLE_CLASS: case mxSINGLE_CLASS:
    case mxINT8_CLASS: case mxUINT8_CLASS: case mxINT16_CLASS: case mxUINT16_CLASS:
    case mxINT32_CLASS: case mxUINT32_CLASS: case mxINT64_CLASS: case mxUINT64_CLASS:
      return true;
    default:
      return false;
  }
}
bool mxIsLogical(const mxArray* a) { return a && (a->classID == mxLOGICAL_CLASS || a->logicalMark); }
bool mxIsChar(const mxArray* a) { return a && a->classID == mxCHAR_CLASS; }
bool mxIsCell(const mxArray* a) { return a && a->classID == mxCELL_CLASS; }
bool mxIsStruct(const mxArray* a) { return a && a->classID == mxSTRUCT_CLASS; }
// Null counts as empty, unlike in the tests above, where null gives false.
bool mxIsEmpty(const mxArray* a) { return !a || elementCount(a->dims) == 0; }
// A double array keeps its storage and carries the mark; an array of one
// byte per element becomes of the logical class, whose storage it already
// has. Other classes are left as they are.
void mxSetLogical(mxArray* a) {
  if (a && a->classID == mxDOUBLE_CLASS) a->logicalMark = true;
  if (a && a->classID == mxUINT8_CLASS) a->classID = mxLOGICAL_CLASS;
}

// --- values ---------------------------------------------------------------------
double mxGetNaN(void) {
  // The default NaN of the x87 and of the MATLAB host: quiet, sign bit set.
  const uint64_t bits = 0xFFF8000000000000ull;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}
double mxGetInf(void) { return std::numeric_limits<double>::infinity(); }

// --- the plain names: the 32-bit form --------------------------------------------
extern "C" {
// These names have C linkage, under which the two size forms could not share one name as
// overloads. Each forwards to its _700 function, so negative sizes and null pointers are handled
// there.
mxArray* mxCreateDoubleMatrix(int m, int n, mxComplexity flag) { return mxCreateDoubleMatrix_700(m, n, flag); }
mxArray* mxCreateNumericMatrix(int m, int n, mxClassID classid, mxComplexity flag) {
  return mxCreateNumericMatrix_700(m, n, classid, flag);
}
mxArray* mxCreateNumericArray(int ndim, const int* dims, mxClassID classid, mxComplexity flag) {
  return mxCreateNumericArray_700(ndim, dims, classid, flag);
}
mxArray* mxCreateLogicalMatrix(int m, int n) { return mxCreateLogicalMatrix_700(m, n); }
mxArray* mxCreateCellMatrix(int m, int n) { return mxCreateCellMatrix_700(m, n); }
mxArray* mxCreateSparse(int m, int n, int nzmax, mxComplexity flag) { return mxCreateSparse_700(m, n, nzmax, flag); }
int mxGetNumberOfDimensions(const mxArray* a) { return mxGetNumberOfDimensions_700(a); }
const int* mxGetDimensions(const mxArray* a) { return mxGetDimensions_700(a); }
int mxSetDimensions(mxArray* a, const int* dims, int ndim) { return mxSetDimensions_700(a, dims, ndim); }
int* mxGetJc(const mxArray* a) { return mxGetJc_700(a); }
int* mxGetIr(const mxArray* a) { return mxGetIr_700(a); }
mxArray* mxGetCell(const mxArray* a, int index) { return mxGetCell_700(a, index); }
void mxSetCell(mxArray* a, int index, mxArray* value) { mxSetCell_700(a, index, value); }
}
