## -*- texinfo -*-
## failed = package_round_trip (ARCHIVE, PREFIX, SAFE, CASE_FILE, ...)
##
## Installs the package ARCHIVE into the folder PREFIX (package prefix and
## package lists both there, never the user's own) and checks, in one
## session:
## - loading prints nothing and puts exactly the modules named in SAFE (a
##   space-separated list) in front of Octave's functions;
## - Octave's own test blocks of those functions and of functions that call
##   them pass as with Octave's functions, but for the differences listed in
##   acceptance_differences.txt;
## - exactmex_shadow chooses "all" (then the case files run), a list of
##   names and "none", each time with `which` naming what answers;
## - exactmex_module hands out a module whatever stands in for Octave's;
## - pkg unload gives every name back to Octave, and pkg uninstall removes
##   every file.
## Prints "N passed, N failed".
function failed = package_round_trip (archive, prefix, safe, varargin)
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
  function ok = is_module (name)
    ok = strncmp (which (name), prefix, numel (prefix));
  endfunction

  confirm_recursive_rmdir (false);
  if (isfolder (prefix))
    rmdir (prefix, "s");
  endif
  mkdir (prefix);
  pkg ("prefix", prefix, prefix);
  pkg ("local_list", fullfile (prefix, "local_list"));
  pkg ("global_list", fullfile (prefix, "global_list"));

  started = tic ();
  pkg ("install", archive);
  printf ("pkg install took %.0f s\n", toc (started));
  [~, info] = pkg ("list");
  check (numel (info) == 1 && strcmp (info{1}.name, "exactmex"), "not listed after install");

  ## Octave's functions before the package, and their test blocks.
  safe = sort (strsplit (safe, " "));
  octave_which = cellfun (@which, safe, "uniformoutput", false);
  octave_help = help (safe{1});
  blocks = block_files ();
  started = tic ();
  octave_passed = octave_test_blocks (blocks, [prefix "/blocks-octave.log"]);

  ## Loading: silent, with Octave's warning about shadowed functions left on.
  warning ("on", "Octave:shadowed-function");
  lastwarn ("");
  printed = evalc ("pkg ('load', 'exactmex')");
  check (isempty (printed) && isempty (lastwarn ()), sprintf ("pkg load printed \"%s\" (last warning \"%s\")", printed, lastwarn ()));
  check (strcmp (warning ("query", "Octave:shadowed-function").state, "on"), "pkg load changed the warning state");
  check (isequal (exactmex_shadow (), safe), sprintf ("pkg load put %s in front", strjoin (exactmex_shadow (), " ")));
  check (all (cellfun (@is_module, safe)), "a module of the safe set is not what `which` names");
  check (! is_module ("sin") && ! is_module ("round"), "sin or round is the module after pkg load");
  check (is_module ("cis") && is_module ("trigamma"), "cis or trigamma is not on the path after pkg load");
  check (! strcmp (help (safe{1}), octave_help), sprintf ("help %s is not the module's", safe{1}));

  ## Octave's test blocks with the safe set: as many pass, but for the
  ## listed differences.
  safe_passed = octave_test_blocks (blocks, [prefix "/blocks-safe.log"]);
  printf ("Octave's test blocks (%d files) took %.0f s\n", numel (blocks), toc (started));
  allowed = listed_differences ();
  for k = 1:numel (blocks)
    [~, name, ext] = fileparts (blocks{k});
    lost = octave_passed(k) - safe_passed(k);
    expected = 0;
    if (isfield (allowed, matlab.lang.makeValidName ([name ext])))
      expected = allowed.(matlab.lang.makeValidName ([name ext]));
    endif
    check (lost == expected, sprintf ("%s: %d blocks pass with Octave's functions, %d with the safe set (%d listed)",
                                      blocks{k}, octave_passed(k), safe_passed(k), expected));
  endfor

  ## Every module in front: the case files.
  printed = evalc ("exactmex_shadow ('all')");
  check (isempty (printed), sprintf ("exactmex_shadow (\"all\") printed \"%s\"", printed));
  everything = exactmex_shadow ();
  check (numel (everything) > numel (safe) && all (ismember (safe, everything)) && all (cellfun (@is_module, everything)),
         "exactmex_shadow (\"all\") does not put every module in front");
  check (! any (ismember ({"cis", "lxor", "trigamma", "timer"}, everything)), "a module with a name of its own is listed");
  check (is_module ("sqrt") && ! isempty (strfind (help ("sqrt"), "extended precision")), "help sqrt is not the module's");
  case_failures = run_cases (varargin{:});
  check (case_failures == 0, sprintf ("%d cases failed with every module in front", case_failures));
  ## Setting the whole path anew runs the package's PKG_ADD again (as the
  ## hand-off to Octave's function files does): the choice stands.
  path (path ());
  check (isequal (exactmex_shadow (), everything), "setting the path anew changed what stands in front");

  ## A list of names, then none.
  exactmex_shadow ({"round", "sin"});
  check (isequal (exactmex_shadow (), {"round", "sin"}), "exactmex_shadow ({\"round\", \"sin\"}) is not what shadows");
  check (isequal (round (-2.5), -2) && ! is_module ("floor"), "round is not the module or floor still is");
  exactmex_shadow ("none");
  check (isempty (exactmex_shadow ()), "exactmex_shadow (\"none\") left modules in front");
  check (isequal (cellfun (@which, safe, "uniformoutput", false), octave_which) && strcmp (which ("sin"), which ("cos"))
         && isequal (round (-2.5), -3) && strcmp (help (safe{1}), octave_help),
         "after exactmex_shadow (\"none\") a name is not Octave's");
  sin_module = exactmex_module ("sin");
  check (sin_module (pi) < 0 && sin (pi) > 0, "exactmex_module (\"sin\") is not the module, or sin is not Octave's");
  cis_module = exactmex_module ("cis");
  check (isequal (cis_module (0), complex (1, 0)), "exactmex_module (\"cis\") does not answer");
  check (throws ("exactmex_shadow ({\"cis\"})", "exactmex:exactmex_shadow:name")
         && throws ("exactmex_shadow (\"most\")", "exactmex:exactmex_shadow:choice")
         && throws ("exactmex_module (\"repmat\")", "exactmex:exactmex_module:name"), "a wrong choice is not refused");
  exactmex_shadow ("safe");
  check (isequal (exactmex_shadow (), safe), "exactmex_shadow (\"safe\") is not the set of pkg load");

  ## Unloading with every module in front.
  exactmex_shadow ("all");
  lastwarn ("");
  printed = evalc ("pkg ('unload', 'exactmex')");
  check (isempty (printed) && isempty (lastwarn ()), sprintf ("pkg unload printed \"%s\" (last warning \"%s\")", printed, lastwarn ()));
  check (isequal (cellfun (@which, safe, "uniformoutput", false), octave_which), "a name is not Octave's after unload");
  check (isempty (strfind (which ("sin"), prefix)) && isequal (round (-2.5), -3) && sin (pi) > 0,
         "sin or round is not Octave's after unload");
  check (isempty (strfind (path (), prefix)), "the package is still on the path after unload");
  check (! exist ("exactmex_shadow"), "exactmex_shadow is still there after unload");

  pkg ("uninstall", "exactmex");
  [~, info] = pkg ("list");
  check (isempty (info), "still listed after uninstall");
  check (isempty (glob (fullfile (prefix, "exactmex*"))), "files left after uninstall");

  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## The files whose test blocks run before and after loading: Octave's own
## tests of its built-in mapping functions (among them ceil, fix, floor,
## round, sin, gammaln, ...) and the function files that call them, where
## Octave installed them.
function files = block_files ()
  tests = fullfile (OCTAVE_HOME (), "share", "octave", version (), "etc", "tests");
  files = {fullfile(tests, "libinterp", "corefcn", "mappers.cc-tst")};
  for name = {"beta", "betainc", "gammainc", "nchoosek", "bincoeff", "sind", "cosd", "tand"}
    files{end+1} = which (name{1});
  endfor
endfunction

## The reasoned differences of the safe set: the count of blocks that pass
## with Octave's functions only, by file name.
function allowed = listed_differences ()
  allowed = struct ();
  text = fileread (fullfile (fileparts (mfilename ("fullpath")), "acceptance_differences.txt"));
  for line = strsplit (text, "\n")
    fields = strsplit (strtrim (line{1}), " ");
    if (numel (fields) >= 2 && fields{1}(1) != "#")
      allowed.(matlab.lang.makeValidName (fields{1})) = str2double (fields{2});
    endif
  endfor
endfunction

function ok = throws (code, identifier)
  ok = false;
  try
    eval (code);
  catch err
    ok = strcmp (err.identifier, identifier);
  end_try_catch
endfunction
