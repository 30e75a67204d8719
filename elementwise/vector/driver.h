// The walk of every elementwise fast path over its arrays, written once.
//
// A module states each element's result by its scalar rule, the one
// statement of its behaviour, and may add a fast path: a block evaluator
// that computes four elements at once and says which of its lanes are
// certain to be the rule's result. vec::map walks the arrays with them:
//   - the fast path runs only where the vector unit exists (a 64-bit x86
//     build other than the reference build, on a processor with AVX2 and
//     FMA); everywhere else every element takes the rule, here and nowhere
//     else;
//   - the SSE unit is held in its fixed state for the walk;
//   - blocks of four go from the last element down; a block's certain lanes
//     are stored, the others are computed by the rule; the first n mod 4
//     elements make one short block, so that an element's result never
//     depends on its place in the array;
//   - the rule is called with copies of the inputs, so an output may be an
//     input array itself.
//
// A rule is a function of one of these shapes, its inputs first (double or
// const double&), then its outputs (double&):
//   double rule(inputs...)               one output, the returned value
//   void rule(inputs..., outputs...)
//   bool rule(inputs..., outputs...)     returns a flag (see map and mapWhile)
// An input is an array of n elements or one element for all (Input).
//
// A fast path is declared in its family's header by FAST_PATH(Rule, name)
// and defined in the family's file by
//   const vec::FastPath<Rule> name{vec::walk<evaluator, Rule>};
// where evaluator is a VECTOR_AVX2 function taking one Doubles per input
// and returning a vec::Block<outputs> (a value per output and the certain
// lanes). A module then writes
//   vec::map(rule, family::name, {outputs...}, {inputs...}, n);
#ifndef ELEMENTWISE_VECTOR_DRIVER_H
#define ELEMENTWISE_VECTOR_DRIVER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "elementwise/cpu_features.h"
#include "elementwise/vector/lanes.h"

namespace vec {

// One input of an elementwise call: an array, or one element standing for
// every element (the scalar operand of a two-operand call).
struct Input {
  Input(const double* elements, bool oneForAll = false) : data(elements), scalar(oneForAll) {}
  double at(std::size_t k) const { return data[scalar ? 0 : k]; }

  const double* data;
  bool scalar;
};

// The inputs and outputs of a rule, from its signature.
template <class Rule>
struct RuleShape;
template <class Result, class... Parameters>
struct RuleShape<Result (*)(Parameters...)> {
  static constexpr bool returnsValue = std::is_same_v<Result, double>;
  static constexpr bool returnsFlag = std::is_same_v<Result, bool>;
  static constexpr std::size_t outputs =
      returnsValue ? 1 : (std::size_t{0} + ... + std::is_same_v<Parameters, double&>);
  static constexpr std::size_t inputs = sizeof...(Parameters) - (returnsValue ? 0 : outputs);
};

// Runs the rule on one element's inputs, writing its outputs; returns its
// flag (true for rules without one).
template <class Rule, std::size_t... I, std::size_t... O>
inline bool applyRule(Rule rule, const double* in, double* out, std::index_sequence<I...>,
                      std::index_sequence<O...>) {
  if constexpr (RuleShape<Rule>::returnsValue) {
    out[0] = rule(in[I]...);
    return true;
  } else if constexpr (RuleShape<Rule>::returnsFlag) {
    return rule(in[I]..., out[O]...);
  } else {
    rule(in[I]..., out[O]...);
    return true;
  }
}
template <class Rule>
inline bool applyRule(Rule rule, const double* in, double* out) {
  return applyRule(rule, in, out, std::make_index_sequence<RuleShape<Rule>::inputs>(),
                   std::make_index_sequence<RuleShape<Rule>::outputs>());
}

// What a rule's flag means to a walk: nothing; some element's imaginary
// part is present (map's result, any flag set); or the element is one the
// caller must do itself (mapWhile stops before it, at the first false).
enum class Flag { none, any, stopAtFalse };

// An element type of output planes: double, or a byte for logical results
// (a rule's 0 or 1 stored as such).
template <class Out>
inline void storeElement(Out* plane, std::size_t k, double value) {
  plane[k] = static_cast<Out>(value);
}

// The outcome of a walk: the count of leading elements left to the caller
// (only under Flag::stopAtFalse; 0 otherwise), and whether a flag was set.
struct Walked {
  std::size_t left = 0;
  bool flagged = false;
};

// Element k by the rule. Returns false where the walk must stop there
// (Flag::stopAtFalse and the rule declined: nothing is written).
template <class Rule, class Out, std::size_t I, std::size_t O>
inline bool ruleStep(Rule rule, const std::array<Out*, O>& out, const std::array<Input, I>& in, std::size_t k,
                     Flag flag, bool& flagged) {
  double inputs[I];
  double outputs[O] = {};
  // copied as bits: a double handed through the x87 (returned by value on a
  // 32-bit build) would lose a signalling NaN that the rule reads from memory
  for (std::size_t i = 0; i < I; ++i) std::memcpy(&inputs[i], in[i].data + (in[i].scalar ? 0 : k), sizeof(double));
  const bool ruleFlag = applyRule(rule, inputs, outputs);
  if (flag == Flag::stopAtFalse && !ruleFlag) return false;
  if (flag == Flag::any && ruleFlag) flagged = true;
  for (std::size_t o = 0; o < O; ++o) storeElement(out[o], k, outputs[o]);
  return true;
}

// The rule on elements [0, n), from the last down: the path of every build
// and processor without the vector unit.
template <class Rule, class Out, std::size_t I, std::size_t O>
Walked ruleWalk(Rule rule, const std::array<Out*, O>& out, const std::array<Input, I>& in, std::size_t n,
                Flag flag) {
  Walked walked;
  for (std::size_t k = n; k-- > 0;) {
    if (!ruleStep(rule, out, in, k, flag, walked.flagged)) {
      walked.left = k + 1;
      return walked;
    }
  }
  return walked;
}

// A fast path of rules of type Rule writing planes of Out: its walk over
// arrays, or none (every element by the rule).
template <class Rule, class Out = double>
struct FastPath {
  static constexpr std::size_t inputs = RuleShape<Rule>::inputs;
  static constexpr std::size_t outputs = RuleShape<Rule>::outputs;
  using Outputs = std::array<Out*, outputs>;
  using Inputs = std::array<Input, inputs>;
  using Walk = Walked (*)(Rule rule, const Outputs& out, const Inputs& in, std::size_t n, Flag flag);

  Walk walk = nullptr;
};

template <class Rule, class Out>
Walked run(Rule rule, const FastPath<Rule, Out>& path, const typename FastPath<Rule, Out>::Outputs& out,
           const typename FastPath<Rule, Out>::Inputs& in, std::size_t n, Flag flag) {
  if (path.walk != nullptr && cpu::hasAvx2()) return path.walk(rule, out, in, n, flag);
  return ruleWalk(rule, out, in, n, flag);
}

// Every element of the arrays: out[k] from in[k] for k < n, by the fast
// path where it runs and by the rule elsewhere. Returns whether the rule
// flagged some element (its imaginary part present); false for rules
// without a flag. The fast path's own lanes flag only where its walk says
// so (walk's certainFlagged) or its evaluator does (FlaggedBlock).
template <class Rule, class Out>
bool map(Rule rule, const FastPath<Rule, Out>& path, const typename FastPath<Rule, Out>::Outputs& out,
         const typename FastPath<Rule, Out>::Inputs& in, std::size_t n) {
  constexpr Flag flag = RuleShape<Rule>::returnsFlag ? Flag::any : Flag::none;
  return run(rule, path, out, in, n, flag).flagged;
}

// The elements from the last down while the rule accepts them: a rule
// returning false for element k leaves it, and every element below it,
// unwritten. Returns how many leading elements are left (0 when all are
// done).
template <class Rule, class Out>
std::size_t mapWhile(Rule rule, const FastPath<Rule, Out>& path, const typename FastPath<Rule, Out>::Outputs& out,
                     const typename FastPath<Rule, Out>::Inputs& in, std::size_t n) {
  static_assert(RuleShape<Rule>::returnsFlag, "mapWhile takes a rule that says whether it did the element");
  return run(rule, path, out, in, n, Flag::stopAtFalse).left;
}

}  // namespace vec

// Declares a fast path of its family: defined in the family's file where
// the vector unit exists, empty elsewhere (the rule does every element).
#if EXACTMEX_VECTOR
#define FAST_PATH(Rule, name) extern const vec::FastPath<Rule> name
#define FAST_PATH_OF(Rule, Out, name) extern const vec::FastPath<Rule, Out> name
#else
#define FAST_PATH(Rule, name) inline constexpr vec::FastPath<Rule> name {}
#define FAST_PATH_OF(Rule, Out, name) inline constexpr vec::FastPath<Rule, Out> name {}
#endif

#if EXACTMEX_VECTOR
namespace vec {

// A block evaluator's answer for four elements: each output's four values,
// and the lanes where they are certain (all ones) to be the rule's results.
template <std::size_t O>
struct Block {
  Doubles value[O];
  Doubles certain;
};

// The answer of an evaluator whose certain lanes may carry the rule's flag
// (an imaginary part present): a Block and, all ones, the certain lanes the
// rule would flag, so that map's result is the rule's flag over every
// element all the same.
template <std::size_t O>
struct FlaggedBlock : Block<O> {
  Doubles flagged;
};

// Four values of an output plane.
VECTOR_AVX2 inline void storeLanes(double* plane, Doubles v) { store(plane, v); }
VECTOR_AVX2 inline void storeLanes(uint8_t* plane, Doubles v) {
  // 0 or 1 in each lane, as four bytes
  const __m128i words = _mm256_cvttpd_epi32(v);
  const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(words, words), _mm_setzero_si128());
  const int32_t four = _mm_cvtsi128_si32(bytes);
  __builtin_memcpy(plane, &four, sizeof four);
}

// Elements per block.
constexpr std::size_t kBlock = kLanes;

// A block's inputs, four lanes each.
template <std::size_t I>
struct BlockInputs {
  Doubles of[I];
};

// The evaluator on a block's inputs, one Doubles each.
template <auto evaluate, std::size_t I, std::size_t... N>
VECTOR_AVX2 inline auto evaluateBlock(const BlockInputs<I>& x, std::index_sequence<N...>) {
  return evaluate(x.of[N]...);
}

template <std::size_t I>
VECTOR_AVX2 inline BlockInputs<I> loadInputs(const std::array<Input, I>& in, std::size_t k) {
  BlockInputs<I> x;
  for (std::size_t i = 0; i < I; ++i) x.of[i] = in[i].scalar ? broadcast(in[i].data[0]) : load(in[i].data + k);
  return x;
}

// The lanes of the block at element k that the rule decides, from the top
// lane down, as ruleWalk goes; `values` holds the evaluator's outputs, kept
// in the other lanes. The rule reads its inputs from the arrays, which
// nothing has written yet. Returns false where the rule stopped the walk.
// Apart from the evaluator's loop (most blocks have no such lane), so
// that the loop keeps its inputs in registers instead of saving them for
// the rule. The planes come by reference to the walk's caller's arrays,
// which have long been in memory: copies passed by value would be built on
// the stack for each call from the walk's registers, field by field, and
// read back whole, a load the processor cannot take from the pending
// stores (on the AMD processors measured it waits for them, some 100
// cycles a block, which made a walk whose every lane goes to the rule a
// third slower than the plain loop over the rule).
template <class Rule, class Out, std::size_t I, std::size_t O>
__attribute__((noinline)) bool ruleLanes(Rule rule, const std::array<Out*, O>& out,
                                         const std::array<Input, I>& in, double (&values)[O][kBlock],
                                               std::size_t k, int lanes, int undecided, Flag flag, Walked& walked) {
  int written = lanes;
  bool stopped = false;
  for (int lane = kLanes - 1; lane >= 0; --lane) {
    if (!(undecided >> lane & 1)) continue;
    double laneInputs[I];
    double laneOutputs[O];
    for (std::size_t i = 0; i < I; ++i) {
      std::memcpy(&laneInputs[i], in[i].data + (in[i].scalar ? 0 : k + lane), sizeof(double));
    }
    const bool ruleFlag = applyRule(rule, laneInputs, laneOutputs);
    if (flag == Flag::stopAtFalse && !ruleFlag) {
      written &= ~((2 << lane) - 1);  // the lanes above this one
      walked.left = k + lane + 1;
      stopped = true;
      break;
    }
    if (flag == Flag::any && ruleFlag) walked.flagged = true;
    for (std::size_t o = 0; o < O; ++o) values[o][lane] = laneOutputs[o];
  }
  for (int lane = 0; lane < kLanes; ++lane) {
    if (!(written >> lane & 1)) continue;
    for (std::size_t o = 0; o < O; ++o) storeElement(out[o], k + lane, values[o][lane]);
  }
  return !stopped;
}

// The flags of a block's certain lanes: all of them with certainFlagged
// (see walk), or those the evaluator marks (a FlaggedBlock).
template <bool certainFlagged, class BlockType>
VECTOR_AVX2 inline void noteCertainFlags(const BlockType& block, int lanes, int undecided, Flag flag,
                                         Walked& walked) {
  if (flag != Flag::any) return;
  if constexpr (certainFlagged) {
    if (undecided != lanes) walked.flagged = true;
  }
  if constexpr (requires { block.flagged; }) {
    if ((laneBits(block.flagged) & ~undecided & lanes) != 0) walked.flagged = true;
  }
}

// The walk of the fast path made of `evaluate`: blocks of four from the
// top, then the first n mod 4 elements as one short block whose empty
// lanes repeat element 0 (and are neither ruled nor stored), so that an
// element's result never depends on where it stands in the array.
// Flattened, so that the evaluator's steps keep the lanes in registers.
// With certainFlagged, every element the evaluator makes certain is one the
// rule would flag (a complex result whose imaginary part is present), so
// that map's result is the rule's flag over all elements all the same.
// The SSE unit rounds to nearest unless `sseRounding` names another
// direction (an evaluator that must add downward, as round's does).
template <auto evaluate, class Rule, class Out = double, bool certainFlagged = false,
          unsigned sseRounding = _MM_ROUND_NEAREST>
__attribute__((flatten)) VECTOR_AVX2 Walked walk(Rule rule, const typename FastPath<Rule, Out>::Outputs& out,
                                                 const typename FastPath<Rule, Out>::Inputs& in, std::size_t n,
                                                 Flag flag) {
  constexpr std::size_t I = RuleShape<Rule>::inputs;
  const FixedSseState state(sseRounding);
  // Local copies of the planes' pointers: a store through an output plane
  // cannot change them, so they stay in registers instead of being read
  // again from the caller's arrays after every block (a third of the time
  // of the memory-bound walks).
  const typename FastPath<Rule, Out>::Outputs outputs = out;
  const typename FastPath<Rule, Out>::Inputs inputs = in;
  using BlockType = decltype(evaluateBlock<evaluate>(BlockInputs<I>{}, std::make_index_sequence<I>()));
  constexpr std::size_t O = RuleShape<Rule>::outputs;
  Walked walked;
  std::size_t k = n;
  while (k > 0) {
    // The blocks from the top whose every lane is certain stay in this loop,
    // which calls nothing, so that the evaluator's constants stay in
    // registers; a block with a lane for the rule, and the last, short
    // block, leave it for ruleLanes.
    BlockType block;
    int lanes = 0xF;
    int undecided;
    for (;;) {
      BlockInputs<I> x;
      if (k >= kBlock) {
        k -= kBlock;
        x = loadInputs(inputs, k);
      } else {
        for (std::size_t i = 0; i < I; ++i) {
          double padded[kBlock];
          for (std::size_t lane = 0; lane < kBlock; ++lane) padded[lane] = inputs[i].at(lane < k ? lane : 0);
          x.of[i] = load(padded);
        }
        lanes = (1 << k) - 1;
        k = 0;
      }
      block = evaluateBlock<evaluate>(x, std::make_index_sequence<I>());
      undecided = ~laneBits(block.certain) & lanes;
      noteCertainFlags<certainFlagged>(block, lanes, undecided, flag, walked);
      if (undecided != 0 || lanes != 0xF) break;
      for (std::size_t o = 0; o < O; ++o) storeLanes(outputs[o] + k, block.value[o]);
      if (k == 0) return walked;
    }
    double values[O][kBlock];
    for (std::size_t o = 0; o < O; ++o) store(values[o], block.value[o]);
    if (!ruleLanes(rule, out, in, values, k, lanes, undecided, flag, walked)) break;
  }
  return walked;
}

}  // namespace vec
#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_DRIVER_H
