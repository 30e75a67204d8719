// aliascheck: s = aliascheck(a, b) is 1 when a and b share one data block
// (the data addresses the host reports for them are equal) and 0 otherwise,
// as a real double, not a logical. Any two arrays can be compared, of any
// class, size or complexity; two distinct arrays with equal contents give 0.
// Arrays without a data block compare whatever address the host reports
// for them (null in the own host, so any two empty arrays give 1 there).
#include "gateway/hostlayer.h"

namespace {

constexpr char kUsage[] = "usage: aliascheck(a,b)";

}  // namespace

MODULE_ENTRY(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 2) hostlayer::fail(errorid::kInvalidCall, kUsage);
  mxArray* s = mxCreateDoubleMatrix(1, 1, mxREAL);
  plhs[0] = s;
  const void* second = mxGetData(prhs[1]);
  const void* first = mxGetData(prhs[0]);
  mxGetPr(s)[0] = first == second ? 1.0 : 0.0;
}
