%LOG  Natural logarithm, evaluated in 80-bit extended precision.
%   Y = LOG(X) is the natural logarithm of every element of the double array
%   X, real or complex, rounded once to double. A negative real element gives
%   an imaginary part of pi, so Y is complex only when some element needs it.
%
%   Differences from the host's own log, on purpose:
%   - the sign of a zero imaginary part does not choose the side of the
%     branch cut: log(complex(-1, -0)) is 0 + pi i;
%   - log(-0) is -Inf (real); log(complex(0, 0)) is -Inf (real).
%   - LOG with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own log.
