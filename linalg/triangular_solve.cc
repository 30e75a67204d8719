#include "linalg/triangular_solve.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "gateway/hostlayer.h"
#include "linalg/ilp64_blas.h"

namespace linalg {
namespace {

// Ends the call with "NAME: WHAT" and the identifier.
[[noreturn]] void failFor(const Solver& solver, const std::string& identifier, const std::string& what) {
  const std::string message = std::string(solver.name) + ": " + what;
  hostlayer::fail(identifier.c_str(), message.c_str());
}

// Ends the call with the message as it is, identified as the solver's
// condition.
[[noreturn]] void failWith(const Solver& solver, const char* condition, const char* message) {
  hostlayer::fail(errorid::ofModule(solver.name, condition).c_str(), message);
}

void requireDouble(const Solver& solver, const char* argument, const mxArray* a) {
  if (!mxIsDouble(a)) {
    failFor(solver, errorid::ofModule(solver.name, "notDouble"),
            std::string(argument) + " must be of class double, not " + mxGetClassName(a) + ".");
  }
}

}  // namespace

void solveTriangular(const Solver& solver, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 2 || nlhs > 1) hostlayer::fail(errorid::kInvalidCall, solver.usage);
  const mxArray* t = prhs[0];
  const mxArray* b = prhs[1];
  requireDouble(solver, "T", t);
  requireDouble(solver, "b", b);
  hostlayer::readComplexPlanesFirst(nrhs, prhs);
  const size_t order = mxGetM(t);
  if (order != mxGetN(t)) failWith(solver, "notSquare", "matrix must be square");
  const size_t columns = mxGetN(b);
  if (mxIsSparse(t) || mxIsSparse(b)) failWith(solver, "sparseInput", "Sorry, can't handle sparse matrices yet.");
  if (mxGetNumberOfDimensions(t) != 2) failWith(solver, "notMatrix", "Arguments must be matrices.");
  if (mxGetNumberOfDimensions(b) != 2) failWith(solver, "notMatrix", "Arguments must be matrices.");
  // b is read as `order` rows: any other row count would read past it or in
  // the wrong shape.
  if (mxGetM(b) != order) failFor(solver, errorid::kNonconformant, "b must have as many rows as T.");

  mxArray* x = hostlayer::requireCreated(solver.name, mxCreateDoubleMatrix(order, columns, mxREAL),
                                         byteCount(byteCount(order, columns), sizeof(double)));
  plhs[0] = x;
  // Nothing to solve; the BLAS is not asked (it refuses a leading dimension of 0).
  if (order == 0 || columns == 0) return;
  double* solution = mxGetPr(x);
  std::memcpy(solution, mxGetPr(b), order * columns * sizeof(double));
  const int64_t m = static_cast<int64_t>(order);
  const int64_t n = static_cast<int64_t>(columns);
  ilp64::dtrsm(solver.name, 'L', solver.triangle, 'N', 'N', m, n, 1.0, mxGetPr(t), m, solution, m);
}

}  // namespace linalg
