// The draws of the inverse fast paths (atan, atan2, asin, acos, asinh,
// acosh, atanh).
#include "tests/elementwise/fast_path_draws.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/elementwise/module_call.h"

namespace fastpath {

namespace {

using accuracy::logUniform;
using sampling::anySign;
using sampling::kInf;
using sampling::kNaN;
using sampling::single;
using sampling::uniform;

// Values at and around every rule and range edge of the fast paths, both
// signs.
const std::vector<double>* inverseSpecials() {
  static const std::vector<double> values = [] {
    const double magnitudes[] = {0.0, kInf, kNaN, 1.0, 0.5, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 0x1p-900,
                                 0x1.fffffffffffffp-901, 0x1p+900, 0x1.0000000000001p+900, 0x1.fffffffffffffp-1,
                                 0x1.0000000000001p+0, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1, 0x1p-26,
                                 0x1p+26, 1.0 / 128, 1.0 / 64, 63.0 / 64, 0x1p-30, 0x1.fffffffffffffp-31,
                                 0x1p+500, 0x1.0000000000001p+500, 0.125, 0.25, 2.0, 8.0,
                                 // the edges of asinh's series near zero, placed so that two
                                 // blocks of four small magnitudes take it in a call of them all
                                 0x1p-20, 0x1p-7, 0x1p-300, 0x1.fffffffffffffp-301, 0x1p-10,
                                 0x1.0000000000001p-7,
                                 // atan's series alone takes a block of four magnitudes up to
                                 // 2^-8: the last block of a call of them all, at that edge
                                 0x1p-8, 0x1.fffffffffffffp-9};
    std::vector<double> signed_;
    for (const double m : magnitudes) {
      signed_.push_back(m);
      signed_.push_back(-m);
    }
    return signed_;
  }();
  return &values;
}

// atan: generic magnitudes, around 1 (the ratio's turning point), tiny and
// huge.
double atanValue(Random& random, size_t) {
  switch (random() % 4) {
    case 0: return logUniform(random, -30, 30);
    case 1: return anySign(random, 1 + logUniform(random, -53, -1));
    case 2: return logUniform(random, -1074, -20);
    default: return logUniform(random, 20, 1024);
  }
}

// asin and acos: uniform in (-1, 1), just inside and outside +-1, around
// sqrt(1/2) (where the ratio turns), tiny.
double unitValue(Random& random, size_t) {
  switch (random() % 5) {
    case 0:
    case 1: return uniform(random, -1.0, 1.0);
    case 2: return anySign(random, 1 - logUniform(random, -53, -1, true));
    case 3: return anySign(random, std::sqrt(0.5) * (1 + logUniform(random, -53, -4)));
    default: return logUniform(random, -1074, 4);
  }
}

// asinh: generic, both ends of the range, around the scalar rule's switch
// at 1/4.
double asinhValue(Random& random, size_t) {
  switch (random() % 4) {
    case 0: return logUniform(random, -40, 40);
    case 1: return logUniform(random, -1074, 1024);
    case 2: return anySign(random, 0.25 * (1 + logUniform(random, -53, -2)));
    default: return logUniform(random, -3, 3);
  }
}

// asinh near zero, where whole blocks take the series: from below its
// range (2^-300) to just above it (2^-7).
double asinhNearZeroValue(Random& random, size_t) { return logUniform(random, -330, -6); }

// acosh: just above 1, generic, huge, and below 1.
double acoshValue(Random& random, size_t) {
  switch (random() % 4) {
    case 0: return 1 + logUniform(random, -52, 1, true);
    case 1: return logUniform(random, 0, 10, true);
    case 2: return logUniform(random, 0, 1024, true);
    default: return logUniform(random, -10, 10);
  }
}

// acosh just above 1, where whole blocks take the series: from 1 + 2^-54
// (which is 1) to 1 + 2^-4, past the series' limit at 1 + 2^-5.
double acoshNearOneValue(Random& random, size_t) { return 1 + logUniform(random, -54, -4, true); }

// atanh: uniform in (-1, 1), near +-1, tiny, around the scalar rule's
// switches at 1/8 and 8, beyond 1.
double atanhValue(Random& random, size_t) {
  switch (random() % 5) {
    case 0: return uniform(random, -1.0, 1.0);
    case 1: return anySign(random, 1 - logUniform(random, -53, -1, true));
    case 2: return logUniform(random, -1074, 0);
    case 3: return anySign(random, 0.125 * (1 + logUniform(random, -53, -2)));
    default: return logUniform(random, 0, 10);
  }
}

// Complex: generic, near the branch points +-i, around the unit circle
// (where 1 - |z|^2 cancels), one part tiny or huge, anywhere.
Point inverseComplexPoint(Random& random, size_t) {
  switch (random() % 5) {
    case 0: {
      const double re = logUniform(random, -20, 20);
      return {re, logUniform(random, -20, 20)};
    }
    case 1: {
      const double re = logUniform(random, -60, 0);
      return {re, anySign(random, 1 + logUniform(random, -53, -1))};
    }
    case 2: {
      const double angle = uniform(random, 0, 6.283185307179586);
      const double radius = 1 + logUniform(random, -53, -1);
      return {radius * std::cos(angle), radius * std::sin(angle)};
    }
    case 3: {
      const double re = logUniform(random, -1074, -20);
      return {re, logUniform(random, -20, 20)};
    }
    default: {
      const double re = logUniform(random, -1074, 1024);
      return {re, logUniform(random, -1074, 1024)};
    }
  }
}

// atan2(y, x): generic, |y| close to |x| (where the ratio turns), anywhere
// (the range edges included).
Point atan2Point(Random& random, size_t) {
  Point point;
  switch (random() % 3) {
    case 0:
      point.a = logUniform(random, -30, 30);
      point.b = logUniform(random, -30, 30);
      break;
    case 1:
      point.b = logUniform(random, -30, 30);
      point.a = anySign(random, point.b * (1 + logUniform(random, -53, -1)));
      break;
    default:
      point.a = logUniform(random, -1074, 1024);
      point.b = logUniform(random, -1074, 1024);
  }
  return point;
}

}  // namespace

Draw atanZones() { return {"atan zones", single<atanValue>, inverseSpecials()}; }
Draw unitZones() { return {"unit zones", single<unitValue>, inverseSpecials()}; }
Draw asinhZones() { return {"asinh zones", single<asinhValue>, inverseSpecials()}; }
Draw asinhNearZero() { return {"near zero", single<asinhNearZeroValue>, inverseSpecials()}; }
Draw acoshZones() { return {"acosh zones", single<acoshValue>, inverseSpecials()}; }
Draw acoshNearOne() { return {"near one", single<acoshNearOneValue>, inverseSpecials()}; }
Draw atanhZones() { return {"atanh zones", single<atanhValue>, inverseSpecials()}; }
Draw inverseComplexZones() { return {"complex zones", inverseComplexPoint, inverseSpecials()}; }
Draw atan2Zones() { return {"atan2 zones", atan2Point, inverseSpecials()}; }

}  // namespace fastpath
