/*
 * Computes reference square roots, exponentials and logarithms by loading doubles into MPFR
 * numbers, working mostly at 320 bits and converting to double at the end. The complex exponential
 * takes its angle from reducedAngle, and the complex logarithm takes its real part from
 * logModulus.
 */
#include "tests/reference/oracle.h"

#include "tests/reference/mpfr_number.h"

namespace oracle {

void reducedAngle(mpfr_ptr t, mpfr_ptr y) {
  Number period;
  mpfr_set_d(period.get(), 0x1.921FB54442D18p+2, MPFR_RNDN);
  mpfr_fmod(t, y, period.get(), MPFR_RNDN);  // exact
  Number stretch;
  // 0x168 is 360. The constant fills a 64-bit significand, so a double could not hold it.
  mpfr_set_ld(stretch.get(), 0x8000000000000168p-63L, MPFR_RNDN);
  mpfr_mul(t, t, stretch.get(), MPFR_RNDN);
  // This also sets the precision of t itself to 64 bits.
  roundToExtended(t);
}

double sqrt(double x) {
  Number r(53);
  mpfr_set_d(r.get(), x < 0 ? -x : x, MPFR_RNDN);
  mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);  // one rounding, to 53 bits
  return toDouble(r.get());
}

double exp(double x) {
  Number r;
  mpfr_set_d(r.get(), x, MPFR_RNDN);
  mpfr_exp(r.get(), r.get(), MPFR_RNDN);
  return toDouble(r.get());
}

Complex exp(double xr, double xi) {
  Number angle;
  mpfr_set_d(angle.get(), xi, MPFR_RNDN);
  Number t;
  reducedAngle(t.get(), angle.get());
  Number magnitude;
  mpfr_set_d(magnitude.get(), xr, MPFR_RNDN);
  mpfr_exp(magnitude.get(), magnitude.get(), MPFR_RNDN);
  Number sine;
  Number cosine;
  mpfr_sin_cos(sine.get(), cosine.get(), t.get(), MPFR_RNDN);
  mpfr_mul(cosine.get(), cosine.get(), magnitude.get(), MPFR_RNDN);
  mpfr_mul(sine.get(), sine.get(), magnitude.get(), MPFR_RNDN);
  return {toDouble(cosine.get()), toDouble(sine.get())};
}

double logMagnitude(double x) {
  Number r;
  mpfr_set_d(r.get(), x < 0 ? -x : x, MPFR_RNDN);
  mpfr_log(r.get(), r.get(), MPFR_RNDN);
  return toDouble(r.get());
}

void logModulus(mpfr_ptr r, double xr, double xi) {
  // the squares of doubles are exact in 106 bits
  Number p(106);
  Number q(106);
  Number minusOne(2);
  mpfr_set_d(p.get(), xr, MPFR_RNDN);
  mpfr_sqr(p.get(), p.get(), MPFR_RNDN);
  mpfr_set_d(q.get(), xi, MPFR_RNDN);
  mpfr_sqr(q.get(), q.get(), MPFR_RNDN);
  mpfr_set_si(minusOne.get(), -1, MPFR_RNDN);
  mpfr_ptr terms[] = {p.get(), q.get(), minusOne.get()};
  mpfr_sum(r, terms, 3, MPFR_RNDN);  // t = xr^2 + xi^2 - 1, correctly rounded
  // For z = 1 + 1e-100i, t is 1e-200, which 1 + t would lose at 320 bits but log1p keeps. For z =
  // 1e-100, t itself rounds to -1, so the squares are added without the -1.
  if (mpfr_cmp_d(r, -0.5) > 0) {
    mpfr_log1p(r, r, MPFR_RNDN);
  } else {
    // |z| well below 1, where 1 + t would lose a tiny sum of squares
    mpfr_add(r, p.get(), q.get(), MPFR_RNDN);
    mpfr_log(r, r, MPFR_RNDN);
  }
  mpfr_div_2ui(r, r, 1, MPFR_RNDN);
}

Complex log(double xr, double xi) {
  Number a;
  Number b;
  mpfr_set_d(a.get(), xr, MPFR_RNDN);
  mpfr_set_d(b.get(), xi, MPFR_RNDN);
  Number magnitude;
  logModulus(magnitude.get(), xr, xi);
  Number angle;
  // The imaginary part comes first, and signed zeros count: log(-1, -0) has the angle -pi.
  mpfr_atan2(angle.get(), b.get(), a.get(), MPFR_RNDN);
  return {toDouble(magnitude.get()), toDouble(angle.get())};
}

}  // namespace oracle
