%LXOR  Exclusive or, as a logical array.
%   Z = LXOR(X, Y) is true where exactly one of the elements of the double
%   arrays X and Y is nonzero, for X and Y of compatible sizes (each
%   dimension the same or 1 in one of them). An element is nonzero when its
%   real or its imaginary part is; NaN counts as nonzero, -0 as zero. Z is
%   logical, one byte per element; an empty operand gives a 0-by-0 result.
%   LXOR with no input prints the module's banner.
%
%   The host has no function of this name: an operand that is not a full
%   double array is an error naming lxor and the class.
