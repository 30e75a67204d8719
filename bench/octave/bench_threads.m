## -*- texinfo -*-
## bench_threads (NATIVE_DIR, NAMES, SIZES, COUNTS)
##
## The opt-in parallel mode (EXACTMEX_THREADS) measured: each elementwise
## module of NAMES in NATIVE_DIR (the native functions) called on typical
## real and complex arguments of each of SIZES elements, with each thread
## count of COUNTS in turn (set through setenv before its calls, so each
## call reads it), the counts taking turns call by call. Prints, per module,
## form and size, the median ns per element of each count and its speed
## against the first count. The thresholds of gateway/parallel.h were set
## from such runs: below a threshold every count must time the same (no
## threads are started), just above it more threads must not be slower.
##
## Example: bench_threads ("build/octave-native", {"exp", "abs"}, [1e4 1e5 1e7], [1 2 4 8])
function bench_threads (native_dir, names, sizes, counts)
  warning ("off", "Octave:shadowed-function");
  addpath (native_dir);
  rand ("seed", 12);
  printf ("%-7s %-7s %9s", "module", "input", "N");
  printf (" | %7s", arrayfun (@(c) sprintf ("%d thr", c), counts, "UniformOutput", false){:});
  printf (" | speed against %d thread(s)\n", counts(1));
  for k = 1:numel (names)
    name = names{k};
    for form = {"real", "complex"}
      for n = sizes
        a = typical (name, n, form{1});
        if (isempty (a))
          continue;
        endif
        ns = time_counts (name, a, n, counts);
        printf ("%-7s %-7s %9d", name, form{1}, n);
        printf (" | %7.2f", ns);
        printf (" | %s\n", sprintf ("%.2f ", ns(1) ./ ns));
      endfor
    endfor
  endfor
  unsetenv ("EXACTMEX_THREADS");
endfunction

## Arguments where the module computes, not where a special value or a
## hand-off answers: empty where the module takes no such form.
function a = typical (name, n, form)
  x = 2 * rand (n, 1) - 1;
  switch (name)
    case {"sqrt", "log", "log2", "log10"}
      x = abs (x) + 0.5;
    case "acosh"
      x = 1 + 10 * abs (x);
    case {"cis", "mod", "rem", "atan2", "complex", "pow2", "xor", "lxor"}
      if (strcmp (form, "complex") && ! any (strcmp (name, {"xor", "lxor"})))
        a = {};
        return;
      endif
  endswitch
  if (strcmp (form, "complex"))
    x = builtin ("complex", x, 2 * rand (n, 1) - 1);
  endif
  switch (name)
    case {"mod", "rem", "atan2", "complex", "xor", "lxor"}
      a = {x, flipud(x) + 0.25};
    otherwise
      a = {x};
  endswitch
endfunction

## Median ns per element of the module on a, with each thread count.
function ns = time_counts (name, a, n, counts)
  runs = 7;
  calls = max (1, builtin ("round", 1e6 / n));
  times = zeros (numel (counts), runs);
  for r = 0:runs
    for c = 1:numel (counts)
      setenv ("EXACTMEX_THREADS", num2str (counts(c)));
      kept = cell (1, calls);
      t0 = tic;
      for b = 1:calls
        kept{b} = feval (name, a{:});
      endfor
      t = toc (t0);
      if (r > 0)
        times(c, r) = t;
      endif
      clear kept;
    endfor
  endfor
  ns = sort (times, 2)(:, (runs + 1) / 2)' / (calls * n) * 1e9;
endfunction
