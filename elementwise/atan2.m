%ATAN2  Four-quadrant inverse tangent, evaluated in 80-bit extended precision.
%   Z = ATAN2(Y, X) is the angle of the point (X, Y) in [-pi, pi] for every
%   pair of elements of the double arrays Y and X, rounded once to double.
%   Y and X have compatible sizes (each dimension the same or 1 in one of
%   them), and the result takes the larger of each (X's size when both are
%   scalars).
%
%   Differences from the host's own atan2, on purpose:
%   - complex operands are accepted and count as their real parts;
%   - a NaN operand gives that NaN itself (Y's when both are NaN);
%   - an empty operand gives a 0-by-0 result, whatever the other's size.
%   - ATAN2 with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own atan2.
