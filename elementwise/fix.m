%FIX  Round towards zero.
%   Y = FIX(X) rounds every element of the double array X to the nearest
%   integer toward zero; the real and imaginary parts of a complex X are
%   rounded each on its own, and Y is complex exactly when X is.
%
%   A zero result keeps the sign of the element: fix(-0.7) is -0. NaN and
%   +-Inf come back unchanged. FIX with no input prints the module's
%   banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own fix.
