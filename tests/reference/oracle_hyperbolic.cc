#include "tests/reference/oracle_hyperbolic.h"

#include "tests/reference/mpfr_number.h"

namespace oracle {
namespace {

using Function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

double apply(Function f, double x) {
  Number r;
  mpfr_set_d(r.get(), x, MPFR_RNDN);
  f(r.get(), r.get(), MPFR_RNDN);
  return toDouble(r.get());
}

// The sine and cosine of the reduced angle of y.
void angleSineCosine(double y, mpfr_ptr sine, mpfr_ptr cosine) {
  Number angle;
  mpfr_set_d(angle.get(), y, MPFR_RNDN);
  Number t;
  reducedAngle(t.get(), angle.get());
  mpfr_sin_cos(sine, cosine, t.get(), MPFR_RNDN);
}

// a * b + i c * d, each part rounded once to double.
Complex products(mpfr_ptr a, mpfr_ptr b, mpfr_ptr c, mpfr_ptr d) {
  // The arguments are only read, so callers may pass their own Numbers directly. At y = 0 the sine
  // is 0 and the cosine 1, which leaves sinh x or cosh x as the real part.
  Number re;
  Number im;
  mpfr_mul(re.get(), a, b, MPFR_RNDN);
  mpfr_mul(im.get(), c, d, MPFR_RNDN);
  return {toDouble(re.get()), toDouble(im.get())};
}

}  // namespace

double sinh(double x) { return apply(mpfr_sinh, x); }
double cosh(double x) { return apply(mpfr_cosh, x); }
double tanh(double x) { return apply(mpfr_tanh, x); }

Complex sinh(double x, double y) {
  Number sine, cosine, hyperbolicSine, hyperbolicCosine, real;
  angleSineCosine(y, sine.get(), cosine.get());
  mpfr_set_d(real.get(), x, MPFR_RNDN);
  mpfr_sinh_cosh(hyperbolicSine.get(), hyperbolicCosine.get(), real.get(), MPFR_RNDN);
  return products(hyperbolicSine.get(), cosine.get(), hyperbolicCosine.get(), sine.get());
}

Complex cosh(double x, double y) {
  Number sine, cosine, hyperbolicSine, hyperbolicCosine, real;
  angleSineCosine(y, sine.get(), cosine.get());
  mpfr_set_d(real.get(), x, MPFR_RNDN);
  mpfr_sinh_cosh(hyperbolicSine.get(), hyperbolicCosine.get(), real.get(), MPFR_RNDN);
  return products(hyperbolicCosine.get(), cosine.get(), hyperbolicSine.get(), sine.get());
}

Complex tanh(double x, double y) {
  Number sine, cosine, hyperbolicSine, hyperbolicCosine, real;
  angleSineCosine(y, sine.get(), cosine.get());
  mpfr_set_d(real.get(), x, MPFR_RNDN);
  mpfr_sinh_cosh(hyperbolicSine.get(), hyperbolicCosine.get(), real.get(), MPFR_RNDN);
  Number denominator, square;
  // Both squares are nonnegative, so their sum cannot cancel. At x = 1000 sinh and cosh exceed the
  // double range but not MPFR's, and the real quotient still rounds to 1.
  mpfr_sqr(denominator.get(), hyperbolicSine.get(), MPFR_RNDN);
  mpfr_sqr(square.get(), cosine.get(), MPFR_RNDN);
  mpfr_add(denominator.get(), denominator.get(), square.get(), MPFR_RNDN);
  Number re, im;
  mpfr_mul(re.get(), hyperbolicSine.get(), hyperbolicCosine.get(), MPFR_RNDN);
  mpfr_div(re.get(), re.get(), denominator.get(), MPFR_RNDN);
  mpfr_mul(im.get(), sine.get(), cosine.get(), MPFR_RNDN);
  mpfr_div(im.get(), im.get(), denominator.get(), MPFR_RNDN);
  return {toDouble(re.get()), toDouble(im.get())};
}

}  // namespace oracle
