// The BLAS routine dtrsm with 64-bit integer arguments (ILP64). On Linux it
// comes from Debian's ILP64 OpenBLAS: a host may already have loaded a BLAS
// with 32-bit integers under the same symbol names (GNU Octave has), so the
// library is loaded with local, deep binding and the routine taken from it
// by name, and the call never reaches the host's own dtrsm_. On Windows it is
// the dtrsm of the host's libmwblas.dll.
#ifndef LINALG_ILP64_BLAS_H
#define LINALG_ILP64_BLAS_H

#include <cstdint>

namespace ilp64 {

// Solves op(A) X = alpha B (side 'L') in place in b, as the BLAS defines
// dtrsm; every argument is passed to the library by address. Fails with a
// message naming the module when the library or the routine is missing.
void dtrsm(const char* module, char side, char uplo, char transa, char diag, int64_t m, int64_t n, double alpha,
           const double* a, int64_t lda, double* b, int64_t ldb);

}  // namespace ilp64

#endif  // LINALG_ILP64_BLAS_H
