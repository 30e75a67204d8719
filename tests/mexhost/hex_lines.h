// The --hex lines of a value joined with " / ": a compact, exact picture
// of class, size, complexity and every bit, used by the test tables.
#ifndef TESTS_MEXHOST_HEX_LINES_H
#define TESTS_MEXHOST_HEX_LINES_H

#include <string>

#include "host/mexhost/hex_format.h"

inline std::string hexPicture(const mexhost::Value& v) {
  std::string text;
  for (const std::string& line : mexhost::hexOutputLines(1, &v)) text += (text.empty() ? "" : " / ") + line;
  return text;
}

#endif  // TESTS_MEXHOST_HEX_LINES_H
