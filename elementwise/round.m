%ROUND  Round towards nearest integer, halves toward +Inf.
%   Y = ROUND(X) rounds every element of the double array X to the nearest
%   integer; the real and imaginary parts of a complex X are rounded each on
%   its own, and Y is complex exactly when X is. ROUND(X) is floor(X + 1/2)
%   with the sum taken exactly, so 0.49999999999999994 rounds to 0.
%
%   Differences from the host's own round, on purpose:
%   - halves go toward +Inf, not away from zero: round(-2.5) is -2 and
%     round(-0.5) is -0 (the host's round gives -3 and -1);
%   - ROUND with no input prints the module's banner.
%
%   NaN and +-Inf come back unchanged. Input that is not a full double array
%   is handed unchanged to the host's own round.
