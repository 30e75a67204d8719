// bilinsample32: Output_images = bilinsample32(Input_images, X, Y), the
// single-precision form of bilinsample: single images and coordinates, each
// value widened to double, the interpolation in double, each result rounded
// once to single; NaN for every point outside the image.
#include "interp/bilinear_kernel.h"
#include "interp/interp_gateway.h"

namespace {

constexpr interp::Module kSingle = {"bilinsample32", hostlayer::NumericClass::float32,
                                    "bilinsample32: Input arguments must be single."};

const float* singles(const mxArray* a) { return static_cast<const float*>(hostlayer::realParts(kSingle.name, a)); }

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const interp::Shape shape = interp::prepareCall(kSingle, nlhs, plhs, nrhs, prhs);
  float* out = static_cast<float*>(hostlayer::storageOf(plhs[0]).planes[0]);
  interp::bilinsample(singles(prhs[0]), singles(prhs[1]), singles(prhs[2]), out, shape.count, shape.rows, shape.cols,
                      shape.nimages, static_cast<float>(hostlayer::notANumber()));
}
