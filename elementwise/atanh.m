%ATANH  Inverse hyperbolic tangent, evaluated in 80-bit extended precision.
%   Y = ATANH(X) is the inverse hyperbolic tangent of every element of the
%   double array X, real or complex, rounded once to double, also near zero
%   and for large |X| (atanh(1e-20) is 1e-20). A real element outside
%   [-1, 1] gives an imaginary part, so Y is complex only when some element
%   needs it.
%
%   Differences from the host's own atanh, on purpose:
%   - beyond +-1 on the real axis the imaginary part is +pi/2 for both signs
%     of X and of a zero imaginary part: atanh(complex(-2, -0)) is
%     -0.5493 + pi/2 i;
%   - the complex 1 + 0i gives Inf + pi/2 i; the real 1 gives Inf.
%   - ATANH with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own atanh.
