// The host layer over Octave's own arrays (see gateway/hostlayer_native.h),
// and the call of a module through it.
#include "gateway/hostlayer.h"

#include <octave/oct.h>
#include <octave/lo-ieee.h>
#include <octave/ov-complex.h>
#include <octave/ov-cx-mat.h>
#include <octave/parse.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gateway/huge_pages.h"
#include "gateway/octave_front_end.h"
#include "gateway/octave_own_function.h"
#include "gateway/out_of_memory.h"

// An array as the gateway sees it: an argument (the value Octave passed), an
// output being built, or the result of a function the call was handed to.
class mxArray {
 public:
  dim_vector dims = dim_vector(0, 0);

  octave_value value;  // an argument, or a handed-on result
  bool isValue = false;
  std::string className;
  bool planesRead = false;
  NDArray realArgument;
  ComplexNDArray complexArgument;
  SparseMatrix sparseArgument;
  SparseComplexMatrix sparseComplexArgument;

  bool bytes = false;    // a logical result of one byte per element
  bool logical = false;  // a double result that carries the logical mark
  bool keepComplex = false;
  double* real = nullptr;
  double* imag = nullptr;
  uint8_t* byteBlock = nullptr;
  bool joined = false;  // real and imaginary parts live in complexOutput
  ComplexNDArray complexOutput;

  // A numeric array of any class as Octave keeps it (hostlayer::storageOf):
  // the array of its class that holds the elements, an input's or an
  // output's, and for an output the Octave value made of that array when
  // the call returns.
  bool storageRead = false;
  hostlayer::Storage storage{};
  std::shared_ptr<const void> storageOwner;
  octave_value (*numericValue)(const void* owner) = nullptr;

  bool logicalJoined = false;  // a logical result's values live in logicalOutput
  boolNDArray logicalOutput;
  bool sparse = false;  // a sparse result: sparseOutput
  SparseMatrix sparseOutput;
};

namespace hostlayer {
namespace {

// A plane handed to the gateway: its first element, its element count, the
// array that owns it (planes of this layer) and, where it is a view of
// interleaved complex storage, the first element's part there.
struct Plane {
  const void* start;
  mwSize count;
  NDArray owner;
  boolNDArray byteOwner;
  double* interleavedStart = nullptr;
  bool zero = false;      // all zeros until written by a kernel
  bool filled = false;    // written by a kernel
  bool attached = false;  // an output's part
  bool zeroOtherPart = false;
  mxArray* realOf = nullptr;  // the output whose real part it is
  uint8_t* logicalBytes = nullptr;  // where its values go as logical elements
};

// What one call of a module holds; released when the call ends, also when
// it ends in an error. Calls nest when a module hands a call on to a
// function that calls another module.
struct Call {
  const char* module;  // the module's name, for its messages
  std::deque<mxArray> arrays;
  std::deque<Plane> planes;
  std::deque<std::unique_ptr<uint8_t[]>> blocks;  // from newBlock, and copies of real parts
  Call* outer;
  explicit Call(const char* module);
  ~Call();
};

Call* currentCall = nullptr;
Call::Call(const char* name) : module(name), outer(currentCall) { currentCall = this; }
Call::~Call() { currentCall = outer; }

// What make() returns, an array of `bytes` bytes: memory that runs out
// (std::bad_alloc, which Octave would report without the module's name)
// ends the call with the module's out-of-memory message. What the call
// holds is released as the error unwinds it.
template <class Make>
auto allocatedOrFail(const char* module, uint64_t bytes, Make make) -> decltype(make()) {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    failOutOfMemory(module, bytes);
  }
}

// An array of n elements, n >= 1, left uninitialised for a kernel to fill:
// Octave's own constructors write every element first, a pass over memory
// that the modules' other hosts do not make.
template <class Values>
Values uninitialised(const char* module, const dim_vector& dims) {
  using Element = typename Values::element_type;
  const mwSize n = dims.numel();
  return allocatedOrFail(module, byteCount(static_cast<uint64_t>(n), sizeof(Element)), [n, &dims] {
    std::allocator<Element> allocator;
    Element* block = allocator.allocate(static_cast<size_t>(n));
    hugepages::advise(block, static_cast<size_t>(n) * sizeof(Element));
    return Values(Array<Element>(block, dims));
  });
}
template <class Values>
Values uninitialised(const char* module, mwSize n) {
  return uninitialised<Values>(module, dim_vector(n, 1));
}

Plane* findPlane(const void* start) {
  for (auto plane = currentCall->planes.rbegin(); plane != currentCall->planes.rend(); ++plane) {
    if (plane->start == start) return &*plane;
  }
  return nullptr;
}

Plane& addPlane(const void* start, mwSize count) {
  Plane& plane = currentCall->planes.emplace_back();
  plane.start = start;
  plane.count = count;
  return plane;
}

// Reads an argument's planes once: a real argument's NDArray in place, or a
// complex one's interleaved storage, seen as two planes; of a sparse
// argument, the values it stores.
void readPlanes(const mxArray* constArgument) {
  mxArray* argument = const_cast<mxArray*>(constArgument);
  if (argument->planesRead) return;
  argument->planesRead = true;
  const mwSize n = argument->dims.numel();
  if (argument->value.issparse()) {
    const mwSize stored = argument->value.nnz();
    if (argument->value.iscomplex()) {
      argument->sparseComplexArgument = argument->value.sparse_complex_matrix_value();
      double* parts = reinterpret_cast<double*>(const_cast<Complex*>(argument->sparseComplexArgument.data()));
      addPlane(parts, stored).interleavedStart = parts;
      addPlane(parts + 1, stored).interleavedStart = parts + 1;
    } else {
      argument->sparseArgument = argument->value.sparse_matrix_value();
      addPlane(argument->sparseArgument.data(), stored);
    }
  } else if (argument->value.iscomplex()) {
    argument->complexArgument = argument->value.complex_array_value();
    double* parts = reinterpret_cast<double*>(const_cast<Complex*>(argument->complexArgument.data()));
    addPlane(parts, n).interleavedStart = parts;
    addPlane(parts + 1, n).interleavedStart = parts + 1;
  } else {
    argument->realArgument = argument->value.array_value();
    addPlane(argument->realArgument.data(), n);
  }
}

mxArray* newArray() { return &currentCall->arrays.emplace_back(); }

mxArray* handedResult(const octave_value& value) {
  mxArray* result = newArray();
  result->value = value;
  result->isValue = true;
  return result;
}

// Once an output has both planes, its parts move into one interleaved
// array. Planes not yet written become views of it, which the kernel then
// fills chunk by chunk; planes already written are merged into it.
void joinParts(mxArray* out) {
  if (out->real == nullptr || out->imag == nullptr) return;
  Plane& re = *findPlane(out->real);
  Plane& im = *findPlane(out->imag);
  if (re.interleavedStart != nullptr && im.interleavedStart == re.interleavedStart + 1) {
    out->joined = true;  // joined while its kernel ran (native::keepDeferred)
    return;
  }
  if (!re.filled && !im.filled && !(re.zero && im.zero)) {
    // A zero part is written with the other part's chunks.
    out->complexOutput = uninitialised<ComplexNDArray>(currentCall->module, re.count);
    double* parts = reinterpret_cast<double*>(out->complexOutput.fortran_vec());
    re.interleavedStart = parts;
    im.interleavedStart = parts + 1;
    re.zeroOtherPart = im.zero;
    im.zeroOtherPart = re.zero;
  } else {
    out->complexOutput = uninitialised<ComplexNDArray>(currentCall->module, re.count);
    Complex* to = out->complexOutput.fortran_vec();
    const double* reParts = re.owner.data();
    const double* imParts = im.owner.data();
    for (mwSize k = 0; k < re.count; ++k) {
      to[k] = Complex(re.zero ? 0.0 : reParts[k], im.zero ? 0.0 : imParts[k]);
    }
  }
  out->joined = true;
}

// A double output that carries the logical mark becomes Octave's logical
// array at the end of the call. Where its plane is not yet written, the
// kernel's values go into that array chunk by chunk as it runs (and block
// by block through storeBlock), and the plane itself is never written.
void joinLogical(mxArray* out) {
  if (!out->logical || out->bytes || out->real == nullptr || out->logicalJoined) return;
  Plane& plane = *findPlane(out->real);
  if (plane.filled || plane.zero) return;
  out->logicalOutput = uninitialised<boolNDArray>(currentCall->module, plane.count);
  plane.logicalBytes = reinterpret_cast<uint8_t*>(out->logicalOutput.fortran_vec());
  out->logicalJoined = true;
}

// The Octave value of an output when the call returns.
octave_value valueOf(const mxArray* out) {
  if (out->numericValue != nullptr) return out->numericValue(out->storageOwner.get());
  if (out->isValue) return out->value;
  if (out->sparse) return out->sparseOutput;
  const dim_vector& dims = out->dims;
  if (out->bytes) {
    if (out->byteBlock == nullptr) return boolNDArray(dims);
    return boolNDArray(findPlane(out->byteBlock)->byteOwner.reshape(dims));
  }
  if (out->joined) {
    const ComplexNDArray values(out->complexOutput.reshape(dims));
    // Octave makes a complex array whose imaginary parts are all zero real,
    // and one of one element a complex scalar; a result that must stay
    // complex is built as Octave's own `complex` builds it, so that it also
    // shows as Octave shows its values.
    if (out->keepComplex) {
      if (values.numel() == 1) return octave_value(new octave_complex(values(0)));
      return octave_value(new octave_complex_matrix(values));
    }
    return values;
  }
  if (out->logicalJoined) return boolNDArray(out->logicalOutput.reshape(dims));
  const Plane* plane = out->real == nullptr ? nullptr : findPlane(out->real);
  const uint64_t n = static_cast<uint64_t>(dims.numel());
  const NDArray values = plane == nullptr || plane->zero
                             ? allocatedOrFail(currentCall->module, byteCount(n, sizeof(double)),
                                               [&] { return NDArray(dims, 0.0); })
                             : NDArray(plane->owner.reshape(dims));
  if (out->logical) return allocatedOrFail(currentCall->module, n, [&]() -> octave_value { return values != 0.0; });
  return values;
}

// Whether Octave's function of this name is built in (not a function file).
bool octaveHasBuiltIn(const char* name) {
  return octave::feval("exist", ovl(name, "builtin"), 1)(0).int_value() != 0;
}

// The results that a call handed on asks for: as in the other hosts, one
// even when none was requested, so that it can become `ans`.
int resultsAskedOf(int nlhs) { return nlhs > 0 ? nlhs : 1; }

void takeHandedResults(const octave_value_list& results, int outputs, mxArray* plhs[]) {
  for (int k = 0; k < outputs && k < results.length(); ++k) {
    if (results(k).is_defined()) plhs[k] = handedResult(results(k));
  }
}

// --- numeric arrays of every class ---------------------------------------------

// Octave's array type of a numeric class, e.g. int8NDArray.
template <class ValuesType>
struct ArrayKind {
  using Values = ValuesType;
  // The Octave value of a filled array, narrowed as Octave narrows every
  // value it makes of one: one element to a scalar, a complex array whose
  // imaginary parts are all zero to a real one.
  static octave_value valueOf(const void* values) { return octave_value(*static_cast<const Values*>(values)); }
};

// An argument's elements as an array of its class: the argument's own array
// where it holds one (shared, not copied), else one made from it.
NDArray arrayOf(const octave_value& v, NDArray*) { return v.array_value(); }
ComplexNDArray arrayOf(const octave_value& v, ComplexNDArray*) { return v.complex_array_value(); }
FloatNDArray arrayOf(const octave_value& v, FloatNDArray*) { return v.float_array_value(); }
FloatComplexNDArray arrayOf(const octave_value& v, FloatComplexNDArray*) { return v.float_complex_array_value(); }
int8NDArray arrayOf(const octave_value& v, int8NDArray*) { return v.int8_array_value(); }
uint8NDArray arrayOf(const octave_value& v, uint8NDArray*) { return v.uint8_array_value(); }
int16NDArray arrayOf(const octave_value& v, int16NDArray*) { return v.int16_array_value(); }
uint16NDArray arrayOf(const octave_value& v, uint16NDArray*) { return v.uint16_array_value(); }
int32NDArray arrayOf(const octave_value& v, int32NDArray*) { return v.int32_array_value(); }
uint32NDArray arrayOf(const octave_value& v, uint32NDArray*) { return v.uint32_array_value(); }
int64NDArray arrayOf(const octave_value& v, int64NDArray*) { return v.int64_array_value(); }
uint64NDArray arrayOf(const octave_value& v, uint64NDArray*) { return v.uint64_array_value(); }

// Runs action with the ArrayKind of the class and complexity. Octave has no
// complex integers: asked for one, the call ends.
template <class Action>
void withArrayKind(NumericClass c, bool complex, Action action) {
  if (complex && c != NumericClass::float64 && c != NumericClass::float32) {
    fail(errorid::ofModule(currentCall->module, "complexInteger").c_str(), "Octave has no complex integer arrays.");
  }
  switch (c) {
    case NumericClass::float64:
      if (complex) return action(ArrayKind<ComplexNDArray>());
      return action(ArrayKind<NDArray>());
    case NumericClass::float32:
      if (complex) return action(ArrayKind<FloatComplexNDArray>());
      return action(ArrayKind<FloatNDArray>());
    case NumericClass::int8: return action(ArrayKind<int8NDArray>());
    case NumericClass::uint8: return action(ArrayKind<uint8NDArray>());
    case NumericClass::int16: return action(ArrayKind<int16NDArray>());
    case NumericClass::uint16: return action(ArrayKind<uint16NDArray>());
    case NumericClass::int32: return action(ArrayKind<int32NDArray>());
    case NumericClass::uint32: return action(ArrayKind<uint32NDArray>());
    case NumericClass::int64: return action(ArrayKind<int64NDArray>());
    case NumericClass::uint64: return action(ArrayKind<uint64NDArray>());
    case NumericClass::other: return;
  }
}

// A block of bytes that lives until the call ends; zero-filled on request.
uint8_t* callBlock(const char* module, uint64_t count, uint64_t size, bool zeroed) {
  const uint64_t bytes = byteCount(count, size);
  if (bytes > SIZE_MAX) failOutOfMemory(module, bytes);
  std::unique_ptr<uint8_t[]>& block = currentCall->blocks.emplace_back();
  block = allocatedOrFail(module, bytes, [bytes, zeroed] {
    return std::unique_ptr<uint8_t[]>(zeroed ? new uint8_t[bytes]() : new uint8_t[bytes]);
  });
  return block.get();
}

// Every second part from `parts` on, n of them, bit for bit.
template <class Part>
void copyEverySecond(void* to, const void* parts, mwSize n) {
  Part* copy = static_cast<Part*>(to);
  const Part* from = static_cast<const Part*>(parts);
  for (mwSize k = 0; k < n; ++k) std::memcpy(copy + k, from + 2 * k, sizeof(Part));
}

}  // namespace

bool isFullDouble(const mxArray* a) { return a->value.is_double_type() && !a->value.issparse(); }
bool isDouble(const mxArray* a) { return a->value.is_double_type(); }
bool isComplex(const mxArray* a) { return a->value.iscomplex(); }
bool isSparse(const mxArray* a) { return a->value.issparse(); }
const char* className(const mxArray* a) {
  mxArray* named = const_cast<mxArray*>(a);
  named->className = a->value.class_name();
  return named->className.c_str();
}
mwSize elementCount(const mxArray* a) { return a->dims.numel(); }

// The interleaved parts of a complex argument, full or sparse.
const double* complexParts(const mxArray* a) {
  if (a->value.issparse()) return reinterpret_cast<const double*>(a->sparseComplexArgument.data());
  return reinterpret_cast<const double*>(a->complexArgument.data());
}

const double* realPlane(const mxArray* a) {
  readPlanes(a);
  if (a->value.iscomplex()) return complexParts(a);
  if (a->value.issparse()) return a->sparseArgument.data();
  return a->realArgument.data();
}

const double* imagPlane(const mxArray* a) {
  if (!a->value.iscomplex()) return nullptr;
  readPlanes(a);
  return complexParts(a) + 1;
}

mwSize storedCount(const mxArray* a) { return a->value.nnz(); }

mxArray* createEmptyDouble() { return newArray(); }
mxArray* createEmptyBytes() {
  mxArray* out = newArray();
  out->bytes = true;
  return out;
}

void copyDimensions(mxArray* to, const mxArray* from) { to->dims = from->dims; }
bool sameDimensions(const mxArray* a, const mxArray* b) { return a->dims == b->dims; }
mwSize dimensionCount(const mxArray* a) { return a->dims.ndims(); }
mwSize extent(const mxArray* a, mwSize k) { return k < a->dims.ndims() ? a->dims(static_cast<int>(k)) : 1; }
// Octave's sparse array of the pattern's extents with room for its stored
// elements (for one where it stores none, as Octave's own), and a copy of
// its column starts and row indices.
mxArray* createSparseLike(const char* module, const mxArray* pattern, double** values) {
  readPlanes(pattern);
  const mwSize rows = pattern->dims(0);
  const mwSize columns = pattern->dims(1);
  const mwSize stored = storedCount(pattern);
  const octave_idx_type* columnStarts = pattern->value.iscomplex() ? pattern->sparseComplexArgument.cidx()
                                                                   : pattern->sparseArgument.cidx();
  const octave_idx_type* rowIndices = pattern->value.iscomplex() ? pattern->sparseComplexArgument.ridx()
                                                                 : pattern->sparseArgument.ridx();
  const mwSize room = stored > 0 ? stored : 1;
  const uint64_t bytes = byteCount(static_cast<uint64_t>(room), sizeof(double) + sizeof(octave_idx_type)) +
                         byteCount(static_cast<uint64_t>(columns) + 1, sizeof(octave_idx_type));
  mxArray* out = newArray();
  out->sparse = true;
  out->dims = pattern->dims;
  out->sparseOutput = allocatedOrFail(module, bytes, [&] { return SparseMatrix(rows, columns, room); });
  std::copy_n(columnStarts, columns + 1, out->sparseOutput.xcidx());
  std::copy_n(rowIndices, stored, out->sparseOutput.xridx());
  *values = out->sparseOutput.xdata();
  return out;
}

void setDimensions(mxArray* to, const mwSize* extents, mwSize count) {
  dim_vector dims;
  dims.resize(static_cast<int>(count));
  for (mwSize k = 0; k < count; ++k) dims(static_cast<int>(k)) = extents[k];
  to->dims = dims;
}

double* newPlane(const char* module, mwSize n) {
  NDArray owner = uninitialised<NDArray>(module, n);
  double* start = owner.fortran_vec();
  addPlane(start, n).owner = owner;
  return start;
}

// 2 for a part of Octave's interleaved complex storage, 1 for other planes.
mwSize elementStride(const double* plane) {
  const Plane* known = findPlane(plane);
  return known != nullptr && known->interleavedStart != nullptr ? 2 : 1;
}

// A part of an interleaved complex output takes the values every second
// double.
void storeBlock(double* plane, mwSize offset, const double* values, mwSize count) {
  Plane* known = findPlane(plane);
  if (known != nullptr && known->logicalBytes != nullptr) {
    native::storeLogical(values, known->logicalBytes + offset, count);
  } else if (known == nullptr || known->interleavedStart == nullptr) {
    std::memcpy(plane + offset, values, static_cast<size_t>(count) * sizeof(double));
  } else {
    double* to = known->interleavedStart + 2 * offset;
    for (mwSize k = 0; k < count; ++k) {
      std::memcpy(to + 2 * k, values + k, sizeof(double));
      if (known->zeroOtherPart) to[2 * k + 1] = 0;
    }
  }
  native::markFilled(plane);
}
void storeBlock(uint8_t* plane, mwSize offset, const uint8_t* values, mwSize count) {
  std::memcpy(plane + offset, values, static_cast<size_t>(count));
}

// Its zeros are written only where they end up: with the other part's
// chunks, or when the plane is read as it is.
double* newZeroPlane(const char* module, mwSize n) {
  NDArray owner = uninitialised<NDArray>(module, n);
  double* start = owner.fortran_vec();
  Plane& plane = addPlane(start, n);
  plane.owner = owner;
  plane.zero = true;
  return start;
}

// Octave's logical elements are one byte each, false 0 and true 1, as the
// kernels write them.
uint8_t* newBytes(const char* module, mwSize n) {
  static_assert(sizeof(bool) == 1, "logical elements of one byte");
  boolNDArray owner = uninitialised<boolNDArray>(module, n);
  uint8_t* start = reinterpret_cast<uint8_t*>(owner.fortran_vec());
  addPlane(start, n).byteOwner = owner;
  return start;
}

void attachReal(mxArray* a, double* plane) {
  Plane& real = *findPlane(plane);
  real.attached = true;
  real.realOf = a;
  a->real = plane;
  joinParts(a);
  joinLogical(a);
}
void attachImag(mxArray* a, double* plane) {
  findPlane(plane)->attached = true;
  a->imag = plane;
  joinParts(a);
}
// The output's interleaved array is made at once, its parts the planes:
// planes made first and joined at attachImag would be two more blocks that
// nothing writes, which a program that keeps its results pays for in fresh
// memory (the allocator gives them the block the interleaved array could
// have reused).
ComplexPlanes newComplexPlanes(const char* module, mxArray* a, mwSize n) {
  a->complexOutput = uninitialised<ComplexNDArray>(module, n);
  double* parts = reinterpret_cast<double*>(a->complexOutput.fortran_vec());
  Plane& re = addPlane(parts, n);
  re.interleavedStart = parts;
  re.attached = true;
  re.realOf = a;
  Plane& im = addPlane(parts + 1, n);
  im.interleavedStart = parts + 1;
  im.attached = true;
  a->real = parts;
  a->imag = parts + 1;
  a->joined = true;
  return {parts, parts + 1};
}
void attachBytes(mxArray* a, uint8_t* block) { a->byteBlock = block; }
void markLogical(mxArray* a) {
  a->logical = true;
  joinLogical(a);
}
mxArray* logicalResult(mxArray* marked) { return marked; }
mxArray* complexResult(mxArray* out) {
  out->keepComplex = true;
  return out;
}

void fail(const char* identifier, const char* message) {
  fpstate::restoreCallerState();  // before Octave takes the error
  error_with_id(identifier, "%s", message);
}
void failOutOfMemory(const char* module, uint64_t bytes) {
  fail(errorid::kOutOfMemory, outOfMemoryMessage(module, bytes).c_str());
}
void print(const char* text) { octave_stdout << text; }

void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Octave's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
  const int outputs = resultsAskedOf(nlhs);
  octave_value_list results;
  if (octaveHasBuiltIn(name)) {
    octave_value_list arguments(nrhs + 1);
    arguments(0) = name;
    for (int k = 0; k < nrhs; ++k) arguments(k + 1) = prhs[k]->value;
    results = octave::feval("builtin", arguments, outputs);
  } else {
    octave_value_list arguments(nrhs);
    for (int k = 0; k < nrhs; ++k) arguments(k) = prhs[k]->value;
    // A function file that the module shadows (gateway/octave_own_function.h).
    results = octave::feval(octave_own_function::function(name), arguments, outputs);
  }
  takeHandedResults(results, outputs, plhs);
}

NumericClass numericClass(const mxArray* a) {
  switch (a->value.builtin_type()) {
    case btyp_double:
    case btyp_complex: return NumericClass::float64;
    case btyp_float:
    case btyp_float_complex: return NumericClass::float32;
    case btyp_int8: return NumericClass::int8;
    case btyp_uint8: return NumericClass::uint8;
    case btyp_int16: return NumericClass::int16;
    case btyp_uint16: return NumericClass::uint16;
    case btyp_int32: return NumericClass::int32;
    case btyp_uint32: return NumericClass::uint32;
    case btyp_int64: return NumericClass::int64;
    case btyp_uint64: return NumericClass::uint64;
    default: return NumericClass::other;
  }
}

// An input's elements are read once, as an array of its class that the
// record holds until the call ends; complex ones interleaved.
Storage storageOf(const mxArray* constArray) {
  mxArray* a = const_cast<mxArray*>(constArray);
  if (a->storageRead) return a->storage;
  a->storageRead = true;
  withArrayKind(numericClass(a), a->value.iscomplex(), [a](auto kind) {
    using Values = typename decltype(kind)::Values;
    auto held = std::make_shared<const Values>(arrayOf(a->value, static_cast<Values*>(nullptr)));
    a->storage = Storage{{const_cast<void*>(static_cast<const void*>(held->data())), nullptr},
                         sizeof(typename Values::element_type)};
    a->storageOwner = held;
  });
  return a->storage;
}

// A complex input's real parts are copied out of its interleaved storage.
const void* realParts(const char* module, const mxArray* a) {
  const Storage storage = storageOf(a);
  if (!a->value.iscomplex()) return storage.planes[0];
  const mwSize n = elementCount(a);
  const uint64_t size = classSize(numericClass(a));
  uint8_t* copy = callBlock(module, static_cast<uint64_t>(n), size, false);
  if (size == sizeof(double)) {
    copyEverySecond<double>(copy, storage.planes[0], n);
  } else {
    copyEverySecond<float>(copy, storage.planes[0], n);
  }
  return copy;
}

// Octave's own conversion, as its mxGetScalar makes it; an imaginary part is
// dropped without a warning.
double firstValue(const mxArray* a) { return a->value.double_value(true); }

// The array is made of its class and held by the output's record; it
// becomes the Octave value, never copied, when the call returns. Unwritten
// elements are left uninitialised, as in the other hosts.
mxArray* createNumeric(const char* module, NumericClass c, bool complex, const mwSize* extents, mwSize count,
                       Content content) {
  mxArray* out = newArray();
  setDimensions(out, extents, count);
  const dim_vector dims = out->dims;
  const uint64_t elements = static_cast<uint64_t>(dims.numel());
  const uint64_t bytes = elements * classSize(c);
  withArrayKind(c, complex, [&](auto kind) {
    using Kind = decltype(kind);
    using Values = typename Kind::Values;
    using Element = typename Values::element_type;
    std::shared_ptr<Values> values;
    if (elements == 0) {
      values = std::make_shared<Values>(dims);
    } else if (content == Content::zeros) {
      values = allocatedOrFail(module, bytes, [&dims] { return std::make_shared<Values>(Array<Element>(dims, Element(0))); });
    } else {
      values = std::make_shared<Values>(uninitialised<Values>(module, dims));
    }
    // The only reference to the array: its storage is not copied.
    out->storage = Storage{{values->fortran_vec(), nullptr}, sizeof(Element)};
    out->storageOwner = values;
    out->numericValue = Kind::valueOf;
  });
  out->storageRead = true;
  return out;
}

void* newBlock(const char* module, uint64_t count, uint64_t size) { return callBlock(module, count, size, true); }

double notANumber() { return lo_ieee_nan_value(); }

// Octave's own repmat, which no module shadows, tiles every class.
void handToHostTiling(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Octave's function answers in the caller's floating-point state.
  const fpstate::CallerStateForHost callerState;
  const int outputs = resultsAskedOf(nlhs);
  octave_value_list arguments(nrhs);
  for (int k = 0; k < nrhs; ++k) arguments(k) = prhs[k]->value;
  takeHandedResults(octave::feval("repmat", arguments, outputs), outputs, plhs);
}

namespace native {

PlaneView viewOf(const void* start, mwSize n) {
  if (start == nullptr) return {PlaneView::absent, nullptr, false};
  const Plane* plane = findPlane(start);
  if (plane == nullptr) return {PlaneView::contiguous, nullptr, false};
  const bool single = plane->count < n;
  if (plane->logicalBytes != nullptr && !single) {
    PlaneView view = {PlaneView::logicalBytes, nullptr, false};
    view.bytesStart = plane->logicalBytes;
    return view;
  }
  if (plane->interleavedStart != nullptr) {
    return {single ? PlaneView::interleavedSingle : PlaneView::interleaved, plane->interleavedStart,
            plane->zeroOtherPart};
  }
  // A plane of this layer that no output holds (yet).
  if (!plane->owner.isempty() && !plane->attached && !plane->filled) return {PlaneView::deferred, nullptr, false};
  return {single ? PlaneView::single : PlaneView::contiguous, nullptr, false};
}

void markFilled(const void* start) {
  if (Plane* plane = findPlane(start)) {
    plane->filled = true;
    plane->zero = false;
  }
}

// The on-demand form (gateway/elementwise.h) attaches the kept plane as the
// imaginary part of the output whose real part its kernel writes; until
// then that output holds the interleaved storage. Elements beyond the run's
// n (those the real kernel filled, with the zero imaginary parts the
// gateway wrote) move over as they are.
bool keepDeferred(std::initializer_list<const void*> runPlanes, mwSize n) {
  Plane* im = nullptr;
  Plane* re = nullptr;
  for (const void* start : runPlanes) {
    Plane* plane = start == nullptr ? nullptr : findPlane(start);
    if (plane == nullptr) continue;
    if (viewOf(start, n).kind == PlaneView::deferred) {
      if (im != nullptr) return false;
      im = plane;
    } else if (plane->realOf != nullptr && plane->realOf->imag == nullptr && !plane->realOf->joined &&
               plane->interleavedStart == nullptr && !plane->zero) {
      if (re != nullptr) return false;
      re = plane;
    }
  }
  if (im == nullptr || re == nullptr || re->count != im->count) return false;
  mxArray* out = re->realOf;
  out->complexOutput = uninitialised<ComplexNDArray>(currentCall->module, re->count);
  double* parts = reinterpret_cast<double*>(out->complexOutput.fortran_vec());
  const double* reParts = re->owner.data();
  const double* imParts = im->owner.data();
  for (mwSize k = n; k < re->count; ++k) {
    parts[2 * k] = reParts[k];
    parts[2 * k + 1] = imParts[k];
  }
  re->interleavedStart = parts;
  im->interleavedStart = parts + 1;
  return true;
}

void unkeepDeferred(std::initializer_list<const void*> runPlanes, mwSize n) {
  for (const void* start : runPlanes) {
    Plane* plane = start == nullptr ? nullptr : findPlane(start);
    if (plane == nullptr || plane->realOf == nullptr || plane->interleavedStart == nullptr) continue;
    mxArray* out = plane->realOf;
    if (out->imag != nullptr || out->joined) continue;
    copyEverySecond<double>(const_cast<void*>(plane->start), plane->interleavedStart, n);
    for (Plane& other : currentCall->planes) {
      if (other.interleavedStart == plane->interleavedStart + 1) other.interleavedStart = nullptr;
    }
    plane->interleavedStart = nullptr;
    out->complexOutput = ComplexNDArray();
    return;
  }
}

Scratch& callingThreadScratch() {
  alignas(64) static Scratch planes;
  return planes;
}

}  // namespace native
}  // namespace hostlayer

namespace octave_front_end {

octave_value_list callThroughHostLayer(ModuleEntry entry, const char* name, octave::interpreter&,
                                       const octave_value_list& args, int nargout) {
  hostlayer::Call call(name);
  const int nrhs = args.length();
  std::vector<const mxArray*> inputs(static_cast<size_t>(nrhs));
  for (int k = 0; k < nrhs; ++k) {
    mxArray* input = hostlayer::newArray();
    input->value = args(k);
    input->isValue = true;
    input->dims = args(k).dims();
    inputs[static_cast<size_t>(k)] = input;
  }
  std::vector<mxArray*> outputs(static_cast<size_t>(nargout > 1 ? nargout : 1), nullptr);
  entry(nargout, outputs.data(), nrhs, inputs.data());
  octave_value_list results;
  for (size_t k = 0; k < outputs.size(); ++k) {
    if (outputs[k] != nullptr) results(static_cast<octave_idx_type>(k)) = hostlayer::valueOf(outputs[k]);
  }
  return results;
}

}  // namespace octave_front_end
