// winsolve: x = winsolve(T, b) solves T x = b for lower-triangular T by one
// call of the host BLAS's dtrsm, as the triangular solves do. Built only as
// a 64-bit Windows module, to test how such a module reaches libmwblas.dll.
#include <cstdint>
#include <cstring>

#include "gateway/hostapi.h"

extern "C" void dtrsm(const char* side, const char* uplo, const char* transa, const char* diag, const int64_t* m,
                      const int64_t* n, const double* alpha, const double* a, const int64_t* lda, double* b,
                      const int64_t* ldb);

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 2 || nlhs > 1) mexErrMsgTxt("Usage: x = winsolve(T,b)");
  const int64_t m = static_cast<int64_t>(mxGetM(prhs[0]));
  const int64_t n = static_cast<int64_t>(mxGetN(prhs[1]));
  if (static_cast<int64_t>(mxGetN(prhs[0])) != m || static_cast<int64_t>(mxGetM(prhs[1])) != m)
    mexErrMsgTxt("winsolve: T must be square with as many rows as b");
  plhs[0] = mxCreateDoubleMatrix(m, n, mxREAL);
  if (m == 0 || n == 0) return;
  std::memcpy(mxGetPr(plhs[0]), mxGetPr(prhs[1]), sizeof(double) * m * n);
  const double one = 1.0;
  dtrsm("L", "L", "N", "N", &m, &n, &one, mxGetPr(prhs[0]), &m, mxGetPr(plhs[0]), &m);
}
