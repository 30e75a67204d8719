// What the tests of the parallel mode compare: a call's whole outcome, bit
// for bit, and the arrays they call with.
#ifndef TESTS_GATEWAY_CALL_OUTCOME_H
#define TESTS_GATEWAY_CALL_OUTCOME_H

#include <cstring>
#include <string>
#include <vector>

#include "host/core.h"

namespace calloutcome {

// A 1-by-n double array, complex when im is not empty.
inline mxArray* rowOf(const std::vector<double>& re, const std::vector<double>& im = {}) {
  mxArray* a = mxCreateDoubleMatrix_730(1, re.size(), im.empty() ? mxREAL : mxCOMPLEX);
  std::memcpy(mxGetPr(a), re.data(), re.size() * sizeof(double));
  if (!im.empty()) std::memcpy(mxGetPi(a), im.data(), im.size() * sizeof(double));
  return a;
}

// Everything a call returned, bit for bit: per output its class, size,
// complexity and the bytes of its planes; or its error.
inline std::string outcome(const ownhost::CallResult& result) {
  if (result.failed) return "error " + result.error;
  std::string text;
  for (const mxArray* out : result.outputs) {
    const size_t bytes = mxGetNumberOfElements(out) * mxGetElementSize(out);
    text += std::string(mxGetClassName(out)) + " " + std::to_string(mxGetNumberOfElements(out)) +
            (mxIsComplex(out) ? " complex " : " real ") + (mxIsLogical(out) ? "logical " : "");
    if (bytes > 0) text.append(static_cast<const char*>(mxGetData(out)), bytes);
    if (mxIsComplex(out)) text.append(static_cast<const char*>(mxGetImagData(out)), bytes);
    text += "|";
  }
  return text;
}

}  // namespace calloutcome

#endif  // TESTS_GATEWAY_CALL_OUTCOME_H
