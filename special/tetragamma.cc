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
#include <cmath>

#include "elementwise/constants.h"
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

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  special::mapOneInput("tetragamma", "Usage: x = tetragamma(n)", tetragammaValue, nlhs, plhs, nrhs, prhs);
}
