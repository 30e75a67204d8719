// winprobe: y = winprobe(x) doubles every element of the real double array
// x and prints the element count; without an input it fails with its usage
// message. Built only as a 64-bit Windows module, to test that flavour.
#include "gateway/hostapi.h"

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 1 || nlhs > 1 || !mxIsDouble(prhs[0]) || mxIsComplex(prhs[0])) mexErrMsgTxt("Usage: y = winprobe(x)");
  const mxArray* x = prhs[0];
  const size_t n = mxGetNumberOfElements(x);
  plhs[0] = mxCreateNumericArray(mxGetNumberOfDimensions(x), mxGetDimensions(x), mxDOUBLE_CLASS, mxREAL);
  const double* in = mxGetPr(x);
  double* out = mxGetPr(plhs[0]);
  for (size_t k = 0; k < n; ++k) out[k] = 2 * in[k];
  mexPrintf("winprobe: %d elements\n", static_cast<int>(n));
}
