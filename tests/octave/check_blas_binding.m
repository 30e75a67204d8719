## -*- texinfo -*-
## failed = check_blas_binding ()
##
## Runs fwdsubst([2 0; 1 4], [2; 9]) in a test build of fwdsubst that prints
## which library defines the dtrsm_ it calls and which library the host's
## global scope resolves dtrsm_ to (Octave's own BLAS, with 32-bit integers).
## Passes when the result is [1; 2] and the routine came from the ILP64
## OpenBLAS, not from the host's library. Prints "N passed, N failed".
function failed = check_blas_binding ()
  printed = evalc ("x = fwdsubst ([2 0; 1 4], [2; 9]);");
  printf ("%s", printed);
  called = regexp (printed, 'dtrsm_ called in (\S+)', "tokens", "once");
  host = regexp (printed, 'host''s dtrsm_ in (\S+)', "tokens", "once");
  problems = {};
  if (! isequal (x, [1; 2]))
    problems{end + 1} = sprintf ("fwdsubst gave %s, not [1; 2]", mat2str (x));
  endif
  if (isempty (called) || isempty (strfind (called{1}, "libopenblas64")))
    problems{end + 1} = "dtrsm_ did not come from the ILP64 OpenBLAS";
  elseif (isempty (host) || strcmp (host{1}, called{1}))
    problems{end + 1} = "the host's global dtrsm_ is not another library's";
  endif
  for k = 1:numel (problems)
    printf ("%s\n", problems{k});
  endfor
  failed = numel (problems) > 0;
  printf ("%d passed, %d failed\n", ! failed, failed);
endfunction
