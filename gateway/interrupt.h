// Long calls and the user's interrupt (Ctrl-C). A module whose call may run
// long calls hostlayer::stopIfInterrupted() between chunks of its work: where
// the host lets a module see a pending interrupt, the call then ends as the
// host ends an interrupted one (the caller's floating-point state comes back
// and what the call holds is released as the interrupt unwinds it; no result
// is assigned); elsewhere it returns at once.
//
// The native host layer asks Octave itself (gateway/hostlayer_native.h).
// Octave's MEX interface gives a .mex file no way to see a pending interrupt,
// so there the check does nothing, unless the module runs inside a .oct file
// through Octave's MEX emulation, which installs Octave's own check here
// (gateway/octave_mex_emulation.cc). The own host has no interrupt.
#ifndef GATEWAY_INTERRUPT_H
#define GATEWAY_INTERRUPT_H

namespace hostlayer {

// The host's check, which does not return when an interrupt is pending; null
// where the host offers none.
inline void (*interruptCheck)() = nullptr;

inline void stopIfInterrupted() {
  if (interruptCheck != nullptr) interruptCheck();
}

}  // namespace hostlayer

#endif  // GATEWAY_INTERRUPT_H
