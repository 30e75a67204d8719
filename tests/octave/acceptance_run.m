## -*- texinfo -*-
## acceptance_run (PREFIX, MODE, PACKAGE, LIST, RESULT)
##
## One run of the acceptance (scripts/acceptance.sh): loads the Debian
## package PACKAGE ("" for none) from Octave's own package lists, then, by
## MODE, nothing more ("builtin"), the package exactmex installed in PREFIX
## with its default set ("safe") or with every module in front of Octave's
## functions ("all"), and runs the test blocks of every file named in the
## file LIST (one path a line). Writes "PASSED TOTAL PATH" lines to RESULT
## and the test reports to RESULT.log.
function acceptance_run (prefix, mode, package, list, result)
  if (! isempty (package))
    pkg ("load", package);
  endif
  if (! strcmp (mode, "builtin"))
    pkg ("local_list", fullfile (prefix, "local_list"));
    pkg ("global_list", fullfile (prefix, "global_list"));
    pkg ("load", "exactmex");
    if (strcmp (mode, "all"))
      exactmex_shadow ("all");
    endif
  endif
  printf ("%s %s: in place of Octave's functions: %s\n", package, mode, strjoin (shadowing (), " "));
  files = strtrim (strsplit (fileread (list), "\n"));
  files = files(! cellfun ("isempty", files));
  [passed, total] = octave_test_blocks (files, [result ".log"]);
  fid = fopen (result, "w");
  for k = 1:numel (files)
    fprintf (fid, "%d %d %s\n", passed(k), total(k), files{k});
  endfor
  fclose (fid);
endfunction

function names = shadowing ()
  names = {};
  if (exist ("exactmex_shadow") == 2)
    names = exactmex_shadow ();
  endif
endfunction
