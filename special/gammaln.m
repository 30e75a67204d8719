%GAMMALN  Logarithm of the gamma function, and of the multivariate gamma function.
%   X = GAMMALN(N) is ln(gamma(N)) of every element of the real double array
%   N, by the Lanczos series (shift 5, six terms) in plain double precision.
%   X = GAMMALN(N, D) is the logarithm of the multivariate gamma function of
%   dimension D, d(d-1)/4 ln(pi) + the sum of gammaln(N - i/2) over
%   i = 0, 1, ... while i < D, for every element of N; D is one number.
%
%   Differences from the host's own gammaln, on purpose:
%   - the series has an error of its own (measured against MPFR): up to
%     about 1e-13 relative below 10 away from 1 and 2, up to about 5e-13
%     from 10 to 1e6 (gammaln(10) is 12.80182748008196, exactly
%     12.80182748008147); next to 1 and 2, where ln(gamma) passes through
%     0, about 5e-15 absolute, so the relative error there is large, and
%     gammaln(1) and gammaln(2) are 0 only to within about 2e-16;
%   - no reflection: gammaln(x) for x < 0 (and -Inf) is NaN; gammaln(+-0)
%     is Inf;
%   - a fractional D is not rounded: D = 2.5 sums the same three terms as
%     D = 3; D <= 0 gives d(d-1)/4 ln(pi) alone, a NaN D gives NaN. D must
%     be at most 65536;
%   - ln(pi) in the multivariate form is 1.1447298858494, one unit in the
%     last place below the double nearest ln(pi);
%   - a sparse N must store every element (it gives a sparse result of the
%     same structure); a complex N is read by its real part.
%
%   GAMMALN(N) of another class than double (single, integer, logical,
%   char) is handed unchanged to the host's own gammaln; GAMMALN(N, D),
%   which the host's own gammaln does not have, takes double N and D only.
