// The --hex form of a call's outcome: one line per fact, every element as
// the hex word of its storage, so that tools can compare results bit for bit.
#ifndef HOST_MEXHOST_HEX_FORMAT_H
#define HOST_MEXHOST_HEX_FORMAT_H

#include <string>
#include <vector>

#include "host/mexhost/value.h"

namespace mexhost {

// Text with \n, \t and \ written as the C escapes \n, \t and \\.
std::string escapeText(const std::string& text);

// The element's storage as lowercase hex, two digits per byte of the class.
std::string hexWord(ClassId cls, uint64_t word);

// The lines of output slot k (1-based); value null for an unset slot:
//   out k unset
//   out k CLASS DIMS real|complex [sparse] [logical]
//   jc ... / ir ...   (sparse: column starts and row indices, decimal)
//   re W W ...        (absent when nothing is stored)
//   im W W ...        (complex only)
// Cell, struct and other classes give `out k CLASS DIMS` alone.
std::vector<std::string> hexOutputLines(size_t k, const Value* value);

// The same lines for a variable after the call, headed `global NAME` or
// `variable NAME` in place of `out k`.
std::vector<std::string> hexVariableLines(bool global, const std::string& name, const Value* value);

}  // namespace mexhost

#endif  // HOST_MEXHOST_HEX_FORMAT_H
