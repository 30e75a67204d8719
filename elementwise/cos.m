%COS  Cosine, evaluated in 80-bit extended precision.
%   Y = COS(X) is the cosine of every element of the double array X, real or
%   complex, rounded once to double. Y is complex exactly when X is.
%
%   Differences from the host's own cos, on purpose:
%   - the period is the double 2*pi = 6.283185307179586 exactly: an angle is
%     reduced by it without loss and the remainder is stretched onto the true
%     2*pi. So cos(6.283185307179586) is 1 and cos(pi/2) is about -2.5e-20
%     (not 6.1232e-17);
%   - cos(complex(0, Inf)) is Inf + NaN i; an infinite or NaN real part
%     gives NaN + NaN i whatever the imaginary part is.
%   COS with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own cos.
