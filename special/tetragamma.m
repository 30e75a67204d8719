%TETRAGAMMA  Tetragamma function psi2, the third derivative of ln(gamma(x)).
%   X = TETRAGAMMA(N) is psi2 of every element of the real double array N,
%   in plain double precision: the recurrence psi2(x) = -2/x^3 + psi2(x + 1)
%   up to x >= 8 and an asymptotic series there,
%   -2/x^3 - 2 zeta(3) + 6 zeta(4) x for 0 < x <= 0.0001, and the reflection
%   psi2(x) = psi2(1 - x) - 2 pi^3 cos(pi x)/sin(pi x)^3 for negative x.
%
%   Special values: -Inf at 0, -0 and the negative integers; +0 at Inf; NaN
%   for -Inf and NaN. tetragamma(1) is about -2.40411380632 (-2 zeta(3)).
%   The series stops after its 1/x^12 term, so the relative error
%   (measured against MPFR) is up to about 4e-11 for positive x, largest
%   just above 8, where the series is first used: 3.9e-11 at
%   x = 8.001484826123663. For negative x, sin(pi x) and cos(pi x) are
%   taken of the rounded product pi x, so the relative error grows next to
%   the poles (up to about n * 3e-16 / d at a distance d from the pole -n)
%   and next to the zeros between them (1.1e-9 at x = -25.499995042085647).
%
%   Unlike the host's psi(2, x), negative arguments are accepted. A sparse
%   N must store every element (it gives a sparse result of the same
%   structure); a complex N is read by its real part; N must be double.
