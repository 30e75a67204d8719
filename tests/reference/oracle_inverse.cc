#include "tests/reference/oracle_inverse.h"

#include <algorithm>
#include <cmath>

#include "tests/reference/mpfr_number.h"

namespace oracle {
namespace {

// The working precision for z = a + b i, from the binary exponents of a, b
// and 1 (high the largest, spread the largest minus the smallest): squares
// of the parts are exact beside 1 with 2 spread bits, and a difference of
// two magnitudes near 2^high (|z + 1| - |z - 1|) keeps 192 bits of its own
// when it is as small as 2^(-2 spread) beside 1.
mpfr_prec_t precisionFor(double a, double b) {
  int ea = 0;
  int eb = 0;
  if (a != 0) std::frexp(a, &ea);
  if (b != 0) std::frexp(b, &eb);
  const int high = std::max({ea, eb, 0});
  const int low = std::min({ea, eb, 0});
  return 192 + high + 2 * (high - low);
}

thread_local mpfr_prec_t workingPrecision = kWorkingPrecision;

// A number at the working precision of the current call.
class Wide : public Number {
 public:
  Wide() : Number(workingPrecision) {}
  explicit Wide(double value) : Number(workingPrecision) { mpfr_set_d(get(), value, MPFR_RNDN); }
};

// Sets the working precision for the parts x and y of one argument.
void setPrecision(double x, double y) { workingPrecision = precisionFor(std::fabs(x), std::fabs(y)); }

double negatedIf(bool negate, mpfr_ptr value) {
  const double d = toDouble(value);
  return negate ? -d : d;
}

// alpha = (|z + 1| + |z - 1|) / 2 and beta = (|z + 1| - |z - 1|) / 2 for
// z = a + b i, a, b >= 0.
void hullParts(double a, double b, mpfr_ptr alpha, mpfr_ptr beta) {
  Wide re(a);
  Wide im(b);
  Wide shifted;
  Wide r;
  Wide s;
  mpfr_add_ui(shifted.get(), re.get(), 1, MPFR_RNDN);
  mpfr_hypot(r.get(), shifted.get(), im.get(), MPFR_RNDN);
  mpfr_sub_ui(shifted.get(), re.get(), 1, MPFR_RNDN);
  mpfr_hypot(s.get(), shifted.get(), im.get(), MPFR_RNDN);
  mpfr_add(alpha, r.get(), s.get(), MPFR_RNDN);
  mpfr_div_2ui(alpha, alpha, 1, MPFR_RNDN);
  mpfr_sub(beta, r.get(), s.get(), MPFR_RNDN);
  mpfr_div_2ui(beta, beta, 1, MPFR_RNDN);
  if (mpfr_cmp_ui(beta, 1) > 0) mpfr_set_ui(beta, 1, MPFR_RNDN);
  if (mpfr_cmp_ui(alpha, 1) < 0) mpfr_set_ui(alpha, 1, MPFR_RNDN);
}

// The real part of atanh(a + b i) for a, b >= 0: log1p(4a / ((1 - a)^2 + b^2)) / 4.
void atanhRealPart(mpfr_ptr out, double a, double b) {
  Wide re(a);
  Wide im(b);
  Wide d;
  mpfr_ui_sub(d.get(), 1, re.get(), MPFR_RNDN);
  mpfr_sqr(d.get(), d.get(), MPFR_RNDN);
  mpfr_sqr(im.get(), im.get(), MPFR_RNDN);
  mpfr_add(d.get(), d.get(), im.get(), MPFR_RNDN);
  mpfr_mul_2ui(re.get(), re.get(), 2, MPFR_RNDN);
  mpfr_div(out, re.get(), d.get(), MPFR_RNDN);
  mpfr_log1p(out, out, MPFR_RNDN);
  mpfr_div_2ui(out, out, 2, MPFR_RNDN);
}

// atan2(2y, 1 - x^2 - y^2) / 2, the imaginary part of atanh(x + y i).
void atanhImaginaryPart(mpfr_ptr out, double x, double y) {
  Wide re(x);
  Wide im(y);
  Wide d;
  mpfr_set_ui(d.get(), 1, MPFR_RNDN);
  Wide square;
  mpfr_sqr(square.get(), re.get(), MPFR_RNDN);
  mpfr_sub(d.get(), d.get(), square.get(), MPFR_RNDN);
  mpfr_sqr(square.get(), im.get(), MPFR_RNDN);
  mpfr_sub(d.get(), d.get(), square.get(), MPFR_RNDN);
  mpfr_mul_2ui(im.get(), im.get(), 1, MPFR_RNDN);
  mpfr_atan2(out, im.get(), d.get(), MPFR_RNDN);
  mpfr_div_2ui(out, out, 1, MPFR_RNDN);
}

}  // namespace

Complex asin(double x, double y) {
  setPrecision(x, y);
  Wide alpha;
  Wide beta;
  hullParts(std::fabs(x), std::fabs(y), alpha.get(), beta.get());
  mpfr_asin(beta.get(), beta.get(), MPFR_RNDN);
  mpfr_acosh(alpha.get(), alpha.get(), MPFR_RNDN);
  return {negatedIf(std::signbit(x), beta.get()), negatedIf(y < 0, alpha.get())};
}

Complex acos(double x, double y) {
  setPrecision(x, y);
  Wide alpha;
  Wide beta;
  hullParts(std::fabs(x), std::fabs(y), alpha.get(), beta.get());
  if (std::signbit(x)) mpfr_neg(beta.get(), beta.get(), MPFR_RNDN);
  mpfr_acos(beta.get(), beta.get(), MPFR_RNDN);
  mpfr_acosh(alpha.get(), alpha.get(), MPFR_RNDN);
  // The sign bit of a nonzero y chooses the negated principal value; a zero
  // y beside a nonzero x counts as +0.
  const bool negate = std::signbit(y) && (y != 0 || x == 0);
  return {negatedIf(negate, beta.get()), negatedIf(true, alpha.get())};
}

Complex asinh(double x, double y) {
  setPrecision(x, y);
  Wide alpha;
  Wide beta;
  hullParts(std::fabs(y), std::fabs(x), alpha.get(), beta.get());
  mpfr_acosh(alpha.get(), alpha.get(), MPFR_RNDN);
  mpfr_asin(beta.get(), beta.get(), MPFR_RNDN);
  return {negatedIf(x < 0, alpha.get()), negatedIf(std::signbit(y), beta.get())};
}

Complex acosh(double x, double y) {
  setPrecision(x, y);
  Wide alpha;
  Wide beta;
  hullParts(std::fabs(x), std::fabs(y), alpha.get(), beta.get());
  if (std::signbit(x)) mpfr_neg(beta.get(), beta.get(), MPFR_RNDN);
  mpfr_acos(beta.get(), beta.get(), MPFR_RNDN);
  mpfr_acosh(alpha.get(), alpha.get(), MPFR_RNDN);
  const bool negate = std::signbit(y) && (y != 0 || x == 0);
  return {toDouble(alpha.get()), negatedIf(negate, beta.get())};
}

Complex atanh(double x, double y) {
  setPrecision(x, y);
  Wide re;
  Wide im;
  atanhRealPart(re.get(), std::fabs(x), std::fabs(y));
  // a zero y counts as +0 beyond +-1 on the real axis
  atanhImaginaryPart(im.get(), x, y == 0 ? 0.0 : y);
  return {negatedIf(std::signbit(x), re.get()), toDouble(im.get())};
}

Complex atan(double x, double y) {
  setPrecision(x, y);
  Wide re;
  Wide im;
  atanhRealPart(im.get(), std::fabs(y), std::fabs(x));
  if (x == 0 && (y >= 1 || y < -1)) {
    mpfr_const_pi(re.get(), MPFR_RNDN);
    mpfr_div_2ui(re.get(), re.get(), 1, MPFR_RNDN);
  } else {
    atanhImaginaryPart(re.get(), y, x);
  }
  return {toDouble(re.get()), negatedIf(std::signbit(y), im.get())};
}

double atan2(double y, double x) {
  Number a;
  Number b;
  mpfr_set_d(a.get(), y, MPFR_RNDN);
  mpfr_set_d(b.get(), x, MPFR_RNDN);
  mpfr_atan2(a.get(), a.get(), b.get(), MPFR_RNDN);
  return toDouble(a.get());
}

}  // namespace oracle
