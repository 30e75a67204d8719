## -*- texinfo -*-
## failed = native_matches_mex (MEX_DIR, NATIVE_DIR)
##
## Runs the elementwise modules of both Octave builds on arrays long enough
## to span many of the native front end's chunks, with special values and
## values in every operand layout, and prints "N passed, N failed": the
## results must agree bit for bit, in class, shape and complexity.
function failed = native_matches_mex (mex_dir, native_dir)
  warning ("off", "Octave:shadowed-function");
  n = 5001;
  base = [0, -0, 1, -1, 0.5, -2.5, 3, 1e300, -1e-300, Inf, -Inf, NaN, pi];
  x = [base, randn(1, n)];
  xlate = [abs(randn(1, n)), -4];  # complex only from the last element on
  z = complex (x, [randn(1, n), base]);
  unary = {"sqrt", "exp", "log", "log2", "log10", "pow2", "sin", "cos", "tan", "cis", ...
           "sinh", "cosh", "tanh", "asin", "acos", "atan", "asinh", "acosh", "atanh", ...
           "round", "ceil", "floor", "fix", "abs", "angle", "sign", "complex"};
  binary = {"atan2", "mod", "rem", "complex", "xor", "lxor", "pow2"};
  calls = {};
  for k = 1:numel (unary)
    calls(end + 1, :) = {unary{k}, {x}, 1};
    calls(end + 1, :) = {unary{k}, {xlate}, 1};
    calls(end + 1, :) = {unary{k}, {reshape(z, 2, [])}, 1};
  endfor
  calls(end + 1, :) = {"cis", {x}, 2};
  for k = 1:numel (binary)
    calls(end + 1, :) = {binary{k}, {x, fliplr(x)}, 1};
    calls(end + 1, :) = {binary{k}, {2.5, x}, 1};
    calls(end + 1, :) = {binary{k}, {x, -3}, 1};
  endfor
  calls(end + 1, :) = {"xor", {z, fliplr(z)}, 1};
  calls(end + 1, :) = {"lxor", {1i, z}, 1};
  calls(end + 1, :) = {"complex", {x, fliplr(x)}, 2};
  ## Longer than one run between two looks for an interrupt (2^18 elements):
  ## values and the on-demand imaginary plane across the runs' borders.
  long = [randn(1, 2^18 + 3), -4, abs(randn(1, 2^18))];
  calls(end + 1, :) = {"sqrt", {long}, 1};
  calls(end + 1, :) = {"sin", {long}, 1};
  calls(end + 1, :) = {"mod", {long, 0.7}, 1};

  expected = run_all (calls, mex_dir);
  actual = run_all (calls, native_dir);
  passed = 0;
  failed = 0;
  for k = 1:rows (calls)
    if (same_bits (expected{k}, actual{k}))
      passed += 1;
    else
      failed += 1;
      printf ("%s with %d input(s), %d output(s): native differs from mex\n", calls{k, 1}, numel (calls{k, 2}),
              calls{k, 3});
    endif
  endfor
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## Every call's outputs (or error message) with DIR first on the path.
function results = run_all (calls, dir)
  addpath (dir);
  names = unique (calls(:, 1));
  clear (names{:});
  results = cell (rows (calls), 1);
  for k = 1:rows (calls)
    out = cell (1, calls{k, 3});
    try
      [out{:}] = feval (calls{k, 1}, calls{k, 2}{:});
    catch err
      out = {err.message};
    end_try_catch
    results{k} = out;
  endfor
  rmpath (dir);
  clear (names{:});
endfunction

function same = same_bits (a, b)
  same = numel (a) == numel (b);
  for k = 1:numel (a)
    if (! same)
      return;
    endif
    p = a{k};
    q = b{k};
    same = strcmp (class (p), class (q)) && isequal (size (p), size (q)) && iscomplex (p) == iscomplex (q);
    if (same && isfloat (p))
      same = isequal (typecast (real (p(:)), "uint64"), typecast (real (q(:)), "uint64")) ...
             && isequal (typecast (imag (p(:)), "uint64"), typecast (imag (q(:)), "uint64"));
    elseif (same)
      same = isequal (p, q);
    endif
  endfor
endfunction
