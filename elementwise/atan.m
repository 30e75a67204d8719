%ATAN  Inverse tangent, evaluated in 80-bit extended precision.
%   Y = ATAN(X) is the inverse tangent of every element of the double array
%   X, real or complex, rounded once to double. Y is complex exactly when X
%   is, even when every imaginary part is zero.
%
%   Differences from the host's own atan, on purpose:
%   - on the imaginary axis at and beyond +i and beyond -i the real part is
%     +pi/2, also at +i: atan(complex(0, 1)) is pi/2 + Inf i, while
%     atan(complex(0, -1)) is 0 - Inf i.
%   - ATAN with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own atan.
