#include "special/special_gateway.h"

#include <cstring>
#include <string>

#include "gateway/hostlayer.h"

namespace special {

mxArray* createResult(const char* module, mxArray* plhs[], const mxArray* n) {
  hostlayer::readComplexPlanesFirst(1, &n);
  if (!mxIsSparse(n)) {
    mxArray* result = hostlayer::requireCreated(
        module, mxCreateNumericArray(mxGetNumberOfDimensions(n), mxGetDimensions(n), mxDOUBLE_CLASS, mxREAL),
        byteCount(mxGetNumberOfElements(n), sizeof(double)));
    plhs[0] = result;
    return result;
  }
  const mwSize rows = mxGetM(n);
  const mwSize columns = mxGetN(n);
  const mwIndex* columnStarts = mxGetJc(n);
  const mwSize stored = columnStarts[columns];
  if (stored != static_cast<mwSize>(mxGetNumberOfElements(n))) {
    hostlayer::fail(errorid::ofModule(module, "sparseInput").c_str(), "Cannot handle sparse n.");
  }
  // A real copy of n's structure; its values are overwritten by the caller.
  // It takes a value and a row index for each stored element, and the
  // column starts.
  const mwSize room = stored > 0 ? stored : 1;
  const uint64_t bytes = byteCount(room, sizeof(double) + sizeof(mwIndex)) + byteCount(columns + 1, sizeof(mwIndex));
  mxArray* result = hostlayer::requireCreated(module, mxCreateSparse(rows, columns, room, mxREAL), bytes);
  plhs[0] = result;
  std::memcpy(mxGetJc(result), columnStarts, static_cast<size_t>(columns + 1) * sizeof(mwIndex));
  std::memcpy(mxGetIr(result), mxGetIr(n), static_cast<size_t>(stored) * sizeof(mwIndex));
  return result;
}

void requireDouble(const char* module, const char* argument, const mxArray* a) {
  if (mxIsDouble(a)) return;
  std::string message = module;
  message += ": ";
  message += argument;
  message += " must be of class double, not ";
  message += mxGetClassName(a);
  message += ".";
  hostlayer::fail(errorid::ofModule(module, "notDouble").c_str(), message.c_str());
}

double scalarValue(const mxArray* a) {
  if (mxIsSparse(a) && mxGetJc(a)[mxGetN(a)] == 0) return 0.0;
  return mxGetPr(a)[0];
}

void mapOneInput(const char* module, const char* usage, double (*kernel)(double), int nlhs, mxArray* plhs[],
                 int nrhs, const mxArray* prhs[]) {
  if (nrhs != 1 || nlhs > 1) hostlayer::fail(errorid::kInvalidCall, usage);
  const mxArray* n = prhs[0];
  requireDouble(module, "n", n);
  const mwSize m = mxGetNumberOfElements(n);
  mxArray* result = createResult(module, plhs, n);
  const double* x = mxGetPr(n);
  double* y = mxGetPr(result);
  mapInChunks(y, x, m, kChunk, kernel);
}

}  // namespace special
