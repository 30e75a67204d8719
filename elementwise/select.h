// A choice between two doubles made by a bit mask instead of a branch, for
// the kernels whose choices depend on the data (signs, NaN operands): a
// branch there is mispredicted as often as the data change, a mask costs the
// same every time. The chosen value's bits come through unchanged.
#ifndef ELEMENTWISE_SELECT_H
#define ELEMENTWISE_SELECT_H

#include <cstdint>
#include <cstring>

namespace bits {

// a where `pick` holds, else b.
inline double select(bool pick, double a, double b) {
  uint64_t bitsA;
  uint64_t bitsB;
  std::memcpy(&bitsA, &a, sizeof bitsA);
  std::memcpy(&bitsB, &b, sizeof bitsB);
  const uint64_t mask = -static_cast<uint64_t>(pick);
  const uint64_t chosen = (bitsA & mask) | (bitsB & ~mask);
  double result;
  std::memcpy(&result, &chosen, sizeof result);
  return result;
}

}  // namespace bits

#endif  // ELEMENTWISE_SELECT_H
