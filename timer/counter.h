// One reading of the processor's cycle counter, behind one small interface.
//
// x86-64 and 32-bit x86: the time-stamp counter (rdtsc), in cycles.
// Elsewhere: the monotonic clock, in nanoseconds.
#ifndef TIMER_COUNTER_H
#define TIMER_COUNTER_H

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#else
#include <time.h>
#endif

namespace counter {

inline uint64_t read() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
#endif
}

}  // namespace counter

#endif  // TIMER_COUNTER_H
