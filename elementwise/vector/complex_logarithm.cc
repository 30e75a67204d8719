// The logarithms of complex elements in base e, 2 and 10.
//
// log z = ln|z| + atan2(y, x) i for z = x + y i, in the base: both parts
// times 1/ln(base) (the real part) and the rules' constant (the imaginary
// part). W = |z|^2 = x^2 + y^2 is a double-double from the exact squares
// (a relative error below 2^-103), its logarithm halved is the real part,
// and the angle comes from the arctangent core (vec::angleOfPoint).
//
// The x87 path's real part (extended::logOfModulus) is H log2 W with
// H = scale / 2 rounded to 64 bits (relative error below 2^-65) and one of
// three forms: log2 of the sum of the rounded squares (W within 2^-63
// relative, so an absolute error below 1.45 |H| 2^-63, plus 2^-63 relative
// for FYL2X); the unbalanced sum of two logarithms (each within 2^-63 of
// itself, the small one below 1.45 |H| 2^-9, and the sum rounded); or, where
// the rounded W lies within 1/4 of 1, H log2(1 + t) with t = W - 1 within
// 2^-63 relative (that error carried at most 1.16-fold) and FYL2XP1's
// 2^-63. Away from the unit circle its error is therefore below
// (|R| + |H|) 2^-62 and near it (W within [0.76, 1.24], where the x87 surely
// takes the third form) below |R| 2^-61, with R the result. The fast value
// adds a relative error below 2^-66 and, near W = 1, an absolute one below
// 2^-98 (W's own error carried into the logarithm, and the roundings of the
// terms of its low part), which the near bound includes; a W too close to 1
// for that is left undecided.
//
// The x87 path's imaginary part is the partial arctangent (within 2^-63
// relative) times the rules' constant K in extended (one more rounding,
// 2^-64); the fast value is the angle's double-double times K's 64 bits in
// two doubles, so that (|v| 2^-62) bounds both errors together.
//
// Elements in range: W within [2^-960, 2^960], so that the squares
// neither overflow nor lose more than 2^-1074 to underflow, and both parts
// in the angle's range; both parts nonzero and finite therefore. Every
// certain element's imaginary part counts (the walks' certainFlagged).
#include "elementwise/constants.h"
#include "elementwise/vector/exp_log.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/arctangent.h"
#include "elementwise/vector/log_in_base.h"

namespace vec::exp_log {
namespace {

constexpr double kModulusSquaredSmallest = 0x1p-960;
constexpr double kModulusSquaredLargest = 0x1p+960;
constexpr double kNearCircleLow = 0.76;
constexpr double kNearCircleHigh = 1.24;
constexpr double kComplexFarBound = 0x1p-62;
constexpr double kComplexNearBound = 0x1p-61;
constexpr double kComplexAbsoluteBound = 0x1p-98;
constexpr double kAngleBound = 0x1p-62;
// The rules' constants K for the angle, 64 bits in two doubles, exactly:
// log2 e (the x87's) and log10 e.
constexpr SplitConstant kLog2eRule = splitConstant(constants::log2e);
constexpr SplitConstant kLog10eRule = splitConstant(constants::log10eRule);

// H = scale / 2 of the x87 path, as a double for the bound only.
template <LogBase base>
constexpr double kHalfScale = base == LogBase::natural ? static_cast<double>(constants::halfLn2)
                              : base == LogBase::two   ? 0.5
                                                       : static_cast<double>(constants::halfLog10Of2);

template <LogBase base>
VECTOR_AVX2 Block<2> logOfComplexBlock(Doubles x, Doubles y) {
  const Pair xSquare = twoProduct(x, x);
  const Pair ySquare = twoProduct(y, y);
  const Pair sum = twoSum(xSquare.high, ySquare.high);
  const Pair w = fastTwoSum(sum.high, _mm256_add_pd(_mm256_add_pd(sum.low, xSquare.low), ySquare.low));
  const Doubles inRange = both(lessOrEqual(broadcast(kModulusSquaredSmallest), w.high),
                               lessOrEqual(w.high, broadcast(kModulusSquaredLargest)));

  Pair real = inBase<base>(naturalLog<true>(w.high, w.low));
  real = twoSum(_mm256_mul_pd(real.high, broadcast(0.5)), _mm256_mul_pd(real.low, broadcast(0.5)));
  const Doubles size = magnitude(real.high);
  const Doubles near =
      both(lessOrEqual(broadcast(kNearCircleLow), w.high), lessOrEqual(w.high, broadcast(kNearCircleHigh)));
  const Doubles bound =
      select(near, _mm256_fmadd_pd(size, broadcast(kComplexNearBound), broadcast(kComplexAbsoluteBound)),
             _mm256_mul_pd(_mm256_add_pd(size, broadcast(kHalfScale<base>)), broadcast(kComplexFarBound)));
  const Rounded re = roundIfCertain(real.high, real.low, bound);

  const PointAngle angle = angleOfPoint(y, x);
  Pair imaginary = angle.value;
  if constexpr (base != LogBase::natural) {
    const SplitConstant k = base == LogBase::two ? kLog2eRule : kLog10eRule;
    const Pair scaled = twoProduct(imaginary.high, broadcast(k.head));
    imaginary = {scaled.high, _mm256_fmadd_pd(imaginary.high, broadcast(k.tail),
                                              _mm256_fmadd_pd(imaginary.low, broadcast(k.head), scaled.low))};
  }
  const Rounded im =
      roundIfCertain(imaginary.high, imaginary.low, _mm256_mul_pd(magnitude(imaginary.high), broadcast(kAngleBound)));
  const Doubles certain = _mm256_andnot_pd(either(re.undecided, im.undecided), both(inRange, angle.valid));
  return {{re.value, im.value}, certain};
}

}  // namespace

const FastPath<ComplexRule> naturalLogOfComplex{walk<logOfComplexBlock<LogBase::natural>, ComplexRule, double, true>};
const FastPath<ComplexRule> log2OfComplex{walk<logOfComplexBlock<LogBase::two>, ComplexRule, double, true>};
const FastPath<ComplexRule> log10OfComplex{walk<logOfComplexBlock<LogBase::ten>, ComplexRule, double, true>};

}  // namespace vec::exp_log
#endif  // EXACTMEX_VECTOR
