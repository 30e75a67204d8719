// Prints reference values for case files, from the MPFR oracle:
//   make_reference sqrt X | exp X | exp XR XI | log X | log XR XI
//   make_reference sin|cos|tan X | sin|cos|tan XR XI | cis X R
//   make_reference sinh|cosh|tanh X | sinh|cosh|tanh XR XI
//                  | log2 X | log2 XR XI | log10 X | log10 XR XI
//                  | pow2 X | pow2 XR XI | pow2scale F E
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
#include "tests/reference/oracle_circular.h"
#include "tests/reference/oracle_hyperbolic.h"
#include "tests/reference/oracle_log2_log10_pow2.h"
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
  std::fprintf(stderr,
               "usage: make_reference sqrt|exp|log|log2|log10|pow2|sin|cos|tan|sinh|cosh|tanh|\n"
               "                      asin|acos|atan|asinh|acosh|atanh X [XI]\n"
               "       make_reference atan2 Y X\n"
               "       make_reference cis X R\n"
               "       make_reference pow2scale F E\n");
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
    if (function == "sqrt") print("re", oracle::sqrt(x));
    else if (function == "exp") print("re", oracle::exp(x));
    else if (function == "log") print("re", oracle::logMagnitude(x));
    else if (function == "sin") print("re", oracle::circularSine(x));
    else if (function == "cos") print("re", oracle::circularCosine(x));
    else if (function == "tan") print("re", oracle::circularTangent(x));
    else if (function == "sinh") print("re", oracle::sinh(x));
    else if (function == "cosh") print("re", oracle::cosh(x));
    else if (function == "tanh") print("re", oracle::tanh(x));
    else if (function == "log2") print("re", oracle::log2Magnitude(x));
    else if (function == "log10") print("re", oracle::log10Magnitude(x));
    else if (function == "pow2") print("re", oracle::pow2(x));
    else return usage();
    return 0;
  }
  const double xi = std::strtod(argv[3], nullptr);
  if (function == "pow2scale") {
    print("re", oracle::pow2Scale(x, xi));
    return 0;
  }
  oracle::Complex result;
  if (function == "exp") result = oracle::exp(x, xi);
  else if (function == "log") result = oracle::log(x, xi);
  else if (function == "sin") result = oracle::circularSine(x, xi);
  else if (function == "cos") result = oracle::circularCosine(x, xi);
  else if (function == "tan") result = oracle::circularTangent(x, xi);
  else if (function == "cis") result = oracle::cis(x, xi);
  else if (function == "sinh") result = oracle::sinh(x, xi);
  else if (function == "cosh") result = oracle::cosh(x, xi);
  else if (function == "tanh") result = oracle::tanh(x, xi);
  else if (function == "log2") result = oracle::log2(x, xi);
  else if (function == "log10") result = oracle::log10(x, xi);
  else if (function == "pow2") result = oracle::pow2(x, xi);
  else return usage();
  print("re", result.re);
  print("im", result.im);
  return 0;
}
