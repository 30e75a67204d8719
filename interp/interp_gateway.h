// The gateway of bilinsample and bilinsample32: checks the three arguments,
// creates the output (one value per point and image, of the module's class)
// and runs the kernel on it. Sizes reach the kernel as 32-bit integers, so an
// array whose extents or element count do not fit them is refused.
//
// Output shape: M x N, the rows of X and the product of its further extents,
// followed by the extents of Input_images beyond its second; every image of
// a stack of three or more dimensions is sampled.
#ifndef INTERP_INTERP_GATEWAY_H
#define INTERP_INTERP_GATEWAY_H

#include <cstdint>
#include <cstdlib>

#include "gateway/hostlayer.h"

namespace interp {

struct Module {
  const char* name;                    // for the module's own messages
  hostlayer::NumericClass numericClass;  // of the inputs and the output
  const char* classMessage;            // when an input is not of that class
};

struct Shape {
  int32_t count;    // sample points, M * N
  int32_t rows;     // of each image
  int32_t cols;     // of each image
  int32_t nimages;  // images in the stack
};

// Checks the call and creates the output in plhs[0]; returns the sizes for
// the kernel.
Shape prepareCall(const Module& module, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace interp

#endif  // INTERP_INTERP_GATEWAY_H
