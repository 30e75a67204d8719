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
//
// The fast path (gammaln(n) on a processor with AVX2) takes the lanes of
// finite x > 0 four at a time: the divisions, sums and products of the
// series are the same operations, each correctly rounded, in the same
// order, so every such lane is certain; the two logarithms of each lane are
// still the C runtime's, called lane by lane.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "elementwise/constants.h"
#include "elementwise/vector/driver.h"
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

#if EXACTMEX_VECTOR
// logGamma of four lanes; certain where 0 < x < +Inf. The other lanes take
// x = 1 on the way, so that no logarithm sees a value outside its domain.
VECTOR_AVX2 vec::Block<1> logGammaBlock(vec::Doubles given) {
  using namespace vec;
  const Doubles certain = both(lessThan(zero(), given), lessThan(given, broadcast(INFINITY)));
  const Doubles x = select(certain, given, broadcast(1.0));
  const Doubles one = broadcast(1.0);
  const Doubles t = _mm256_add_pd(x, broadcast(shift));
  const Doubles d1 = _mm256_add_pd(x, one);
  const Doubles d2 = _mm256_add_pd(d1, one);
  const Doubles d3 = _mm256_add_pd(d2, one);
  const Doubles d4 = _mm256_add_pd(d3, one);
  const Doubles d5 = _mm256_add_pd(d4, one);
  const Doubles d6 = _mm256_add_pd(d5, one);
  Doubles s = _mm256_add_pd(_mm256_div_pd(broadcast(c1), d1), broadcast(c0));
  s = _mm256_add_pd(s, _mm256_div_pd(broadcast(c2), d2));
  s = _mm256_add_pd(s, _mm256_div_pd(broadcast(c3), d3));
  s = _mm256_add_pd(s, _mm256_div_pd(broadcast(c4), d4));
  s = _mm256_add_pd(s, _mm256_div_pd(broadcast(c5), d5));
  s = _mm256_add_pd(s, _mm256_div_pd(broadcast(c6), d6));
  alignas(32) double ratio[kLanes];
  alignas(32) double shifted[kLanes];
  store(ratio, _mm256_div_pd(s, x));
  store(shifted, t);
  // ln t first: t is there at once, so its logarithms run while the
  // divisions of the series are still under way.
  for (int lane = 0; lane < kLanes; ++lane) shifted[lane] = std::log(shifted[lane]);
  for (int lane = 0; lane < kLanes; ++lane) ratio[lane] = std::log(ratio[lane]);
  const Doubles p = load(ratio);
  const Doubles q = _mm256_sub_pd(
      _mm256_add_pd(_mm256_mul_pd(load(shifted), _mm256_add_pd(x, broadcast(0.5))), broadcast(lnSqrtTwoPi)), t);
  return {{_mm256_add_pd(p, q)}, certain};
}

const vec::FastPath<double (*)(double)> logGammaPath{vec::walk<logGammaBlock, double (*)(double)>};
#else
constexpr vec::FastPath<double (*)(double)> logGammaPath{};
#endif

void logGammaRun(double* y, const double* x, mwSize m) {
  vec::map(logGamma, logGammaPath, {y}, {x}, static_cast<std::size_t>(m));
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
  if (nrhs == 1 && !hostlayer::isDouble(prhs[0])) {
    hostlayer::handToBuiltin("gammaln", nlhs, plhs, nrhs, prhs);
    return;
  }
  if (nlhs > 1 || nrhs < 1 || nrhs > 2) hostlayer::fail(errorid::kInvalidCall, kUsage);
  const mxArray* n = prhs[0];
  special::requireDouble("gammaln", "n", n);
  if (nrhs == 2) special::requireDouble("gammaln", "d", prhs[1]);
  const special::Elements elements = special::createResult("gammaln", plhs, n);
  if (nrhs == 1) {
    special::runInChunks(elements, special::kChunk, logGammaRun);
    return;
  }
  if (hostlayer::elementCount(prhs[1]) != 1) hostlayer::fail("exactmex:gammaln:notScalar", "d is not scalar.");
  const double d = special::scalarValue(prhs[1]);
  if (d > kLargestD) hostlayer::fail("exactmex:gammaln:outOfRange", "d must be a number no greater than 65536.");
  // An element costs up to d terms: chunks of about kChunk terms.
  const mwSize chunk = d > 1 ? std::max<mwSize>(1, special::kChunk / static_cast<mwSize>(d)) : special::kChunk;
  special::runInChunks(elements, chunk, [d](double* y, const double* x, mwSize m) {
    for (mwSize i = 0; i < m; ++i) y[i] = logMvGamma(x[i], d);
  });
}
