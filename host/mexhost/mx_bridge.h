// Moves values between mexhost's value model and the host's arrays,
// through the C API only.
#ifndef HOST_MEXHOST_MX_BRIDGE_H
#define HOST_MEXHOST_MX_BRIDGE_H

#define MEXAPI_NO_SIZE_BINDING
#include "gateway/mexapi.h"
#include "host/mexhost/value.h"

namespace mexhost {

// A new array holding v, owned by the caller (mxDestroyArray). Must be
// called while no module call runs. Throws std::runtime_error when the
// host cannot make it.
mxArray* toMxArray(const Value& v);

// The value of an array; reads only what the array's own sizes say it holds.
Value fromMxArray(const mxArray* a);

}  // namespace mexhost

#endif  // HOST_MEXHOST_MX_BRIDGE_H
