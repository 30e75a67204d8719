// The rules of log, log2 and log10 (elementwise/log.cc, log2.cc, log10.cc),
// written once over the constants of the base b: log_b|x| is
// scale * log2|x| by the y*log2(x) operation, scale being the x87's log_b 2;
// for z = xr + xi i with both parts nonzero the real part is
// extended::logOfModulus with the scales scale and scale / 2, and the
// imaginary part is atan2(xi, xr) times the rules' constant for log_b e, in
// extended. The modules' opening comments give the special values.
#ifndef ELEMENTWISE_LOGARITHM_RULES_H
#define ELEMENTWISE_LOGARITHM_RULES_H

#include <cmath>

#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/x87.h"

namespace logarithm_rules {

// The constants of one base b.
struct Base {
  long double scale;         // log_b 2: log_b|x| = scale * log2|x|
  long double halfScale;     // scale / 2: log_b|z| = halfScale * log2|z|^2
  long double angleScale;    // log_b e, the factor of the angle in log_b z
  double negativeImaginary;  // pi / ln b: the imaginary part of log_b x for x < 0
  double halfImaginary;      // pi / (2 ln b): that of log_b(xi i) for xi > 0
  bool zeroRealIsNegative;   // whether xr = +-0 with xi = +-0 gives negativeImaginary
};

// log_b|x| for any non-NaN x: -Inf for +-0, +Inf for +-Inf.
template <const Base& b>
inline long double ofMagnitude(long double x) {
  return x87::ylog2x(b.scale, std::fabs(x));
}

// The real plane of a real element: log_b x, or false (nothing written)
// where the result has an imaginary part or is NaN (x NaN or negative).
template <const Base& b>
bool ofNonNegative(double x, double& y) {
  if (std::isnan(x) || x < 0) return false;
  y = static_cast<double>(ofMagnitude<b>(x));
  return true;
}

// log_b x of one real element into yr + yi i; returns whether the imaginary
// part counts.
template <const Base& b>
bool ofReal(double x, double& yr, double& yi) {
  if (std::isnan(x)) {
    yr = yi = std::fabs(nans::quiet(x));
    return false;
  }
  yr = static_cast<double>(ofMagnitude<b>(x));
  if (x < 0) {
    yi = b.negativeImaginary;
    return true;
  }
  yi = 0.0;
  return false;
}

// log_b z of one complex element into yr + yi i; returns whether the
// imaginary part counts.
template <const Base& b>
bool ofComplex(double re, double im, double& yr, double& yi) {
  if (std::isnan(im)) {
    yr = yi = nans::quiet(im);
    return false;
  }
  if (im == 0) {
    if (std::isnan(re)) {
      yr = yi = nans::quiet(re);
      return false;
    }
    yr = static_cast<double>(ofMagnitude<b>(re));
    if (b.zeroRealIsNegative ? re > 0 : re >= 0) {
      yi = im;
      return false;
    }
    yi = b.negativeImaginary;
    return true;
  }
  if (std::isnan(re)) {
    yr = yi = nans::quiet(re);
    return false;
  }
  if (re == 0) {
    yr = static_cast<double>(ofMagnitude<b>(im));
    yi = im > 0 ? b.halfImaginary : -b.halfImaginary;
    return true;
  }
  // both parts nonzero and not NaN, infinities included
  yr = static_cast<double>(extended::logOfModulus(b.scale, b.halfScale, re, im));
  yi = static_cast<double>(x87::partialArctan(im, re) * b.angleScale);
  return true;
}

}  // namespace logarithm_rules

#endif  // ELEMENTWISE_LOGARITHM_RULES_H
