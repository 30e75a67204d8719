// The human-readable form of a value, in the style of the host's command
// window: `x = 5`, a matrix under its name with aligned columns, pages of
// N-d arrays labelled (:,:,k), `x = [](0x3)` for empties and the class
// named for anything that is not double.
#ifndef HOST_MEXHOST_DISPLAY_H
#define HOST_MEXHOST_DISPLAY_H

#include <string>

#include "host/mexhost/value.h"

namespace mexhost {

// The text shown for a variable `name` holding v, ending in a newline.
std::string displayValue(const std::string& name, const Value& v);

}  // namespace mexhost

#endif  // HOST_MEXHOST_DISPLAY_H
