%LOG2  Base 2 logarithm and dissect floating point number, in 80-bit
%   extended precision.
%   Y = LOG2(X) is the base-2 logarithm of every element of the double array
%   X, real or complex, rounded once to double. A negative real element gives
%   an imaginary part of pi/ln(2) = 4.532360141827194, so Y is complex only
%   when some element needs it.
%
%   [F, E] = LOG2(X) splits every element of the real double array X into a
%   fraction F with 0.5 <= abs(F) < 1 and an integer exponent E, so that
%   X = F .* 2.^E exactly. A complex X is an error.
%
%   Differences from the host's own log2, on purpose:
%   - the sign of a zero imaginary part does not choose the side of the
%     branch cut: log2(complex(-1, -0)) is 0 + 4.532360141827194i;
%   - [F, E] = LOG2(X) gives E = X for a zero or NaN X (so -0 gives -0 in
%     both outputs) and E = Inf for an infinite X, where the host gives 0.
%   - LOG2 with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own log2.
