// mpfrreference: reference values for the accuracy tables of the benchmark
// report, as an Octave MEX file (a tool of `make bench`, not a module).
//
//   [re, reLow, im, imLow] = mpfrreference('exact', NAME, X)
//   [re, reLow, im, imLow] = mpfrreference('exact', 'atan2', Y, X)
//       The exact function, computed with MPFR (real X) or MPC (complex X)
//       at 320 bits: re and im are the parts rounded to double, reLow and
//       imLow what remains of each part, rounded to double, so that
//       re + reLow carries about 106 bits and errors come out in fractions
//       of an ulp. A real result has im and imLow zero.
//   [re, reLow, im, imLow] = mpfrreference('rule', NAME, X)
//       What the module's rules define where they differ from the exact
//       function (the period 2*pi rounded to double of the circular
//       functions and of the angle of complex exp, pow2, sinh, cosh and tanh; the
//       negated principal value of complex acos below the real axis), from
//       the oracle of tests/reference, rounded once to double; reLow and
//       imLow are zero.
#include <mex.h>
#include <mpc.h>
#include <mpfr.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tests/reference/mpfr_number.h"
#include "tests/reference/oracle.h"
#include "tests/reference/oracle_circular.h"
#include "tests/reference/oracle_hyperbolic.h"
#include "tests/reference/oracle_inverse.h"
#include "tests/reference/oracle_log2_log10_pow2.h"

namespace {

using oracle::kWorkingPrecision;
using oracle::Number;

struct Parts {
  double re = 0, reLow = 0, im = 0, imLow = 0;
};

// A complex MPC number at the working precision that clears itself.
class ComplexNumber {
 public:
  ComplexNumber() { mpc_init2(value_, kWorkingPrecision); }
  ~ComplexNumber() { mpc_clear(value_); }
  ComplexNumber(const ComplexNumber&) = delete;
  ComplexNumber& operator=(const ComplexNumber&) = delete;
  mpc_ptr get() { return value_; }

 private:
  mpc_t value_;
};

// x split into its double rounding and the rounded remainder.
void split(mpfr_ptr x, double& high, double& low) {
  high = mpfr_get_d(x, MPFR_RNDN);
  if (!std::isfinite(high)) {
    low = 0;
    return;
  }
  Number rest;
  mpfr_sub_d(rest.get(), x, high, MPFR_RNDN);
  low = mpfr_get_d(rest.get(), MPFR_RNDN);
}

Parts realParts(mpfr_ptr x) {
  Parts p;
  split(x, p.re, p.reLow);
  return p;
}

Parts complexParts(mpc_ptr z) {
  Parts p;
  split(mpc_realref(z), p.re, p.reLow);
  split(mpc_imagref(z), p.im, p.imLow);
  return p;
}

// Trigamma (order 1) or tetragamma (order 2) of a finite non-integer x or
// positive x: the recurrence moves the argument to y = x + m >= 64, where
// the asymptotic series
//   psi1(y) = 1/y + 1/(2y^2) + sum B2k / y^(2k+1)
//   psi2(y) = -1/y^2 - 1/y^3 - sum (2k+1) B2k / y^(2k+2)
// with 20 terms leaves a relative error below 1e-50; the Bernoulli numbers
// come from B2k = (-1)^(k+1) 2 (2k)! zeta(2k) / (2 pi)^(2k).
void polygamma(mpfr_ptr result, int order, double x) {
  const long shift = x < 64 ? static_cast<long>(std::ceil(64 - x)) : 0;
  Number sum, term, y;
  mpfr_set_zero(sum.get(), 1);
  for (long j = 0; j < shift; ++j) {
    mpfr_set_d(term.get(), x, MPFR_RNDN);
    mpfr_add_si(term.get(), term.get(), j, MPFR_RNDN);  // x + j, exact at 320 bits
    mpfr_pow_si(term.get(), term.get(), -(order + 1), MPFR_RNDN);
    mpfr_add(sum.get(), sum.get(), term.get(), MPFR_RNDN);
  }
  if (order == 2) mpfr_mul_si(sum.get(), sum.get(), -2, MPFR_RNDN);

  mpfr_set_d(y.get(), x, MPFR_RNDN);
  mpfr_add_si(y.get(), y.get(), shift, MPFR_RNDN);
  const int sign = order == 1 ? 1 : -1;
  Number series, twoPi, bernoulli;
  // leading terms: 1/y + 1/(2y^2), or -(1/y^2 + 1/y^3)
  mpfr_pow_si(series.get(), y.get(), -order, MPFR_RNDN);
  mpfr_pow_si(term.get(), y.get(), -(order + 1), MPFR_RNDN);
  mpfr_mul_d(term.get(), term.get(), order == 1 ? 0.5 : 1.0, MPFR_RNDN);
  mpfr_add(series.get(), series.get(), term.get(), MPFR_RNDN);
  mpfr_const_pi(twoPi.get(), MPFR_RNDN);
  mpfr_mul_2ui(twoPi.get(), twoPi.get(), 1, MPFR_RNDN);
  for (unsigned long k = 1; k <= 20; ++k) {
    mpfr_zeta_ui(bernoulli.get(), 2 * k, MPFR_RNDN);
    mpfr_fac_ui(term.get(), 2 * k, MPFR_RNDN);
    mpfr_mul(bernoulli.get(), bernoulli.get(), term.get(), MPFR_RNDN);
    mpfr_mul_2ui(bernoulli.get(), bernoulli.get(), 1, MPFR_RNDN);
    mpfr_pow_ui(term.get(), twoPi.get(), 2 * k, MPFR_RNDN);
    mpfr_div(bernoulli.get(), bernoulli.get(), term.get(), MPFR_RNDN);
    if (k % 2 == 0) mpfr_neg(bernoulli.get(), bernoulli.get(), MPFR_RNDN);
    // term = B2k / y^(2k+1) for trigamma, (2k+1) B2k / y^(2k+2) for tetragamma
    mpfr_pow_si(term.get(), y.get(), -static_cast<long>(2 * k + order), MPFR_RNDN);
    mpfr_mul(term.get(), term.get(), bernoulli.get(), MPFR_RNDN);
    if (order == 2) mpfr_mul_ui(term.get(), term.get(), 2 * k + 1, MPFR_RNDN);
    mpfr_add(series.get(), series.get(), term.get(), MPFR_RNDN);
  }
  if (sign < 0) mpfr_neg(series.get(), series.get(), MPFR_RNDN);
  mpfr_add(result, sum.get(), series.get(), MPFR_RNDN);
}

using RealFunction = std::function<void(mpfr_ptr, mpfr_ptr)>;
using ComplexFunction = std::function<void(mpc_ptr, mpc_ptr)>;

// The exact functions of one real argument with a real result.
const std::map<std::string, RealFunction>& realFunctions() {
  static const std::map<std::string, RealFunction> table = {
      {"sqrt", [](mpfr_ptr y, mpfr_ptr x) { mpfr_sqrt(y, x, MPFR_RNDN); }},
      {"exp", [](mpfr_ptr y, mpfr_ptr x) { mpfr_exp(y, x, MPFR_RNDN); }},
      {"log", [](mpfr_ptr y, mpfr_ptr x) { mpfr_log(y, x, MPFR_RNDN); }},
      {"log2", [](mpfr_ptr y, mpfr_ptr x) { mpfr_log2(y, x, MPFR_RNDN); }},
      {"log10", [](mpfr_ptr y, mpfr_ptr x) { mpfr_log10(y, x, MPFR_RNDN); }},
      {"pow2", [](mpfr_ptr y, mpfr_ptr x) { mpfr_exp2(y, x, MPFR_RNDN); }},
      {"sin", [](mpfr_ptr y, mpfr_ptr x) { mpfr_sin(y, x, MPFR_RNDN); }},
      {"cos", [](mpfr_ptr y, mpfr_ptr x) { mpfr_cos(y, x, MPFR_RNDN); }},
      {"tan", [](mpfr_ptr y, mpfr_ptr x) { mpfr_tan(y, x, MPFR_RNDN); }},
      {"sinh", [](mpfr_ptr y, mpfr_ptr x) { mpfr_sinh(y, x, MPFR_RNDN); }},
      {"cosh", [](mpfr_ptr y, mpfr_ptr x) { mpfr_cosh(y, x, MPFR_RNDN); }},
      {"tanh", [](mpfr_ptr y, mpfr_ptr x) { mpfr_tanh(y, x, MPFR_RNDN); }},
      {"asin", [](mpfr_ptr y, mpfr_ptr x) { mpfr_asin(y, x, MPFR_RNDN); }},
      {"acos", [](mpfr_ptr y, mpfr_ptr x) { mpfr_acos(y, x, MPFR_RNDN); }},
      {"atan", [](mpfr_ptr y, mpfr_ptr x) { mpfr_atan(y, x, MPFR_RNDN); }},
      {"asinh", [](mpfr_ptr y, mpfr_ptr x) { mpfr_asinh(y, x, MPFR_RNDN); }},
      {"acosh", [](mpfr_ptr y, mpfr_ptr x) { mpfr_acosh(y, x, MPFR_RNDN); }},
      {"atanh", [](mpfr_ptr y, mpfr_ptr x) { mpfr_atanh(y, x, MPFR_RNDN); }},
      {"abs", [](mpfr_ptr y, mpfr_ptr x) { mpfr_abs(y, x, MPFR_RNDN); }},
      {"gammaln", [](mpfr_ptr y, mpfr_ptr x) {
         int sign;
         mpfr_lgamma(y, &sign, x, MPFR_RNDN);
       }},
      {"trigamma", [](mpfr_ptr y, mpfr_ptr x) { polygamma(y, 1, mpfr_get_d(x, MPFR_RNDN)); }},
      {"tetragamma", [](mpfr_ptr y, mpfr_ptr x) { polygamma(y, 2, mpfr_get_d(x, MPFR_RNDN)); }},
  };
  return table;
}

// The exact functions of one complex argument with a complex result.
const std::map<std::string, ComplexFunction>& complexFunctions() {
  static const std::map<std::string, ComplexFunction> table = {
      {"sqrt", [](mpc_ptr y, mpc_ptr x) { mpc_sqrt(y, x, MPC_RNDNN); }},
      {"exp", [](mpc_ptr y, mpc_ptr x) { mpc_exp(y, x, MPC_RNDNN); }},
      {"log", [](mpc_ptr y, mpc_ptr x) { mpc_log(y, x, MPC_RNDNN); }},
      {"log2", [](mpc_ptr y, mpc_ptr x) {
         mpc_log(y, x, MPC_RNDNN);
         Number ln2;
         mpfr_const_log2(ln2.get(), MPFR_RNDN);
         mpc_div_fr(y, y, ln2.get(), MPC_RNDNN);
       }},
      {"log10", [](mpc_ptr y, mpc_ptr x) { mpc_log10(y, x, MPC_RNDNN); }},
      {"pow2", [](mpc_ptr y, mpc_ptr x) {
         Number ln2;
         mpfr_const_log2(ln2.get(), MPFR_RNDN);
         mpc_mul_fr(y, x, ln2.get(), MPC_RNDNN);
         mpc_exp(y, y, MPC_RNDNN);
       }},
      {"sin", [](mpc_ptr y, mpc_ptr x) { mpc_sin(y, x, MPC_RNDNN); }},
      {"cos", [](mpc_ptr y, mpc_ptr x) { mpc_cos(y, x, MPC_RNDNN); }},
      {"tan", [](mpc_ptr y, mpc_ptr x) { mpc_tan(y, x, MPC_RNDNN); }},
      {"sinh", [](mpc_ptr y, mpc_ptr x) { mpc_sinh(y, x, MPC_RNDNN); }},
      {"cosh", [](mpc_ptr y, mpc_ptr x) { mpc_cosh(y, x, MPC_RNDNN); }},
      {"tanh", [](mpc_ptr y, mpc_ptr x) { mpc_tanh(y, x, MPC_RNDNN); }},
      {"asin", [](mpc_ptr y, mpc_ptr x) { mpc_asin(y, x, MPC_RNDNN); }},
      {"acos", [](mpc_ptr y, mpc_ptr x) { mpc_acos(y, x, MPC_RNDNN); }},
      {"atan", [](mpc_ptr y, mpc_ptr x) { mpc_atan(y, x, MPC_RNDNN); }},
      {"asinh", [](mpc_ptr y, mpc_ptr x) { mpc_asinh(y, x, MPC_RNDNN); }},
      {"acosh", [](mpc_ptr y, mpc_ptr x) { mpc_acosh(y, x, MPC_RNDNN); }},
      {"atanh", [](mpc_ptr y, mpc_ptr x) { mpc_atanh(y, x, MPC_RNDNN); }},
      // abs and angle: real results, carried in the real part
      {"abs", [](mpc_ptr y, mpc_ptr x) { mpc_abs(mpc_realref(y), x, MPFR_RNDN); mpfr_set_zero(mpc_imagref(y), 1); }},
      {"angle", [](mpc_ptr y, mpc_ptr x) { mpc_arg(mpc_realref(y), x, MPFR_RNDN); mpfr_set_zero(mpc_imagref(y), 1); }},
  };
  return table;
}

Parts exactOfReal(const std::string& name, double x) {
  Number in, out;
  mpfr_set_d(in.get(), x, MPFR_RNDN);
  if (name == "cis") {
    Number sine;
    mpfr_sin_cos(sine.get(), out.get(), in.get(), MPFR_RNDN);
    Parts p = realParts(out.get());
    split(sine.get(), p.im, p.imLow);
    return p;
  }
  if (name == "angle") {
    Number zero;
    mpfr_set_zero(zero.get(), 1);
    mpfr_atan2(out.get(), zero.get(), in.get(), MPFR_RNDN);
    return realParts(out.get());
  }
  const auto found = realFunctions().find(name);
  if (found == realFunctions().end()) mexErrMsgTxt("mpfrreference: no exact real reference of this function.");
  found->second(out.get(), in.get());
  return realParts(out.get());
}

Parts exactOfComplex(const std::string& name, double re, double im) {
  const auto found = complexFunctions().find(name);
  if (found == complexFunctions().end()) mexErrMsgTxt("mpfrreference: no exact complex reference of this function.");
  ComplexNumber in, out;
  mpc_set_d_d(in.get(), re, im, MPC_RNDNN);
  found->second(out.get(), in.get());
  return complexParts(out.get());
}

Parts fromOracle(const oracle::Complex& z) { return {z.re, 0, z.im, 0}; }

Parts ruleOf(const std::string& name, double re, double im, bool isComplex) {
  if (!isComplex) {
    if (name == "sin") return {oracle::circularSine(re), 0, 0, 0};
    if (name == "cos") return {oracle::circularCosine(re), 0, 0, 0};
    if (name == "tan") return {oracle::circularTangent(re), 0, 0, 0};
    if (name == "cis") return fromOracle(oracle::cis(re, 1));
  } else {
    if (name == "exp") return fromOracle(oracle::exp(re, im));
    if (name == "pow2") return fromOracle(oracle::pow2(re, im));
    if (name == "sin") return fromOracle(oracle::circularSine(re, im));
    if (name == "cos") return fromOracle(oracle::circularCosine(re, im));
    if (name == "tan") return fromOracle(oracle::circularTangent(re, im));
    if (name == "sinh") return fromOracle(oracle::sinh(re, im));
    if (name == "cosh") return fromOracle(oracle::cosh(re, im));
    if (name == "tanh") return fromOracle(oracle::tanh(re, im));
    if (name == "acos") return fromOracle(oracle::acos(re, im));
  }
  mexErrMsgTxt("mpfrreference: no rule reference of this function and form.");
  return {};
}

std::string textOf(const mxArray* a) {
  char* text = mxArrayToString(a);
  if (text == nullptr) mexErrMsgTxt("mpfrreference: KIND and NAME must be text.");
  std::string s(text);
  mxFree(text);
  return s;
}

const double* realPlaneOf(const mxArray* a) {
  if (!mxIsDouble(a) || mxIsSparse(a)) mexErrMsgTxt("mpfrreference: arguments must be full double arrays.");
  return mxGetPr(a);
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 3 || nrhs > 4 || nlhs > 4) {
    mexErrMsgTxt("Usage: [re, reLow, im, imLow] = mpfrreference(KIND, NAME, X [, X2])");
  }
  const std::string kind = textOf(prhs[0]);
  const std::string name = textOf(prhs[1]);
  if (kind != "exact" && kind != "rule") mexErrMsgTxt("mpfrreference: KIND is 'exact' or 'rule'.");
  const mxArray* x = prhs[2];
  const double* xr = realPlaneOf(x);
  const double* xi = mxIsComplex(x) ? mxGetPi(x) : nullptr;
  const size_t n = mxGetNumberOfElements(x);
  const double* second = nullptr;
  if (nrhs == 4) {
    if (name != "atan2" || kind != "exact") mexErrMsgTxt("mpfrreference: only atan2 takes a second argument.");
    if (mxGetNumberOfElements(prhs[3]) != n || mxIsComplex(prhs[3])) {
      mexErrMsgTxt("mpfrreference: atan2's arguments must be real and of one size.");
    }
    second = realPlaneOf(prhs[3]);
  }

  mxArray* results[4];
  double* out[4];
  for (int k = 0; k < 4; ++k) {
    results[k] = mxCreateDoubleMatrix(1, n, mxREAL);
    out[k] = mxGetPr(results[k]);
  }
  for (size_t k = 0; k < n; ++k) {
    Parts p;
    if (second != nullptr) {
      Number y, xx, r;
      mpfr_set_d(y.get(), xr[k], MPFR_RNDN);
      mpfr_set_d(xx.get(), second[k], MPFR_RNDN);
      mpfr_atan2(r.get(), y.get(), xx.get(), MPFR_RNDN);
      p = realParts(r.get());
    } else if (kind == "rule") {
      p = ruleOf(name, xr[k], xi ? xi[k] : 0, xi != nullptr);
    } else if (xi != nullptr) {
      p = exactOfComplex(name, xr[k], xi[k]);
    } else {
      p = exactOfReal(name, xr[k]);
    }
    out[0][k] = p.re;
    out[1][k] = p.reLow;
    out[2][k] = p.im;
    out[3][k] = p.imLow;
  }
  // Octave gives as many output slots as outputs requested (at least one).
  for (int k = 0; k < 4; ++k) {
    if (k < (nlhs > 0 ? nlhs : 1)) {
      plhs[k] = results[k];
    } else {
      mxDestroyArray(results[k]);
    }
  }
}
