%BACKSUBST  Back substitution: solve T*X = B with T upper triangular.
%   X = BACKSUBST(T, B) solves T*X = B for a square double matrix T and a
%   double matrix B with as many rows as T, column by column, by one call of
%   the BLAS routine dtrsm (the 64-bit-integer OpenBLAS).
%
%   Only the upper triangle of T and its diagonal are read; the entries
%   below the diagonal are never looked at. The diagonal is used as stored.
%   There is no pivoting and no test for singularity: a zero on the
%   diagonal gives Inf or NaN in X, without a message. Complex T or B are
%   solved with their real parts; T and B must be full double matrices.
%
%   Unlike T\B, the triangle is taken on trust, not detected.
%   See also FWDSUBST.
