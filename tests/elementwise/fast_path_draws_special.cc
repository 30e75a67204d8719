// The draws of the special functions' fast paths (gammaln, trigamma,
// tetragamma): the zones where their series lose digits or where the fast
// paths hand over to the scalar rule.
#include "tests/elementwise/fast_path_draws.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "tests/elementwise/module_call.h"

namespace fastpath {

namespace {

using accuracy::logUniform;
using sampling::anySign;
using sampling::integer;
using sampling::kInf;
using sampling::single;
using sampling::uniform;

// Special values: zeros, infinities, NaNs with payloads, the poles, the
// zeros of ln Gamma, the thresholds 0.0001 and 8 and their neighbours, the
// extremes.
const std::vector<double>* specialFunctionSpecials() {
  static const std::vector<double> values = {
      0.0, -0.0, kInf, -kInf, std::nan(""), -std::nan(""),
      fromBits(0x7FF0000000000123ULL),  // signalling NaN with a payload
      fromBits(0xFFF4000000000001ULL),  // negative signalling NaN
      1.0, 2.0, 3.0, -1.0, -2.0, -3.0, 0.5, -0.5, -0.25, 1e-4, std::nextafter(1e-4, 1.0),
      std::nextafter(1e-4, 0.0), 8.0, std::nextafter(8.0, 0.0), std::nextafter(8.0, 9.0), 7.999,
      DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN, DBL_MAX, -DBL_MAX, 2.3e-307, 1e-300, 1e300};
  return &values;
}

// x + an offset of 2^-k, k uniform in [1, 60], of either sign.
double nearValue(Random& random, double x) {
  return x + anySign(random, std::ldexp(uniform(random, 1, 2), -static_cast<int>(integer(random, 1, 60))));
}

// Near 1 and 2, near the poles (0 and the negative integers), the whole
// exponent range of either sign, negative non-integers, the recurrence's
// range, near the thresholds, special values.
double specialValue(Random& random, size_t) {
  const std::vector<double>& specials = *specialFunctionSpecials();
  switch (random() % 8) {
    case 0: return nearValue(random, static_cast<double>(integer(random, 1, 2)));
    case 1: return nearValue(random, -static_cast<double>(integer(random, 0, 200)));
    case 2: return logUniform(random, -1074, 1024);
    case 3: return -uniform(random, 0, 100);
    case 4: return uniform(random, 0, 20);
    case 5: return (random() & 1) ? nearValue(random, 8) : 1e-4 * nearValue(random, 1);
    case 6: return uniform(random, 1e-3, 100);
    default: return specials[random() % specials.size()];
  }
}

}  // namespace

Draw specialFunctionZones() { return {"special function zones", single<specialValue>, specialFunctionSpecials()}; }

}  // namespace fastpath
