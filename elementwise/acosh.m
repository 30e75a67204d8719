%ACOSH  Inverse hyperbolic cosine, evaluated in 80-bit extended precision.
%   Y = ACOSH(X) is the inverse hyperbolic cosine of every element of the
%   double array X, real or complex, rounded once to double: principal
%   values, the real part never negative. A real element below 1 gives an
%   imaginary part, so Y is complex only when some element needs it.
%
%   Differences from the host's own acosh, on purpose:
%   - on the real axis the sign of a zero imaginary part is ignored:
%     acosh(complex(-2, -0)) is 1.3170 + pi i.
%   - ACOSH with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own acosh.
