%TAN  Tangent, evaluated in 80-bit extended precision.
%   Y = TAN(X) is the tangent of every element of the double array X, real
%   or complex, rounded once to double. Y is complex exactly when X is.
%
%   Differences from the host's own tan, on purpose:
%   - the period is the double 2*pi = 6.283185307179586 exactly (tan has
%     the poles of the stretched angle): tan(6.283185307179586) is 0 and
%     tan(pi/2) is about -3.99e19, a large negative number;
%   - an imaginary part y <= -373 or y >= 373 + 2^-12, infinite, or a NaN
%     whose quiet bit is clear gives 0 +- 1i by its sign, whatever the real
%     part is (tan(complex(NaN, 400)) is 0 + 1i); a quiet NaN imaginary part
%     gives NaN + NaN i.
%   TAN with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own tan.
