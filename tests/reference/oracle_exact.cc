#include "tests/reference/oracle_exact.h"

#include "tests/reference/mpfr_number.h"

namespace oracle {
namespace {

// Rounds x to an integer with MPFR's rint in the given direction. The value
// has at most 53 significant bits, so 64 bits hold the integer exactly.
double roundToInteger(double x, mpfr_rnd_t direction) {
  Number r(64);
  mpfr_set_d(r.get(), x, MPFR_RNDN);
  mpfr_rint(r.get(), r.get(), direction);
  return toDouble(r.get());
}

// The extended sum of squares RN64(RN64(a^2) + RN64(b^2)) in `sum`.
void extendedSumOfSquares(mpfr_ptr sum, double xr, double xi) {
  Number a;
  Number b;
  mpfr_set_d(a.get(), xr, MPFR_RNDN);
  mpfr_set_d(b.get(), xi, MPFR_RNDN);
  mpfr_sqr(a.get(), a.get(), MPFR_RNDN);
  roundToExtended(a.get());
  mpfr_sqr(b.get(), b.get(), MPFR_RNDN);
  roundToExtended(b.get());
  mpfr_add(sum, a.get(), b.get(), MPFR_RNDN);
  roundToExtended(sum);
}

}  // namespace

double roundHalfUp(double x) {
  Number sum;
  mpfr_set_d(sum.get(), x, MPFR_RNDN);
  // exact at the working precision; an exact zero sum gets the sign that
  // downward rounding gives it
  mpfr_add_d(sum.get(), sum.get(), 0.5, MPFR_RNDD);
  mpfr_floor(sum.get(), sum.get());
  return toDouble(sum.get());
}

double roundUp(double x) { return roundToInteger(x, MPFR_RNDU); }
double roundDown(double x) { return roundToInteger(x, MPFR_RNDD); }
double roundTowardZero(double x) { return roundToInteger(x, MPFR_RNDZ); }

double truncatedRemainder(double x, double y) {
  Number a;
  Number b;
  Number r;
  mpfr_set_d(a.get(), x, MPFR_RNDN);
  mpfr_set_d(b.get(), y, MPFR_RNDN);
  mpfr_fmod(r.get(), a.get(), b.get(), MPFR_RNDN);  // exact
  return toDouble(r.get());
}

double modulus(double x, double y) {
  const double r = truncatedRemainder(x, y);
  if (r == 0 || (x < 0) == (y < 0)) return r;
  Number sum;
  mpfr_set_d(sum.get(), r, MPFR_RNDN);
  mpfr_add_d(sum.get(), sum.get(), y, MPFR_RNDN);  // exact at the working precision
  roundToExtended(sum.get());
  return toDouble(sum.get());
}

double extendedMagnitude(double xr, double xi) {
  Number r;
  extendedSumOfSquares(r.get(), xr, xi);
  mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);
  roundToExtended(r.get());
  return toDouble(r.get());
}

Complex extendedSignum(double xr, double xi) {
  Number g;
  extendedSumOfSquares(g.get(), xr, xi);
  mpfr_sqrt(g.get(), g.get(), MPFR_RNDN);
  roundToExtended(g.get());
  mpfr_ui_div(g.get(), 1, g.get(), MPFR_RNDN);
  roundToExtended(g.get());
  Number re;
  Number im;
  mpfr_mul_d(re.get(), g.get(), xr, MPFR_RNDN);
  roundToExtended(re.get());
  mpfr_mul_d(im.get(), g.get(), xi, MPFR_RNDN);
  roundToExtended(im.get());
  return {toDouble(re.get()), toDouble(im.get())};
}

double magnitude(double xr, double xi) {
  Number a;
  Number b;
  mpfr_set_d(a.get(), xr, MPFR_RNDN);
  mpfr_set_d(b.get(), xi, MPFR_RNDN);
  mpfr_hypot(a.get(), a.get(), b.get(), MPFR_RNDN);
  return toDouble(a.get());
}

double phase(double xr, double xi) {
  Number a;
  Number b;
  mpfr_set_d(a.get(), xr, MPFR_RNDN);
  mpfr_set_d(b.get(), xi, MPFR_RNDN);
  mpfr_atan2(b.get(), b.get(), a.get(), MPFR_RNDN);
  return toDouble(b.get());
}

}  // namespace oracle
