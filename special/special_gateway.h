// What gammaln, trigamma and tetragamma share: the class test and the result
// of n's shape under the sparse rule of the special functions. A full n gives
// a real double array of n's dimensions; a sparse n gives a sparse result of
// the same structure when it stores every one of its elements (its stored
// values are then all of n's values, in column-major order), and is refused
// otherwise.
#ifndef SPECIAL_SPECIAL_GATEWAY_H
#define SPECIAL_SPECIAL_GATEWAY_H

#include "gateway/hostapi.h"

namespace special {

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
