// The gateway of fwdsubst and backsubst: checks T and b, copies b into the
// result and solves T X = B in place by one call of the ILP64 dtrsm, reading
// only the named triangle of T with its diagonal as stored.
#ifndef LINALG_TRIANGULAR_SOLVE_H
#define LINALG_TRIANGULAR_SOLVE_H

#include "gateway/hostapi.h"

namespace linalg {

struct Solver {
  const char* name;   // the module's name, for its own messages
  const char* usage;  // "Usage: x = NAME(T,b)"
  char triangle;      // 'L' lower (forward substitution) or 'U' upper (back substitution)
};

void solveTriangular(const Solver& solver, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace linalg

#endif  // LINALG_TRIANGULAR_SOLVE_H
