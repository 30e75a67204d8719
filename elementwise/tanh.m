%TANH  Hyperbolic tangent, evaluated in 80-bit extended precision.
%   Y = TANH(X) is the hyperbolic tangent of every element of the double
%   array X, real or complex, rounded once to double. Y is complex exactly
%   when X is, also when every imaginary part is zero.
%
%   tanh(x) is exactly +-1 for |x| >= 20. Small arguments keep every bit
%   and their sign: tanh(-1e-20) is -1e-20.
%
%   Differences from the host's own tanh, on purpose:
%   - for complex X the imaginary part is an angle whose period is the
%     double 2*pi = 6.283185307179586 exactly, and a real part beyond 373
%     in magnitude gives +-1 + 0i whatever the imaginary part (even NaN or
%     Inf); a NaN real part gives NaN + NaN i;
%   - an infinite or NaN imaginary part otherwise gives NaN + NaN i;
%   - tanh(complex(-0, 0)) is +0 + 0i.
%   TANH with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own tanh.
