%ASIN  Inverse sine, evaluated in 80-bit extended precision.
%   Y = ASIN(X) is the inverse sine of every element of the double array X,
%   real or complex, rounded once to double: principal values, the real part
%   in [-pi/2, pi/2]. A real element of magnitude 1 or more gives an
%   imaginary part, so Y is complex only when some element needs it.
%
%   Differences from the host's own asin, on purpose:
%   - beyond +-1 on the real axis the imaginary part is positive for both
%     signs: asin(2) and asin(-2) are +-pi/2 + 1.3170i; a zero imaginary
%     part counts as +0 wherever its sign would choose a side;
%   - asin(1) and asin(-1) count as complex (an imaginary part of +0, shown
%     as real by hosts that drop all-zero imaginary parts).
%   - ASIN with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own asin.
