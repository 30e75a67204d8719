// aliascheck: s = aliascheck(a, b) is 1 when a and b share one data block
// (the data addresses the host reports for them are equal) and 0 otherwise,
// as a real double, not a logical. Any two arrays can be compared, of any
// class, size or complexity; two distinct arrays with equal contents give 0.
// Arrays without a data block compare whatever address the host reports
// for them (null in the own host, so any two empty arrays give 1 there).
// Values that are not arrays of data at all, function handles and objects
// (containers.Map, onCleanup), share no block with anything: 0, without
// asking the host for an address it cannot give (Octave's MEX layer stops
// the process when asked for theirs).
#include "gateway/hostlayer.h"

namespace {

constexpr char kUsage[] = "usage: aliascheck(a,b)";

// Whether the host keeps the value as an array of data: numeric, logical,
// char, cell or struct arrays, full or sparse.
bool holdsData(const mxArray* a) {
  return mxIsNumeric(a) || mxIsLogical(a) || mxIsChar(a) || mxIsCell(a) || mxIsStruct(a);
}

}  // namespace

MODULE_ENTRY(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 2) hostlayer::fail(errorid::kInvalidCall, kUsage);
  mxArray* s = hostlayer::requireCreated("aliascheck", mxCreateDoubleMatrix(1, 1, mxREAL), sizeof(double));
  plhs[0] = s;
  if (!holdsData(prhs[0]) || !holdsData(prhs[1])) {
    mxGetPr(s)[0] = 0.0;
    return;
  }
  const void* second = mxGetData(prhs[1]);
  const void* first = mxGetData(prhs[0]);
  mxGetPr(s)[0] = first == second ? 1.0 : 0.0;
}
