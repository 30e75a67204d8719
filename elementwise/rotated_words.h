// The upper bits of a double's pattern rotated left by one, so that the sign
// moves to bit 0 and values of either sign compare by magnitude as unsigned
// words. tan and tanh decide from these words which arguments skip their
// formulas. The words are read from the stored element itself (pass the
// array element, not a copy): a 32-bit build that moves a double through an
// x87 register turns a signalling NaN into a quiet one on the way.
#ifndef ELEMENTWISE_ROTATED_WORDS_H
#define ELEMENTWISE_ROTATED_WORDS_H

#include <cstdint>

namespace rotated {

// The upper 32 bits of the stored element's pattern, read from memory as an
// integer. A plain copy of the bytes is not enough: a 32-bit build that has
// loaded the same element as a double may take the bytes from that x87
// value instead, and the load has already quieted a signalling NaN.
inline uint32_t storedUpperWord(const double& stored) {
  using Word = uint32_t __attribute__((may_alias));
  const volatile Word* words = reinterpret_cast<const volatile Word*>(&stored);
  return words[1];  // x86 is little-endian: the upper word comes second
}

// The upper 32 bits of x's pattern rotated left by one.
inline uint32_t upperWord(const double& stored) {
  const uint32_t w = storedUpperWord(stored);
  return (w << 1) | (w >> 31);
}

// The upper 16 bits of x's pattern rotated left by one within 16 bits.
inline uint16_t upperHalfword(const double& stored) {
  const auto h = static_cast<uint16_t>(storedUpperWord(stored) >> 16);
  return static_cast<uint16_t>((h << 1) | (h >> 15));
}

}  // namespace rotated

#endif  // ELEMENTWISE_ROTATED_WORDS_H
