%SIGN  Signum function.
%   S = SIGN(X) is -1, 0 or 1 for every real element of the double array X
%   (a zero keeps its sign: sign(-0) is -0), and X ./ abs(X) for a complex
%   element, formed in 80-bit extended precision. S is complex exactly when
%   X is.
%
%   Two infinite parts give NaN + NaN i; a NaN part gives NaN.
%
%   Differences from the host's own sign, on purpose:
%   - sign(-0) is -0 (the host's sign gives 0);
%   - an infinite part against a finite one gives its direction:
%     sign(complex(2, Inf)) is 0 + 1i (the host's sign gives 0 + NaN i);
%   - SIGN with no input prints the module's banner.
%
%   Input that is not a full double array is handed unchanged to the host's
%   own sign.
