%ANGLE  Phase angle.
%   P = ANGLE(Z) is the phase of every element of the double array Z, in
%   (-pi, pi], from the full-quadrant arctangent atan2(imag(Z), real(Z))
%   evaluated in 80-bit extended precision; P is always real.
%
%   The signs of zeros count in complex elements: angle(complex(-1, -0)) is
%   -pi and angle(complex(-0, 0)) is pi. A NaN part gives NaN.
%
%   Differences from the host's own angle, on purpose:
%   - a real element gives pi when it is below zero (-Inf included) and 0
%     otherwise: angle(-0) is 0 (the host's angle gives pi);
%   - ANGLE with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own angle.
