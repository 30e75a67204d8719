%ABS  Absolute value.
%   Y = ABS(X) is the magnitude of every element of the double array X; Y
%   is always real. For complex X it is sqrt(real(X).^2 + imag(X).^2),
%   formed in 80-bit extended precision, so neither overflows nor
%   underflows (abs(complex(1e300, 1e300)) is 1.4142135623730952e300), and
%   rounded once to double.
%
%   Differences from the host's own abs, on purpose:
%   - a NaN part gives NaN even when the other part is infinite:
%     abs(complex(NaN, Inf)) and abs(complex(Inf, NaN)) are NaN (the
%     host's abs gives Inf);
%   - a signalling NaN comes back quiet, its payload kept:
%     abs(hex2num('fff0000000000001')) is 7ff8000000000001 (the host's abs
%     gives the signalling 7ff0000000000001);
%   - ABS with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own abs.
