// The x87 instructions that the extended-precision kernels use, one inline
// wrapper each, and the scoped floating-point state the kernels run in.
// Nothing else in the project contains x87 code.
//
// Every wrapper works on 80-bit extended values (64-bit significand) and
// rounds as the control word says; under FixedFpuState that is 64 bits, to
// nearest with ties to even unless the kernel asks for another direction.
#ifndef ELEMENTWISE_X87_H
#define ELEMENTWISE_X87_H

#include <cstdint>

namespace x87 {

// 2^x - 1 (F2XM1); defined for -1 <= x <= 1.
inline long double exp2m1(long double x) {
  long double r;
  asm("f2xm1" : "=t"(r) : "0"(x));
  return r;
}

// y * log2(x) (FYL2X); x >= 0. x = 0 gives -Inf times the sign of y, x = +Inf gives +Inf.
inline long double ylog2x(long double y, long double x) {
  long double r;
  asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

// y * log2(x + 1) (FYL2XP1); defined for |x| < 1 - sqrt(2)/2.
inline long double ylog2xp1(long double y, long double x) {
  long double r;
  asm("fyl2xp1" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

// Full-quadrant arctangent of y / x in (-pi, pi] (FPATAN), with the sign and
// infinity rules of atan2.
inline long double partialArctan(long double y, long double x) {
  long double r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

// Sine and cosine of x (FSINCOS); accurate for |x| < 2pi, defined below 2^63.
inline void sinCos(long double x, long double& sine, long double& cosine) {
  asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(x));
}

// x - q*y with q = x/y truncated toward zero (FPREM), exact: the partial
// remainder is repeated until the status word's C2 bit says it is complete.
inline long double partialRemainder(long double x, long double y) {
  uint16_t status;
  do {
    asm("fprem\n\tfnstsw %%ax" : "+t"(x), "=a"(status) : "u"(y));
  } while (status & 0x0400);
  return x;
}

// x rounded to an integer in the control word's rounding direction (FRNDINT).
inline long double roundToInteger(long double x) {
  long double r;
  asm("frndint" : "=t"(r) : "0"(x));
  return r;
}

// x * 2^k with k = e truncated toward zero (FSCALE).
inline long double scale(long double x, long double e) {
  long double r;
  asm("fscale" : "=t"(r) : "0"(x), "u"(e));
  return r;
}

// Splits x into a significand with 1 <= |s| < 2 and the sign of x, and its
// unbiased exponent (FXTRACT). +-Inf gives s = x and exponent +Inf.
inline void extractExponent(long double x, long double& significand, long double& exponent) {
  asm("fxtract" : "=t"(significand), "=u"(exponent) : "0"(x));
}

// Square root (FSQRT); a negative x gives the default NaN.
inline long double squareRoot(long double x) {
  long double r;
  asm("fsqrt" : "=t"(r) : "0"(x));
  return r;
}

// Rounding directions of the control word (RC field).
enum class Rounding : uint16_t {
  toNearest = 0x0000,
  downward = 0x0400,
  upward = 0x0800,
  towardZero = 0x0C00,
};

// Puts the unit into the kernels' fixed state for the life of the object:
// 64-bit significand, the given rounding direction, every exception masked.
// The caller's control word comes back when the object goes out of scope.
class FixedFpuState {
 public:
  explicit FixedFpuState(Rounding rounding = Rounding::toNearest) {
    asm volatile("fnstcw %0" : "=m"(saved_));
    // 0x037F: all six exceptions masked, precision control 11 (64 bits).
    const uint16_t fixed = 0x037F | static_cast<uint16_t>(rounding);
    asm volatile("fldcw %0" : : "m"(fixed) : "memory");
  }
  ~FixedFpuState() { asm volatile("fldcw %0" : : "m"(saved_) : "memory"); }
  FixedFpuState(const FixedFpuState&) = delete;
  FixedFpuState& operator=(const FixedFpuState&) = delete;

 private:
  uint16_t saved_;
};

}  // namespace x87

#endif  // ELEMENTWISE_X87_H
