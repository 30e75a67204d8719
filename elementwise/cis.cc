// cis: the cosine and the sine of real angles together, optionally scaled by
// magnitudes, in extended precision:
//   c = cis(x)          cos x + i sin x        [c, s] = cis(x)     cos x, sin x
//   c = cis(x, r)       r cos x + i r sin x    [c, s] = cis(x, r)  r cos x, r sin x
// The result is always complex with one output, two real arrays with two.
// Every finite nonzero angle is reduced by reduceAngle, so the double 2 pi
// (6.283185307179586) is the exact period, as for sin and cos.
//
// The pair (cx, sx) of an angle x:
//   x +-0 -> (1, x);  x finite nonzero -> (cos t, sin t);  x +-Inf -> two default NaNs
// A NaN angle never forms a pair. What each form gives (products extended,
// rounded once on store):
//   cis(x)                 x NaN: c = s = x;  otherwise c = cx, s = sx
//   x and r arrays         x NaN: c = s = x (r not examined);
//                          r NaN: c = s = r;  otherwise c = r cx, s = r sx
//   one angle x, array r   x NaN: every c and s is x;
//                          per r as for two arrays
//   array x, one r         r NaN or +-0: every c and s is r, whatever x is;
//                          per x: NaN: c = x, s = x r;  +-0: c = r, s = x;
//                          otherwise c = r cx, s = r sx
// The scalar layouts differ from the array one on purpose for a NaN or zero
// scalar and for a zero angle with a scalar magnitude.
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/circular.h"
#include "gateway/elementwise.h"

namespace {

struct CosineSine {
  long double cosine;
  long double sine;
};

// The pair of an angle that is not NaN.
CosineSine pairOf(double x) {
  if (std::isinf(x)) return {constants::defaultNaN(), constants::defaultNaN()};
  if (x == 0) return {1.0L, x};
  CosineSine pair;
  extended::sineCosine(extended::reduceAngle(x), pair.sine, pair.cosine);
  return pair;
}

// The cosine and sine of one angle: the rule of every element the fast path
// leaves (elementwise/vector/driver.h).
void cosineSineOf(double x, double& c, double& s) {
  if (std::isnan(x)) {
    c = s = nans::quiet(x);
    return;
  }
  const CosineSine pair = pairOf(x);
  c = static_cast<double>(pair.cosine);
  s = static_cast<double>(pair.sine);
}

void cisKernel(double* c, double* s, const double* x, mwSize n) {
  vec::map(cosineSineOf, vec::circular::cosineSine, {c, s}, {x}, n);
}

// The scaled pair of one angle x and its own magnitude r: the rule of every
// element the fast path leaves (elementwise/vector/driver.h).
void scaledPairOf(double x, double r, double& c, double& s) {
  if (std::isnan(x)) {
    c = s = nans::quiet(x);
    return;
  }
  const CosineSine pair = pairOf(x);
  if (std::isnan(r)) {
    c = s = nans::quiet(r);
    return;
  }
  const long double magnitude = r;
  c = static_cast<double>(magnitude * pair.cosine);
  s = static_cast<double>(magnitude * pair.sine);
}

void cisArrayByArray(double* c, double* s, const double* x, const double* r, mwSize n) {
  vec::map(scaledPairOf, vec::circular::scaledCosineSine, {c, s}, {x, r}, n);
}

void cisScalarByArray(double* c, double* s, const double* x, const double* r, mwSize n) {
  const double angle = x[0];
  if (std::isnan(angle)) {
    const double nan = nans::quiet(angle);
    for (mwSize k = n; k-- > 0;) c[k] = s[k] = nan;
    return;
  }
  const CosineSine pair = pairOf(angle);
  for (mwSize k = n; k-- > 0;) {
    if (std::isnan(r[k])) {
      c[k] = s[k] = nans::quiet(r[k]);
      continue;
    }
    const long double magnitude = r[k];
    c[k] = static_cast<double>(magnitude * pair.cosine);
    s[k] = static_cast<double>(magnitude * pair.sine);
  }
}

// The scaled pair of one angle of an array and the one magnitude r (finite
// nonzero or infinite): the rule of every element the fast path leaves
// (elementwise/vector/driver.h).
void scaledPairByOneMagnitudeOf(double angle, double magnitude, double& c, double& s) {
  if (std::isnan(angle)) {
    c = nans::quiet(angle);
    s = static_cast<double>(static_cast<long double>(angle) * magnitude);
  } else if (angle == 0) {
    c = magnitude;
    s = angle;
  } else {
    const CosineSine pair = pairOf(angle);
    c = static_cast<double>(magnitude * pair.cosine);
    s = static_cast<double>(magnitude * pair.sine);
  }
}

void cisArrayByScalar(double* c, double* s, const double* x, const double* r, mwSize n) {
  const double magnitude = r[0];
  if (std::isnan(magnitude) || magnitude == 0) {
    const double value = nans::quiet(magnitude);
    for (mwSize k = n; k-- > 0;) c[k] = s[k] = value;
    return;
  }
  // now the magnitude is finite nonzero or infinite
  vec::map(scaledPairByOneMagnitudeOf, vec::circular::scaledCosineSine, {c, s}, {x, vec::Input{r, true}}, n);
}

constexpr elementwise::Module kCis = {
    .name = "cis",
    .description = "Sine and cosine.",
    .maxOutputs = 2,
    // The host has no cis of its own to answer other classes.
    .hostHasFunction = false,
    .unary = elementwise::AlwaysComplex{cisKernel},
    .binary = elementwise::ComplexPairs{{cisArrayByArray, cisScalarByArray, cisArrayByScalar}},
    .realCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kCis)
