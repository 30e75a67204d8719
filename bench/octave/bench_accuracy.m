## -*- texinfo -*-
## bench_accuracy (PINNED, MODULE_DIR, TABLE_FILE, CHART_FILE)
##
## The largest error in ulps of every module of MODULE_DIR that computes a
## rounded function, and of Octave's own function, on random samples of
## generic points and of the zones where formulas cancel, against MPFR
## (mpfrreference.mex: the exact function; for the functions whose rules
## fix the period 2*pi rounded to double, or the extended square root, also
## the module against its rule). Writes the markdown table to TABLE_FILE
## (and prints it) and the largest errors per function to CHART_FILE.
##
## Error of a real result: |y - f(x)| / ulp(f(x)), with f(x) carried to
## about 106 bits, so that a correctly rounded result shows at most 0.5.
## Error of a complex result: the larger of the two parts' errors, both in
## ulps of the larger part of f(x) (a part tiny beside the other is judged
## against the modulus). Samples whose exact result overflows are left out.
## Against a rule the figure is the distance to the rule's correctly rounded
## value, in whole ulps.
function bench_accuracy (pinned, module_dir, table_file, chart_file)
  rand ("seed", 12);
  samples = 4000;
  table = fopen (table_file, "w");
  chart = fopen (chart_file, "w");
  emit (table, "| function | input | zone | module | module against its rule | Octave |\n");
  emit (table, "|---|---|---|--:|--:|--:|\n");
  for entry = accuracy_table (pinned)
    if (! exist (fullfile (module_dir, [entry.name ".mex"]), "file"))
      continue;
    endif
    worst = [0 NaN 0];
    for z = 1:size (entry.zones, 1)
      [form, zone, make] = entry.zones{z, :};
      x = make (samples);
      args = {x};
      if (strcmp (entry.name, "atan2"))
        args = {x(:, 1), x(:, 2)};
        [re, re_low, im, im_low] = mpfrreference ("exact", "atan2", x(:, 1)', x(:, 2)');
      else
        [re, re_low, im, im_low] = mpfrreference ("exact", entry.name, x.');
      endif
      [module_error, builtin_error, rule_error] = deal (NaN);
      try
        module_error = error_of (feval (entry.name, args{:}), re, re_low, im, im_low);
      catch problem
        printf ("%s (%s, %s): %s\n", entry.name, form, zone, problem.message);
      end_try_catch
      try
        builtin_error = error_of (entry.builtin (args{:}), re, re_low, im, im_low);
      catch
      end_try_catch
      if (any (strcmp (form, entry.rules)) && ! isnan (module_error))
        [rr, ~, ri] = mpfrreference ("rule", entry.name, x.');
        rule_error = error_of (feval (entry.name, args{:}), rr, 0 * rr, ri, 0 * ri, true);
      endif
      emit (table, sprintf ("| %s | %s | %s | %s | %s | %s |\n", entry.name, form, zone, ...
                            ulps_text (module_error), ulps_text (rule_error), ulps_text (builtin_error)));
      worst = [max(worst(1), module_error), max(worst(2), rule_error), max(worst(3), builtin_error)];
    endfor
    fputs (chart, strrep (sprintf ("%s %g %g %g\n", entry.name, worst(1), worst(2), worst(3)), "NaN", "?"));
  endfor
  fclose (table);
  fclose (chart);
endfunction

function emit (file, text)
  fputs (file, text);
  fputs (stdout, text);
  fflush (stdout);
endfunction

function text = ulps_text (e)
  if (isnan (e))
    text = "-";
  elseif (isinf (e))
    text = "Inf";
  elseif (e < 10)
    text = sprintf ("%.2f", e);
  else
    text = sprintf ("%.3g", e);
  endif
endfunction

## The largest error of the results y (see the header); whole ulps against
## a rounded reference when whole is true.
function worst = error_of (y, re, re_low, im, im_low, whole)
  y = y(:).';
  finite = isfinite (re) & isfinite (im);
  yr = real (y);
  yi = imag (y);
  scale = eps (max (builtin ("abs", re), builtin ("abs", im)));
  e = max (builtin ("abs", (yr - re) - re_low), builtin ("abs", (yi - im) - im_low)) ./ scale;
  e(isnan (e)) = Inf;
  if (nargin > 5 && whole)
    e = builtin ("ceil", e - 1e-9);
  endif
  worst = max ([0, e(finite)]);
endfunction

## One entry per function: its name, Octave's counterpart, the forms with a
## rule reference, and the zones {form, zone name, generator (N) -> samples}.
function zone_tables = accuracy_table (pinned)
  zone_tables = struct ("name", {}, "builtin", {}, "rules", {}, "zones", {});
  circular_zones = {
    "real", "generic", @(n) log_uniform (-30, 3, n, true);
    "real", "near zeros", @near_quarter_turns;
    "real", "large angles", @(n) log_uniform (20, 70, n, true);
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true);
  };
  complex_circular_zones = {
    "complex", "generic", @(n) builtin ("complex", uniform (-10, 10, n), uniform (-5, 5, n));
    "complex", "near zeros", @(n) builtin ("complex", near_quarter_turns (n), log_uniform (-60, -20, n, true));
    "complex", "large angles", @(n) builtin ("complex", log_uniform (20, 70, n, true), uniform (-1, 1, n));
  };
  log_zones = {
    "real", "generic", @(n) log_uniform (-1074, 1024, n, false);
    "real", "near 1", @(n) 1 + tiny_offsets (n);
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true));
    "complex", "near the unit circle", @near_unit_circle;
  };
  hyperbolic_zones = {
    "real", "generic", @(n) log_uniform (-10, 9.4, n, true);
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true);
    "complex", "generic", @(n) builtin ("complex", uniform (-10, 10, n), uniform (-10, 10, n));
    "complex", "tiny", @(n) builtin ("complex", log_uniform (-60, -20, n, true), log_uniform (-60, -20, n, true));
    "complex", "large angles", @(n) builtin ("complex", uniform (-2, 2, n), log_uniform (20, 60, n, true));
  };
  complex_generic = {"complex", "generic", @(n) builtin ("complex", log_uniform (-20, 20, n, true), log_uniform (-20, 20, n, true))};
  near_branch_points = {"complex", "near +-1", @(n) builtin ("sign", uniform (-1, 1, n)) + builtin ("complex", tiny_offsets (n), tiny_offsets (n))};
  near_i = {"complex", "near +-i", @(n) builtin ("complex", tiny_offsets (n), builtin ("sign", uniform (-1, 1, n)) .* (1 + tiny_offsets (n)))};
  tiny_real = {"real", "tiny", @(n) log_uniform (-1074, -30, n, true)};

  zone_tables(end + 1) = zone_table ("sqrt", "sqrt", {}, {
    "real", "generic", @(n) log_uniform (-1074, 1024, n, false);
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true));
    "complex", "near the negative axis", @(n) builtin ("complex", -log_uniform (-10, 10, n, false), log_uniform (-60, -20, n, true))});
  zone_tables(end + 1) = zone_table ("exp", "exp", {"complex"}, {
    "real", "generic", @(n) uniform (-745, 709, n);
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true);
    "complex", "generic", @(n) builtin ("complex", uniform (-700, 700, n), uniform (-10, 10, n));
    "complex", "large angles", @(n) builtin ("complex", uniform (-5, 5, n), log_uniform (20, 60, n, true))});
  for name = {"log", "log2", "log10"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {}, log_zones);
  endfor
  pow2_file = pinned.pow2;
  zone_tables(end + 1) = zone_table ("pow2", pow2_file, {}, {
    "real", "generic", @(n) uniform (-1074, 1023, n);
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true);
    "complex", "generic", @(n) builtin ("complex", uniform (-50, 50, n), uniform (-50, 50, n))});
  for name = {"sin", "cos", "tan"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {"real", "complex"}, [circular_zones; complex_circular_zones]);
  endfor
  zone_tables(end + 1) = zone_table ("cis", @(x) builtin ("exp", 1i * x), {"real"}, circular_zones);
  for name = {"sinh", "cosh", "tanh"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {"complex"}, hyperbolic_zones);
  endfor
  for name = {"asin", "acos", "atanh"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {}, [{
      "real", "generic", @(n) uniform (-1, 1, n);
      "real", "near +-1", @(n) (1 - builtin ("abs", tiny_offsets (n)) / 2) .* builtin ("sign", uniform (-1, 1, n))};
      tiny_real; complex_generic; near_branch_points]);
  endfor
  for name = {"atan", "asinh"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {}, [{
      "real", "generic", @(n) log_uniform (-60, 60, n, true)};
      tiny_real; complex_generic; near_i]);
  endfor
  zone_tables(end + 1) = zone_table ("acosh", "acosh", {}, [{
    "real", "generic", @(n) 1 + log_uniform (-10, 60, n, false);
    "real", "near 1", @(n) 1 + builtin ("abs", tiny_offsets (n))};
    complex_generic; near_branch_points]);
  zone_tables(end + 1) = zone_table ("atan2", "atan2", {}, {
    "real", "generic", @(n) [log_uniform(-30, 30, n, true), log_uniform(-30, 30, n, true)];
    "real", "tiny ratio", @(n) [log_uniform(-1074, -60, n, true), uniform(-2, 2, n)]});
  zone_tables(end + 1) = zone_table ("abs", "abs", {}, {
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true));
    "complex", "one part tiny", @(n) builtin ("complex", log_uniform (-10, 10, n, true), log_uniform (-60, -30, n, true))});
  zone_tables(end + 1) = zone_table ("angle", "angle", {}, {
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true));
    "complex", "near the axes", @(n) builtin ("complex", log_uniform (-10, 10, n, true), log_uniform (-60, -30, n, true))});
  zone_tables(end + 1) = zone_table ("gammaln", "gammaln", {}, {
    "real", "generic", @(n) log_uniform (-30, 30, n, false);
    "real", "near 1 and 2", @(n) 1 + (uniform (0, 1, n) > 0.5) + tiny_offsets (n)});
  zone_tables(end + 1) = zone_table ("trigamma", @(x) psi (1, x), {}, {
    "real", "generic", @(n) log_uniform (-20, 10, n, false);
    "real", "negative", @negative_non_integers});
  zone_tables(end + 1) = zone_table ("tetragamma", @(x) psi (2, x), {}, {
    "real", "generic", @(n) log_uniform (-20, 10, n, false);
    "real", "negative", @negative_non_integers});
endfunction

function s = zone_table (name, builtin_of, rules, zones)
  if (ischar (builtin_of))
    builtin_name = builtin_of;
    builtin_of = @(varargin) builtin (builtin_name, varargin{:});
  endif
  s = struct ("name", name, "builtin", builtin_of, "rules", {rules}, "zones", {zones});
endfunction

function x = uniform (lo, hi, n)
  x = lo + (hi - lo) * rand (n, 1);
endfunction

## Magnitudes 2^e with e uniform in [lo, hi), of random sign when signed.
function x = log_uniform (lo, hi, n, signed)
  x = 2 .^ uniform (lo, hi, n);
  if (signed)
    x = x .* builtin ("sign", rand (n, 1) - 0.5);
  endif
endfunction

## 2^-k with k uniform in [1, 52], random sign.
function d = tiny_offsets (n)
  d = log_uniform (-52, -1, n, true);
endfunction

## A few ulps from k pi/2, k = 1..40, of random sign.
function x = near_quarter_turns (n)
  x = builtin ("floor", uniform (1, 41, n)) * (pi / 2);
  steps = builtin ("floor", uniform (-8, 9, n));
  x = x + steps .* eps (x);
  x = x .* builtin ("sign", rand (n, 1) - 0.5);
endfunction

function z = near_unit_circle (n)
  z = (1 + tiny_offsets (n)) .* builtin ("exp", 1i * uniform (-pi, pi, n));
endfunction

function x = negative_non_integers (n)
  x = -uniform (0.01, 50, n);
  x(x == builtin ("round", x)) = -0.5;
endfunction
