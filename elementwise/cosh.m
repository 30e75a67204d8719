%COSH  Hyperbolic cosine, evaluated in 80-bit extended precision.
%   Y = COSH(X) is the hyperbolic cosine of every element of the double
%   array X, real or complex, rounded once to double. Y is complex exactly
%   when X is, also when every imaginary part is zero.
%
%   The exponential stays extended, so cosh(710) is finite
%   (1.1169973830808555e308). cosh(NaN) is a NaN with its sign bit cleared.
%
%   Differences from the host's own cosh, on purpose:
%   - for complex X the imaginary part is an angle whose period is the
%     double 2*pi = 6.283185307179586 exactly: cosh(complex(0, pi)) is
%     -1 + 0i, and cosh(1e15i) differs from the host's own value;
%   - an infinite or NaN imaginary part gives NaN + NaN i, and
%     cosh(complex(Inf, 0)) is Inf + NaN i; cosh(complex(0, y)) has the
%     imaginary part 0 with the sign of the real part.
%   COSH with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own cosh.
