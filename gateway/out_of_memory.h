// The one message for memory the host could not give: it names the module
// and the size it asked for, "tilecopy: out of memory (asked for 80000000000
// bytes).". A size that overflows 64 bits is reported as the largest one.
#ifndef GATEWAY_OUT_OF_MEMORY_H
#define GATEWAY_OUT_OF_MEMORY_H

#include <cstdint>
#include <string>

// count * size in bytes, or UINT64_MAX where the product does not fit.
inline uint64_t byteCount(uint64_t count, uint64_t size) {
  if (size != 0 && count > UINT64_MAX / size) return UINT64_MAX;
  return count * size;
}

inline std::string outOfMemoryMessage(const char* module, uint64_t bytes) {
  const char* prefix = bytes == UINT64_MAX ? "more than " : "";
  return std::string(module) + ": out of memory (asked for " + prefix + std::to_string(bytes) + " bytes).";
}

#endif  // GATEWAY_OUT_OF_MEMORY_H
