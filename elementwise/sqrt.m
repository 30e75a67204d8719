%SQRT  Square root, evaluated in 80-bit extended precision.
%   Y = SQRT(X) is the square root of every element of the double array X,
%   real or complex, evaluated in extended precision and rounded once to
%   double. The square root of a real number (a real element, or a complex
%   one with a zero part) is correctly rounded, as the host's own sqrt is.
%   A negative real element gives an imaginary result, so Y is complex only
%   when some element needs it.
%
%   Differences from the host's own sqrt, on purpose:
%   - the sign bit decides: sqrt(-0) is 0 + 0i (complex), sqrt(-Inf) is
%     0 + Inf i;
%   - the sign of a zero imaginary part does not choose the side of the
%     branch cut: sqrt(complex(-4, -0)) is -0 + 2i;
%   - a real NaN gives a real NaN, and in a complex result its imaginary
%     part is NaN too: sqrt([1 NaN -1]) is [1, NaN + NaN i, 0 + 1i];
%     sqrt(complex(-Inf, Inf)) is a real NaN: an infinite real part
%     beside an infinite or NaN imaginary part gives NaN in both parts
%     without making the result complex; beside an element that does, it
%     is NaN + NaN i: sqrt(complex([-Inf -1], [Inf 0])) is
%     [NaN + NaN i, 0 + 1i].
%   - SQRT with no input prints the module's banner.
%
%   Input that is not a full double array (single, integer, logical, char,
%   sparse) is handed unchanged to the host's own sqrt.
