%BINCOUNT  Histogram of positive integers.
%   H = BINCOUNT(X) counts how often each integer 1, 2, ..., max(X) occurs
%   among the elements of the double array X: H(K) is the number of
%   elements whose value, truncated toward zero, is K. H is a 1-by-max(X)
%   double row (1-by-0 for an empty X).
%   H = BINCOUNT(X, N) counts the bins 1 ... N.
%
%   One pass over X, without sorting. X may have any shape; non-integers
%   fall into the bin of their integer part (2.9 counts as 2).
%
%   Errors: an element below 1, above the last bin, NaN or infinite gives
%   "value out of bounds"; a sparse X, an N that is not one number and more
%   than 2147483647 bins are refused. X must be a double array.
%
%   BINCOUNT(X, N) is ACCUMARRAY(FIX(X(:)), 1, [N 1]).' for X in range.
