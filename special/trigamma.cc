// trigamma: psi1(x), the second derivative of ln Gamma(x), element by element
// on a real double array. Plain double precision: each operation rounded to
// double, in the order written, never fused; the C runtime's floor and sin.
//
// In this order:
//   x = -Inf or NaN              = NaN (the default NaN, what 0/0 gives)
//   x = +-0 or a negative integer = +Inf (a pole)
//   x < 0                         = pi^2 / sin^2(pi x) - psi1(1 - x)  (reflection; 1 - x > 1)
//   0 < x <= 0.0001               = 1/x^2 + zeta(2) - 2 zeta(3) x
//   otherwise                     = the recurrence psi1(x) = 1/x^2 + psi1(x + 1) until x >= 8,
//                                   then the asymptotic series; +Inf gives 0
//
// The fast path (a processor with AVX2) takes the lanes of 0.0001 < x < +Inf
// four at a time, with the same operations, each correctly rounded, in the
// same order: a lane takes the recurrence's steps while it is below 8 and
// keeps its sum and x once it is not, so every such lane is certain.
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/vector/driver.h"
#include "special/special_gateway.h"

namespace {

using namespace constants::polygamma;

double trigammaValue(double x) {
  if (x == -INFINITY || std::isnan(x)) return constants::defaultNaN();
  if (x <= 0 && std::floor(x) == x) return INFINITY;
  if (x < 0) {
    const double s = std::sin(x * -pi);
    const double p = pi / s;
    return p * p - trigammaValue(1 - x);
  }
  // now x > 0, +Inf included
  if (x <= smallArgumentLimit) return (1 / (x * x) + zeta2) - x * twoZeta3;
  double sum = 0;
  while (x < asymptoticStart) {
    sum = sum + 1 / (x * x);
    x = x + 1;
  }
  // 1/x + 1/(2x^2) + 1/(6x^3) - 1/(30x^5) + 1/(42x^7) - 1/(30x^9) + 5/(66x^11)
  const double a = 1 / (x * x);
  double v = a * fiveSixtySixths - oneThirtieth;
  v = v * a + oneFortySecond;
  v = v * a - oneThirtieth;
  v = v * a + oneSixth;
  v = v * a;
  v = (v + 1) / x + a * 0.5;
  return sum + v;
}

#if EXACTMEX_VECTOR
// trigammaValue of four lanes; certain where 0.0001 < x < +Inf. The other
// lanes take x = 8 on the way, which takes no step of the recurrence.
VECTOR_AVX2 vec::Block<1> trigammaBlock(vec::Doubles given) {
  using namespace vec;
  const Doubles certain = both(lessThan(broadcast(smallArgumentLimit), given), lessThan(given, broadcast(INFINITY)));
  const Doubles one = broadcast(1.0);
  const Doubles start = broadcast(asymptoticStart);
  Doubles x = select(certain, given, start);
  Doubles sum = zero();
  for (Doubles step = lessThan(x, start); laneBits(step) != 0; step = lessThan(x, start)) {
    sum = select(step, _mm256_add_pd(sum, _mm256_div_pd(one, _mm256_mul_pd(x, x))), sum);
    x = select(step, _mm256_add_pd(x, one), x);
  }
  const Doubles a = _mm256_div_pd(one, _mm256_mul_pd(x, x));
  Doubles v = _mm256_sub_pd(_mm256_mul_pd(a, broadcast(fiveSixtySixths)), broadcast(oneThirtieth));
  v = _mm256_add_pd(_mm256_mul_pd(v, a), broadcast(oneFortySecond));
  v = _mm256_sub_pd(_mm256_mul_pd(v, a), broadcast(oneThirtieth));
  v = _mm256_add_pd(_mm256_mul_pd(v, a), broadcast(oneSixth));
  v = _mm256_mul_pd(v, a);
  v = _mm256_add_pd(_mm256_div_pd(_mm256_add_pd(v, one), x), _mm256_mul_pd(a, broadcast(0.5)));
  return {{_mm256_add_pd(sum, v)}, certain};
}

const vec::FastPath<double (*)(double)> trigammaPath{vec::walk<trigammaBlock, double (*)(double)>};
#else
constexpr vec::FastPath<double (*)(double)> trigammaPath{};
#endif

void trigammaRun(double* y, const double* x, mwSize m) {
  vec::map(trigammaValue, trigammaPath, {y}, {x}, static_cast<std::size_t>(m));
}

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  special::mapOneInput("trigamma", "Usage: x = trigamma(n)", trigammaRun, nlhs, plhs, nrhs, prhs);
}
