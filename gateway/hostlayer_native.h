// The host layer of gateway/hostlayer.h over Octave's own arrays, for the
// native front end (build/octave-native/NAME.oct): its inline operations
// here, the others in gateway/hostlayer_native.cc. Included through
// gateway/hostlayer.h. The operations mean what they mean in the other
// hosts; what differs is underneath:
//
// - An input keeps the octave_value it came in as. A real input's plane is
//   the storage of its NDArray, read in place.
// - A plane from newPlane is the storage of a fresh NDArray that becomes the
//   output as it is (reshaped, never copied); bytes are a boolNDArray's.
// - Octave keeps a complex array interleaved (re, im, re, im, ...) while the
//   kernels take separate planes. A complex input's planes and the planes
//   of a complex output attached before its kernel runs are views of the
//   interleaved storage; runKernel then runs the kernel in chunks of
//   kChunk elements through small scratch planes that stay in the first-
//   level cache, split before and merged after each chunk. A complex
//   result that the kernel itself decides on (the on-demand imaginary
//   plane) goes into interleaved storage the same way once the kernel has
//   reported an imaginary part; only planes a kernel filled before they
//   became parts of one output are merged from two whole planes.
// - The plane of a double result that carries the logical mark is not
//   written: runKernel (and storeBlock) put its values straight into the
//   output's logical array, one byte each, chunk by chunk.
// - A call split across threads (gateway/parallel.h) runs each part so,
//   each thread with scratch planes of its own; only the calling thread
//   looks for an interrupt, and every record of this layer is read and
//   written on the calling thread alone, before and after the parts.
//
// Outputs are records of this layer until the call returns, when
// octave_front_end::callThroughHostLayer turns them into Octave values.
#ifndef GATEWAY_HOSTLAYER_NATIVE_H
#define GATEWAY_HOSTLAYER_NATIVE_H

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include <octave/quit.h>

#include "gateway/hostlayer.h"

namespace hostlayer {

// Ends the call with Octave's interrupt when the user has pressed Ctrl-C
// (gateway/interrupt.h): octave_quit throws it, and the call's records, its
// floating-point state and its unattached planes are released as it unwinds.
// No result is assigned.
inline void stopIfInterrupted() { octave_quit(); }

// The call's record keeps the plane until the call ends.
inline void releasePlane(void*) {}

// Reading an input's shape costs nothing here, whatever was read before.
inline void readComplexPlanesFirst(int, const mxArray* const[]) {}

namespace native {

// Elements per chunk: six scratch planes of this many doubles (24 KiB) fit
// the first-level data cache beside the kernel's own data.
constexpr mwSize kChunk = 512;
// Elements per run of a kernel over plain planes between two looks for an
// interrupt: a few milliseconds of the slowest kernel, and a look (one read
// of Octave's signal flag) costs nothing beside them.
constexpr mwSize kInterruptChunk = mwSize{1} << 18;
constexpr size_t kScratchPlanes = 6;

// How a chunked run reaches one plane argument.
struct PlaneView {
  enum Kind {
    absent,       // a null plane (the imaginary plane of a real operand)
    contiguous,   // n doubles in a row: the chunk starts at the offset
    single,       // an operand of one element, the same for every chunk
    interleaved,  // every second double of Octave's complex storage
    interleavedSingle,
    deferred,     // an output plane not attached to any array (yet)
    // Both parts of one interleaved array that a run reads (or writes), in
    // two neighbouring arguments: each chunk is split (merged) in one pass
    // over the array, by the first of them.
    interleavedPair,  // the first part; the next argument holds the other
    pairedPart,       // the other part
    // The double plane of a logical result: each chunk goes into the
    // output's logical array as bytes, and no plane of doubles is written.
    logicalBytes,
  } kind;
  double* interleavedStart;  // the first element's part, for the interleaved kinds
  // An interleaved output whose other part is zero: each chunk's store
  // writes those zeros too.
  bool zeroOtherPart;
  uint8_t* bytesStart = nullptr;  // the first element's byte, for logicalBytes
};

// What the layer knows of a plane, for a kernel over n elements.
PlaneView viewOf(const void* plane, mwSize n);
// Records that a kernel has filled the output plane.
void markFilled(const void* plane);
// The deferred plane among a run's planes (of n elements each) is kept.
// Where another of them is the real part of an output that has no
// imaginary part yet, both parts move into that output's interleaved
// storage now, so that the run writes them there and nothing is merged
// afterwards; returns whether they did (then both are interleaved views).
// A split call does so before its parts run.
bool keepDeferred(std::initializer_list<const void*> planes, mwSize n);
// Undoes keepDeferred where the run then reported no imaginary part: the
// real parts of its n elements move back to the real plane, which the
// output holds as before, and the interleaved storage is released.
void unkeepDeferred(std::initializer_list<const void*> planes, mwSize n);

// The scratch planes of one thread's chunks.
using Scratch = double[kScratchPlanes][kChunk];
// The calling thread's; a worker thread of a split call has its own.
Scratch& callingThreadScratch();

// Splits count elements of interleaved storage into two scratch planes.
inline void splitParts(const double* from, double* first, double* second, mwSize count) {
  for (mwSize k = 0; k < count; ++k) {
    first[k] = from[2 * k];
    second[k] = from[2 * k + 1];
  }
}
inline void mergeParts(const double* first, const double* second, double* to, mwSize count) {
  for (mwSize k = 0; k < count; ++k) {
    to[2 * k] = first[k];
    to[2 * k + 1] = second[k];
  }
}

// Before a chunk: the first argument of a pair of input parts splits both
// into its scratch plane and the next one.
inline void splitChunk(const double*, const PlaneView& view, Scratch& scratch, size_t slot, mwSize offset,
                       mwSize count) {
  if (view.kind == PlaneView::interleavedPair) {
    splitParts(view.interleavedStart + 2 * offset, scratch[slot], scratch[slot + 1], count);
  }
}
inline void splitChunk(double*, const PlaneView&, Scratch&, size_t, mwSize, mwSize) {}
inline void splitChunk(uint8_t*, const PlaneView&, Scratch&, size_t, mwSize, mwSize) {}

inline const double* chunkOf(const double* plane, const PlaneView& view, Scratch& scratch, size_t slot,
                             mwSize offset, mwSize count) {
  double* to = scratch[slot];
  switch (view.kind) {
    case PlaneView::interleavedPair:
    case PlaneView::pairedPart: return to;  // split by splitChunk
    case PlaneView::absent:
    case PlaneView::deferred:
    case PlaneView::single: return plane;
    case PlaneView::contiguous: return plane + offset;
    case PlaneView::interleaved: {
      const double* from = view.interleavedStart + 2 * offset;
      for (mwSize k = 0; k < count; ++k) to[k] = from[2 * k];
      return to;
    }
    case PlaneView::interleavedSingle: to[0] = view.interleavedStart[0]; return to;
    case PlaneView::logicalBytes: break;  // only outputs
  }
  return plane;
}
inline double* chunkOf(double* plane, const PlaneView& view, Scratch& scratch, size_t slot, mwSize offset, mwSize) {
  if (view.kind == PlaneView::interleaved || view.kind == PlaneView::deferred ||
      view.kind == PlaneView::interleavedPair || view.kind == PlaneView::pairedPart ||
      view.kind == PlaneView::logicalBytes) {
    return scratch[slot];
  }
  return plane + offset;
}
inline uint8_t* chunkOf(uint8_t* plane, const PlaneView&, Scratch&, size_t, mwSize offset, mwSize) {
  return plane + offset;
}

// Logical elements of one byte, true for a nonzero value (or NaN), as
// Octave's conversion of a double array to logical gives them.
inline void storeLogical(const double* from, uint8_t* to, mwSize count) {
  for (mwSize k = 0; k < count; ++k) to[k] = from[k] != 0.0;
}

// After a chunk: an interleaved output (a pair of them, a logical array)
// takes the scratch planes' values.
inline void storeChunk(const double*, const PlaneView&, Scratch&, size_t, mwSize, mwSize) {}
inline void storeChunk(uint8_t*, const PlaneView&, Scratch&, size_t, mwSize, mwSize) {}
inline void storeChunk(double*, const PlaneView& view, Scratch& scratch, size_t slot, mwSize offset, mwSize count) {
  const double* from = scratch[slot];
  if (view.kind == PlaneView::logicalBytes) {
    storeLogical(from, view.bytesStart + offset, count);
    return;
  }
  if (view.kind == PlaneView::interleavedPair) {
    mergeParts(from, scratch[slot + 1], view.interleavedStart + 2 * offset, count);
    return;
  }
  if (view.kind != PlaneView::interleaved) return;
  double* to = view.interleavedStart + 2 * offset;
  if (view.zeroOtherPart) {
    for (mwSize k = 0; k < count; ++k) {
      to[2 * k] = from[k];
      to[2 * k + 1] = 0;
    }
  } else {
    for (mwSize k = 0; k < count; ++k) to[2 * k] = from[k];
  }
}

inline void noteFilled(const double*) {}
inline void noteFilled(double* plane) { markFilled(plane); }
inline void noteFilled(uint8_t* plane) { markFilled(plane); }

// An argument as the kernel takes it: an operand that stands for every
// element is its plane, known here by its element count (viewOf).
template <class Argument>
Argument kernelArgument(Argument argument) {
  return argument;
}
inline const double* kernelArgument(OperandPlane operand) { return operand.plane; }

// Whether the kernel must run chunk by chunk to reach this plane.
inline bool isChunked(const PlaneView& view) {
  return view.kind == PlaneView::interleaved || view.kind == PlaneView::interleavedSingle ||
         view.kind == PlaneView::deferred || view.kind == PlaneView::interleavedPair ||
         view.kind == PlaneView::pairedPart || view.kind == PlaneView::logicalBytes;
}

// Pairs neighbouring arguments that are the two parts of one interleaved
// array, both read or both written (isOutput[k]: argument k is an output
// plane).
template <size_t N>
void pairParts(std::array<PlaneView, N>& views, const std::array<bool, N>& isOutput) {
  for (size_t k = 0; k + 1 < N; ++k) {
    PlaneView& first = views[k];
    PlaneView& second = views[k + 1];
    if (first.kind == PlaneView::interleaved && second.kind == PlaneView::interleaved &&
        second.interleavedStart == first.interleavedStart + 1 && isOutput[k] == isOutput[k + 1]) {
      first.kind = PlaneView::interleavedPair;
      second.kind = PlaneView::pairedPart;
      ++k;
    }
  }
}

// Which of a run's arguments are output planes.
template <class Planes, size_t... Slot>
constexpr std::array<bool, sizeof...(Slot)> isOutputOf(std::index_sequence<Slot...>) {
  return {!std::is_const_v<std::remove_pointer_t<std::tuple_element_t<Slot, Planes>>>...};
}

// The kernel over one part of the elements, run by run (`chunk` elements
// each), through the thread's scratch planes where a plane needs them.
// Between two runs the calling thread looks for an interrupt and a worker
// for the calling thread's request to stop.
//
// A kernel that reports whether any imaginary part is nonzero (the
// on-demand form) is given its imaginary plane before the gateway knows
// whether to keep it. While the plane is unattached it is deferred (on a
// call that is not split): each chunk writes it to scratch and only a real
// result is built, sparing the memory traffic of a plane that is thrown
// away. The first chunk that reports a nonzero imaginary part makes the
// plane real and restarts the run from the first chunk, whose parts the
// kernel computes again, exactly as before. The kept plane and the output's
// real plane then become views of the output's interleaved storage where
// they can (keepDeferred), so that the result is written once, in Octave's
// layout.
template <class Kernel, class Planes, size_t... Slot>
auto runPart(Kernel kernel, const Planes& planes, std::array<PlaneView, sizeof...(Slot)> views, bool deferring,
             mwSize chunk, const parallel::Part& part, Scratch& scratch, std::index_sequence<Slot...> slots) {
  using Result = decltype(kernel(std::get<Slot>(planes)..., mwSize{0}));
  const mwSize begin = static_cast<mwSize>(part.begin);
  const mwSize end = begin + static_cast<mwSize>(part.count);
  bool anyFlag = false;
  for (mwSize offset = begin; offset < end;) {
    if (part.onCallingThread()) {
      stopIfInterrupted();
    } else if (part.stopRequested()) {
      break;
    }
    const mwSize count = std::min(chunk, end - offset);
    (splitChunk(std::get<Slot>(planes), views[Slot], scratch, Slot, offset, count), ...);
    if constexpr (std::is_void_v<Result>) {
      kernel(chunkOf(std::get<Slot>(planes), views[Slot], scratch, Slot, offset, count)..., count);
    } else {
      if (kernel(chunkOf(std::get<Slot>(planes), views[Slot], scratch, Slot, offset, count)..., count)) {
        anyFlag = true;
        if (deferring) {
          deferring = false;
          if (keepDeferred({std::get<Slot>(planes)...}, end)) {
            views = {viewOf(std::get<Slot>(planes), end)...};
            pairParts(views, isOutputOf<Planes>(slots));
          } else {
            for (PlaneView& view : views) {
              if (view.kind == PlaneView::deferred) view.kind = PlaneView::contiguous;
            }
          }
          offset = begin;
          continue;
        }
      }
    }
    (storeChunk(std::get<Slot>(planes), views[Slot], scratch, Slot, offset, count), ...);
    offset += count;
  }
  if constexpr (!std::is_void_v<Result>) return anyFlag;
}

// The kernel over all n elements, in `parts` parts (gateway/parallel.h).
// A split call cannot defer the imaginary plane: a part whose elements are
// all real would leave it unwritten while another part's elements make it
// real. It keeps the plane from the start instead, betting that the result
// is complex (the on-demand kernels that run over a whole call after the
// real kernel left elements, or on complex input, report an imaginary
// part all but always): its parts write Octave's interleaved storage
// directly, and a run that reports none after all moves its real parts
// back (unkeepDeferred).
template <class Kernel, class Planes, size_t... Slot>
auto runKernel(unsigned parts, Kernel kernel, const Planes& planes, std::index_sequence<Slot...> slots) {
  static_assert(sizeof...(Slot) <= kScratchPlanes, "more planes than scratch planes");
  const mwSize n = std::get<sizeof...(Slot)>(planes);
  using Result = decltype(kernel(std::get<Slot>(planes)..., n));
  std::array<PlaneView, sizeof...(Slot)> views = {viewOf(std::get<Slot>(planes), n)...};
  pairParts(views, isOutputOf<Planes>(slots));
  const bool hasDeferred =
      std::any_of(views.begin(), views.end(), [](const PlaneView& view) { return view.kind == PlaneView::deferred; });
  const bool deferring = hasDeferred && !std::is_void_v<Result> && parts <= 1;
  bool keptBeforeRun = false;
  if (hasDeferred && !deferring) {
    if constexpr (!std::is_void_v<Result>) keptBeforeRun = keepDeferred({std::get<Slot>(planes)...}, n);
    if (keptBeforeRun) {
      views = {viewOf(std::get<Slot>(planes), n)...};
      pairParts(views, isOutputOf<Planes>(slots));
    } else {
      for (PlaneView& view : views) {
        if (view.kind == PlaneView::deferred) view.kind = PlaneView::contiguous;
      }
    }
  }
  // Plain planes take long runs, the others runs through the scratch
  // planes.
  const bool chunked = std::any_of(views.begin(), views.end(), isChunked);
  const mwSize chunk = chunked ? kChunk : kInterruptChunk;
  const auto runOnePart = [&](const parallel::Part& part) {
    // (a run over plain planes touches no scratch plane)
    if (part.onCallingThread() || !chunked) {
      return runPart(kernel, planes, views, deferring, chunk, part, callingThreadScratch(), slots);
    }
    alignas(64) Scratch own;
    return runPart(kernel, planes, views, deferring, chunk, part, own, slots);
  };
  if constexpr (std::is_void_v<Result>) {
    parallel::runAndCombine(parts, static_cast<size_t>(n), runOnePart);
    (noteFilled(std::get<Slot>(planes)), ...);
  } else {
    const bool flagged = parallel::runAndCombine(parts, static_cast<size_t>(n), runOnePart);
    if (keptBeforeRun && !flagged) unkeepDeferred({std::get<Slot>(planes)...}, n);
    (noteFilled(std::get<Slot>(planes)), ...);
    return flagged;
  }
}

}  // namespace native

// Runs the kernel in runs of kInterruptChunk elements when every plane is a
// plain array, in chunks of kChunk when a plane is part of an interleaved
// complex array, looking for an interrupt before each.
template <class Kernel, class... Arguments>
auto runKernel(unsigned parts, Kernel kernel, Arguments... arguments) {
  return native::runKernel(parts, kernel, std::make_tuple(native::kernelArgument(arguments)...),
                           std::make_index_sequence<sizeof...(Arguments) - 1>());
}

}  // namespace hostlayer

#endif  // GATEWAY_HOSTLAYER_NATIVE_H
