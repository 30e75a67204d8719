// A NaN passed on as the result of an element is quiet: its quiet bit (the
// highest fraction bit) is set, its sign and payload kept, as the x87 does
// to every NaN it loads. Where a kernel hands a NaN operand on as a double
// (a copy, a bit mask, an SSE move, fabs), nothing quiets a signalling NaN
// on the way, so the kernel passes the value through quiet().
#ifndef ELEMENTWISE_QUIET_NAN_H
#define ELEMENTWISE_QUIET_NAN_H

#include <cstdint>
#include <cstring>

namespace nans {

// 0x0008000000000000: the quiet bit of a double NaN.
constexpr uint64_t quietBit = 0x0008000000000000ULL;

// v with the quiet bit set when it is a NaN; any other value unchanged. One
// comparison and one or, no branch.
inline double quiet(double v) {
  constexpr uint64_t magnitudeBits = 0x7FFFFFFFFFFFFFFFULL;
  constexpr uint64_t infinityBits = 0x7FF0000000000000ULL;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits |= static_cast<uint64_t>((bits & magnitudeBits) > infinityBits) * quietBit;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace nans

#endif  // ELEMENTWISE_QUIET_NAN_H
