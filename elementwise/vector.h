// The fast paths' lane helpers that are still their families' own; the
// common ones are in elementwise/vector/lanes.h and double_double.h.
#ifndef ELEMENTWISE_VECTOR_H
#define ELEMENTWISE_VECTOR_H

#include "elementwise/vector/double_double.h"
#include "elementwise/vector/lanes.h"

#if EXACTMEX_VECTOR
namespace vec {

}  // namespace vec

#endif  // EXACTMEX_VECTOR

#endif  // ELEMENTWISE_VECTOR_H
