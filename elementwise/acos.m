%ACOS  Inverse cosine, evaluated in 80-bit extended precision.
%   Y = ACOS(X) is the inverse cosine of every element of the double array
%   X, real or complex, rounded once to double. A real element beyond
%   [-1, 1] gives an imaginary part, so Y is complex only when some element
%   needs it.
%
%   Differences from the host's own acos, on purpose:
%   - the imaginary part is never positive: acos(2) is 0 - 1.3170i, and an
%     element whose imaginary part has its sign bit set gets the negative of
%     the principal value: acos(1 - 1i) is -0.9046 - 1.0613i;
%   - a zero imaginary part beside a nonzero real part counts as +0, but
%     beside a zero real part its sign counts: acos(complex(0, -0)) is
%     -pi/2 + 0i.
%   - ACOS with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own acos.
