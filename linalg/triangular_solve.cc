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
  if (hostlayer::numericClass(a) != hostlayer::NumericClass::float64) {
    failFor(solver, errorid::ofModule(solver.name, "notDouble"),
            std::string(argument) + " must be of class double, not " + hostlayer::className(a) + ".");
  }
}

// Rows, and the product of the other extents: the columns of a matrix, and
// what a matrix test of an array of more dimensions sees.
size_t rowsOf(const mxArray* a) { return static_cast<size_t>(hostlayer::extent(a, 0)); }
size_t columnsOf(const mxArray* a) {
  size_t columns = 1;
  for (mwSize k = 1; k < hostlayer::dimensionCount(a); ++k) columns *= static_cast<size_t>(hostlayer::extent(a, k));
  return columns;
}

}  // namespace

void solveTriangular(const Solver& solver, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 2 || nlhs > 1) hostlayer::fail(errorid::kInvalidCall, solver.usage);
  const mxArray* t = prhs[0];
  const mxArray* b = prhs[1];
  requireDouble(solver, "T", t);
  requireDouble(solver, "b", b);
  hostlayer::readComplexPlanesFirst(nrhs, prhs);
  const size_t order = rowsOf(t);
  if (order != columnsOf(t)) failWith(solver, "notSquare", "matrix must be square");
  const size_t columns = columnsOf(b);
  if (hostlayer::isSparse(t) || hostlayer::isSparse(b)) {
    failWith(solver, "sparseInput", "Sorry, can't handle sparse matrices yet.");
  }
  if (hostlayer::dimensionCount(t) != 2) failWith(solver, "notMatrix", "Arguments must be matrices.");
  if (hostlayer::dimensionCount(b) != 2) failWith(solver, "notMatrix", "Arguments must be matrices.");
  // b is read as `order` rows: any other row count would read past it or in
  // the wrong shape.
  if (rowsOf(b) != order) failFor(solver, errorid::kNonconformant, "b must have as many rows as T.");

  const mwSize extents[2] = {static_cast<mwSize>(order), static_cast<mwSize>(columns)};
  mxArray* x = hostlayer::createNumeric(solver.name, hostlayer::NumericClass::float64, false, extents, 2,
                                        hostlayer::Content::unwritten);
  plhs[0] = x;
  // Nothing to solve; the BLAS is not asked (it refuses a leading dimension of 0).
  if (order == 0 || columns == 0) return;
  double* solution = static_cast<double*>(hostlayer::storageOf(x).planes[0]);
  std::memcpy(solution, hostlayer::realParts(solver.name, b), order * columns * sizeof(double));
  const int64_t m = static_cast<int64_t>(order);
  const int64_t n = static_cast<int64_t>(columns);
  const double* triangle = static_cast<const double*>(hostlayer::realParts(solver.name, t));
  ilp64::dtrsm(solver.name, 'L', solver.triangle, 'N', 'N', m, n, 1.0, triangle, m, solution, m);
}

}  // namespace linalg
