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

// --- kernels ---------------------------------------------------------------
// Runs a kernel on the planes (outputs first, then inputs, then the element
// count), as the gateway passes them, and returns what the kernel returns.
template <class Kernel, class... Arguments>
auto runKernel(Kernel kernel, Arguments... arguments);

}  // namespace hostlayer

// The host's inline operations: the one switch on the host in the layer.
#ifdef EXACTMEX_OCTAVE_NATIVE
#include "gateway/hostlayer_native.h"
#else
#include "gateway/hostlayer_mex.h"
#endif

#endif  // GATEWAY_HOSTLAYER_H
