%ALIASCHECK  Do two arrays share their storage?
%   S = ALIASCHECK(A, B) is 1 when A and B share one data block and 0
%   otherwise, as a double (not a logical). ALIASCHECK(A, A) is 1;
%   ALIASCHECK(A, A + 0) is 0: equal contents in two blocks.
%
%   The answer is the host's: it compares the data addresses the host
%   reports. Octave gives 1 for the same real numeric, logical, char or
%   sparse variable passed twice, and after B = A until one of them
%   changes, but 0 for complex arrays, ranges such as 1:3 and cells. Empty
%   arrays have no data block; in the own host any two of them give 1.
%   Function handles and objects (containers.Map, onCleanup) hold no data
%   block: ALIASCHECK gives 0 when either input is one.
