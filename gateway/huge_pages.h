// Large output blocks on huge pages. The kernel maps a fresh block page by
// page as it is first written, one page fault per 4 KiB page, and page
// faults can cost more than writing the data itself (on the machine of the
// benchmarks, writing 80 MB into a fresh block took 360 ms on 4 KiB pages
// and 8 ms on 2 MiB ones). The kernel is asked to back the whole 2 MiB
// pages inside the block with huge pages; where it does not, or on a system
// without the request, nothing changes. Below kHugePageBlock the faults
// cost little beside the call.
#ifndef GATEWAY_HUGE_PAGES_H
#define GATEWAY_HUGE_PAGES_H

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace hugepages {

constexpr uintptr_t kHugePage = uintptr_t{1} << 21;
constexpr size_t kHugePageBlock = 4 * kHugePage;

inline void advise(void* block, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (block == nullptr || bytes < kHugePageBlock) return;
  const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHugePage - 1);
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace hugepages

#endif  // GATEWAY_HUGE_PAGES_H
