// The identifiers that the modules' errors carry. Where the condition is
// one that Octave's own functions report, Octave's identifier, so that code
// written against Octave's functions recognises it; otherwise
// "exactmex:NAME:WHAT", NAME the module and WHAT a short camelCase word for
// the condition. The messages themselves stay the modules' own.
#ifndef GATEWAY_ERROR_IDS_H
#define GATEWAY_ERROR_IDS_H

#include <string>

namespace errorid {

// Operands whose dimensions do not agree.
constexpr const char* kNonconformant = "Octave:nonconformant-args";
// A call with a count of inputs or outputs that the function does not take.
constexpr const char* kInvalidCall = "Octave:invalid-fun-call";
// Memory that the host could not give.
constexpr const char* kOutOfMemory = "Octave:bad-alloc";

// A condition of the module's own: "exactmex:NAME:WHAT".
inline std::string ofModule(const char* module, const char* what) {
  return std::string("exactmex:") + module + ":" + what;
}

}  // namespace errorid

#endif  // GATEWAY_ERROR_IDS_H
