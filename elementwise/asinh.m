%ASINH  Inverse hyperbolic sine, evaluated in 80-bit extended precision.
%   Y = ASINH(X) is the inverse hyperbolic sine of every element of the
%   double array X, real or complex, rounded once to double, also near zero
%   (asinh(1e-20) is 1e-20). Y is complex exactly when X is, even when every
%   imaginary part is zero.
%
%   Differences from the host's own asinh, on purpose:
%   - on the imaginary axis beyond +-i the real part is positive for both
%     signs of the zero real part: asinh(complex(-0, -2)) is
%     1.3170 - pi/2 i;
%   - a zero imaginary part beside a nonzero real part gives +0.
%   - ASINH with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own asinh.
