%CHARGEOPS  Add to the global operation count.
%   CHARGEOPS(COUNT) adds COUNT, truncated toward zero, to the first element
%   of the global variable FLOPCOUNT. Without a global FLOPCOUNT, or with an
%   empty one, it does nothing: counting stays off until the code creates
%   the global with a value, for example
%
%       global flopcount
%       flopcount = 0;
%       chargeops(2 * n^2);
%
%   COUNT must be one number of a numeric class whose truncation lies in
%   0 ... 4294967295; other counts are refused and the global is left as it
%   was. A global FLOPCOUNT that is not a full double array is refused too.
%   Other variables never change, even ones that share FLOPCOUNT's storage
%   (x = flopcount taken before the call).
