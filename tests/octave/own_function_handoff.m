## -*- texinfo -*-
## failed = own_function_handoff (FOLDER)
##
## The modules xor and pow2 of FOLDER hand other classes than full double
## to Octave's own xor and pow2, which are function files under the same
## names. Run with Octave's current directory in FOLDER, where the name
## finds the module (and, in the folder of the .oct files, the help text
## NAME.m beside it) before anything on the path: the call must still reach
## Octave's own function, give its result or its error, and leave the load
## path as it was. Prints "N passed, N failed".
function failed = own_function_handoff (folder)
  warning ("off", "Octave:shadowed-function");
  saved_directory = cd (folder);
  restore = onCleanup (@() cd (saved_directory));
  saved_path = path ();
  passed = 0;
  failed = 0;
  function check (ok, what)
    if (ok)
      passed += 1;
    else
      failed += 1;
      printf ("FAILED: %s\n", what);
    endif
  endfunction

  for name = {"xor", "pow2"}
    check (strcmp (fileparts (which (name{1})), folder), sprintf ("%s is the module of %s", name{1}, folder));
  endfor

  ## Results as Octave's own functions give them: xor of the truth values,
  ## pow2 by its definitions 2 .^ f and f .* 2 .^ e, in the class Octave's
  ## arithmetic gives.
  ## (No space before an argument list inside the braces: there a space
  ## separates elements.)
  cases = {@() xor(single(1), 0),           true;
           @() xor(int8([1 0 2]), true),    logical([0 1 0]);
           @() xor([true false], [0 0]),    logical([1 0]);
           @() xor(single([0 1]), 1, 1),    logical([0 1]);
           @() pow2(single(3)),             single(8);
           @() pow2(int8(1), 2),            int8(4);
           @() pow2(single([1 2]), [3 4]),  single([8 32]);
           @() pow2(uint8(200)),            uint8(255)};
  for k = 1:rows (cases)
    try
      actual = cases{k, 1} ();
      check (isequal (class (actual), class (cases{k, 2})) && isequal (actual, cases{k, 2}),
             sprintf ("%s gives %s", func2str (cases{k, 1}), disp (actual)));
    catch err
      check (false, sprintf ("%s: %s", func2str (cases{k, 1}), err.message));
    end_try_catch
  endfor

  ## Octave's own messages.
  errors = {@() xor(single([1 2]), [1 2 3]), "xor: X and Y must be of compatible size or scalars";
            @() xor(single(1)),                "Invalid call to xor"};
  for k = 1:rows (errors)
    try
      errors{k, 1} ();
      check (false, sprintf ("%s gives no error", func2str (errors{k, 1})));
    catch err
      check (strncmp (err.message, errors{k, 2}, numel (errors{k, 2})),
             sprintf ("%s: '%s'", func2str (errors{k, 1}), err.message));
    end_try_catch
  endfor

  check (strcmp (path (), saved_path), "the load path is as it was");
  printf ("%d passed, %d failed\n", passed, failed);
endfunction
