// The one comparison rule of expected and actual values: same class,
// dimensions, complexity, logical mark and sparse-ness, and every element
// bit for bit (+0 differs from -0). An expected element that is exactly
// the NaN literal's pattern matches any NaN; everywhere else a NaN must
// match bit for bit. With allowLastBit, finite floating-point elements of
// equal sign may differ by one in their bit pattern.
#ifndef HOST_MEXHOST_COMPARE_H
#define HOST_MEXHOST_COMPARE_H

#include <string>

#include "host/mexhost/value.h"

namespace mexhost {

// Empty when actual meets expected, otherwise a short account of the first
// difference ("class single instead of double", "element 3 of re ...").
std::string compareValues(const Value& expected, const Value& actual, bool allowLastBit);

}  // namespace mexhost

#endif  // HOST_MEXHOST_COMPARE_H
