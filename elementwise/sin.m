%SIN  Sine, evaluated in 80-bit extended precision.
%   Y = SIN(X) is the sine of every element of the double array X, real or
%   complex, rounded once to double. Y is complex exactly when X is.
%
%   Differences from the host's own sin, on purpose:
%   - the period is the double 2*pi = 6.283185307179586 exactly: an angle is
%     reduced by it without loss and the remainder is stretched onto the true
%     2*pi. So sin(6.283185307179586) is 0, sin(pi) is about -5.0e-20 (not
%     1.2246e-16), sin(6) is -0.27941549819892564 and sin(1e22) is
%     0.87402806120076;
%   - sin(complex(0, Inf)) is NaN + Inf i; an infinite or NaN real part
%     gives NaN + NaN i whatever the imaginary part is.
%   Small imaginary parts keep their full relative precision:
%   sin(1 + 1e-10i) has the imaginary part cos(1)*1e-10.
%   SIN with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own sin.
