%TRIGAMMA  Trigamma function psi1, the second derivative of ln(gamma(x)).
%   X = TRIGAMMA(N) is psi1 of every element of the real double array N, in
%   plain double precision: the recurrence psi1(x) = 1/x^2 + psi1(x + 1) up
%   to x >= 8 and an asymptotic series there, 1/x^2 + zeta(2) - 2 zeta(3) x
%   for 0 < x <= 0.0001, and the reflection
%   psi1(x) = pi^2/sin(pi x)^2 - psi1(1 - x) for negative x.
%
%   Special values: Inf at 0, -0 and the negative integers; 0 at Inf; NaN
%   for -Inf and NaN. The series stops after its 1/x^11 term, so the
%   relative error (measured against MPFR) is up to about 3e-12 for
%   positive x, largest just above 8, where the series is first used:
%   3.2e-12 at x = 8.000823709659278 (trigamma(1) is 1.6449340668486565,
%   zeta(2) is 1.6449340668482264). For negative x, sin(pi x) is taken of
%   the rounded product pi x, so next to a pole -n the relative error grows
%   to up to about n * 2e-16 / d at a distance d from it (3.3e-10 at
%   x = -48.999978598132728).
%
%   Unlike the host's psi(1, x), negative arguments are accepted. A sparse
%   N must store every element (it gives a sparse result of the same
%   structure); a complex N is read by its real part; N must be double.
