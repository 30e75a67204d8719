%XOR  Exclusive or.
%   Z = XOR(X, Y) is true where exactly one of the elements of the double
%   arrays X and Y is nonzero, for X and Y of compatible sizes (each
%   dimension the same or 1 in one of them). An element is nonzero when its
%   real or its imaginary part is; NaN counts as nonzero, -0 as zero. Z is
%   logical.
%
%   Differences from the host's own xor, on purpose:
%   - NaN counts as true: xor(NaN, 0) is true (the host's xor refuses to
%     convert NaN to logical);
%   - exactly two operands;
%   - an empty operand gives a 0-by-0 result;
%   - XOR with no input prints the module's banner.
%
%   A call with an operand that is not a full double array (logical, single,
%   integer, ...) is handed unchanged to the host's own xor.
