%SINH  Hyperbolic sine, evaluated in 80-bit extended precision.
%   Y = SINH(X) is the hyperbolic sine of every element of the double array
%   X, real or complex, rounded once to double. Y is complex exactly when X
%   is, also when every imaginary part is zero.
%
%   Small arguments keep every bit and their sign: sinh(1e-20) is 1e-20 and
%   sinh(-1e-20) is -1e-20. The exponential stays extended, so sinh(710) is
%   finite (1.1169973830808555e308).
%
%   Differences from the host's own sinh, on purpose:
%   - for complex X the imaginary part is an angle whose period is the
%     double 2*pi = 6.283185307179586 exactly: sinh(complex(0, 2*pi)) is
%     0 + 0i, and sinh(1e15i) differs from the host's own value;
%   - an infinite or NaN imaginary part gives NaN + NaN i, and
%     sinh(complex(Inf, 0)) is Inf + NaN i.
%   SINH with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own sinh.
