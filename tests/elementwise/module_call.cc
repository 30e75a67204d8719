/*
 * Runs one module through the host on row arrays built from C++ vectors, copies its outputs back
 * into vectors, and supplies the random draws and the ulp comparison applied to them. Both call
 * functions take the same path: load the entry for the chosen build, fill the inputs, call,
 * destroy the inputs, test for failure, copy. A failed call records a test failure without
 * stopping the test and returns an empty result, so callers should check sizes before indexing.
 */
#include "tests/elementwise/module_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/core.h"

namespace accuracy {

namespace {

const char* moduleDirectory(Build build) {
  return build == Build::reference ? REFERENCE_MODULE_DIR : MEXA64_DIR;
}

}  // namespace

Result callModule(const std::string& name, const std::vector<Sample>& samples, bool complexInput, Build build) {
  const ownhost::MexFunction entry = ownhost::loadModule(moduleDirectory(build), name);
  mxArray* input = mxCreateDoubleMatrix_730(1, samples.size(), complexInput ? mxCOMPLEX : mxREAL);
  double* re = mxGetPr(input);
  double* im = mxGetPi(input);
  for (size_t k = 0; k < samples.size(); ++k) {
    re[k] = samples[k].re;
    // A real array has no imaginary plane to write to.
    if (complexInput) im[k] = samples[k].im;
  }
  ownhost::CallResult call = ownhost::callModule(entry, 1, {input});
  // Destroyed before the failure test, so the early return leaks no input.
  mxDestroyArray(input);
  EXPECT_FALSE(call.failed) << call.error;
  Result result;
  if (call.failed) return result;
  const mxArray* out = call.outputs.at(0);
  const double* outRe = mxGetPr(out);
  result.re.assign(outRe, outRe + samples.size());
  if (mxIsComplex(out)) {
    const double* outIm = mxGetPi(out);
    result.im.assign(outIm, outIm + samples.size());
  }
  return result;
}

std::vector<std::vector<double>> callModuleReal(const std::string& name,
                                                const std::vector<std::vector<double>>& operands, int outputs,
                                                Build build) {
  const ownhost::MexFunction entry = ownhost::loadModule(moduleDirectory(build), name);
  std::vector<mxArray*> inputs;
  for (const std::vector<double>& operand : operands) {
    mxArray* input = mxCreateDoubleMatrix_730(1, operand.size(), mxREAL);
    std::copy(operand.begin(), operand.end(), mxGetPr(input));
    inputs.push_back(input);
  }
  ownhost::CallResult call = ownhost::callModule(entry, outputs, {inputs.begin(), inputs.end()});
  for (mxArray* input : inputs) mxDestroyArray(input);
  EXPECT_FALSE(call.failed) << call.error;
  std::vector<std::vector<double>> planes;
  if (call.failed) return planes;
  for (const mxArray* out : call.outputs) {
    const double* plane = mxGetPr(out);
    planes.emplace_back(plane, plane + mxGetNumberOfElements(out));
  }
  return planes;
}

uint64_t ulpDistance(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return UINT64_MAX;
  // Must precede the sign test, which would put +0 and -0 at UINT64_MAX.
  if (a == b) return 0;
  if (std::signbit(a) != std::signbit(b)) return UINT64_MAX;
  uint64_t ia;
  uint64_t ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  // Doubles of one sign are ordered like their bits, so neighbours differ by 1, even across a
  // power of two.
  return ia > ib ? ia - ib : ib - ia;
}

double logUniform(std::mt19937_64& random, int lo, int hi, bool positive) {
  std::uniform_real_distribution<double> exponent(lo, hi);
  const double magnitude = std::exp2(exponent(random));
  // Skips the draw for the sign, so `positive` also changes how far the generator advances.
  if (positive) return magnitude;
  return (random() & 1) ? -magnitude : magnitude;
}

void expectWithinOneUlp(const char* what, size_t k, const Sample& x, double actual, double expected) {
  // Two NaNs fail as well, since ulpDistance puts a NaN at UINT64_MAX.
  EXPECT_LE(ulpDistance(actual, expected), 1u)
      << what << " of sample " << k << " (" << x.re << ", " << x.im << "): got " << actual << ", want "
      << expected;
}

}  // namespace accuracy
