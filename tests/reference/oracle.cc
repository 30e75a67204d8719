#include "tests/reference/oracle.h"

#include "tests/reference/mpfr_number.h"

namespace oracle {

void reducedAngle(mpfr_ptr t, mpfr_ptr y) {
  Number period;
  mpfr_set_d(period.get(), 0x1.921FB54442D18p+2, MPFR_RNDN);
  mpfr_fmod(t, y, period.get(), MPFR_RNDN);  // exact
  Number stretch;
  mpfr_set_ld(stretch.get(), 0x8000000000000168p-63L, MPFR_RNDN);
  mpfr_mul(t, t, stretch.get(), MPFR_RNDN);
  roundToExtended(t);
}

double extendedSqrt(double x) {
  Number r;
  mpfr_set_d(r.get(), x < 0 ? -x : x, MPFR_RNDN);
  mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);
  roundToExtended(r.get());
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

Complex log(double xr, double xi) {
  Number a;
  Number b;
  mpfr_set_d(a.get(), xr, MPFR_RNDN);
  mpfr_set_d(b.get(), xi, MPFR_RNDN);
  Number magnitude;
  mpfr_hypot(magnitude.get(), a.get(), b.get(), MPFR_RNDN);
  mpfr_log(magnitude.get(), magnitude.get(), MPFR_RNDN);
  Number angle;
  mpfr_atan2(angle.get(), b.get(), a.get(), MPFR_RNDN);
  return {toDouble(magnitude.get()), toDouble(angle.get())};
}

double logMagnitudeBalancedFormula(double xr, double xi) {
  Number p;
  Number q;
  mpfr_set_d(p.get(), xr, MPFR_RNDN);
  mpfr_sqr(p.get(), p.get(), MPFR_RNDN);
  roundToExtended(p.get());
  mpfr_set_d(q.get(), xi, MPFR_RNDN);
  mpfr_sqr(q.get(), q.get(), MPFR_RNDN);
  roundToExtended(q.get());
  Number sum;
  mpfr_add(sum.get(), p.get(), q.get(), MPFR_RNDN);
  roundToExtended(sum.get());
  mpfr_log2(sum.get(), sum.get(), MPFR_RNDN);
  Number halfLn2;
  mpfr_set_ld(halfLn2.get(), 0xB17217F7D1CF79ACp-65L, MPFR_RNDN);
  mpfr_mul(sum.get(), sum.get(), halfLn2.get(), MPFR_RNDN);
  return toDouble(sum.get());
}

}  // namespace oracle
