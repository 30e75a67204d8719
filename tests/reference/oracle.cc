#include "tests/reference/oracle.h"

#include <mpfr.h>

namespace oracle {
namespace {

constexpr mpfr_prec_t kWorkingPrecision = 320;

// An MPFR number of the given precision that clears itself.
class Number {
 public:
  explicit Number(mpfr_prec_t precision = kWorkingPrecision) { mpfr_init2(value_, precision); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

double toDouble(mpfr_ptr x) { return mpfr_get_d(x, MPFR_RNDN); }

// Rounds x to a 64-bit significand, as an extended register holds it.
void roundToExtended(mpfr_ptr x) { mpfr_prec_round(x, 64, MPFR_RNDN); }

// t = RN64(fmod(xi, 2pi_d) * (1 + 360 * 2^-63)).
void reducedAngle(mpfr_ptr t, double xi) {
  Number period;
  mpfr_set_d(period.get(), 0x1.921FB54442D18p+2, MPFR_RNDN);
  Number angle;
  mpfr_set_d(angle.get(), xi, MPFR_RNDN);
  mpfr_fmod(t, angle.get(), period.get(), MPFR_RNDN);  // exact
  Number stretch;
  mpfr_set_ld(stretch.get(), 0x8000000000000168p-63L, MPFR_RNDN);
  mpfr_mul(t, t, stretch.get(), MPFR_RNDN);
  roundToExtended(t);
}

}  // namespace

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
  Number t;
  reducedAngle(t.get(), xi);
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
