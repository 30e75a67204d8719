// log10: base-10 logarithm of real and complex double arrays in extended
// precision. A negative real input gives an imaginary part of
// K10 = pi / ln 10, so the imaginary plane is kept only when some element
// needs it.
//
// log10|x| is log10 2 * log2|x| by the y*log2(x) operation, log10 2 being the
// x87's own constant. For z = xr + xi i with both parts nonzero the real part
// is extended::logOfModulus with the scales log10 2 and h = log10(2) / 2 (the
// rules' branches on p = xr^2 and q = xi^2, the ratio limit 512, and
// h * log2(1 + t) near the unit circle), and the imaginary part is
// atan2(xi, xr) * L in extended, with L the rules' constant for log10 e.
//
// Special values, in the order they are tested:
//   real x:  NaN -> |NaN| + |NaN| i;  x < 0 -> log10|x| + K10 i;  -0 -> -Inf (real)
//   complex: xi NaN        -> xi + xi i
//            xi +-0        -> xr NaN: xr + xr i; xr > 0: log10|xr| + xi i;
//                             xr <= 0, +-0 included: log10|xr| + K10 i
//            xr NaN        -> xr + xr i
//            xr +-0        -> log10|xi| +- (K10/2) i
// Unlike log and log2, a zero real part with a zero imaginary part gives
// -Inf + K10 i. Every case that gives K10 or +-K10/2 or takes the arctangent
// counts as an imaginary part; the others do not.
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/fast_exp_log.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// log10|x| for any non-NaN x: -Inf for +-0, +Inf for +-Inf.
inline long double log10OfMagnitude(long double x) { return x87::ylog2x(constants::log10Of2, std::fabs(x)); }

// log10|x| of one real element that is not NaN, rounded to double.
double log10OfMagnitudeRounded(double x) { return static_cast<double>(log10OfMagnitude(x)); }

// Real input while no element is NaN or negative: the real plane alone.
mwSize log10RealKernel(double* y, const double* x, mwSize n) {
  x87::FixedFpuState fpu;
  mwSize k = n;
  while ((k = fast::logOfPositive(y, x, k, log10OfMagnitudeRounded, fast::LogBase::ten)) > 0) {
    const double v = x[k - 1];
    if (std::isnan(v) || v < 0) return k;
    --k;
    y[k] = log10OfMagnitudeRounded(v);
  }
  return 0;
}

// log10 z of one complex element into yr + yi i; returns whether the
// imaginary part counts.
bool log10OfComplex(double re, double im, double& yr, double& yi) {
  if (std::isnan(im)) {
    yr = yi = nans::quiet(im);
    return false;
  }
  if (im == 0) {
    if (std::isnan(re)) {
      yr = yi = nans::quiet(re);
      return false;
    }
    yr = static_cast<double>(log10OfMagnitude(re));
    if (re > 0) {
      yi = im;
      return false;
    }
    yi = constants::k10;
    return true;
  }
  if (std::isnan(re)) {
    yr = yi = nans::quiet(re);
    return false;
  }
  if (re == 0) {
    yr = static_cast<double>(log10OfMagnitude(im));
    yi = im > 0 ? constants::halfK10 : -constants::halfK10;
    return true;
  }
  // both parts nonzero and not NaN, infinities included
  yr = static_cast<double>(extended::logOfModulus(constants::log10Of2, constants::halfLog10Of2, re, im));
  yi = static_cast<double>(x87::partialArctan(im, re) * constants::log10eRule);
  return true;
}

bool log10Kernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  x87::FixedFpuState fpu;
  if (xi == nullptr) {
    bool imaginary = false;
    // the vector path puts log10|x| in yr; the sign then gives the imaginary part
    mwSize k = n;
    while (k > 0) {
      const mwSize done = k;
      k = fast::logOfMagnitude(yr, xr, k, log10OfMagnitudeRounded, fast::LogBase::ten);
      for (mwSize j = k; j < done; ++j) {
        if (xr[j] < 0) {
          yi[j] = constants::k10;
          imaginary = true;
        } else {
          yi[j] = 0.0;
        }
      }
      if (k == 0) break;
      --k;
      const double x = xr[k];
      if (std::isnan(x)) {
        yr[k] = yi[k] = std::fabs(nans::quiet(x));
        continue;
      }
      yr[k] = log10OfMagnitudeRounded(x);
      if (x < 0) {
        yi[k] = constants::k10;
        imaginary = true;
      } else {
        yi[k] = 0.0;
      }
    }
    return imaginary;
  }

  bool imaginary = false;
  if (fast::complexLog(yr, yi, xr, xi, n, log10OfComplex, fast::LogBase::ten, imaginary)) return imaginary;
  for (mwSize k = n; k-- > 0;) {
    if (log10OfComplex(xr[k], xi[k], yr[k], yi[k])) imaginary = true;
  }
  return imaginary;
}

constexpr elementwise::Module kLog10 = {
    .name = "log10",
    .description = "Base 10 logarithm.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{log10Kernel, log10RealKernel},
};

}  // namespace

ELEMENTWISE_MODULE(kLog10)
