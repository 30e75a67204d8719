// The floating-point state a call starts in: the x87 control word and the
// SSE control register MXCSR. The only place of the host that knows about
// either.
#include <cstdint>

#include "host/internal.h"
#include "host/platform.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace ownhost {
namespace detail {

#if defined(__i386__) || defined(__x86_64__)

namespace {
// Fields of the x87 control word.
constexpr unsigned kAllMasked = 0x003f;     // invalid, denormal, zero divide, overflow, underflow, inexact
constexpr unsigned kReservedBit = 0x0040;   // reads as one
constexpr unsigned kPrecision53 = 0x0200;   // 53-bit significand (double)
constexpr unsigned kPrecision64 = 0x0300;   // 64-bit significand (extended)
constexpr unsigned kRoundNearest = 0x0000;  // to nearest, ties to even
constexpr unsigned kRoundDown = 0x0400;     // toward -infinity
constexpr unsigned kRoundUp = 0x0800;       // toward +infinity
constexpr unsigned kRoundTowardZero = 0x0C00;
constexpr unsigned kBase = kReservedBit | kAllMasked;

unsigned fpuControlWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void setFpuControlWord(unsigned word) {
  const uint16_t value = static_cast<uint16_t>(word);
  asm volatile("fldcw %0" : : "m"(value));
}

// The x87 rounding field for a direction.
unsigned fpuRounding(Rounding rounding) {
  switch (rounding) {
    case Rounding::downward: return kRoundDown;
    case Rounding::upward: return kRoundUp;
    case Rounding::towardZero: return kRoundTowardZero;
    case Rounding::toNearest: break;
  }
  return kRoundNearest;
}
}  // namespace

#else  // no x87: nothing to set or check

namespace {
constexpr unsigned kBase = 0, kPrecision53 = 0, kPrecision64 = 0;
unsigned fpuControlWord() { return 0; }
void setFpuControlWord(unsigned) {}
unsigned fpuRounding(Rounding) { return 0; }
}  // namespace

#endif

#if defined(__SSE__)

namespace {
// Fields of MXCSR. Its low six bits are the sticky exception flags, which
// any computation may raise: only the control bits above them are state.
constexpr unsigned kSseFlags = 0x003f;
constexpr unsigned kSseAllMasked = 0x1f80;
constexpr unsigned kSseDenormalsAreZero = 0x0040;
constexpr unsigned kSseFlushToZero = 0x8000;

unsigned sseControl() { return _mm_getcsr() & ~kSseFlags; }
void setSseControl(unsigned control) { _mm_setcsr(control); }

unsigned sseRounding(Rounding rounding) {
  switch (rounding) {
    case Rounding::downward: return _MM_ROUND_DOWN;
    case Rounding::upward: return _MM_ROUND_UP;
    case Rounding::towardZero: return _MM_ROUND_TOWARD_ZERO;
    case Rounding::toNearest: break;
  }
  return _MM_ROUND_NEAREST;
}
}  // namespace

#else  // no SSE unit in use: nothing to set or check

namespace {
constexpr unsigned kSseAllMasked = 0, kSseDenormalsAreZero = 0, kSseFlushToZero = 0;
unsigned sseControl() { return 0; }
void setSseControl(unsigned) {}
unsigned sseRounding(Rounding) { return 0; }
}  // namespace

#endif

FloatingPointState floatingPointState() { return {fpuControlWord(), sseControl()}; }

void setFloatingPointState(const FloatingPointState& state) {
  setFpuControlWord(state.fpuControlWord);
  setSseControl(state.sseControl);
}

// What a host of this platform leaves: x87 64-bit precision on Linux, 53-bit
// on Windows; rounding to nearest, subnormals kept, everything masked.
FloatingPointState defaultFloatingPointState() {
  const unsigned precision = platform::hostsUseDoublePrecision() ? kPrecision53 : kPrecision64;
  return {kBase | precision | fpuRounding(Rounding::toNearest), kSseAllMasked | sseRounding(Rounding::toNearest)};
}

// A state that a module must replace by its own: 53-bit x87 precision,
// subnormal inputs read as zero and subnormal results flushed to zero by
// the SSE unit, and the given direction in both units.
FloatingPointState hostileFloatingPointState(Rounding rounding) {
  return {kBase | kPrecision53 | fpuRounding(rounding),
          kSseAllMasked | kSseDenormalsAreZero | kSseFlushToZero | sseRounding(rounding)};
}

}  // namespace detail
}  // namespace ownhost
