/*
 * Checks a call's arguments and pairs n's values with a freshly made result, so a kernel sees only
 * two flat planes and a count. Class tests must come first, because createResult takes n's real
 * plane as doubles.
 */
#include "special/special_gateway.h"

#include <string>

namespace special {

Elements createResult(const char* module, mxArray* plhs[], const mxArray* n) {
  // n's planes before its shape (gateway/hostlayer_mex.h, readComplexPlanesFirst).
  const double* x = hostlayer::realPlane(n);
  if (!hostlayer::isSparse(n)) {
    const mwSize count = hostlayer::elementCount(n);
    mxArray* result = hostlayer::createEmptyDouble();
    plhs[0] = result;
    hostlayer::copyDimensions(result, n);
    // Stays null for an empty n; runInChunks returns at count 0 before using it.
    double* y = nullptr;
    if (count > 0) {
      y = hostlayer::newPlane(module, count);
      hostlayer::attachReal(result, y);
    }
    return {y, x, count};
  }
  // A 2-by-3 sparse n passes with 6 stored values and fails with 5: the unstored zero would need a
  // result too, and gammaln(0) is +Inf, not zero.
  const mwSize stored = hostlayer::storedCount(n);
  if (stored != hostlayer::elementCount(n)) {
    hostlayer::fail(errorid::ofModule(module, "sparseInput").c_str(), "Cannot handle sparse n.");
  }
  double* y = nullptr;
  plhs[0] = hostlayer::createSparseLike(module, n, &y);
  return {y, x, stored};
}

void requireDouble(const char* module, const char* argument, const mxArray* a) {
  if (hostlayer::isDouble(a)) return;
  std::string message = module;
  message += ": ";
  message += argument;
  message += " must be of class double, not ";
  message += hostlayer::className(a);
  message += ".";
  hostlayer::fail(errorid::ofModule(module, "notDouble").c_str(), message.c_str());
}

double scalarValue(const mxArray* a) {
  // With nothing stored there is no first value to read.
  if (hostlayer::isSparse(a) && hostlayer::storedCount(a) == 0) return 0.0;
  return hostlayer::realPlane(a)[0];
}

void mapOneInput(const char* module, const char* usage, Run run, int nlhs, mxArray* plhs[], int nrhs,
                 const mxArray* prhs[]) {
  if (nrhs != 1 || nlhs > 1) hostlayer::fail(errorid::kInvalidCall, usage);
  const mxArray* n = prhs[0];
  requireDouble(module, "n", n);
  runInChunks(createResult(module, plhs, n), kChunk, run);
}

}  // namespace special
