#include <cstdint>

#include "linalg/ilp64_blas.h"

// The BLAS of a Windows host of this kind: libmwblas.dll exports dtrsm with
// 64-bit integers, every argument by address and no hidden string lengths.
extern "C" void dtrsm(const char* side, const char* uplo, const char* transa, const char* diag,
                      const int64_t* m, const int64_t* n, const double* alpha, const double* a,
                      const int64_t* lda, double* b, const int64_t* ldb);

namespace ilp64 {

void dtrsm(const char*, char side, char uplo, char transa, char diag, int64_t m, int64_t n, double alpha,
           const double* a, int64_t lda, double* b, int64_t ldb) {
  ::dtrsm(&side, &uplo, &transa, &diag, &m, &n, &alpha, a, &lda, b, &ldb);
}

}  // namespace ilp64
