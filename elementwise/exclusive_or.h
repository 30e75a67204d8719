// The kernels shared by xor and lxor, over the type of one result element
// (a double 0 or 1, or a byte 0 or 1). An element is true when its real or
// its imaginary part is nonzero; a NaN part counts as nonzero, a zero of
// either sign as zero; an operand without an imaginary plane has imaginary
// parts zero. The result is 1 when exactly one of the two elements is true.
//
// Only comparisons and bit operations, no branch per element and no
// floating-point state: nothing here rounds. Where the processor has AVX2, the vector
// fast path makes the same tests four elements at a time.
#ifndef ELEMENTWISE_EXCLUSIVE_OR_H
#define ELEMENTWISE_EXCLUSIVE_OR_H

#include <utility>

#include "elementwise/fast_exact.h"
#include "gateway/hostapi.h"

namespace exclusive_or {

inline bool isTrue(double re) { return re != 0; }
inline bool isTrue(double re, double im) { return (re != 0) | (im != 0); }

template <class Element>
inline Element differ(bool a, bool b) {
  return static_cast<Element>(a ^ b);
}

// Array by array: both operands have n elements. The operation is symmetric,
// so a complex first and real second operand run the mixed loop exchanged.
template <class Element>
void arrays(Element* y, const double* ar, const double* ai, const double* br, const double* bi, mwSize n) {
  if (fast_exact::exclusiveOr(y, ar, ai, br, bi, n, false)) return;
  if (ai == nullptr && bi == nullptr) {
    for (mwSize k = n; k-- > 0;) y[k] = differ<Element>(isTrue(ar[k]), isTrue(br[k]));
    return;
  }
  if (ai != nullptr && bi != nullptr) {
    for (mwSize k = n; k-- > 0;) y[k] = differ<Element>(isTrue(ar[k], ai[k]), isTrue(br[k], bi[k]));
    return;
  }
  if (ai != nullptr) {
    std::swap(ar, br);
    std::swap(ai, bi);
  }
  // now the first operand is real and the second complex
  for (mwSize k = n; k-- > 0;) y[k] = differ<Element>(isTrue(ar[k]), isTrue(br[k], bi[k]));
}

// The array operand (n elements) with the scalar one, whose truth is worked
// out once, before the loop.
template <class Element>
void arrayWithScalar(Element* y, const double* ar, const double* ai, const double* sr, const double* si,
                     mwSize n) {
  if (fast_exact::exclusiveOr(y, ar, ai, sr, si, n, true)) return;
  const bool scalar = si == nullptr ? isTrue(*sr) : isTrue(*sr, *si);
  if (ai == nullptr) {
    for (mwSize k = n; k-- > 0;) y[k] = differ<Element>(isTrue(ar[k]), scalar);
    return;
  }
  for (mwSize k = n; k-- > 0;) y[k] = differ<Element>(isTrue(ar[k], ai[k]), scalar);
}

// The scalar-by-array layout (also two scalars): the operands exchanged.
template <class Element>
void scalarWithArray(Element* y, const double* sr, const double* si, const double* ar, const double* ai,
                     mwSize n) {
  arrayWithScalar(y, ar, ai, sr, si, n);
}

}  // namespace exclusive_or

#endif  // ELEMENTWISE_EXCLUSIVE_OR_H
