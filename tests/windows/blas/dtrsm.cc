// A stand-in for the host's libmwblas.dll in the 64-bit Windows test host:
// dtrsm with 64-bit integers, solving op(A) X = alpha B (side 'L') or
// X op(A) = alpha B (side 'R') for triangular A, X overwriting B. Plain
// substitution, each operation rounded to double; enough for the tests,
// not a tuned BLAS.
#include <cctype>
#include <cstddef>
#include <cstdint>

namespace {

bool is(const char* option, char letter) { return std::toupper(static_cast<unsigned char>(*option)) == letter; }

// Solves T y = y in place for the n-by-n triangular T given by element(r, c),
// lower or upper, with a unit diagonal if asked; y has stride `step`.
template <class Element>
void substitute(int64_t n, bool lower, bool unitDiagonal, Element element, double* y, int64_t step) {
  for (int64_t s = 0; s < n; ++s) {
    const int64_t i = lower ? s : n - 1 - s;
    double sum = y[i * step];
    for (int64_t t = 0; t < s; ++t) {
      const int64_t k = lower ? t : n - 1 - t;
      sum -= element(i, k) * y[k * step];
    }
    y[i * step] = unitDiagonal ? sum : sum / element(i, i);
  }
}

}  // namespace

extern "C" void dtrsm(const char* side, const char* uplo, const char* transa, const char* diag, const int64_t* m,
                      const int64_t* n, const double* alpha, const double* a, const int64_t* lda, double* b,
                      const int64_t* ldb) {
  const bool left = is(side, 'L');
  const bool transposed = !is(transa, 'N');
  const bool unitDiagonal = is(diag, 'U');
  const int64_t rows = *m, columns = *n, strideA = *lda, strideB = *ldb;
  if (rows <= 0 || columns <= 0) return;
  for (int64_t j = 0; j < columns; ++j)
    for (int64_t i = 0; i < rows; ++i) b[i + j * strideB] *= *alpha;
  // op(A)(r, c), the matrix the solve uses.
  auto opA = [&](int64_t r, int64_t c) { return transposed ? a[c + r * strideA] : a[r + c * strideA]; };
  const bool lowerOp = is(uplo, 'L') != transposed;
  if (left) {
    // op(A) x = b for every column x of B.
    for (int64_t j = 0; j < columns; ++j) substitute(rows, lowerOp, unitDiagonal, opA, b + j * strideB, 1);
  } else {
    // x op(A) = b for every row x of B: op(A)' x' = b', whose triangle is the other one.
    auto opAt = [&](int64_t r, int64_t c) { return opA(c, r); };
    for (int64_t i = 0; i < rows; ++i) substitute(columns, !lowerOp, unitDiagonal, opAt, b + i, strideB);
  }
}
