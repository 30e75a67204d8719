// The fuzzer's byte form of a module call, and its inverse for the seeds.
//
// Every byte string decodes to a call (missing bytes read as zero, so an
// encoded call ends at its last nonzero byte), so the
// fuzzer's mutations always give a call to run; every call of the case files
// encodes to bytes that decode back to the same call, so the case calls are
// the seeds. Layout, in order:
//
//   module     NAME '\0' when the bytes start with the name of a module of
//              the group, else one byte: index (mod the group's size)
//   counts     one byte: outputs (mod 4), bit 2: hostile floating-point
//              state, bits 3-4: its rounding direction (upward, downward,
//              toward zero, upward)
//              one byte: inputs (mod 6)
//   each input a value:
//     tag      one byte: kind (low 4 bits, kKinds below), bit 4: complex
//     shape    one byte: extents (2 + (mod 4)); then each extent as a size
//              (sparse arrays: two extents, the byte still read)
//     sparse   a size: stored count; then each stored element's row and
//              column as sizes (taken mod the extents, sorted, duplicates
//              dropped), then their values
//     cell     each element a value (nesting stops at depth 2: deeper ones
//              are empty doubles)
//     others   each element's real part, then each imaginary part
//   size       one byte: below 0xC0 the size itself; 0xC0..0xEF two more
//              bytes, little-endian; 0xF0..0xFF a large size from a table
//              (2^31, 2^32 + 1, 2^63, 2^64 - 1, ...)
//   element    one byte: below kSpecialCount a special value of the table
//              (signed zeros, subnormals, infinities, NaNs with payloads,
//              extremes, integers near 2^31, 2^53, 2^63, 2^64, ...);
//              0xFF the element's own bits follow (its storage size,
//              little-endian); 0xFE the next element fills the rest of the
//              plane; otherwise a small integer (byte - kSpecialCount - 32)
//
// An array whose element count overflows or passes kMaxElements (kMaxCells
// for cells and structs) gets its largest extent set to 0: it keeps its
// large extents and holds nothing.
#ifndef TESTS_FUZZ_CALL_ENCODING_H
#define TESTS_FUZZ_CALL_ENCODING_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core.h"
#include "host/mexhost/value.h"

namespace fuzzcall {

constexpr size_t kMaxOutputs = 3;
constexpr size_t kMaxInputs = 5;
constexpr size_t kMaxElements = size_t(1) << 16;
constexpr size_t kMaxCells = 16;
constexpr int kMaxDepth = 2;

struct Call {
  std::string module;
  int outputs = 0;
  bool hostileFloatingPoint = false;
  ownhost::Rounding hostileRounding = ownhost::Rounding::upward;
  std::vector<mexhost::Value> inputs;
};

// The call that `data` stands for, its module one of `modules` (not empty).
Call decode(const uint8_t* data, size_t size, const std::vector<std::string>& modules);

// Bytes that decode to `call`, or false with the reason when the call has
// more outputs or inputs than the fuzzer makes, or a value it cannot write
// (a size above 65535 outside the table, a class it does not make).
bool encode(const Call& call, std::vector<uint8_t>& bytes, std::string& reason);

// One line about the call (module, counts, each input's class and size),
// for the report of a finding.
std::string describe(const Call& call);

}  // namespace fuzzcall

#endif  // TESTS_FUZZ_CALL_ENCODING_H
