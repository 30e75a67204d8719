// fwdsubst: x = fwdsubst(T, b) solves T x = b by forward substitution, with T
// lower triangular: only the lower triangle of T and its diagonal (as stored,
// not taken as ones) are read, by one call of the BLAS routine dtrsm. No
// pivoting and no singularity test: a zero on the diagonal gives Inf or NaN.
#include "linalg/triangular_solve.h"

namespace {

constexpr linalg::Solver kForward = {"fwdsubst", "Usage: x = fwdsubst(T,b)", 'L'};

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  linalg::solveTriangular(kForward, nlhs, plhs, nrhs, prhs);
}
