// bilinsample: Output_images = bilinsample(Input_images, X, Y) samples a
// double image, or a stack of images, at the points (X(n), Y(n)) by bilinear
// interpolation, with coordinates counted from 1 (X across columns, Y down
// rows) and NaN for every point outside the image. Only real parts are read.
#include "interp/bilinear_kernel.h"
#include "interp/interp_gateway.h"

namespace {

constexpr interp::Module kDouble = {"bilinsample", mxDOUBLE_CLASS, "bilinsample: Input arguments must be double."};

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const interp::Shape shape = interp::prepareCall(kDouble, nlhs, plhs, nrhs, prhs);
  interp::bilinsample(mxGetPr(prhs[0]), mxGetPr(prhs[1]), mxGetPr(prhs[2]), mxGetPr(plhs[0]), shape.count,
                      shape.rows, shape.cols, shape.nimages);
}
