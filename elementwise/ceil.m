%CEIL  Round towards +infinity.
%   Y = CEIL(X) rounds every element of the double array X to the nearest
%   integer not below it; the real and imaginary parts of a complex X are
%   rounded each on its own, and Y is complex exactly when X is.
%
%   A zero result keeps the sign of the element: ceil(-0.5) is -0. NaN and
%   +-Inf come back unchanged. CEIL with no input prints the module's
%   banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own ceil.
