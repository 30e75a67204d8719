%BILINSAMPLE  Bilinear interpolation of an image, or a stack of images.
%   OUT = BILINSAMPLE(IMAGES, X, Y) samples the double image IMAGES
%   (rows x cols) at the points (X(n), Y(n)), with X the column and Y the
%   row coordinate, both counted from 1, by bilinear interpolation between
%   the four pixels around each point. X and Y have the same number of
%   dimensions and of elements. OUT is M x N, the rows of X by the product
%   of its further extents; for a stack (rows x cols x nimages, or more
%   dimensions) OUT is M x N x nimages, the same points in every image.
%
%   A point outside the image (X < 1, X > cols, Y < 1, Y > rows) or with a
%   NaN coordinate gives NaN. All four neighbours enter every result, so a
%   NaN or Inf pixel next to a point makes it NaN even at zero weight.
%   Complex inputs are read by their real parts; sparse inputs are refused.
%
%   Compared with interp2(IMAGES, X, Y, 'linear'): the same values inside
%   the image, NaN (not NA) outside, and several images in one call.
%   See also BILINSAMPLE32.
