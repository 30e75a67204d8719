## -*- texinfo -*-
## counts = compare_shadowing (NAMES)
##
## With the package exactmex loaded: calls each module of NAMES (a cell
## array; default every module that has the name of one of Octave's
## functions) and Octave's function of the same name on one table of inputs
## (special values, signed zeros, complex forms, empty and N-d shapes, other
## classes, wrong call forms) and prints every call where the two differ in
## class, size, complexity, error or special value, or by more than one unit
## in the last place of Octave's value. Returns the count of differing calls
## per name (a struct). What stands in for Octave's functions is "none"
## during the run and restored after.
##
## This measures what the README's two sets rest on; it is not a pass/fail
## test, since the modules differ from Octave's functions on purpose.
function counts = compare_shadowing (names)
  before = exactmex_shadow ();
  restore = onCleanup (@() exactmex_shadow (before));
  exactmex_shadow ("all");
  if (nargin < 1)
    names = exactmex_shadow ();
  endif
  exactmex_shadow ("none");

  counts = struct ();
  for name = names
    name = name{1};
    module = exactmex_module (name);
    octave = str2func (name);
    shown = 0;
    count = 0;
    for call = calls_for (name)
      [args, nout] = deal (call{1}{:});
      a = outcome (module, args, nout);
      b = outcome (octave, args, nout);
      why = difference (a, b);
      if (! isempty (why))
        count += 1;
        if (shown < 6)
          printf ("%s(%s): %s\n", name, describe_args (args), why);
          shown += 1;
        endif
      endif
    endfor
    printf ("== %s: %d differing calls\n", name, count);
    counts.(name) = count;
  endfor
endfunction

## The calls tried for a module: {arguments, number of outputs} pairs.
function calls = calls_for (name)
  reals = [0, -0, 1, -1, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 2, -2, 3, 0.1, ...
           pi, pi/2, -pi/2, 3*pi/2, 2*pi, 10, 100, 710, -745, 1e15, 1e22, ...
           1e-300, 4.9e-324, realmax, -realmax, 0.99999999, 1.0000001, ...
           Inf, -Inf, NaN];
  parts = [0, -0, 1, -1, 0.5, 2, -2, pi, 1e-20, 1e300, Inf, -Inf, NaN];
  [re, im] = ndgrid (parts, parts);
  grid = complex (re(:)', im(:)');
  others = {single([1.5 -2.5 NaN]), int8([-5 7]), true, "ab", sparse([0 2.5]), ...
            zeros(0, 3), zeros(3, 0, 2), [], reshape(-5.5:5.5, 2, 3, 2)};
  binary = any (strcmp (name, {"atan2", "mod", "rem", "xor", "complex", "pow2"}));
  calls = {};
  for x = num2cell (reals)
    calls{end+1} = {{x{1}}, 1};
  endfor
  calls{end+1} = {{reals}, 1};
  if (! strcmp (name, "gammaln") && ! any (strcmp (name, {"atan2", "mod", "rem", "xor"})))
    calls{end+1} = {{grid}, 1};
    for z = num2cell (grid)
      calls{end+1} = {{z{1}}, 1};
    endfor
  endif
  for x = others
    calls{end+1} = {x, 1};
  endfor
  if (strcmp (name, "log2"))
    calls{end+1} = {{reals}, 2};
    calls{end+1} = {{grid}, 2};
  endif
  if (binary)
    [x, y] = ndgrid ([reals, 0.2, -3, 7], [reals, 0.2, -3, 7]);
    calls{end+1} = {{x(:)', y(:)'}, 1};
    for k = 1:numel (x)
      calls{end+1} = {{x(k), y(k)}, 1};
    endfor
    shapes = {{zeros(0, 3), 5}, {5, zeros(0, 3)}, {zeros(0, 3), zeros(0, 3)}, ...
              {ones(2, 3), 4}, {ones(2, 1), [1 2 3]}, {ones(2, 3), ones(3, 2)}, ...
              {ones(2, 3, 2), 3}, {single(7), 2}, {int8(7), 2}, {7, int8(2)}, ...
              {true, 2}, {[1+2i 3], 2}, {"a", 2}, {sparse([1 0 3]), 2}};
    for s = shapes
      calls{end+1} = {s{1}, 1};
    endfor
    calls{end+1} = {{1, 2, 3}, 1};
  else
    calls{end+1} = {{1, 2}, 1};
  endif
  calls{end+1} = {{}, 1};
  calls{end+1} = {{1}, 3};
endfunction

## What a call gives: its outputs or its error.
function r = outcome (f, args, nout)
  r.error = "";
  r.out = {};
  try
    out = cell (1, nout);
    [out{:}] = f (args{:});
    r.out = out;
  catch err
    r.error = err.message;
  end_try_catch
endfunction

function why = difference (a, b)
  why = "";
  if (! isempty (a.error) || ! isempty (b.error))
    if (isempty (a.error))
      why = sprintf ("no error, Octave: error \"%s\"", b.error);
    elseif (isempty (b.error))
      why = sprintf ("error \"%s\", Octave answers", a.error);
    endif
    return;
  endif
  for k = 1:numel (a.out)
    x = a.out{k};
    y = b.out{k};
    if (! strcmp (class (x), class (y)) || ! isequal (size (x), size (y))
        || iscomplex (x) != iscomplex (y) || issparse (x) != issparse (y))
      why = sprintf ("%s %s%s, Octave: %s %s%s", class (x), mat2str (size (x)), complex_word (x),
                     class (y), mat2str (size (y)), complex_word (y));
      return;
    endif
    if (! isnumeric (x) && ! islogical (x))
      continue;
    endif
    bad = part_differs (real (x), real (y)) | part_differs (imag (x), imag (y));
    if (any (bad(:)))
      k = find (bad, 1);
      why = sprintf ("%s, Octave: %s (%d elements differ)", show (x(k)), show (y(k)), nnz (bad));
      return;
    endif
  endfor
endfunction

function word = complex_word (x)
  word = "";
  if (iscomplex (x))
    word = " complex";
  endif
endfunction

## Elements that differ by a special value, the sign of a zero, or more than
## one unit in the last place of Octave's value.
function bad = part_differs (x, y)
  x = full (double (x));
  y = full (double (y));
  both_nan = isnan (x) & isnan (y);
  same = (x == y & signbit (x) == signbit (y)) | both_nan;
  close_by = isfinite (x) & isfinite (y) & x != 0 & y != 0 & abs (x - y) <= eps (y);
  bad = ! (same | close_by);
endfunction

function text = show (v)
  if (iscomplex (v))
    text = sprintf ("%.17g%+.17gi", real (v), imag (v));
  else
    text = sprintf ("%.17g", double (v));
  endif
  text = strrep (text, "-0+", "-0+");
  if (! iscomplex (v) && v == 0 && signbit (v))
    text = "-0";
  endif
endfunction

function text = describe_args (args)
  parts = cellfun (@describe_arg, args, "uniformoutput", false);
  text = strjoin (parts, ", ");
endfunction

function text = describe_arg (v)
  if (numel (v) == 1 && isnumeric (v) && ! issparse (v) && isa (v, "double"))
    text = show (v);
  elseif (ischar (v))
    text = ["\"" v "\""];
  else
    text = sprintf ("%s %s%s%s", class (v), mat2str (size (v)), complex_word (v),
                    ifelse_text (issparse (v), " sparse", ""));
  endif
endfunction

function t = ifelse_text (c, a, b)
  if (c)
    t = a;
  else
    t = b;
  endif
endfunction
