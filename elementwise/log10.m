%LOG10  Base 10 logarithm, evaluated in 80-bit extended precision.
%   Y = LOG10(X) is the base-10 logarithm of every element of the double
%   array X, real or complex, rounded once to double. A negative real element
%   gives an imaginary part of pi/ln(10) = 1.3643763538418414, so Y is complex
%   only when some element needs it.
%
%   Differences from the host's own log10, on purpose:
%   - a complex element with a zero imaginary part and a real part that is
%     not positive gives the imaginary part +pi/ln(10): log10(complex(0, 0))
%     is -Inf + 1.3643763538418414i and log10(complex(-1, -0)) is
%     0 + 1.3643763538418414i;
%   - the imaginary part of a complex result is the angle times an extended
%     constant for log10(e) that is one unit in its last place high, as the
%     module's rules fix it (the effect is far below one unit of a double).
%   - LOG10 with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own log10.
