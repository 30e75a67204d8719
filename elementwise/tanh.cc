// tanh: hyperbolic tangent of real and complex double arrays in extended
// precision. The output is complex exactly when the input is.
//
// tanh x = (e - 1) / (e + 1) with e = e^(2x) (2x exact); for |x| < 1/2 the
// difference e - 1 would cancel, so there it is m / (m + 2) with
// m = e^(2x) - 1 from extendedExpMinus1, which keeps every bit and the sign
// of x. For z = x + y i, with t = reduceAngle(y) (the double 2 pi is the
// exact period along y),
//   tanh z = (sinh 2x + i sin 2t) / (cosh 2x + cos 2t),
// which is the complex tangent with the parts exchanged (complexTangent).
//
// Special values (real x):
//   tanh(NaN) = NaN;  tanh(+-Inf) = +-1;  tanh(+-0) = +-0
//   |x| >= 20 = +-1, decided on the bits: the upper 16 bits rotated left by
//   one are at least tanhSaturationWord
// Complex, tested in this order (x first, on its bits; w = the upper 32 bits
// of x rotated left by one, so the sign is bit 0):
//   w > largeTangentWord (x >= 373 + 2^-12, x <= -373, every infinity and
//   NaN; y is not examined):
//           w >= quietNaNRotatedWord (a quiet NaN) -> default NaN both parts
//           otherwise  -> +1 + 0i by x's sign bit, -1 + 0i when it is set
//   y NaN or +-Inf            -> default NaN + default NaN i
//   y +-0:  x +-0             -> +0 + y i
//           otherwise         -> tanh x + y i  (no cut at 20: the quotient
//                                rounds to +-1 there all the same)
//   y finite nonzero:
//           x +-0             -> x + (sin t / cos t) i
//           otherwise         -> complexTangent, hyperbolic part real
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/rotated_words.h"
#include "elementwise/vector/circular.h"
#include "gateway/elementwise.h"

namespace {

// (e - 1) / (e + 1) with e = e^(2x), for finite x; through e^(2x) - 1 for
// |x| < 1/2.
inline long double extendedTanh(double x) {
  const long double twiceX = 2.0L * x;
  if (std::fabs(x) < constants::smallHyperbolicArgument) {
    const long double m = extended::extendedExpMinus1(twiceX);
    return m / (m + 2.0L);
  }
  const long double e = extended::extendedExp(twiceX);
  return (e - 1.0L) / (e + 1.0L);
}

// The hyperbolic tangent of one real element: the rule of every element the
// fast path leaves (elementwise/vector/driver.h).
double hyperbolicTangentOf(double x) {
  if (std::isnan(x) || x == 0) return nans::quiet(x);
  if (std::isinf(x) || rotated::upperHalfword(x) >= constants::tanhSaturationWord) {
    return std::signbit(x) ? -1.0 : 1.0;
  }
  // now 0 < |x| < 20
  return static_cast<double>(extendedTanh(x));
}

// The hyperbolic tangent of one complex element x + y i: the rule of every
// element the fast path leaves (elementwise/vector/driver.h).
void hyperbolicTangentOfComplex(const double& x, const double& y, double& re, double& im) {
  const uint32_t w = rotated::upperWord(x);
  if (w > constants::largeTangentWord) {
    if (w >= constants::quietNaNRotatedWord) {
      re = im = constants::defaultNaN();
    } else {
      re = (w & 1) ? -1.0 : 1.0;
      im = 0.0;
    }
    return;
  }
  // now x is finite, -373 < x < 373 + 2^-12
  if (std::isnan(y) || std::isinf(y)) {
    re = im = constants::defaultNaN();
    return;
  }
  if (y == 0) {
    re = x == 0 ? 0.0 : static_cast<double>(extendedTanh(x));
    im = y;
    return;
  }
  // now y is finite nonzero
  long double sine;
  long double cosine;
  extended::sineCosine(extended::reduceAngle(y), sine, cosine);
  if (x == 0) {
    re = x;
    im = static_cast<double>(sine / cosine);
    return;
  }
  const extended::ExpAndMinus1 e = extended::extendedExpAndMinus1(2.0L * x);
  const extended::TangentParts parts = extended::complexTangent(sine, cosine, e.exp, e.minus1);
  re = static_cast<double>(parts.hyperbolic);
  im = static_cast<double>(parts.circular);
}

void tanhKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) {
    vec::map(hyperbolicTangentOf, vec::circular::hyperbolicTangent, {yr}, {xr}, n);
    return;
  }
  vec::map(hyperbolicTangentOfComplex, vec::circular::complexHyperbolicTangent, {yr, yi}, {xr, xi}, n);
}

constexpr elementwise::Module kTanh = {
    .name = "tanh",
    .description = "Hyperbolic tangent.",
    .maxOutputs = 1,
    .unary = elementwise::InputFollowing{tanhKernel},
    .realCost = parallel::Cost::light,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kTanh)
