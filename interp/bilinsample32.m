%BILINSAMPLE32  Bilinear interpolation of single images.
%   OUT = BILINSAMPLE32(IMAGES, X, Y) is BILINSAMPLE for single arrays:
%   IMAGES, X and Y must all be single; every value is widened to double,
%   the interpolation is done in double, and each result is rounded once to
%   single. Points outside the image give a single NaN.
%   See also BILINSAMPLE.
