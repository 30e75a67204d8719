// complex: a complex array from a real part and an imaginary part, given as
// real double arrays (one may be a scalar), or from a real part alone, with
// zero imaginary parts. The output is complex whenever it is not empty, also
// when every imaginary part is zero.
//
// Values are copied unchanged: signed zeros, infinities and NaN payloads. A
// signalling NaN arrives quiet, as a value passing through the
// floating-point unit does. Nothing is computed, so no floating-point state
// is set.
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "gateway/elementwise.h"

namespace {

double quietCopy(double x) { return branch_free::quietCopy(x); }

void copyPlane(double* y, const double* x, mwSize n) { vec::map(quietCopy, vec::exact::quietCopy, {y}, {x}, n); }

void fillPlane(double* y, double value, mwSize n) {
  const double v = nans::quiet(value);
  for (mwSize k = n; k-- > 0;) y[k] = v;
}

void fromArrays(double* yr, double* yi, const double* a, const double* b, mwSize n) {
  copyPlane(yr, a, n);
  copyPlane(yi, b, n);
}

void fromScalarAndArray(double* yr, double* yi, const double* a, const double* b, mwSize n) {
  fillPlane(yr, *a, n);
  copyPlane(yi, b, n);
}

void fromArrayAndScalar(double* yr, double* yi, const double* a, const double* b, mwSize n) {
  copyPlane(yr, a, n);
  fillPlane(yi, *b, n);
}

constexpr elementwise::Module kComplex = {
    .name = "complex",
    .description = "Construct complex data from real and imaginary parts.",
    .maxOutputs = 1,
    .unary = elementwise::ZeroImaginary{copyPlane},
    .binary = elementwise::ComplexPairs{{fromArrays, fromScalarAndArray, fromArrayAndScalar}},
    .realCost = parallel::Cost::memoryBound,
};

}  // namespace

ELEMENTWISE_MODULE(kComplex)
