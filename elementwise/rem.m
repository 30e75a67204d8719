%REM  Remainder after division, with the sign of the dividend.
%   R = REM(X, Y) is X - fix(X ./ Y) .* Y for real double arrays X and Y of
%   compatible sizes (each dimension the same or 1 in one of them), computed
%   exactly whatever the magnitudes. A zero remainder has the sign of X:
%   rem(-6, 3) is -0.
%
%   Special values: rem(X, 0) and rem(Inf, Y) are NaN; rem(X, Inf) is X for
%   a finite X; a NaN operand gives NaN.
%
%   Differences from the host's own rem, on purpose:
%   - an empty operand gives a 0-by-0 result;
%   - REM with no input prints the module's banner.
%
%   Complex operands give "Arguments must be real.". A call with an operand
%   that is not a full double array is handed unchanged to the host's own
%   rem.
