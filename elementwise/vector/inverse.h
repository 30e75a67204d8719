// The fast paths of the inverse circular and hyperbolic functions: atan,
// atan2, asin, acos (inverse_circular.cc), asinh, acosh, atanh
// (inverse_hyperbolic.cc), and all of them for complex input
// (complex_inverse.cc). Each computes four elements at a time in
// double-double arithmetic and keeps the lanes whose rounding is certain to
// be the module's x87 rule's result; the driver (elementwise/vector/driver.h)
// hands every other element to that rule.
#ifndef ELEMENTWISE_VECTOR_INVERSE_H
#define ELEMENTWISE_VECTOR_INVERSE_H

#include "elementwise/vector/driver.h"

namespace vec::inverse {

// The modules' scalar rules: a real result of one operand; atan2(y, x);
// both parts of a result that may be complex, returning whether its
// imaginary part counts as present; both parts of the result of a complex
// x + y i, with that flag or without.
using RealRule = double (*)(double x);
using TwoOperandRule = double (*)(double y, double x);
using MaybeComplexRule = bool (*)(double x, double& re, double& im);
// The real part of a real element whose imaginary part is +0 and absent;
// false (nothing written) for any other element.
using RealPartRule = bool (*)(double x, double& re);
using ComplexRule = void (*)(double x, double y, double& re, double& im);
using FlaggedComplexRule = bool (*)(double x, double y, double& re, double& im);

// atan x and atan2(y, x) (either operand may be one for all).
FAST_PATH(RealRule, arcTangent);
FAST_PATH(TwoOperandRule, arcTangent2);
// asin x and acos x for |x| < 1, imaginary part +0.
FAST_PATH(MaybeComplexRule, arcSine);
FAST_PATH(MaybeComplexRule, arcCosine);

// asinh x; acosh x for x > 1 and atanh x for |x| < 1, imaginary part +0.
FAST_PATH(RealRule, hyperbolicArcSine);
FAST_PATH(MaybeComplexRule, hyperbolicArcCosine);
FAST_PATH(MaybeComplexRule, hyperbolicArcTangent);

// The real parts alone of asin, acos, acosh and atanh, for the walk over
// real input that stops at the first element with an imaginary part
// (vec::mapWhile): the same lanes as above.
FAST_PATH(RealPartRule, arcSineRealPart);
FAST_PATH(RealPartRule, arcCosineRealPart);
FAST_PATH(RealPartRule, hyperbolicArcCosineRealPart);
FAST_PATH(RealPartRule, hyperbolicArcTangentRealPart);

// Of complex x + y i. The modules whose output is complex on demand flag
// every element the fast path computes: both its parts are nonzero.
FAST_PATH(ComplexRule, complexArcTangent);
FAST_PATH(ComplexRule, complexHyperbolicArcSine);
FAST_PATH(FlaggedComplexRule, complexArcSine);
FAST_PATH(FlaggedComplexRule, complexArcCosine);
FAST_PATH(FlaggedComplexRule, complexHyperbolicArcCosine);
FAST_PATH(FlaggedComplexRule, complexHyperbolicArcTangent);

}  // namespace vec::inverse

#endif  // ELEMENTWISE_VECTOR_INVERSE_H
