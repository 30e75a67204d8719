%TILECOPY  Tile an array by block copies, as REPMAT does.
%   B = TILECOPY(A, M) repeats A M times down and M times across.
%   B = TILECOPY(A, [M N P ...]) and B = TILECOPY(A, M, N, P, ...) repeat A
%   M times along the first dimension, N times along the second, and so
%   on; B has A's class and complexity. Each size input may hold several
%   factors: TILECOPY(A, 2, [3 4]) is TILECOPY(A, [2 3 4]).
%
%   Full numeric arrays of every class (int64 and complex included) are
%   tiled by the module itself, with whole-block copies and without filling
%   the result first. Logical, char, cell, struct and sparse arrays are
%   handed, with the same inputs, to the host's own tiling (REPMAT in
%   Octave).
%
%   Differences from the host's repmat, on purpose:
%   - factors are truncated toward zero: TILECOPY(A, 2.7) is TILECOPY(A, 2),
%     and a factor between 0 and 1 gives an empty result;
%   - with two inputs the size input gives one factor per column: a column
%     of sizes counts as its first element, TILECOPY(A, [2; 3]) is
%     TILECOPY(A, 2);
%   - factors must be double, single or 8-, 16- or 32-bit integers;
%     logical, char and 64-bit integer factors are refused, as are
%     negative, NaN and infinite factors and results too large to create.
