%CIS  Cosine and sine of real angles, evaluated in 80-bit extended precision.
%   C = CIS(X) is the complex array cos(X) + i*sin(X) of the real double
%   array X; it is complex even where every sine is zero.
%   [C, S] = CIS(X) returns the cosines and the sines as two real arrays.
%   C = CIS(X, R) is R.*cos(X) + i*R.*sin(X), and [C, S] = CIS(X, R) returns
%   R.*cos(X) and R.*sin(X); X and R have compatible sizes (each dimension
%   the same or 1 in one of them), a scalar used with every element of the
%   other.
%
%   The period is the double 2*pi = 6.283185307179586 exactly, as for the
%   modules sin and cos. Special values: a zero angle gives the cosine 1 and
%   the angle itself as the sine; an infinite angle gives NaN parts; a NaN
%   angle gives that NaN in both parts. With one magnitude R for an array of
%   angles, R NaN or +-0 fills both outputs with R whatever the angles are
%   (cis([NaN Inf 1], 0) is all zeros), and a zero angle gives C = R, S = X.
%   CIS with no input prints the module's banner.
%
%   The host has no function cis of its own: input that is not a full double
%   array is refused with an error naming cis and its class.
