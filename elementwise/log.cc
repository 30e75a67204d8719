// log: natural logarithm of real and complex double arrays in extended
// precision. A negative real input gives an imaginary part of pi, so the
// imaginary plane is kept only when some element needs it.
//
// ln|x| is ln 2 * log2|x| by the y*log2(x) operation. For z = xr + xi i with
// both parts nonzero, p = xr^2 and q = xi^2 (exact range in extended):
//   512 q < p:  ln|xr| + (ln 2 / 2) * log2(1 + q/p)
//   512 p < q:  ln|xi| + (ln 2 / 2) * log2(1 + p/q)
//   otherwise:  (ln 2 / 2) * log2(p + q)
// and the imaginary part is atan2(xi, xr). No square root is taken. Near the
// unit circle, where these formulas cancel, the real part is
// (ln 2 / 2) * log2(1 + t) with t = xr^2 + xi^2 - 1 formed exactly
// (extended::logOfModulus, shared with log2 and log10).
//
// Special values, in the order they are tested:
//   real x:  NaN -> |NaN| + |NaN| i;  x < 0 -> ln|x| + pi i;  -0 -> -Inf (real)
//   complex: xi NaN        -> xi + xi i
//            xi +-0        -> xr NaN: xr + xr i; xr >= 0: ln|xr| + xi i;
//                             xr < 0: ln|xr| + pi i (positive pi)
//            xr NaN        -> xr + xr i
//            xr +-0        -> ln|xi| +- (pi/2) i
// Every case that gives pi or +-pi/2 or takes the arctangent counts as an
// imaginary part; the others do not.
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/fast_exp_log.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

// ln|x| for any non-NaN x: -Inf for +-0, +Inf for +-Inf.
inline long double naturalLogOfMagnitude(long double x) {
  return x87::ylog2x(constants::ln2, std::fabs(x));
}

// The imaginary part pi, rounded to double.
constexpr double kPi = static_cast<double>(constants::pi);

// ln|x| of one real element that is not NaN, rounded to double.
double logOfMagnitude(double x) { return static_cast<double>(naturalLogOfMagnitude(x)); }

// Real input while no element is NaN or negative: the real plane alone.
mwSize logRealKernel(double* y, const double* x, mwSize n) {
  x87::FixedFpuState fpu;
  mwSize k = n;
  while ((k = fast::logOfPositive(y, x, k, logOfMagnitude, fast::LogBase::natural)) > 0) {
    const double v = x[k - 1];
    if (std::isnan(v) || v < 0) return k;
    --k;
    y[k] = logOfMagnitude(v);
  }
  return 0;
}

// log z of one complex element into yr + yi i; returns whether the
// imaginary part counts.
bool logOfComplex(double re, double im, double& yr, double& yi) {
  if (std::isnan(im)) {
    yr = yi = nans::quiet(im);
    return false;
  }
  if (im == 0) {
    if (std::isnan(re)) {
      yr = yi = nans::quiet(re);
      return false;
    }
    yr = static_cast<double>(naturalLogOfMagnitude(re));
    if (re >= 0) {
      yi = im;
      return false;
    }
    yi = kPi;
    return true;
  }
  if (std::isnan(re)) {
    yr = yi = nans::quiet(re);
    return false;
  }
  if (re == 0) {
    yr = static_cast<double>(naturalLogOfMagnitude(im));
    yi = im > 0 ? constants::halfPi : -constants::halfPi;
    return true;
  }
  // both parts nonzero and not NaN, infinities included
  yr = static_cast<double>(extended::logOfModulus(constants::ln2, constants::halfLn2, re, im));
  yi = static_cast<double>(x87::partialArctan(im, re));
  return true;
}

bool logKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  x87::FixedFpuState fpu;
  if (xi == nullptr) {
    bool imaginary = false;
    // the vector path puts ln|x| in yr; the sign then gives the imaginary part
    mwSize k = n;
    while (k > 0) {
      const mwSize done = k;
      k = fast::logOfMagnitude(yr, xr, k, logOfMagnitude, fast::LogBase::natural);
      for (mwSize j = k; j < done; ++j) {
        if (xr[j] < 0) {
          yi[j] = kPi;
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
      yr[k] = logOfMagnitude(x);
      if (x < 0) {
        yi[k] = kPi;
        imaginary = true;
      } else {
        yi[k] = 0.0;
      }
    }
    return imaginary;
  }

  bool imaginary = false;
  if (fast::complexLog(yr, yi, xr, xi, n, logOfComplex, fast::LogBase::natural, imaginary)) return imaginary;
  for (mwSize k = n; k-- > 0;) {
    if (logOfComplex(xr[k], xi[k], yr[k], yi[k])) imaginary = true;
  }
  return imaginary;
}

constexpr elementwise::Module kLog = {
    .name = "log",
    .description = "Natural logarithm.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{logKernel, logRealKernel},
};

}  // namespace

ELEMENTWISE_MODULE(kLog)
