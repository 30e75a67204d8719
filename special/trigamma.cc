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
#include <cmath>

#include "elementwise/constants.h"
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

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  special::mapOneInput("trigamma", "Usage: x = trigamma(n)", trigammaValue, nlhs, plhs, nrhs, prhs);
}
