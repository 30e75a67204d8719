// A tiny module for the loading test: returns its first input plus one as
// a 1x1 double, and prints a line.
#include "gateway/mexapi.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  (void)nlhs;
  if (nrhs != 1) mexErrMsgTxt("Usage: y = tinymodule(x)");
  plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
  mxGetPr(plhs[0])[0] = mxGetScalar(prhs[0]) + 1.0;
  mexPrintf("tiny %g\n", mxGetPr(plhs[0])[0]);
}
