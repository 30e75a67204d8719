// The kernels shared by xor and lxor, over the type of one result element
// (a double 0 or 1, or a byte 0 or 1). An element is true when its real or
// its imaginary part is nonzero; a NaN part counts as nonzero, a zero of
// either sign as zero; an operand without an imaginary plane has imaginary
// parts zero. The result is 1 when exactly one of the two elements is true.
//
// Only comparisons and bit operations, no branch per element and no
// floating-point state: nothing here rounds. The rule is
// branch_free::exclusiveOr, for one element and for four.
#ifndef ELEMENTWISE_EXCLUSIVE_OR_H
#define ELEMENTWISE_EXCLUSIVE_OR_H

#include <cstdint>
#include <type_traits>

#include "elementwise/vector/branch_free.h"
#include "elementwise/vector/exact.h"
#include "gateway/hostapi.h"

namespace exclusive_or {

inline double ofReals(double a, double b) { return branch_free::exclusiveOr(a, b); }
inline double ofComplexes(double ar, double ai, double br, double bi) {
  return branch_free::exclusiveOr(ar, ai, br, bi);
}

// The fast paths writing Element.
template <class Element>
constexpr const auto& realPath() {
  if constexpr (std::is_same_v<Element, uint8_t>) {
    return vec::exact::realExclusiveOrBytes;
  } else {
    return vec::exact::realExclusiveOr;
  }
}
template <class Element>
constexpr const auto& complexPath() {
  if constexpr (std::is_same_v<Element, uint8_t>) {
    return vec::exact::complexExclusiveOrBytes;
  } else {
    return vec::exact::complexExclusiveOr;
  }
}

// The imaginary plane of an operand: its own, or one zero for all.
inline vec::Input imaginaryPlane(const double* im, bool scalar) {
  static constexpr double kZero = 0.0;
  return im != nullptr ? vec::Input{im, scalar} : vec::Input{&kZero, true};
}

// Operand a with operand b, each an array of n elements or a scalar.
template <class Element>
void exclusiveOr(Element* y, const double* ar, const double* ai, bool aScalar, const double* br, const double* bi,
                 bool bScalar, mwSize n) {
  if (ai == nullptr && bi == nullptr) {
    vec::map(ofReals, realPath<Element>(), {y}, {vec::Input{ar, aScalar}, vec::Input{br, bScalar}}, n);
    return;
  }
  vec::map(ofComplexes, complexPath<Element>(), {y},
           {vec::Input{ar, aScalar}, imaginaryPlane(ai, aScalar), vec::Input{br, bScalar},
            imaginaryPlane(bi, bScalar)},
           n);
}

// The three layouts: array by array, scalar by array (also two scalars),
// array by scalar.
template <class Element>
void arrays(Element* y, const double* ar, const double* ai, const double* br, const double* bi, mwSize n) {
  exclusiveOr(y, ar, ai, false, br, bi, false, n);
}
template <class Element>
void scalarWithArray(Element* y, const double* sr, const double* si, const double* ar, const double* ai,
                     mwSize n) {
  exclusiveOr(y, sr, si, true, ar, ai, false, n);
}
template <class Element>
void arrayWithScalar(Element* y, const double* ar, const double* ai, const double* sr, const double* si,
                     mwSize n) {
  exclusiveOr(y, ar, ai, false, sr, si, true, n);
}

}  // namespace exclusive_or

#endif  // ELEMENTWISE_EXCLUSIVE_OR_H
