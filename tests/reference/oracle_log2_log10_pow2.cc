#include "tests/reference/oracle_log2_log10_pow2.h"

#include <cmath>

#include "tests/reference/mpfr_number.h"

namespace oracle {
namespace {

// r = log_base|x| for base 2 or 10, from the exact x.
double logMagnitudeInBase(double x, int base) {
  Number r;
  mpfr_set_d(r.get(), x < 0 ? -x : x, MPFR_RNDN);
  if (base == 2) {
    mpfr_log2(r.get(), r.get(), MPFR_RNDN);
  } else {
    mpfr_log10(r.get(), r.get(), MPFR_RNDN);
  }
  return toDouble(r.get());
}

// log_base(xr + xi i): ln|z| / ln base and atan2(xi, xr) / ln base.
Complex logInBase(double xr, double xi, int base) {
  Number lnBase;
  mpfr_set_ui(lnBase.get(), static_cast<unsigned long>(base), MPFR_RNDN);
  mpfr_log(lnBase.get(), lnBase.get(), MPFR_RNDN);
  Number modulus;
  logModulus(modulus.get(), xr, xi);
  mpfr_div(modulus.get(), modulus.get(), lnBase.get(), MPFR_RNDN);
  Number a;
  Number b;
  mpfr_set_d(a.get(), xr, MPFR_RNDN);
  mpfr_set_d(b.get(), xi, MPFR_RNDN);
  Number angle;
  // MPFR takes the ordinate first, hence b before a. For z = -1 + 0i and base 2 the angle is pi,
  // giving about 4.532 after the division, beside a real part of 0.
  mpfr_atan2(angle.get(), b.get(), a.get(), MPFR_RNDN);
  mpfr_div(angle.get(), angle.get(), lnBase.get(), MPFR_RNDN);
  return {toDouble(modulus.get()), toDouble(angle.get())};
}

}  // namespace

double log2Magnitude(double x) { return logMagnitudeInBase(x, 2); }
double log10Magnitude(double x) { return logMagnitudeInBase(x, 10); }

Complex log2(double xr, double xi) { return logInBase(xr, xi, 2); }
Complex log10(double xr, double xi) { return logInBase(xr, xi, 10); }

double pow2(double x) {
  Number r;
  mpfr_set_d(r.get(), x, MPFR_RNDN);
  mpfr_exp2(r.get(), r.get(), MPFR_RNDN);
  return toDouble(r.get());
}

Complex pow2(double xr, double xi) {
  // y = xi * ln 2 with the x87's ln 2 (0x3FFE:B17217F7D1CF79AC), rounded to 64 bits
  Number y;
  mpfr_set_d(y.get(), xi, MPFR_RNDN);
  Number ln2;
  mpfr_set_ld(ln2.get(), 0xB17217F7D1CF79ACp-64L, MPFR_RNDN);
  mpfr_mul(y.get(), y.get(), ln2.get(), MPFR_RNDN);
  // This rounding has to precede reducedAngle: the reduction starts from the 64-bit product, and
  // the unrounded one would give a slightly different angle.
  roundToExtended(y.get());
  Number t;
  reducedAngle(t.get(), y.get());
  Number magnitude;
  mpfr_set_d(magnitude.get(), xr, MPFR_RNDN);
  mpfr_exp2(magnitude.get(), magnitude.get(), MPFR_RNDN);
  Number sine;
  Number cosine;
  mpfr_sin_cos(sine.get(), cosine.get(), t.get(), MPFR_RNDN);
  mpfr_mul(cosine.get(), cosine.get(), magnitude.get(), MPFR_RNDN);
  mpfr_mul(sine.get(), sine.get(), magnitude.get(), MPFR_RNDN);
  return {toDouble(cosine.get()), toDouble(sine.get())};
}

double pow2Scale(double f, double e) {
  if (std::isnan(f) || std::isnan(e)) return NAN;
  if (std::isinf(e)) {
    // An infinite e leaves only a zero, an infinity or NaN, with the sign of f kept: f = -3 gives
    // -Inf here and -0 below.
    if (e > 0) return f == 0 ? NAN : std::copysign(INFINITY, f);
    return std::isinf(f) ? NAN : std::copysign(0.0, f);
  }
  if (f == 0 || std::isinf(f)) return f;
  // now f is finite nonzero and e finite: beyond 2^+-20000 every result
  // overflows or vanishes alike
  const double k = std::trunc(std::fmax(-20000.0, std::fmin(20000.0, e)));
  Number r(53);
  mpfr_set_d(r.get(), f, MPFR_RNDN);
  mpfr_mul_2si(r.get(), r.get(), static_cast<long>(k), MPFR_RNDN);  // exact
  return toDouble(r.get());
}

}  // namespace oracle
