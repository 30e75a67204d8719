// The x87 control word. The only place of the host that knows about the x87.
#include <cstdint>

#include "host/internal.h"
#include "host/platform.h"

#if defined(__i386__) || defined(__x86_64__)

namespace ownhost {
namespace detail {

namespace {
// Fields of the control word.
constexpr unsigned kAllMasked = 0x003f;     // invalid, denormal, zero divide, overflow, underflow, inexact
constexpr unsigned kReservedBit = 0x0040;   // reads as one
constexpr unsigned kPrecision53 = 0x0200;   // 53-bit significand (double)
constexpr unsigned kPrecision64 = 0x0300;   // 64-bit significand (extended)
constexpr unsigned kRoundNearest = 0x0000;  // to nearest, ties to even
constexpr unsigned kRoundUp = 0x0800;       // toward +infinity
constexpr unsigned kBase = kReservedBit | kAllMasked;
}  // namespace

unsigned fpuControlWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void setFpuControlWord(unsigned word) {
  const uint16_t value = static_cast<uint16_t>(word);
  asm volatile("fldcw %0" : : "m"(value));
}

// What a host of this platform leaves: 64-bit precision on Linux, 53-bit on
// Windows, rounding to nearest, everything masked.
unsigned fpuDefaultWord() {
  return kBase | (platform::hostsUseDoublePrecision() ? kPrecision53 : kPrecision64) | kRoundNearest;
}
// The hostile state: 53-bit precision, upward rounding, which a module that
// computes with the x87 must replace by its own. The 64-bit Windows modules
// compute in plain double, but their C runtime (mingw's) takes logarithms
// with the x87 under the caller's control word, which a real host leaves
// rounding to nearest: there the hostile state keeps that direction.
unsigned fpuHostileWord() {
#if defined(_WIN64)
  return kBase | kPrecision53 | kRoundNearest;
#else
  return kBase | kPrecision53 | kRoundUp;
#endif
}

}  // namespace detail
}  // namespace ownhost

#else  // no x87: nothing to set or check

namespace ownhost {
namespace detail {
unsigned fpuControlWord() { return 0; }
void setFpuControlWord(unsigned) {}
unsigned fpuDefaultWord() { return 0; }
unsigned fpuHostileWord() { return 0; }
}  // namespace detail
}  // namespace ownhost

#endif
