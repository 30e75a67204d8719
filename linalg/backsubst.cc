// backsubst: x = backsubst(T, b) solves T x = b by back substitution, with T
// upper triangular: only the upper triangle of T and its diagonal (as stored,
// not taken as ones) are read, by one call of the BLAS routine dtrsm. No
// pivoting and no singularity test: a zero on the diagonal gives Inf or NaN.
#include "linalg/triangular_solve.h"

namespace {

constexpr linalg::Solver kBackward = {"backsubst", "Usage: x = backsubst(T,b)", 'U'};

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  linalg::solveTriangular(kBackward, nlhs, plhs, nrhs, prhs);
}
