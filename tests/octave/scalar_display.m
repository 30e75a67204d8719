## -*- texinfo -*-
## failed = scalar_display (DIR)
##
## A result of one element, real or complex, shows as Octave shows a scalar
## it made itself: with DIR first on the path, the text of "z = CALL" under
## format long (and short) must equal that of the same value built by
## Octave, or answered by Octave's own function where the two agree. Rows
## whose module DIR does not hold are skipped. Prints "N passed, N failed".
function failed = scalar_display (dir)
  warning ("off", "Octave:shadowed-function");
  addpath (dir);
  ## The module's call, and Octave's own expression of the same value (empty:
  ## the value rebuilt by Octave from the result's bits).
  calls = {
    "cis (pi, 2)",         "";
    "cis (0)",             "builtin ('complex', 1, 0)";
    "complex (3, -4)",     "builtin ('complex', 3, -4)";
    "complex (-0)",        "builtin ('complex', -0)";
    "sqrt (-4)",           "builtin ('sqrt', -4)";
    "sqrt (complex (-4, 0))", "";
    "sqrt (2)",            "";
    "exp (0)",             "builtin ('exp', 0)";
    "log (-1)",            "";
    "atan2 (1, -0)",       "";
    "round (-2.75)",       "builtin ('round', -2.75)";
    "abs (3 + 4i)",        "builtin ('abs', 3 + 4i)";
    "xor (1, 0)",          "builtin ('xor', 1, 0)";
    "gammaln (5)",         "";
    "bincount (1)",        "1";
    "fwdsubst (2, 4)",     "";
  };
  passed = 0;
  failed = 0;
  for k = 1:rows (calls)
    call = calls{k, 1};
    name = strtok (call, " (");
    if (! exist (fullfile (dir, [name ".oct"]), "file") && ! exist (fullfile (dir, [name ".mex"]), "file"))
      continue;
    endif
    for style = {"long", "short"}
      format (style{1});
      shown = evalc (["z = " call]);
      if (isempty (calls{k, 2}))
        expected = rebuilt (z);
      else
        expected = eval (calls{k, 2});
      endif
      wanted = shown_as_z (expected);
      format short;
      if (strcmp (shown, wanted) && strcmp (class (z), class (expected)))
        passed += 1;
      else
        failed += 1;
        printf ("%s under format %s shows\n%s  where Octave shows\n%s", call, style{1}, shown, wanted);
      endif
    endfor
  endfor
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## What "z" shows when z holds the value.
function text = shown_as_z (z)
  text = evalc ("z");
endfunction

## The value of z made afresh by Octave from its bits: a double scalar, or a
## complex one whose parts are z's (built as Octave's complex builds it).
function v = rebuilt (z)
  re = hex2num (num2hex (real (z)));
  if (iscomplex (z))
    v = builtin ("complex", re, hex2num (num2hex (imag (z))));
  elseif (islogical (z))
    v = logical (re);
  else
    v = re;
  endif
endfunction
