// tan: tangent of real and complex double arrays in extended precision. The
// output is complex exactly when the input is.
//
// Every finite nonzero angle x is reduced by reduceAngle: the double 2 pi
// (6.283185307179586) is the exact period, so tan(6.283185307179586) is +0,
// and near a pole the result is the large finite tangent of the reduced
// angle (tan(1.5707963267948966) is about -4e19). Real x gives
// sin t / cos t. Complex x + y i, with e = e^(2y), is
//   (sin 2t + i sinh 2y) / (cos 2t + cosh 2y)
// multiplied through by 2e (extended::complexTangent), with e - 1 from
// e^(2y) - 1 so that small imaginary parts keep their relative precision.
//
// Special values (real x):
//   tan(NaN) = tan(+-Inf) = default NaN;  tan(+-0) = +-0
// Complex x + y i, in the order they are tested; the first test reads only
// the bits of y:
//   |y| large (y >= 373 + 2^-12, y <= -373), y infinite, or y a NaN:
//       quiet NaN y     -> default NaN + default NaN i
//       otherwise       -> +0 +- 1i by the sign bit of y, x not examined
//       (the exact real part is below half the smallest subnormal there)
//   x NaN or +-Inf      -> default NaN + default NaN i
//   x +-0               -> x + tanh(y) i, and +0 for y = +-0
//   x finite nonzero, y +-0 -> tan t + y i
//                     otherwise -> the quotient above
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/rotated_words.h"
#include "elementwise/vector/circular.h"
#include "gateway/elementwise.h"

namespace {

// The tangent of one real element: the rule of every element the fast path
// leaves (elementwise/vector/driver.h).
double tangentOf(double x) {
  if (!std::isfinite(x)) return constants::defaultNaN();
  if (x == 0) return x;
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(x), sine, cosine);
  return static_cast<double>(sine / cosine);
}

// The tangent of one complex element x + y i: the rule of every element the
// fast path leaves (elementwise/vector/driver.h).
void tangentOfComplex(const double& x, const double& y, double& re, double& im) {
  const uint32_t w = rotated::upperWord(y);
  if (w > constants::largeTangentWord) {
    if (w >= constants::quietNaNRotatedWord) {
      re = im = constants::defaultNaN();
    } else {
      re = 0.0;
      im = std::signbit(y) ? -1.0 : 1.0;
    }
    return;
  }
  // now y is finite, -373 < y < 373 + 2^-12, and 2y is exact
  if (!std::isfinite(x)) {
    re = im = constants::defaultNaN();
    return;
  }
  const long double twiceY = 2.0L * y;
  if (x == 0) {
    re = x;
    // (e - 1) / (e + 1); y = +-0 gives e = 1 and +0
    if (y == 0) {
      im = 0.0;
    } else {
      const extended::ExpAndMinus1 e = extended::extendedExpAndMinus1(twiceY);
      im = static_cast<double>(e.minus1 / (e.exp + 1.0L));
    }
    return;
  }
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(x), sine, cosine);
  if (y == 0) {
    re = static_cast<double>(sine / cosine);
    im = y;
    return;
  }
  const extended::ExpAndMinus1 e = extended::extendedExpAndMinus1(twiceY);
  const extended::TangentParts parts = extended::complexTangent(sine, cosine, e.exp, e.minus1);
  re = static_cast<double>(parts.circular);
  im = static_cast<double>(parts.hyperbolic);
}

void tanKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(tangentOf, vec::circular::tangent, {yr}, {xr}, n);
    return;
  }
  vec::map(tangentOfComplex, vec::circular::complexTangent, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kTan = {
    .name = "tan",
    .description = "Tangent.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{tanKernel},
    .realCost = parallel::Cost::heavy,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kTan)
