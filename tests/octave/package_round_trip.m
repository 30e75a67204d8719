## -*- texinfo -*-
## failed = package_round_trip (ARCHIVE, PREFIX, CASE_FILE, ...)
##
## Installs the package ARCHIVE into the folder PREFIX (package prefix and
## package lists both there, never the user's own), loads it, checks that
## its functions answer in place of Octave's, runs the case files, unloads
## it, checks that Octave's functions answer again, and uninstalls it.
## Prints "N passed, N failed".
function failed = package_round_trip (archive, prefix, varargin)
  passed = 0;
  failed = 0;
  function check (ok, what)
    if (ok)
      passed += 1;
    else
      failed += 1;
      printf ("package: %s\n", what);
    endif
  endfunction

  confirm_recursive_rmdir (false);
  if (isfolder (prefix))
    rmdir (prefix, "s");
  endif
  mkdir (prefix);
  pkg ("prefix", prefix, prefix);
  pkg ("local_list", fullfile (prefix, "local_list"));
  pkg ("global_list", fullfile (prefix, "global_list"));
  warning ("off", "Octave:shadowed-function");

  started = tic ();
  pkg ("install", archive);
  printf ("pkg install took %.0f s\n", toc (started));
  [~, info] = pkg ("list");
  check (numel (info) == 1 && strcmp (info{1}.name, "exactmex"), "not listed after install");

  builtin_sqrt = which ("sqrt");
  pkg ("load", "exactmex");
  loaded = which ("sqrt");
  check (strncmp (loaded, prefix, numel (prefix)) && strcmp (loaded(end-3:end), ".oct"),
         sprintf ("sqrt is %s after load", loaded));
  check (! isempty (strfind (help ("sqrt"), "extended precision")), "help sqrt is not the package's");
  case_failures = run_cases (varargin{:});
  check (case_failures == 0, sprintf ("%d cases failed with the package loaded", case_failures));

  pkg ("unload", "exactmex");
  check (strcmp (which ("sqrt"), builtin_sqrt), sprintf ("sqrt is %s after unload", which ("sqrt")));
  check (isempty (strfind (path (), prefix)), "the package is still on the path after unload");
  check (isequal (round (-2.5), -3), "round(-2.5) is not Octave's after unload");

  pkg ("uninstall", "exactmex");
  [~, info] = pkg ("list");
  check (isempty (info), "still listed after uninstall");
  check (isempty (glob (fullfile (prefix, "exactmex*"))), "files left after uninstall");

  printf ("%d passed, %d failed\n", passed, failed);
endfunction
