## -*- texinfo -*-
## failed = parallel_mode (MODULE_DIR, PROBE_DIR)
##
## The opt-in parallel mode inside a running Octave: EXACTMEX_THREADS set
## and unset with setenv and unsetenv takes effect at the next call. The
## test module threadprobe of PROBE_DIR returns the thread of each element,
## so the count of its distinct values is the count of threads the call ran
## on: one while the variable is unset, empty, 1 or not a count, and for a
## call below the threshold; the count asked for (cut to the processors)
## above it, each thread on one contiguous part. The modules of MODULE_DIR
## give the same bits with every count. Prints "N passed, N failed".
function failed = parallel_mode (module_dir, probe_dir)
  warning ("off", "Octave:shadowed-function");
  unsetenv ("EXACTMEX_THREADS");
  addpath (probe_dir);
  passed = 0;
  failed = 0;
  large = zeros (1, 1e6);

  ## {what, EXACTMEX_THREADS (or [] for unset), elements, threads expected}
  settings = {"unset", [], large, 1;
              "two", "2", large, 2;
              "empty", "", large, 1;
              "one", "1", large, 1;
              "not a count", "two", large, 1;
              "two, below the threshold", "2", zeros(1, 1000), 1;
              "three", "3", large, 3};
  processors = nproc ("all");
  for k = 1:rows (settings)
    [what, value, x, expected] = settings{k, :};
    if (isempty (value) && ! ischar (value))
      unsetenv ("EXACTMEX_THREADS");
    else
      setenv ("EXACTMEX_THREADS", value);
    endif
    y = threadprobe (x);
    threads = numel (unique (y));
    ## each thread's elements in one contiguous part
    parts = 1 + nnz (diff (y));
    ok = threads == min (expected, processors) && parts == threads;
    [passed, failed] = tally (ok, passed, failed, sprintf ("%s: %d threads in %d parts", what, threads, parts));
  endfor
  setenv ("EXACTMEX_THREADS", "1000000");
  threads = numel (unique (threadprobe (large)));
  [passed, failed] = tally (threads >= min (2, processors) && threads <= processors, passed, failed, ...
                            sprintf ("a count above the processors: %d threads", threads));
  unsetenv ("EXACTMEX_THREADS");
  rmpath (probe_dir);

  ## The modules' bits with every count.
  addpath (module_dir);
  n = 2e5 + 3;
  x = [randn(1, n - 5), -0, Inf, NaN, 1e300, -2];
  positive = abs (randn (1, n));
  negative_top = positive;
  negative_top(end - 2) = -3;
  negative_bottom = positive;
  negative_bottom(2) = -3;
  z = complex (randn (1, n), randn (1, n));
  nearly_real = complex (positive, [zeros(1, n - 1), 0.5]);
  ## complex storage whose results are all real
  real_in_complex = complex (positive, zeros (1, n));
  calls = {"sqrt", {negative_top}, 1; "sqrt", {negative_bottom}, 1; "log", {negative_top}, 1;
           "log", {negative_bottom}, 1; "sqrt", {real_in_complex}, 1; "acosh", {x}, 1; "asin", {nearly_real}, 1; "exp", {z}, 1;
           "sin", {x}, 1; "atan", {z}, 1; "tanh", {nearly_real}, 1; "abs", {z}, 1; "round", {z}, 1;
           "cis", {x}, 2; "log2", {x}, 2; "mod", {2.5, x}, 1; "rem", {x, 0.3}, 1; "atan2", {z, 2}, 1;
           "pow2", {x, 3}, 1; "complex", {x, positive}, 1; "xor", {z, nearly_real}, 1; "lxor", {1i, z}, 1};
  for k = 1:rows (calls)
    [name, args, outputs] = calls{k, :};
    setenv ("EXACTMEX_THREADS", "1");
    one = cell (1, outputs);
    [one{:}] = feval (name, args{:});
    for threads = {"2", "3", "4", "7"}
      setenv ("EXACTMEX_THREADS", threads{1});
      split = cell (1, outputs);
      [split{:}] = feval (name, args{:});
      [passed, failed] = tally (same_bits (one, split), passed, failed, ...
                                sprintf ("%s of %d operand(s) on %s threads", name, numel (args), threads{1}));
    endfor
  endfor
  unsetenv ("EXACTMEX_THREADS");
  rmpath (module_dir);
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

function [passed, failed] = tally (ok, passed, failed, what)
  if (ok)
    passed += 1;
  else
    failed += 1;
    printf ("FAILED  %s\n", what);
  endif
endfunction

## The same class, size, complexity and bits in every output.
function same = same_bits (a, b)
  same = true;
  for k = 1:numel (a)
    x = a{k};
    y = b{k};
    same = same && strcmp (class (x), class (y)) && isequal (size (x), size (y)) ...
           && iscomplex (x) == iscomplex (y);
    if (! same)
      return;
    endif
    if (isfloat (x))
      same = isequal (typecast (real (x)(:), "uint64"), typecast (real (y)(:), "uint64")) ...
             && isequal (typecast (imag (x)(:), "uint64"), typecast (imag (y)(:), "uint64"));
    else
      same = isequal (x, y);
    endif
  endfor
endfunction
