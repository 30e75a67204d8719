// log2: base-2 logarithm of real and complex double arrays in extended
// precision, and with two outputs the split of a real number into fraction
// and exponent. A negative real input gives an imaginary part of
// K2 = pi / ln 2, so the imaginary plane is kept only when some element
// needs it.
//
// log2|x| is the y*log2(x) operation with y = 1. For z = xr + xi i with both
// parts nonzero the real part is extended::logOfModulus with the scales 1 and
// 1/2 (the rules' branches on p = xr^2 and q = xi^2, the ratio limit 512, and
// log2(1 + t) near the unit circle), and the imaginary part is
// atan2(xi, xr) * log2 e in extended, log2 e being the x87's own constant.
//
// Special values, in the order they are tested:
//   real x:  NaN -> |NaN| + |NaN| i;  x < 0 -> log2|x| + K2 i;  -0 -> -Inf (real)
//   complex: xi NaN        -> xi + xi i
//            xi +-0        -> xr NaN: xr + xr i; xr >= 0: log2|xr| + xi i;
//                             xr < 0: log2|xr| + K2 i (positive K2)
//            xr NaN        -> xr + xr i
//            xr +-0        -> log2|xi| +- (K2/2) i
// Every case that gives K2 or +-K2/2 or takes the arctangent counts as an
// imaginary part; the others do not.
//
// [f, e] = log2(x), real x only: x = f * 2^e with 0.5 <= |f| < 1 and e an
// integer, from the exponent extraction x = s * 2^q (1 <= |s| < 2, exact also
// for subnormal doubles): f = s * 0.5 and e = q + 1.
//   x NaN or +-0: f = e = x (a zero keeps its sign in both)
//   x +-Inf:      f = x, e = +Inf (the extraction gives s = x, q = +Inf)
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/fast_exp_log.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// Single 0x3F000000 = 0.5: half of log2's scale 1, and the fraction's factor.
constexpr long double kHalf = 0.5L;

// log2|x| for any non-NaN x: -Inf for +-0, +Inf for +-Inf.
inline long double log2OfMagnitude(long double x) { return x87::ylog2x(1.0L, std::fabs(x)); }

// log2|x| of one real element that is not NaN, rounded to double.
double log2OfMagnitudeRounded(double x) { return static_cast<double>(log2OfMagnitude(x)); }

// Real input while no element is NaN or negative: the real plane alone.
mwSize log2RealKernel(double* y, const double* x, mwSize n) {
  x87::FixedFpuState fpu;
  mwSize k = n;
  while ((k = fast::logOfPositive(y, x, k, log2OfMagnitudeRounded, fast::LogBase::two)) > 0) {
    const double v = x[k - 1];
    if (std::isnan(v) || v < 0) return k;
    --k;
    y[k] = log2OfMagnitudeRounded(v);
  }
  return 0;
}

// log2 z of one complex element into yr + yi i; returns whether the
// imaginary part counts.
bool log2OfComplex(double re, double im, double& yr, double& yi) {
  if (std::isnan(im)) {
    yr = yi = nans::quiet(im);
    return false;
  }
  if (im == 0) {
    if (std::isnan(re)) {
      yr = yi = nans::quiet(re);
      return false;
    }
    yr = static_cast<double>(log2OfMagnitude(re));
    if (re >= 0) {
      yi = im;
      return false;
    }
    yi = constants::k2;
    return true;
  }
  if (std::isnan(re)) {
    yr = yi = nans::quiet(re);
    return false;
  }
  if (re == 0) {
    yr = static_cast<double>(log2OfMagnitude(im));
    yi = im > 0 ? constants::halfK2 : -constants::halfK2;
    return true;
  }
  // both parts nonzero and not NaN, infinities included
  yr = static_cast<double>(extended::logOfModulus(1.0L, kHalf, re, im));
  yi = static_cast<double>(x87::partialArctan(im, re) * constants::log2e);
  return true;
}

bool log2Kernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  x87::FixedFpuState fpu;
  if (xi == nullptr) {
    bool imaginary = false;
    // the vector path puts log2|x| in yr; the sign then gives the imaginary part
    mwSize k = n;
    while (k > 0) {
      const mwSize done = k;
      k = fast::logOfMagnitude(yr, xr, k, log2OfMagnitudeRounded, fast::LogBase::two);
      for (mwSize j = k; j < done; ++j) {
        if (xr[j] < 0) {
          yi[j] = constants::k2;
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
      yr[k] = log2OfMagnitudeRounded(x);
      if (x < 0) {
        yi[k] = constants::k2;
        imaginary = true;
      } else {
        yi[k] = 0.0;
      }
    }
    return imaginary;
  }

  bool imaginary = false;
  if (fast::complexLog(yr, yi, xr, xi, n, log2OfComplex, fast::LogBase::two, imaginary)) return imaginary;
  for (mwSize k = n; k-- > 0;) {
    if (log2OfComplex(xr[k], xi[k], yr[k], yi[k])) imaginary = true;
  }
  return imaginary;
}

// [f, e] = log2(x) of one element.
inline void dissectOne(double v, double& f, double& e) {
  if (std::isnan(v) || v == 0) {
    f = e = nans::quiet(v);
    return;
  }
  // now v is finite nonzero or infinite
  long double significand;
  long double exponent;
  x87::extractExponent(v, significand, exponent);
  f = static_cast<double>(significand * kHalf);
  e = static_cast<double>(exponent + 1.0L);
}

// [f, e] = log2(x): the fraction into f, the exponent into e; normal
// numbers by the vector path, bit for bit the same.
void dissectKernel(double* f, double* e, const double* x, mwSize n) {
  x87::FixedFpuState fpu;
  for (mwSize k = n; (k = fast::dissect(f, e, x, k)) > 0;) {
    --k;
    dissectOne(x[k], f[k], e[k]);
  }
}

constexpr elementwise::Module kLog2 = {
    .name = "log2",
    .description = "Base 2 logarithm and dissect floating point number.",
    .maxOutputs = 2,
    .unary = elementwise::OnDemand{log2Kernel, log2RealKernel},
    .unaryTwoOutputs = elementwise::TwoRealOutputs{dissectKernel},
};

}  // namespace

ELEMENTWISE_MODULE(kLog2)
