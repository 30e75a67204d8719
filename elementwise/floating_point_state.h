// The floating-point state that the modules compute in, and the scoped
// guards that set it: the x87 control word (x87::FixedFpuState, in
// elementwise/x87.h) and the SSE control register MXCSR (FixedSseState,
// here), each for a kernel, and both together for the whole of a call
// (FixedCallState, held by every module's entry; see gateway/hostapi.h).
//
// The SSE unit's fixed state: round to nearest unless a kernel names another
// direction, subnormals neither flushed to zero nor read as zero, every
// exception masked. Scalar code compares, converts and moves doubles with
// SSE instructions wherever the compiler uses that unit (64-bit x86), so a
// caller's "denormals are zero" or rounding direction would otherwise reach
// every module, not only the vector fast paths. 32-bit builds compute with
// the x87 alone and have only the x87 part; other processors have neither.
#ifndef ELEMENTWISE_FLOATING_POINT_STATE_H
#define ELEMENTWISE_FLOATING_POINT_STATE_H

#include <optional>

#if defined(__i386__) || defined(__x86_64__)
#include "elementwise/x87.h"
#define EXACTMEX_HAS_X87 1
#else
#define EXACTMEX_HAS_X87 0
#endif

#if defined(__SSE__)
#include <xmmintrin.h>
#define EXACTMEX_HAS_SSE 1
#else
#define EXACTMEX_HAS_SSE 0
#endif

namespace fpstate {

#if EXACTMEX_HAS_SSE
// Puts the SSE unit into the fixed state for the life of the object, as
// x87::FixedFpuState does the x87: every exception masked, subnormals
// neither flushed nor read as zero, and the given rounding direction
// (_MM_ROUND_NEAREST unless a kernel names another). The caller's MXCSR
// comes back when the object goes out of scope.
class FixedSseState {
 public:
  explicit FixedSseState(unsigned rounding = _MM_ROUND_NEAREST) : saved_(_mm_getcsr()) {
    _mm_setcsr(_MM_MASK_MASK | rounding);  // 0x1F80: all six exceptions masked
  }
  ~FixedSseState() { _mm_setcsr(saved_); }
  FixedSseState(const FixedSseState&) = delete;
  FixedSseState& operator=(const FixedSseState&) = delete;

 private:
  unsigned saved_;
};
#endif

// The fixed state of both units, round to nearest, for the whole of one
// call of a module: set on entry, before the module reads its first
// argument, and the caller's state back when the entry returns or an error
// unwinds through it. Kernels that need another x87 direction (the rounding
// modules) still set it for themselves inside.
//
// While the host works for the call (a call handed on to the host's own
// function, an error raised through it) the caller's state is in force
// instead (CallerStateForHost, restoreCallerState): the host's function
// then answers as it would without the module, and an error leaves the
// caller's state behind also in a host that leaves the module without
// running its destructors (the 32-bit Windows modules are built so).
//
// Calls nest (a module hands a call to the host, which may call a module
// again): each call's state knows the one it interrupted.
class FixedCallState {
 public:
  FixedCallState() : outer_(current()) {
    fix();
    current() = this;
  }
  ~FixedCallState() {
    current() = outer_;
    release();
  }
  FixedCallState(const FixedCallState&) = delete;
  FixedCallState& operator=(const FixedCallState&) = delete;

  // The innermost call running, or null outside a module's entry.
  static FixedCallState*& current() {
    static FixedCallState* call = nullptr;
    return call;
  }

  // The caller's state back (the guards go out of scope); fix() saves the
  // state then in force as the caller's and sets the fixed one again.
  void release() {
#if EXACTMEX_HAS_SSE
    sse_.reset();
#endif
#if EXACTMEX_HAS_X87
    fpu_.reset();
#endif
  }
  void fix() {
#if EXACTMEX_HAS_X87
    fpu_.emplace();
#endif
#if EXACTMEX_HAS_SSE
    sse_.emplace();
#endif
  }

 private:
  FixedCallState* outer_;
#if EXACTMEX_HAS_X87
  std::optional<x87::FixedFpuState> fpu_;
#endif
#if EXACTMEX_HAS_SSE
  std::optional<FixedSseState> sse_;
#endif
};

// The caller's state, for the life of the object, while the host works for
// the running call; the call's fixed state again afterwards.
class CallerStateForHost {
 public:
  CallerStateForHost() : call_(FixedCallState::current()) {
    if (call_ != nullptr) call_->release();
  }
  ~CallerStateForHost() {
    if (call_ != nullptr) call_->fix();
  }
  CallerStateForHost(const CallerStateForHost&) = delete;
  CallerStateForHost& operator=(const CallerStateForHost&) = delete;

 private:
  FixedCallState* call_;
};

// Puts the caller's state back for the rest of the running call, before an
// error is raised through the host (which does not come back).
inline void restoreCallerState() {
  if (FixedCallState* call = FixedCallState::current()) call->release();
}

}  // namespace fpstate

#endif  // ELEMENTWISE_FLOATING_POINT_STATE_H
