// The header through which module sources reach their host. Modules built
// for the own host (and the host's Linux binary interface) use our own
// interface header; builds for another host swap in that host's header and
// an adapter here, and nothing else in a module changes.
#ifndef GATEWAY_HOSTAPI_H
#define GATEWAY_HOSTAPI_H

#include "gateway/mexapi.h"

#endif  // GATEWAY_HOSTAPI_H
