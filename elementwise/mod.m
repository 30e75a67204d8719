%MOD  Modulus after division, with the sign of the divisor.
%   M = MOD(X, Y) is X - floor(X ./ Y) .* Y for real double arrays X and Y
%   of compatible sizes (each dimension the same or 1 in one of them, as
%   the host's own operators broadcast). The remainder is computed
%   exactly, whatever the magnitudes; a result is zero or has the sign of
%   Y, and at most |Y| in magnitude: mod(-1e-20, 1) is 1, because
%   1 - 1e-20 rounds to 1.
%
%   Special values: mod(X, 0) is X (also for Inf and NaN); mod(Inf, Y) is
%   NaN; mod(5, -Inf) is -Inf and mod(-5, Inf) is Inf; mod(-6, 3) is -0.
%   A scalar X that is 0 or NaN fills the result, whatever Y holds:
%   mod(0, NaN) is 0, while mod([0 0], [NaN NaN]) is [NaN NaN].
%
%   Differences from the host's own mod, on purpose:
%   - mod(x, Inf) for a negative x is Inf and mod(x, -Inf) for a positive x
%     is -Inf (the host's mod gives NaN); mod(0, NaN) is 0; a zero result
%     of a negative x has its sign: mod(-6, 3) is -0;
%   - an empty operand gives a 0-by-0 result;
%   - MOD with no input prints the module's banner.
%
%   Complex operands give "Arguments must be real.". A call with an operand
%   that is not a full double array is handed unchanged to the host's own
%   mod.
