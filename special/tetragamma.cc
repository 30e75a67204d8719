// tetragamma: psi2(x), the third derivative of ln Gamma(x), element by
// element on a real double array. Plain double precision: each operation
// rounded to double, in the order written, never fused; the C runtime's
// floor, sin and cos.
//
// In this order:
//   x = -Inf or NaN               = NaN (the default NaN, what 0/0 gives)
//   x = +-0 or a negative integer = -Inf (a pole)
//   x < 0                         = psi2(1 - x) - 2 pi^3 cos(pi x) / sin^3(pi x)  (reflection;
//                                   the sign agrees with psi2(x) = psi2(x + 1) - 2/x^3)
//   0 < x <= 0.0001               = -2/x^3 - 2 zeta(3) + 6 zeta(4) x
//   otherwise                     = the recurrence psi2(x) = -2/x^3 + psi2(x + 1) until x >= 8,
//                                   then the asymptotic series; +Inf gives +0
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

double tetragammaValue(double x) {
  if (x == -INFINITY || std::isnan(x)) return constants::defaultNaN();
  if (x <= 0 && std::floor(x) == x) return -INFINITY;
  if (x < 0) {
    const double t = x * pi;
    const double s = std::sin(t);
    const double p = pi / s;
    const double r = tetragammaValue(1 - x);
    const double c = std::cos(t);
    const double reflection = c * (((p * p) * p) * 2);
    return r - reflection;
  }
  // now x > 0, +Inf included
  if (x <= smallArgumentLimit) return x * sixZeta4 - (2 / ((x * x) * x) + twoZeta3);
  double sum = 0;
  while (x < asymptoticStart) {
    sum = sum - 2 / ((x * x) * x);
    x = x + 1;
  }
  // -(1/x^2 + 1/x^3 + 1/(2x^4) - 1/(6x^6) + 1/(6x^8) - 3/(10x^10) + 5/(6x^12)),
  // the last coefficient formed as 11 times 5/66
  const double a = 1 / (x * x);
  double v = (a * 11) * fiveSixtySixths - threeTenths;
  v = v * a + oneSixth;
  v = v * a - oneSixth;
  v = v * a + 0.5;
  v = v * a + 1;
  v = v * a;
  v = v + a / x;
  return sum - v;
}

#if EXACTMEX_VECTOR
// tetragammaValue of four lanes; certain where 0.0001 < x < +Inf. The
// other lanes take x = 8 on the way, which takes no step of the recurrence.
VECTOR_AVX2 vec::Block<1> tetragammaBlock(vec::Doubles given) {
  using namespace vec;
  const Doubles certain = both(lessThan(broadcast(smallArgumentLimit), given), lessThan(given, broadcast(INFINITY)));
  const Doubles one = broadcast(1.0);
  const Doubles two = broadcast(2.0);
  const Doubles start = broadcast(asymptoticStart);
  Doubles x = select(certain, given, start);
  Doubles sum = zero();
  for (Doubles step = lessThan(x, start); laneBits(step) != 0; step = lessThan(x, start)) {
    sum = select(step, _mm256_sub_pd(sum, _mm256_div_pd(two, _mm256_mul_pd(_mm256_mul_pd(x, x), x))), sum);
    x = select(step, _mm256_add_pd(x, one), x);
  }
  const Doubles a = _mm256_div_pd(one, _mm256_mul_pd(x, x));
  Doubles v = _mm256_sub_pd(_mm256_mul_pd(_mm256_mul_pd(a, broadcast(11.0)), broadcast(fiveSixtySixths)),
                            broadcast(threeTenths));
  v = _mm256_add_pd(_mm256_mul_pd(v, a), broadcast(oneSixth));
  v = _mm256_sub_pd(_mm256_mul_pd(v, a), broadcast(oneSixth));
  v = _mm256_add_pd(_mm256_mul_pd(v, a), broadcast(0.5));
  v = _mm256_add_pd(_mm256_mul_pd(v, a), one);
  v = _mm256_mul_pd(v, a);
  v = _mm256_add_pd(v, _mm256_div_pd(a, x));
  return {{_mm256_sub_pd(sum, v)}, certain};
}

const vec::FastPath<double (*)(double)> tetragammaPath{vec::walk<tetragammaBlock, double (*)(double)>};
#else
constexpr vec::FastPath<double (*)(double)> tetragammaPath{};
#endif

void tetragammaRun(double* y, const double* x, mwSize m) {
  vec::map(tetragammaValue, tetragammaPath, {y}, {x}, static_cast<std::size_t>(m));
}

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  special::mapOneInput("tetragamma", "Usage: x = tetragamma(n)", tetragammaRun, nlhs, plhs, nrhs, prhs);
}
