/*
 * Computes reference values of the circular functions from an angle that angleOf first brings into
 * the kernels' form. Real arguments go straight from that angle to one MPFR function. Complex ones
 * build a Parts, which holds the sine and cosine of the angle and the hyperbolic functions of the
 * imaginary part, and combine its members.
 */
#include "tests/reference/oracle_circular.h"

#include "tests/reference/mpfr_number.h"

namespace oracle {
namespace {

// The angle the kernels take the functions of: t for a nonzero x, x for a
// zero one.
void angleOf(mpfr_ptr t, double x) {
  Number exact;
  mpfr_set_d(exact.get(), x, MPFR_RNDN);
  // A zero keeps its sign, so the sine of -0 is -0.
  if (x == 0) {
    mpfr_set(t, exact.get(), MPFR_RNDN);
  } else {
    reducedAngle(t, exact.get());
  }
}

// The sine and cosine of the angle of x, and cosh y and sinh y.
struct Parts {
  Number sine;
  Number cosine;
  Number cosh;
  Number sinh;
  // Only x is reduced; y enters exactly as given.
  Parts(double x, double y) {
    Number t;
    angleOf(t.get(), x);
    mpfr_sin_cos(sine.get(), cosine.get(), t.get(), MPFR_RNDN);
    Number exact;
    mpfr_set_d(exact.get(), y, MPFR_RNDN);
    mpfr_sinh_cosh(sinh.get(), cosh.get(), exact.get(), MPFR_RNDN);
  }
};

// The factors stay in MPFR until after the multiplication: cosh 711 is about 3e308, beyond the
// largest double, yet half of it is finite.
double product(mpfr_ptr a, mpfr_ptr b) {
  Number r;
  mpfr_mul(r.get(), a, b, MPFR_RNDN);
  return toDouble(r.get());
}

}  // namespace

double circularSine(double x) {
  Number t;
  angleOf(t.get(), x);
  mpfr_sin(t.get(), t.get(), MPFR_RNDN);
  return toDouble(t.get());
}

double circularCosine(double x) {
  Number t;
  angleOf(t.get(), x);
  mpfr_cos(t.get(), t.get(), MPFR_RNDN);
  return toDouble(t.get());
}

double circularTangent(double x) {
  Number t;
  angleOf(t.get(), x);
  mpfr_tan(t.get(), t.get(), MPFR_RNDN);
  return toDouble(t.get());
}

Complex circularSine(double x, double y) {
  Parts p(x, y);
  return {product(p.sine.get(), p.cosh.get()), product(p.cosine.get(), p.sinh.get())};
}

Complex circularCosine(double x, double y) {
  Parts p(x, y);
  // Negating the sine supplies the minus sign of the imaginary part, also for zeros: x = 1, y = 0
  // gives -0.
  mpfr_neg(p.sine.get(), p.sine.get(), MPFR_RNDN);
  return {product(p.cosine.get(), p.cosh.get()), product(p.sine.get(), p.sinh.get())};
}

Complex circularTangent(double x, double y) {
  Parts p(x, y);
  Number denominator;
  Number square;
  // cos t is not zero for any binary fraction t, so the denominator stays positive even when y is
  // 0.
  mpfr_sqr(denominator.get(), p.cosine.get(), MPFR_RNDN);
  mpfr_sqr(square.get(), p.sinh.get(), MPFR_RNDN);
  mpfr_add(denominator.get(), denominator.get(), square.get(), MPFR_RNDN);
  Number re;
  Number im;
  mpfr_mul(re.get(), p.sine.get(), p.cosine.get(), MPFR_RNDN);
  mpfr_div(re.get(), re.get(), denominator.get(), MPFR_RNDN);
  mpfr_mul(im.get(), p.sinh.get(), p.cosh.get(), MPFR_RNDN);
  mpfr_div(im.get(), im.get(), denominator.get(), MPFR_RNDN);
  return {toDouble(re.get()), toDouble(im.get())};
}

Complex cis(double x, double r) {
  // Only the sine and cosine are used; the 0 merely fills the imaginary argument.
  Parts p(x, 0);
  Number magnitude;
  mpfr_set_d(magnitude.get(), r, MPFR_RNDN);
  return {product(magnitude.get(), p.cosine.get()), product(magnitude.get(), p.sine.get())};
}

}  // namespace oracle
