// Prints reference values for case files, from the MPFR oracle:
//   make_reference sqrt X | exp X | exp XR XI | log X | log XR XI
//   make_reference asin|acos|atan|asinh|acosh|atanh X [XI] | atan2 Y X
// Each value is printed to 17 significant digits and as its hex2num word.
// The values in tests/cases that are marked as reference values were made
// with this program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/reference/oracle.h"
#include "tests/reference/oracle_inverse.h"

namespace {

void print(const char* label, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::printf("%s %.17g hex2num('%016llx')\n", label, value, static_cast<unsigned long long>(bits));
}

// The inverse circular and hyperbolic functions by name, or null.
oracle::Complex (*inverseFunction(const std::string& name))(double, double) {
  if (name == "asin") return oracle::asin;
  if (name == "acos") return oracle::acos;
  if (name == "atan") return oracle::atan;
  if (name == "asinh") return oracle::asinh;
  if (name == "acosh") return oracle::acosh;
  if (name == "atanh") return oracle::atanh;
  return nullptr;
}

int usage() {
  std::fprintf(stderr, "usage: make_reference sqrt|exp|log X [XI]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return usage();
  const std::string function = argv[1];
  const double x = std::strtod(argv[2], nullptr);
  if (const auto inverse = inverseFunction(function)) {
    const oracle::Complex result = inverse(x, argc == 4 ? std::strtod(argv[3], nullptr) : 0.0);
    print("re", result.re);
    print("im", result.im);
    return 0;
  }
  if (function == "atan2" && argc == 4) {
    print("re", oracle::atan2(x, std::strtod(argv[3], nullptr)));
    return 0;
  }
  if (argc == 3) {
    if (function == "sqrt") print("re", oracle::extendedSqrt(x));
    else if (function == "exp") print("re", oracle::exp(x));
    else if (function == "log") print("re", oracle::logMagnitude(x));
    else return usage();
    return 0;
  }
  const double xi = std::strtod(argv[3], nullptr);
  oracle::Complex result;
  if (function == "exp") result = oracle::exp(x, xi);
  else if (function == "log") result = oracle::log(x, xi);
  else return usage();
  print("re", result.re);
  print("im", result.im);
  return 0;
}
