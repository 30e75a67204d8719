%COMPLEX  Construct complex data from real and imaginary parts.
%   Z = COMPLEX(A, B) is the complex array A + B i for real double arrays A
%   and B of compatible sizes (each dimension the same or 1 in one of
%   them). Z = COMPLEX(A) has
%   zero imaginary parts. Z is complex even when every imaginary part is
%   zero, and the values are copied unchanged: complex(-4, -0) keeps its -0
%   imaginary part (a signalling NaN arrives quiet).
%
%   Differences from the host's own complex, on purpose:
%   - an empty operand in COMPLEX(A, B) gives a 0-by-0 real result;
%   - operands of other sizes broadcast: complex([1; 2], [3 4]) is 2-by-2
%     (the host's own complex takes operands of one size only);
%   - COMPLEX with no input prints the module's banner.
%
%   Complex operands give "Arguments must be real.". A call with an operand
%   that is not a full double array is handed unchanged to the host's own
%   complex.
