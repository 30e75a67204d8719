// sqrt: square root of real and complex double arrays, evaluated in
// extended precision and rounded to double once. A real input with a set
// sign bit gives an imaginary result, so the imaginary plane is kept only
// when some element needs it.
//
// Special values (x real; z = xr + xi i):
//   sqrt(NaN)        = |NaN|                (sign bit cleared)
//   sqrt(+0)         = +0
//   sqrt(-0)         = +0 + 0i              (the sign bit decides)
//   sqrt(-Inf)       = +0 + Inf i
//   sqrt(NaN + y i)  = NaN + NaN i          (both parts xr)
//   sqrt(+-Inf + y i), y NaN or Inf = default NaN, both parts
//   sqrt(+Inf + y i) = +Inf + 0i;  sqrt(-Inf + y i) = +0 + Inf i
//   sqrt(+-0 +- 0i)  = xi - xi i            (no imaginary part counted)
//   sqrt(+-0 + y i)  = s + s i, s = sqrt(|y| / 2), with the sign of y
//   sqrt(x + NaN i)  = |NaN| + NaN i;  sqrt(x +- Inf i) = +Inf +- Inf i
#include <cmath>

#include "elementwise/constants.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

constexpr long double kHalf = 0.5L;

bool sqrtKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  x87::FixedFpuState fpu;
  bool imaginary = false;
  if (xi == nullptr) {
    for (mwSize k = n; k-- > 0;) {
      const double x = xr[k];
      if (std::isnan(x)) {
        yr[k] = yi[k] = std::fabs(x);
        continue;
      }
      const double s = static_cast<double>(x87::squareRoot(std::fabs(static_cast<long double>(x))));
      if (!std::signbit(x)) {
        yr[k] = s;
        yi[k] = 0.0;
      } else {
        yr[k] = 0.0;
        yi[k] = s;
        imaginary = true;
      }
    }
    return imaginary;
  }

  for (mwSize k = n; k-- > 0;) {
    const double re = xr[k];
    const double im = xi[k];
    if (std::isnan(re)) {
      yr[k] = yi[k] = re;
      continue;
    }
    if (std::isinf(re)) {
      if (!std::isfinite(im)) {
        yr[k] = yi[k] = constants::defaultNaN();
      } else if (re > 0) {
        yr[k] = re;
        yi[k] = 0.0;
      } else {
        yr[k] = 0.0;
        yi[k] = -re;
        imaginary = true;
      }
      continue;
    }
    if (re == 0) {
      if (im == 0) {
        yr[k] = im;
        yi[k] = -im;
        continue;
      }
      // im is nonzero, NaN or infinite
      const double s = static_cast<double>(x87::squareRoot(std::fabs(static_cast<long double>(im)) * kHalf));
      yr[k] = s;
      yi[k] = std::copysign(s, im);
      imaginary = true;
      continue;
    }
    // now re is finite and nonzero
    if (std::isnan(im)) {
      yr[k] = std::fabs(im);
      yi[k] = im;
      continue;
    }
    if (std::isinf(im)) {
      yr[k] = std::fabs(im);
      yi[k] = im;
      imaginary = true;
      continue;
    }
    if (im == 0) {
      if (!std::signbit(re)) {
        yr[k] = static_cast<double>(x87::squareRoot(re));
        yi[k] = im;
      } else {
        yr[k] = im;
        yi[k] = static_cast<double>(x87::squareRoot(-static_cast<long double>(re)));
        imaginary = true;
      }
      continue;
    }
    // both parts finite and nonzero
    const long double a = re;
    const long double b = im;
    const long double r = x87::squareRoot(a * a + b * b);
    if (!std::signbit(re)) {
      const long double real = x87::squareRoot((a + r) * kHalf);
      yr[k] = static_cast<double>(real);
      yi[k] = static_cast<double>((b * kHalf) / real);
    } else {
      long double imag = x87::squareRoot((r - a) * kHalf);
      if (b < 0) imag = -imag;
      yi[k] = static_cast<double>(imag);
      yr[k] = static_cast<double>(std::fabs((b * kHalf) / imag));
    }
    imaginary = true;
  }
  return imaginary;
}

constexpr elementwise::Module kSqrt = {
    .name = "sqrt",
    .description = "Square root.",
    .maxOutputs = 1,
    .unary = elementwise::OnDemand{sqrtKernel},
};

}  // namespace

ELEMENTWISE_MODULE(kSqrt)
