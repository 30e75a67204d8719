// gammaln: ln Gamma(x) element by element on a real double array, by the
// Lanczos series with shift 5 and six terms; with a second argument d, the
// logarithm of the multivariate gamma function,
//   ln Gamma_d(x) = d(d-1)/4 ln pi + sum of ln Gamma(x - i/2), i = 0, 1, ... while i < d.
// Plain double precision: each operation rounded to double, in the order
// written, never fused (the sources are compiled without contraction); the C
// runtime's log.
//
// logGamma, in this order:
//   x < 0 (-Inf too)  = NaN (the default NaN, what 0/0 gives)
//   x = +-0           = +Inf
//   x NaN             = x (its payload kept)
//   x = +Inf          = +Inf
//   finite x > 0      = the series; where s/x overflows (x below about 2.3e-307) +Inf
// logMvGamma: d <= 0 gives the constant term alone, whatever x; a term at a
// negative argument makes the sum NaN, one at zero +Inf.
//
// d must be at most 65536: the sum takes one term per unit of d, and a d up
// to the term counter's 2^31 - 1 let one call run for minutes (+Inf or more
// would make the 32-bit counter wrap and never end). A NaN d adds no terms
// and gives NaN, its constant term. Once the sum is NaN no later term can
// change it, so it stops there.
// gammaln(n) of another class than double goes to the host's own gammaln;
// the host's has no form with d, so gammaln(n, d) takes double n and d only.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "elementwise/constants.h"
#include "gateway/hostlayer.h"
#include "special/special_gateway.h"

namespace {

using namespace constants::lanczos;

constexpr const char* kUsage = "Usage: x = gammaln(n) or gammaln(n,d)";
constexpr double kLargestD = 65536.0;  // 2^16: at most 65536 terms per element

double logGamma(double x) {
  if (x < 0) return constants::defaultNaN();
  if (x == 0) return INFINITY;
  if (!std::isfinite(x)) return x;
  // now 0 < x < +Inf
  const double t = x + shift;
  const double d1 = x + 1;
  const double d2 = d1 + 1;
  const double d3 = d2 + 1;
  const double d4 = d3 + 1;
  const double d5 = d4 + 1;
  const double d6 = d5 + 1;
  double s = c1 / d1 + c0;
  s = s + c2 / d2;
  s = s + c3 / d3;
  s = s + c4 / d4;
  s = s + c5 / d5;
  s = s + c6 / d6;
  const double p = std::log(s / x);
  const double q = ((std::log(t) * (x + 0.5)) + lnSqrtTwoPi) - t;
  return p + q;
}

// d is at most kLargestD (the gateway refuses the others).
double logMvGamma(double x, double d) {
  double r = (((d - 1) * d) * 0.25) * lnPi;
  if (!(d > 0)) return r;
  int32_t i = 0;
  do {
    r = r + logGamma(x - static_cast<double>(i) * 0.5);
    ++i;
  } while (d > i && !std::isnan(r));
  return r;
}

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 1 && !mxIsDouble(prhs[0])) {
    hostlayer::handToBuiltin("gammaln", nlhs, plhs, nrhs, prhs);
    return;
  }
  if (nlhs > 1 || nrhs < 1 || nrhs > 2) hostlayer::fail(errorid::kInvalidCall, kUsage);
  const mxArray* n = prhs[0];
  special::requireDouble("gammaln", "n", n);
  if (nrhs == 2) special::requireDouble("gammaln", "d", prhs[1]);
  const mwSize m = mxGetNumberOfElements(n);
  mxArray* result = special::createResult("gammaln", plhs, n);
  const double* x = mxGetPr(n);
  double* y = mxGetPr(result);
  if (nrhs == 1) {
    special::mapInChunks(y, x, m, special::kChunk, logGamma);
    return;
  }
  if (mxGetNumberOfElements(prhs[1]) != 1) hostlayer::fail("exactmex:gammaln:notScalar", "d is not scalar.");
  const double d = special::scalarValue(prhs[1]);
  if (d > kLargestD) hostlayer::fail("exactmex:gammaln:outOfRange", "d must be a number no greater than 65536.");
  // An element costs up to d terms: chunks of about kChunk terms.
  const mwSize chunk = d > 1 ? std::max<mwSize>(1, special::kChunk / static_cast<mwSize>(d)) : special::kChunk;
  special::mapInChunks(y, x, m, chunk, [d](double xi) { return logMvGamma(xi, d); });
}
