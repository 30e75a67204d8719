// sqrt: square root of real and complex double arrays, evaluated in
// extended precision and rounded to double once. A real input with a set
// sign bit gives an imaginary result, so the imaginary plane is kept only
// when some element needs it.
//
// Where a result is the square root of one real number (real input, a zero
// imaginary part, a zero real part) it is correctly rounded, as IEEE 754
// asks of every square root: the extended root rounded again to double is
// mended where that double rounding could go wrong (roundedSquareRoot). The
// general complex case follows the rules' formula, within one unit.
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
#include <cstdint>
#include <cstring>
#include <limits>

#include "elementwise/constants.h"
#include "elementwise/extended.h"
#include "elementwise/quiet_nan.h"
#include "elementwise/vector/exp_log.h"
#include "elementwise/x87.h"
#include "gateway/elementwise.h"

namespace {

constexpr long double kHalf = 0.5L;

// Whether the extended s lies exactly halfway between two adjacent normal
// doubles: below the 53 bits a double keeps, its significand reads 1 and
// then ten zeros.
inline bool isHalfwayBetweenDoubles(long double s) {
  uint64_t significand;
  std::memcpy(&significand, &s, sizeof significand);
  return (significand & 0x7FF) == 0x400;
}

// The square root of x >= 0 (or +Inf, or NaN), correctly rounded to double.
// The extended root s = RN64(sqrt x) rounds again correctly to double unless
// s is exactly halfway between two doubles; the true root never is (its
// square would be wider than 53 bits), so then it lies strictly on one side
// of s, and x against s^2, compared exactly, tells which: x - high is exact
// (the two are within a factor of two), and x < s^2 when it is below low.
double roundedSquareRoot(long double x) {
  const long double s = x87::squareRoot(x);
  if (!isHalfwayBetweenDoubles(s)) return static_cast<double>(s);
  const extended::ExactSquare square = extended::exactSquare(s);
  const bool rootBelow = x - square.high < square.low;
  const double even = static_cast<double>(s);  // ties go to the even neighbour
  const double lower = even < s ? even : std::nextafter(even, 0.0);
  const double upper = even > s ? even : std::nextafter(even, std::numeric_limits<double>::infinity());
  return rootBelow ? lower : upper;
}

// One real element: sqrt(x) to yr, or sqrt(-x) to yi for a set sign bit;
// returns whether that is an imaginary part.
inline bool sqrtOfReal(double x, double& yr, double& yi) {
  if (std::isnan(x)) {
    yr = yi = std::fabs(nans::quiet(x));
    return false;
  }
  const double s = roundedSquareRoot(std::fabs(static_cast<long double>(x)));
  if (!std::signbit(x)) {
    yr = s;
    yi = 0.0;
    return false;
  }
  yr = 0.0;
  yi = s;
  return true;
}

// The real plane of a real element: sqrt(x), or false (nothing written)
// where the result has an imaginary part or is NaN (a set sign bit, NaN).
bool sqrtOfNonNegative(double x, double& y) {
  if (std::isnan(x) || std::signbit(x)) return false;
  y = roundedSquareRoot(x);
  return true;
}

// Real input while every element has a clear sign bit and is not NaN: the
// real plane alone.
mwSize sqrtRealKernel(double* y, const double* x, mwSize n) {
  return vec::mapWhile(sqrtOfNonNegative, vec::exp_log::sqrtOfNonNegative, {y}, {x}, n);
}

bool sqrtKernel(double* yr, double* yi, const double* xr, const double* xi, mwSize n) {
  if (xi == nullptr) return vec::map(sqrtOfReal, vec::exp_log::sqrtOfReal, {yr, yi}, {xr}, n);

  bool imaginary = false;
  for (mwSize k = n; k-- > 0;) {
    const double re = xr[k];
    const double im = xi[k];
    if (std::isnan(re)) {
      yr[k] = yi[k] = nans::quiet(re);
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
      const double s = roundedSquareRoot(std::fabs(static_cast<long double>(im)) * kHalf);
      yr[k] = s;
      yi[k] = std::copysign(s, im);
      imaginary = true;
      continue;
    }
    // now re is finite and nonzero
    if (std::isnan(im)) {
      yr[k] = std::fabs(nans::quiet(im));
      yi[k] = nans::quiet(im);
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
        yr[k] = roundedSquareRoot(re);
        yi[k] = im;
      } else {
        yr[k] = im;
        yi[k] = roundedSquareRoot(-static_cast<long double>(re));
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
    .unary = elementwise::OnDemand{sqrtKernel, sqrtRealKernel},
    .realCost = parallel::Cost::cheap,
    .complexCost = parallel::Cost::heavy,
};

}  // namespace

ELEMENTWISE_MODULE(kSqrt)
