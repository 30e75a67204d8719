%EXP  Exponential, evaluated in 80-bit extended precision.
%   Y = EXP(X) is e raised to every element of the double array X, real or
%   complex, rounded once to double. Y is complex exactly when X is.
%
%   For complex X the imaginary part is an angle whose period is the double
%   2*pi = 6.283185307179586 exactly: it is reduced without loss, so
%   exp(1i*1e15) differs from the host's own exp, which uses the true 2*pi.
%   The real factor e^real(X) stays extended until multiplied by the cosine
%   and the sine, so exp(710 + 1.0471975511965976i) is finite.
%
%   Special values: exp(-Inf) is 0, exp(+-0) is exactly 1,
%   exp(complex(-Inf, NaN)) is 0, exp(complex(Inf, 0)) is Inf + NaN i.
%   EXP with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own exp.
