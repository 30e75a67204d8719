// The handful of host operations the modules need: read an input's class,
// shape and planes; create and shape an output; allocate and attach planes;
// store a block of results into a plane; raise an error with its
// identifier; print; hand a call on to the host's own function; run a
// kernel over planes. A module that reaches its host only through these
// runs in every host.
//
// This header says what each operation means; each host implements them in
// files of its own, and the build links the one of the host it compiles for
// (cmake/MexModule.cmake):
//   gateway/hostlayer_mex.h         the MEX interface (own host, MATLAB-style
//                                   hosts on Linux and Windows, Octave's MEX):
//                                   the operations that are the same in all
//                                   of them, inline;
//   gateway/hostlayer_mex.cc        what the own host and the MATLAB-style
//                                   hosts do differently;
//   gateway/hostlayer_octave_mex.cc what Octave's MEX interface does
//                                   differently;
//   gateway/hostlayer_native.h/.cc  the native Octave front end
//                                   (build/octave-native/NAME.oct), over
//                                   Octave's own arrays.
// What a call does per block and per plane in the MEX hosts (running a
// kernel, storing a block, attaching planes) is inline there, and so is the
// native layer's chunked run of a kernel.
#ifndef GATEWAY_HOSTLAYER_H
#define GATEWAY_HOSTLAYER_H

#include <cstdint>

#include "gateway/error_ids.h"
#include "gateway/hostapi.h"
#include "gateway/parallel.h"

namespace hostlayer {

// Ends the call as the host ends an interrupted one when the user has
// pressed Ctrl-C and the host lets a module see it; otherwise returns
// (gateway/interrupt.h).
void stopIfInterrupted();

// --- inputs ----------------------------------------------------------------
bool isFullDouble(const mxArray* a);
// Of class double, full or sparse.
bool isDouble(const mxArray* a);
bool isComplex(const mxArray* a);
bool isSparse(const mxArray* a);
const char* className(const mxArray* a);
mwSize elementCount(const mxArray* a);
// The planes of a double input; the imaginary plane is null for a real one.
// A sparse input's planes hold its stored elements only.
const double* realPlane(const mxArray* a);
const double* imagPlane(const mxArray* a);
// The count of elements that a sparse input stores.
mwSize storedCount(const mxArray* a);

// --- outputs and their shape -----------------------------------------------
// An empty 0-by-0 real double array, or one for a logical result of one
// byte per element.
mxArray* createEmptyDouble();
mxArray* createEmptyBytes();
void copyDimensions(mxArray* to, const mxArray* from);
// An array's count of dimensions (at least two) and its extent in dimension
// k, counted from 0; beyond its own dimensions an array has extent 1.
mwSize dimensionCount(const mxArray* a);
mwSize extent(const mxArray* a, mwSize k);
void setDimensions(mxArray* to, const mwSize* extents, mwSize count);
// Two arrays have the same dimension vector when their counts of dimensions
// and all their extents agree.
bool sameDimensions(const mxArray* a, const mxArray* b);
// A real sparse double output with the structure of the sparse input
// `pattern` (its extents and the places of its stored elements); *values is
// set to the plane of its stored values, one per stored element of
// `pattern`, for a kernel to fill. Memory that runs out ends the call with
// the module's message.
mxArray* createSparseLike(const char* module, const mxArray* pattern, double** values);

// --- planes ----------------------------------------------------------------
// Uninitialised planes of n doubles (or n bytes) and a zero-filled one;
// memory that runs out ends the call with the module's message
// (gateway/out_of_memory.h).
double* newPlane(const char* module, mwSize n);
double* newZeroPlane(const char* module, mwSize n);
uint8_t* newBytes(const char* module, mwSize n);
// Releases a plane from newPlane (or newBytes) that no output holds.
void releasePlane(void* plane);
// The distance, in doubles, from one element of an input's plane to the next.
mwSize elementStride(const double* plane);
// Stores count values at elements offset ... offset + count - 1 of an
// output's plane, bit for bit.
void storeBlock(double* plane, mwSize offset, const double* values, mwSize count);
void storeBlock(uint8_t* plane, mwSize offset, const uint8_t* values, mwSize count);

// Makes a plane from newPlane (newBytes) the real, imaginary (byte) plane of
// an output.
void attachReal(mxArray* a, double* plane);
void attachImag(mxArray* a, double* plane);
// Both planes of a complex output of n elements, new and attached: newPlane,
// attachReal and attachImag in one, so that a host keeping complex arrays
// in one block makes that block alone.
struct ComplexPlanes {
  double* re;
  double* im;
};
ComplexPlanes newComplexPlanes(const char* module, mxArray* a, mwSize n);
void attachBytes(mxArray* a, uint8_t* block);
// Marks a double output as a logical result.
void markLogical(mxArray* a);
// The array to return for a filled (or empty) output that carries the
// logical mark: logical in the host as the host's own functions' results are.
mxArray* logicalResult(mxArray* marked);
// The array to return for a filled output of an always-complex result:
// complex in the host even where all its imaginary parts are zero.
mxArray* complexResult(mxArray* out);

// --- errors, output, hand-offs ---------------------------------------------
// Ends the call with the message and the identifier of its condition
// (gateway/error_ids.h); the host does not come back. The caller's
// floating-point state is back before the host takes the error.
[[noreturn]] void fail(const char* identifier, const char* message);
// Ends the call with the one out-of-memory message, naming the module and
// the size (gateway/out_of_memory.h).
[[noreturn]] void failOutOfMemory(const char* module, uint64_t bytes);
void print(const char* text);

// Hands the call, unchanged, to the host's own function of the module's
// name, in the caller's floating-point state; one result is asked for even
// when none was requested, so that it can become `ans`.
void handToBuiltin(const char* name, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// --- numeric arrays of every class --------------------------------------------
// What the modules beyond the elementwise ones need (tilecopy, bincount, the
// triangular solves, the interpolation): inputs and outputs of every numeric
// class, read and written as the host keeps their elements.

// The numeric classes; `other` stands for every class that is not numeric
// (logical, char, cell, struct, ...).
enum class NumericClass { other, float64, float32, int8, uint8, int16, uint16, int32, uint32, int64, uint64 };
// An array's class; a sparse array has the class of its elements.
NumericClass numericClass(const mxArray* a);
// The bytes of one element of the class (of one part of a complex element);
// 0 for `other`.
inline uint64_t classSize(NumericClass c) {
  switch (c) {
    case NumericClass::float64:
    case NumericClass::int64:
    case NumericClass::uint64: return 8;
    case NumericClass::float32:
    case NumericClass::int32:
    case NumericClass::uint32: return 4;
    case NumericClass::int16:
    case NumericClass::uint16: return 2;
    case NumericClass::int8:
    case NumericClass::uint8: return 1;
    case NumericClass::other: break;
  }
  return 0;
}

// The real parts of a full numeric array, one after another in its
// elementCount elements of its class: the host's own plane where it keeps
// one (every real array, and a complex one in the MEX hosts), otherwise a
// copy that lives until the call ends.
const void* realParts(const char* module, const mxArray* a);
// The real part of the first element of a numeric array of one element
// (sparse too), as a double: exact for every class but the 64-bit integers,
// which are rounded to the nearest double.
double firstValue(const mxArray* a);

// Where a full numeric array's elements are, as the host keeps them: in one
// plane of whole elements (a real array, and a complex one whose parts the
// host interleaves, re im re im ..., as Octave's own arrays do), or in two
// planes, of the real and of the imaginary parts (a complex array in the MEX
// hosts). unitBytes is what one plane holds per element: the class's size,
// or twice that for interleaved parts. An input's planes are only read.
struct Storage {
  void* planes[2];  // the second null where there is one plane
  uint64_t unitBytes;
};
Storage storageOf(const mxArray* a);

// A new numeric output of the class, complexity and extents (count of them
// at least 2), its elements left for the module to write through storageOf,
// or zero-filled. The caller makes sure that the element count and the
// bytes of one plane (elements times the class's size) fit in a signed
// 64-bit integer; memory that runs out ends the call with the module's
// message, which names the bytes of one plane.
enum class Content { unwritten, zeros };
mxArray* createNumeric(const char* module, NumericClass c, bool complex, const mwSize* extents, mwSize count,
                       Content content);

// A zero-filled block of count elements of size bytes each, for a module's
// own bookkeeping; it lives until the call ends.
void* newBlock(const char* module, uint64_t count, uint64_t size);

// The host's NaN, as its own functions give it for an undefined value.
double notANumber();

// Octave's MEX layer, asked for the dimensions of a complex input before its
// planes, keeps a block for the rest of the session (about 80 bytes a call).
// A module that reads the shape of inputs that may be complex reads their
// planes first, through this; in other hosts it changes nothing.
void readComplexPlanesFirst(int nrhs, const mxArray* const prhs[]);

// Hands the call, unchanged, to the host-language function that tiles
// arrays of every class (what tilecopy does not tile itself); per host:
// the own host's "tilecopy", Octave's repmat.
void handToHostTiling(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// --- kernels ---------------------------------------------------------------
// The plane of an operand as a kernel reads it: one element per element of
// the call, or one element that stands for every element (the scalar
// operand of a two-operand call), which every part of a split call reads
// whole.
struct OperandPlane {
  const double* plane;
  bool oneForAll;
};

// Runs a kernel on the planes (outputs first, then inputs, then the element
// count), as the gateway passes them, and returns what the kernel returns.
// With parts > 1 (gateway/parallel.h) the elements are split into that many
// contiguous parts, each run on its own thread over the same planes, and
// the kernel's flag is the or of the parts' flags.
template <class Kernel, class... Arguments>
auto runKernel(unsigned parts, Kernel kernel, Arguments... arguments);

}  // namespace hostlayer

// The host's inline operations: the one switch on the host in the layer.
#ifdef EXACTMEX_OCTAVE_NATIVE
#include "gateway/hostlayer_native.h"
#else
#include "gateway/hostlayer_mex.h"
#endif

#endif  // GATEWAY_HOSTLAYER_H
