// MPFR helpers shared by the oracle sources: a self-clearing number at the
// working precision, the final rounding to double, the rounding to an
// extended register, and the angle reduction of the kernels.
#ifndef TESTS_REFERENCE_MPFR_NUMBER_H
#define TESTS_REFERENCE_MPFR_NUMBER_H

#include <mpfr.h>

namespace oracle {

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

// x rounded once to double (to nearest, ties to even, subnormals correct).
inline double toDouble(mpfr_ptr x) { return mpfr_get_d(x, MPFR_RNDN); }

// Rounds x to a 64-bit significand, as an extended register holds it.
inline void roundToExtended(mpfr_ptr x) { mpfr_prec_round(x, 64, MPFR_RNDN); }

// t = RN64(fmod(y, 2pi_d) * (1 + 360 * 2^-63)) for an exact y: the angle the
// kernels take sine and cosine of.
void reducedAngle(mpfr_ptr t, mpfr_ptr y);

// r = ln|xr + xi i| to the working precision, also where |z| is within a
// hair of 1: t = xr^2 + xi^2 - 1 is summed exactly before log1p(t) / 2.
void logModulus(mpfr_ptr r, double xr, double xi);

}  // namespace oracle

#endif  // TESTS_REFERENCE_MPFR_NUMBER_H
