%FLOOR  Round towards -infinity.
%   Y = FLOOR(X) rounds every element of the double array X to the nearest
%   integer not above it; the real and imaginary parts of a complex X are
%   rounded each on its own, and Y is complex exactly when X is.
%
%   floor(-0) is -0. NaN and +-Inf come back unchanged. FLOOR with no input
%   prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own floor.
