// The opt-in parallel mode of the elementwise calls.
//
// By default a call runs on the host's thread alone and starts no thread.
// With the environment variable EXACTMEX_THREADS=N, read at every call (so
// that the host's setenv takes effect at the next call), a call whose work
// is large enough for its cost (kThreshold below) is split into contiguous
// parts of its elements, at most N: the calling thread computes the first
// part, a thread started for the call each of the others, and every thread
// is joined before the call goes on. Unset, empty, 0, 1 or anything but a
// decimal count means one thread; a count above the processor count is
// cut to it.
//
// Why the results are the same bits whatever N: every kernel is
// elementwise (an element's results depend on its own inputs alone; the
// vector walk computes the last n mod 4 elements as a padded block of
// four, so that a part's short block gives what the whole array's blocks
// give), and each part runs the same kernel under the same floating-point
// state. What a kernel returns for the whole call is combined from the
// parts as one thread computes it, by the caller of run: "some imaginary
// part nonzero" is the or of the parts' flags; the count of leading
// elements that a walk from the top leaves (vec::mapWhile) is decided by
// the highest part that leaves any.
//
// A worker thread calls no host function: it only runs the kernel over
// planes the calling thread has prepared. It takes the calling thread's
// floating-point state (x87 control word and MXCSR), the call's fixed
// state, for its part. Only the calling thread's part may end in an
// exception (the host's interrupt, seen between two runs of the kernel):
// the workers are then told to stop after their current run and joined
// before the exception goes on, so no thread outlives the call.
//
// The Windows builds compile with the compilers of Windows' own threads,
// whose C++ runtime has no std::thread: there every call runs on the
// calling thread, whatever the variable says.
#ifndef GATEWAY_PARALLEL_H
#define GATEWAY_PARALLEL_H

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#define EXACTMEX_PARALLEL 1
#include <system_error>
#include <thread>
#else
#define EXACTMEX_PARALLEL 0
#endif

#include "elementwise/floating_point_state.h"

namespace parallel {

// What one element of a call costs, by the kernel's kind. A module names
// the class of its real and of its complex input in its declaration
// (gateway/elementwise.h).
enum class Cost {
  // A few loads, a few exact operations and a store (rounding, abs, sign,
  // xor, complex): the memory's speed bounds the call, which more threads
  // on the same memory hardly help; never split.
  memoryBound,
  // About 1 ns per element beyond the memory's time: real sqrt, mod, rem.
  cheap,
  // About 2 to 15 ns per element: the vector fast paths of the real
  // transcendental functions (exp, log, sin, atan, ...), the remainders,
  // and the x87 loops of complex abs, angle and sign.
  light,
  // 15 ns per element and more: tan, sinh, cis, and the complex
  // transcendental functions.
  heavy,
};

// The elements per thread from which a call of each class is split (a
// call of fewer than twice as many is never split, and each part keeps at
// least this many). A part then takes some 0.4 ms or more: about 100000
// elements of a light function (4 ns each), 25000 of a heavy one (15 ns
// and more), a million of a cheap one (about 1 ns, and the memory's time:
// real sqrt and mod of 1e6 elements were several times slower split
// across threads on the loaded machine below, 1.3 to 1.7 times as fast at
// 1e7). Starting and joining a thread costs some 10 to 50
// microseconds on an idle machine, but on a loaded one a started thread
// may wait milliseconds for a processor, and the call waits for its
// slowest part: measured with bench/octave/bench_threads.m (the native
// functions in Octave, 1 against 2, 4 and 8 threads) on an 8-core machine
// shared with other work (load 15 to 25), split calls were slower than one
// thread up to some 2e5 elements and faster from 1e6 on (exp, sin, atan,
// sqrt of complex input 1.2 to 2.5 times as fast at 1e6 on 4 threads).
// These counts keep small calls on one thread on such a machine too. A
// memory-bound call is never split (0: no count is enough): abs of 1e7
// real elements was as fast on 8 threads as on one, its time being the
// memory's (mostly the pages of the fresh result).
inline std::size_t threshold(Cost cost) {
  switch (cost) {
    case Cost::memoryBound: return 0;
    case Cost::cheap: return 1000000;
    case Cost::light: return 100000;
    case Cost::heavy: return 25000;
  }
  return 0;
}

// Threads started by run since the module was loaded: for the tests, which
// see through it that a call below the threshold starts none.
inline std::atomic<std::uint64_t> threadsStarted{0};

// The count that EXACTMEX_THREADS asks for: 1 where it is unset, empty or
// not a plain decimal count, else the count (0 taken as 1), at most the
// processor count (1 where that is unknown).
inline unsigned requestedThreads() {
#if EXACTMEX_PARALLEL
  const char* text = std::getenv("EXACTMEX_THREADS");
  if (text == nullptr || *text == '\0') return 1;
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  unsigned count = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 1;
    // beyond the processors the count is cut anyway: no overflow
    count = std::min(count * 10 + static_cast<unsigned>(*c - '0'), processors + 1);
  }
  return std::clamp(count, 1u, processors);
#else
  return 1;
#endif
}

// The parts of a call of n elements of this cost: 1 below the threshold
// (the environment is not even read), else as many as EXACTMEX_THREADS
// asks for while each keeps at least the threshold's elements.
inline unsigned partsFor(Cost cost, std::size_t n) {
  const std::size_t perThread = threshold(cost);
  if (perThread == 0 || n < 2 * perThread) return 1;
  const std::size_t most = n / perThread;
  return static_cast<unsigned>(std::min<std::size_t>(requestedThreads(), most));
}

// One part of [0, n): its first element and its count. stopRequested()
// tells a worker that the calling thread's part ended in an exception: it
// should return after its current run of the kernel (whatever it wrote is
// thrown away with the call).
struct Part {
  unsigned index;
  std::size_t begin;
  std::size_t count;
  const std::atomic<bool>* stop;
  bool onCallingThread() const { return index == 0; }
  bool stopRequested() const { return stop->load(std::memory_order_relaxed); }
};

// Parts start at multiples of this many elements: a part's first element
// then starts a cache line of every plane (and a part's planes keep the
// alignment of the whole), so no two threads write into one line.
constexpr std::size_t kPartAlignment = 64;

// The part `index` of `parts` nearly equal parts of [0, n).
inline Part partOf(unsigned index, unsigned parts, std::size_t n, const std::atomic<bool>* stop) {
  const std::size_t size = (n / parts + kPartAlignment - 1) / kPartAlignment * kPartAlignment;
  const std::size_t begin = std::min(n, size * index);
  const std::size_t end = index + 1 == parts ? n : std::min(n, begin + size);
  return {index, begin, end - begin, stop};
}

#if EXACTMEX_PARALLEL
// The calling thread's floating-point control words, taken by each worker
// for the life of the object and given back afterwards (the worker's own
// state is the process's default, which no kernel must see).
class CallingThreadState {
 public:
  CallingThreadState() {
#if EXACTMEX_HAS_X87
    asm volatile("fnstcw %0" : "=m"(x87_));
#endif
#if EXACTMEX_HAS_SSE
    sse_ = _mm_getcsr() & ~0x3Fu;  // the control bits, without exception flags
#endif
  }

  // Sets the words in the current thread, restoring its own on destruction.
  class InWorker {
   public:
    explicit InWorker(const CallingThreadState& state) {
#if EXACTMEX_HAS_X87
      asm volatile("fnstcw %0" : "=m"(savedX87_));
      asm volatile("fldcw %0" : : "m"(state.x87_) : "memory");
#endif
#if EXACTMEX_HAS_SSE
      savedSse_ = _mm_getcsr();
      _mm_setcsr(state.sse_);
#endif
    }
    ~InWorker() {
#if EXACTMEX_HAS_SSE
      _mm_setcsr(savedSse_);
#endif
#if EXACTMEX_HAS_X87
      asm volatile("fldcw %0" : : "m"(savedX87_) : "memory");
#endif
    }
    InWorker(const InWorker&) = delete;
    InWorker& operator=(const InWorker&) = delete;

   private:
#if EXACTMEX_HAS_X87
    uint16_t savedX87_;
#endif
#if EXACTMEX_HAS_SSE
    unsigned savedSse_;
#endif
  };

 private:
#if EXACTMEX_HAS_X87
  uint16_t x87_ = 0;
#endif
#if EXACTMEX_HAS_SSE
  unsigned sse_ = 0;
#endif
};
#endif

// Runs work(part) for each of the `parts` parts of [0, n): part 0 on the
// calling thread, the others on threads started here, all joined before
// run returns or an exception from part 0 goes on. work must not throw on a
// worker. A thread that cannot be started leaves its part to the calling
// thread, after its own.
template <class Work>
void run(unsigned parts, std::size_t n, Work&& work) {
  std::atomic<bool> stop{false};
#if EXACTMEX_PARALLEL
  if (parts > 1) {
    const CallingThreadState state;
    std::vector<std::thread> workers;
    workers.reserve(parts - 1);
    unsigned started = 1;
    for (; started < parts; ++started) {
      const Part part = partOf(started, parts, n, &stop);
      if (part.count == 0) continue;
      try {
        workers.emplace_back([&state, &work, part] {
          const CallingThreadState::InWorker fixed(state);
          work(part);
        });
      } catch (const std::system_error&) {
        break;
      }
      threadsStarted.fetch_add(1, std::memory_order_relaxed);
    }
    const auto joinAll = [&workers] {
      for (std::thread& worker : workers) worker.join();
    };
    try {
      work(partOf(0, parts, n, &stop));
      for (unsigned index = started; index < parts; ++index) {
        const Part part = partOf(index, parts, n, &stop);
        if (part.count != 0) work(part);
      }
    } catch (...) {
      stop.store(true, std::memory_order_relaxed);
      joinAll();
      throw;
    }
    joinAll();
    return;
  }
#else
  (void)parts;  // one thread where threads are not built
#endif
  work(partOf(0, 1, n, &stop));
}

// run for a work that returns a flag per part (a kernel's "some imaginary
// part nonzero"): true when any part's flag is, as over the whole call; or
// nothing, for a work that returns nothing.
template <class Work>
auto runAndCombine(unsigned parts, std::size_t n, Work&& work) {
  using Result = decltype(work(std::declval<const Part&>()));
  const std::atomic<bool> noStop{false};
  if (parts <= 1) return work(partOf(0, 1, n, &noStop));
  if constexpr (std::is_void_v<Result>) {
    run(parts, n, work);
  } else {
    static_assert(std::is_same_v<Result, bool>, "a kernel returns nothing or a flag");
    // one byte per part, each written by its own thread only
    std::vector<unsigned char> flags(parts, 0);
    run(parts, n, [&work, &flags](const Part& part) { flags[part.index] = work(part); });
    return std::find(flags.begin(), flags.end(), 1) != flags.end();
  }
}

}  // namespace parallel

#endif  // GATEWAY_PARALLEL_H
