// What gammaln, trigamma and tetragamma share: the class test and the result
// of n's shape under the sparse rule of the special functions. A full n gives
// a real double array of n's dimensions; a sparse n gives a sparse result of
// the same structure when it stores every one of its elements (its stored
// values are then all of n's values, in column-major order), and is refused
// otherwise. Memory that runs out ends the call with the module's
// out-of-memory message. They reach their host only through
// gateway/hostlayer.h, so that their native Octave functions read n and
// write the result in Octave's own arrays.
#ifndef SPECIAL_SPECIAL_GATEWAY_H
#define SPECIAL_SPECIAL_GATEWAY_H

#include <algorithm>

#include "gateway/hostlayer.h"

namespace special {

// Kernel evaluations between two looks for an interrupt (gateway/interrupt.h):
// a few milliseconds of work.
constexpr mwSize kChunk = mwSize{1} << 16;

// The elements of a call: result(i) = f(n(i)) for i < count, from n's real
// plane x (its stored values where n is sparse) into the result's plane y.
struct Elements {
  double* y;
  const double* x;
  mwSize count;
};

// A run of elements: y[i] = f(x[i]) for i < m.
using Run = void (*)(double* y, const double* x, mwSize m);

// Creates the result for n, stores it in plhs[0] and returns its elements.
// A sparse n with an unstored element fails with "Cannot handle sparse n.".
// The result is real also for a complex n, whose imaginary part is not read.
Elements createResult(const char* module, mxArray* plhs[], const mxArray* n);

// Runs `run` over the elements in runs of at most `chunk`, with a look for
// an interrupt before each; the host layer hands it the planes (in chunks
// of its own where n's values lie in Octave's complex storage).
template <class ChunkRun>
void runInChunks(const Elements& elements, mwSize chunk, ChunkRun run) {
  if (elements.count < 1) return;
  // One part, on the calling thread: the runs look for an interrupt.
  hostlayer::runKernel(
      1,
      [chunk, run](double* y, const double* x, mwSize m) {
        for (mwSize start = 0; start < m; start += chunk) {
          hostlayer::stopIfInterrupted();
          run(y + start, x + start, std::min(chunk, m - start));
        }
      },
      elements.y, elements.x, elements.count);
}

// Fails with "MODULE: ARGUMENT must be of class double, not CLASS." unless a
// is a double array (full or sparse).
void requireDouble(const char* module, const char* argument, const mxArray* a);

// The first element of a one-element double array; 0 for a sparse one that
// stores nothing.
double scalarValue(const mxArray* a);

// The whole call of a one-input module (trigamma, tetragamma): the usage
// test, the class test, the result, then `run` over its elements.
void mapOneInput(const char* module, const char* usage, Run run, int nlhs, mxArray* plhs[], int nrhs,
                 const mxArray* prhs[]);

}  // namespace special

#endif  // SPECIAL_SPECIAL_GATEWAY_H
