%POW2  Base 2 power and scale floating point number, in 80-bit extended
%   precision.
%   Y = POW2(X) is 2 raised to every element of the double array X, real or
%   complex, rounded once to double. Y is complex exactly when X is.
%
%   Y = POW2(F, E) is F .* 2.^E for real double arrays F and E of
%   compatible sizes (each dimension the same or 1 in one of them),
%   computed exactly and rounded once to
%   double. Complex operands are an error.
%
%   Differences from the host's own pow2, on purpose:
%   - POW2(F, E) truncates E toward zero: pow2(1, 2.9) is 4 and
%     pow2(1, -2.9) is 0.25; pow2(0, Inf) and pow2(Inf, -Inf) are NaN;
%   - for complex X the angle imag(X)*ln(2) has the period of the double
%     2*pi = 6.283185307179586 exactly, so pow2(1i*1e15) differs from the
%     host's own pow2, which uses the true 2*pi.
%   - POW2 with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own pow2.
