// What gammaln, trigamma and tetragamma share: the class test and the result
// of n's shape under the sparse rule of the special functions. A full n gives
// a real double array of n's dimensions; a sparse n gives a sparse result of
// the same structure when it stores every one of its elements (its stored
// values are then all of n's values, in column-major order), and is refused
// otherwise. Memory that runs out ends the call with the module's
// out-of-memory message.
#ifndef SPECIAL_SPECIAL_GATEWAY_H
#define SPECIAL_SPECIAL_GATEWAY_H

#include <algorithm>

#include "gateway/hostapi.h"
#include "gateway/interrupt.h"

namespace special {

// Kernel evaluations between two looks for an interrupt (gateway/interrupt.h):
// a few milliseconds of work.
constexpr mwSize kChunk = mwSize{1} << 16;

// y[i] = kernel(x[i]) for the m elements, in chunks of `chunk` elements with
// a look for an interrupt before each.
template <class Kernel>
void mapInChunks(double* y, const double* x, mwSize m, mwSize chunk, Kernel kernel) {
  for (mwSize start = 0; start < m; start += chunk) {
    hostlayer::stopIfInterrupted();
    const mwSize end = std::min(m, start + chunk);
    for (mwSize i = start; i < end; ++i) y[i] = kernel(x[i]);
  }
}

// Creates the result for n and stores it in plhs[0]. A sparse n with an
// unstored element fails with "Cannot handle sparse n.". The result is real
// also for a complex n, whose imaginary part is not read.
mxArray* createResult(const char* module, mxArray* plhs[], const mxArray* n);

// Fails with "MODULE: ARGUMENT must be of class double, not CLASS." unless a
// is a double array (full or sparse).
void requireDouble(const char* module, const char* argument, const mxArray* a);

// The first element of a one-element double array; 0 for a sparse one that
// stores nothing.
double scalarValue(const mxArray* a);

// The whole call of a one-input module (trigamma, tetragamma): the usage
// test, the class test, the result, then result(i) = kernel(n(i)).
void mapOneInput(const char* module, const char* usage, double (*kernel)(double), int nlhs, mxArray* plhs[],
                 int nrhs, const mxArray* prhs[]);

}  // namespace special

#endif  // SPECIAL_SPECIAL_GATEWAY_H
