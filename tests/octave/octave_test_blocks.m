## -*- texinfo -*-
## [passed, total] = octave_test_blocks (FILES, LOG)
##
## Runs the test blocks of each file of FILES (a cell array of paths to
## function files or installed test files) through Octave's own `test`, as
## the session stands (with or without the package's modules in front of
## Octave's functions), and returns the counts of blocks passed and run per
## file.
## Each file's report goes to the file LOG. The files are used where Octave
## or a Debian package installed them.
function [passed, total] = octave_test_blocks (files, log)
  passed = zeros (1, numel (files));
  total = zeros (1, numel (files));
  [fid, message] = fopen (log, "w");
  if (fid < 0)
    error ("octave_test_blocks: cannot write %s: %s", log, message);
  endif
  closer = onCleanup (@() fclose (fid));
  for k = 1:numel (files)
    fprintf (fid, ">>>>> %s\n", files{k});
    try
      [passed(k), total(k)] = test (files{k}, "quiet", fid);
    catch err
      fprintf (fid, "!!!!! %s\n", err.message);
    end_try_catch
    fflush (fid);
  endfor
endfunction
