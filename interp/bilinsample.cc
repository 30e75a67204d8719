// bilinsample: Output_images = bilinsample(Input_images, X, Y) samples a
// double image, or a stack of images, at the points (X(n), Y(n)) by bilinear
// interpolation, with coordinates counted from 1 (X across columns, Y down
// rows) and NaN for every point outside the image. Only real parts are read.
#include "interp/bilinear_kernel.h"
#include "interp/interp_gateway.h"

namespace {

constexpr interp::Module kDouble = {"bilinsample", hostlayer::NumericClass::float64,
                                    "bilinsample: Input arguments must be double."};

const double* doubles(const mxArray* a) { return static_cast<const double*>(hostlayer::realParts(kDouble.name, a)); }

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const interp::Shape shape = interp::prepareCall(kDouble, nlhs, plhs, nrhs, prhs);
  double* out = static_cast<double*>(hostlayer::storageOf(plhs[0]).planes[0]);
  interp::bilinsample(doubles(prhs[0]), doubles(prhs[1]), doubles(prhs[2]), out, shape.count, shape.rows, shape.cols,
                      shape.nimages, hostlayer::notANumber());
}
