// The upper bits of a double's pattern rotated left by one, so that the sign
// moves to bit 0 and values of either sign compare by magnitude as unsigned
// words. tan and tanh decide from these words which arguments skip their
// formulas.
#ifndef ELEMENTWISE_ROTATED_WORDS_H
#define ELEMENTWISE_ROTATED_WORDS_H

#include <cstdint>
#include <cstring>

namespace rotated {

inline uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The upper 32 bits of x's pattern rotated left by one.
inline uint32_t upperWord(double x) {
  const auto w = static_cast<uint32_t>(bitsOf(x) >> 32);
  return (w << 1) | (w >> 31);
}

// The upper 16 bits of x's pattern rotated left by one within 16 bits.
inline uint16_t upperHalfword(double x) {
  const auto h = static_cast<uint16_t>(bitsOf(x) >> 48);
  return static_cast<uint16_t>((h << 1) | (h >> 15));
}

}  // namespace rotated

#endif  // ELEMENTWISE_ROTATED_WORDS_H
