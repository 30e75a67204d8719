// The logarithms of real elements in base e, 2 and 10, and log2's
// dissection [f, e] of a real element.
//
// The x87 path's logarithms (elementwise/logarithm_rules.h): a constant (1
// for log2, ln 2 or log10 2 rounded to 64 bits, relative error below 2^-65)
// times log2 x by FYL2X (within an ulp of extended), rounded to double. The
// fast value, ln x from the one logarithm in the base, has a relative error
// below 2^-66; kLogBound covers both, and the rounding test decides.
#include "elementwise/constants.h"
#include "elementwise/vector/exp_log.h"

#if EXACTMEX_VECTOR
#include "elementwise/vector/log_in_base.h"

namespace vec::exp_log {
namespace {

constexpr double kLogBound = 0x1.6p-62;

constexpr double kSmallestNormal = 0x1p-1022;
constexpr double kLargestFinite = 0x1.fffffffffffffp+1023;
constexpr uint64_t kExponentField = 0x7FF0000000000000ULL;

// The imaginary part of the logarithm of a negative number: pi / ln b.
template <LogBase base>
constexpr double kNegativeImaginary = base == LogBase::natural ? static_cast<double>(constants::pi)
                                      : base == LogBase::two   ? constants::k2
                                                               : constants::k10;

// The lanes of normal finite positive x (not NaN).
VECTOR_AVX2 inline Doubles positiveNormal(Doubles x) {
  return both(lessOrEqual(broadcast(kSmallestNormal), x), lessOrEqual(x, broadcast(kLargestFinite)));
}

// log x in the base for positive normal finite x, its undecided lanes
// marked: ln x first, then for base 2 or 10 times 1/ln(base).
template <LogBase base>
VECTOR_AVX2 inline Rounded logInBase(Doubles x) {
  const Pair value = inBase<base>(naturalLog<false>(x, zero()));
  return roundIfCertain(value.high, value.low, _mm256_mul_pd(magnitude(value.high), broadcast(kLogBound)));
}

template <LogBase base>
VECTOR_AVX2 Block<1> logOfPositiveBlock(Doubles x) {
  const Rounded result = logInBase<base>(x);
  return {{result.value}, _mm256_andnot_pd(result.undecided, positiveNormal(x))};
}

// log |x| into the real part; the imaginary part pi / ln b, flagged, where
// x is negative and +0 elsewhere.
template <LogBase base>
VECTOR_AVX2 FlaggedBlock<2> logOfRealBlock(Doubles x) {
  const Doubles size = magnitude(x);
  const Rounded result = logInBase<base>(size);
  const Doubles negative = lessThan(x, zero());
  return {{{result.value, onlyWhere(negative, broadcast(kNegativeImaginary<base>))},
           _mm256_andnot_pd(result.undecided, positiveNormal(size))},
          negative};
}

// x = f * 2^e with 0.5 <= |f| < 1 for normal finite x, by the bits: f keeps
// x's sign and significand with the exponent of 0.5, e is x's biased
// exponent less 1022.
VECTOR_AVX2 Block<2> dissectBlock(Doubles x) {
  const Words bits = bitsOf(x);
  const Words exponentBits = _mm256_and_si256(bits, broadcastWord(kExponentField));
  const Doubles f =
      fromBits(_mm256_or_si256(_mm256_andnot_si256(broadcastWord(kExponentField), bits), broadcastWord(1022ULL << 52)));
  const Words biased = _mm256_srli_epi64(exponentBits, 52);
  const Doubles e =
      _mm256_sub_pd(fromBits(_mm256_add_epi64(biased, bitsOf(broadcast(0x1p52)))), broadcast(0x1p52 + 1022));
  return {{f, e}, positiveNormal(magnitude(x))};
}

}  // namespace

const FastPath<RealPlaneRule> naturalLogOfPositive{walk<logOfPositiveBlock<LogBase::natural>, RealPlaneRule>};
const FastPath<RealPlaneRule> log2OfPositive{walk<logOfPositiveBlock<LogBase::two>, RealPlaneRule>};
const FastPath<RealPlaneRule> log10OfPositive{walk<logOfPositiveBlock<LogBase::ten>, RealPlaneRule>};
const FastPath<RealToComplexRule> naturalLogOfReal{walk<logOfRealBlock<LogBase::natural>, RealToComplexRule>};
const FastPath<RealToComplexRule> log2OfReal{walk<logOfRealBlock<LogBase::two>, RealToComplexRule>};
const FastPath<RealToComplexRule> log10OfReal{walk<logOfRealBlock<LogBase::ten>, RealToComplexRule>};
const FastPath<DissectRule> dissect{walk<dissectBlock, DissectRule>};

}  // namespace vec::exp_log
#endif  // EXACTMEX_VECTOR
