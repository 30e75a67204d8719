## -*- texinfo -*-
## bench_accuracy (PINNED, MODULE_DIR, TABLE_FILE, CHART_FILE)
##
## The largest error in ulps of every module of MODULE_DIR that computes a
## rounded function, and of Octave's own function, on random samples of
## generic points and of the zones where formulas cancel, against MPFR
## (mpfrreference.mex: the exact function; for the functions whose rules
## fix the period 2*pi rounded to double, or that give complex acos the
## negated principal value below the real axis, also the module against its
## rule). Writes the markdown table to TABLE_FILE
## (and prints it) and the largest errors per function to CHART_FILE.
##
## Error of a real result: |y - f(x)| / ulp(f(x)), with f(x) carried to
## about 106 bits, so that a correctly rounded result shows at most 0.5.
## Error of a complex result: the larger of the two parts' errors, both in
## ulps of the larger part of f(x) (a part tiny beside the other is judged
## against the modulus). Samples whose exact result overflows are left out.
## Against a rule the figure is the distance to the rule's correctly rounded
## value, in whole ulps. Each row also counts the results that are not the
## correctly rounded value (of the exact function, and of the rule), gives
## the largest absolute error of the special functions (whose values pass
## through zero or follow a series of their own), states the inputs
## sampled, and says why a figure beyond one ulp is so.
function bench_accuracy (pinned, module_dir, table_file, chart_file)
  rand ("seed", 12);
  samples = 4000;
  table = fopen (table_file, "w");
  chart = fopen (chart_file, "w");
  emit (table, ["| function | input | zone | inputs sampled | module, ulps | module: not correctly rounded " ...
                "| module against its rule, ulps | against the rule: not correctly rounded | Octave, ulps " ...
                "| absolute error: module / Octave | relative error: module / Octave | why the module's error is large |\n"]);
  emit (table, "|---|---|---|---|--:|--:|--:|--:|--:|--:|--:|---|\n");
  notes = {};
  per_function = cell (0, 3);
  for entry = accuracy_table (pinned)
    if (! exist (fullfile (module_dir, [entry.name ".mex"]), "file"))
      continue;
    endif
    worst = [0 NaN 0];
    counts = [0 0 0 0];   # not correctly rounded and samples: exact, rule
    for z = 1:size (entry.zones, 1)
      [form, zone, make, inputs] = entry.zones{z, :};
      x = make (samples);
      args = {x};
      if (strcmp (entry.name, "atan2"))
        args = {x(:, 1), x(:, 2)};
        [re, re_low, im, im_low] = mpfrreference ("exact", "atan2", x(:, 1)', x(:, 2)');
      else
        [re, re_low, im, im_low] = mpfrreference ("exact", entry.name, x.');
      endif
      module = struct ("worst", NaN, "wrong", NaN, "count", NaN, "absolute", NaN, "relative", NaN);
      [octave, rule] = deal (module);
      try
        y = feval (entry.name, args{:});
        module = error_of (y, re, re_low, im, im_low);
      catch problem
        printf ("%s (%s, %s): %s\n", entry.name, form, zone, problem.message);
      end_try_catch
      try
        octave = error_of (entry.builtin (args{:}), re, re_low, im, im_low);
      catch
      end_try_catch
      if (any (strcmp (form, entry.rules)) && ! isnan (module.worst))
        [rr, ~, ri] = mpfrreference ("rule", entry.name, x.');
        rule = error_of (y, rr, 0 * rr, ri, 0 * ri, true);
      endif
      [absolute, relative] = deal ("-");
      if (entry.absolute)
        absolute = [error_text(module.absolute) " / " error_text(octave.absolute)];
        relative = [error_text(module.relative) " / " error_text(octave.relative)];
      endif
      why = "";
      if (module.worst > 1)
        reason = entry.why (form, zone);
        if (! isempty (reason))
          n = find (strcmp (reason{2}, notes), 1);
          if (isempty (n))
            notes{end + 1} = reason{2};
            n = numel (notes);
          endif
          why = sprintf ("%s (note %d)", reason{1}, n);
        endif
      endif
      emit (table, sprintf ("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", ...
                            entry.name, form, zone, inputs, ulps_text (module.worst), count_text (module), ...
                            ulps_text (rule.worst), count_text (rule), ulps_text (octave.worst), ...
                            absolute, relative, why));
      worst = [max(worst(1), module.worst), max(worst(2), rule.worst), max(worst(3), octave.worst)];
      found = [module.wrong, module.count, rule.wrong, rule.count];
      counts(! isnan (found)) += found(! isnan (found));
    endfor
    exact_count = count_text (struct ("wrong", counts(1), "count", counts(2)));
    rule_count = count_text (struct ("wrong", counts(3), "count", counts(4)));
    per_function(end + 1, :) = {entry.name, exact_count, rule_count};
    if (counts(4) == 0)
      per_function{end, 3} = "-";
    endif
    fputs (chart, strrep (sprintf ("%s %g %g %g\n", entry.name, worst(1), worst(2), worst(3)), "NaN", "?"));
  endfor
  emit (table, "\nNot correctly rounded, per function: of all the samples of its zones, how many results are not ");
  emit (table, "the double nearest the exact value, and (where the rules define another function) not the ");
  emit (table, "double nearest the rule's value.\n\n");
  emit (table, "| function | not correctly rounded | against the rule |\n|---|--:|--:|\n");
  for k = 1:rows (per_function)
    emit (table, sprintf ("| %s | %s | %s |\n", per_function{k, :}));
  endfor
  emit (table, "\nWhy an error is beyond one ulp:\n\n");
  for n = 1:numel (notes)
    emit (table, sprintf ("%d. %s\n", n, notes{n}));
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

function text = error_text (e)
  if (isnan (e))
    text = "-";
  else
    text = sprintf ("%.2g", e);
  endif
endfunction

function text = count_text (measured)
  if (isnan (measured.wrong))
    text = "-";
  else
    text = sprintf ("%d of %d", measured.wrong, measured.count);
  endif
endfunction

## The errors of the results y (see the header) on the samples whose exact
## result is finite: worst, the largest error in ulps (whole ulps against a
## rounded reference when whole is true); wrong, how many of the count
## results differ from the correctly rounded value re + i im; absolute and
## relative, the largest absolute error and the largest relative one.
function measured = error_of (y, re, re_low, im, im_low, whole)
  y = y(:).';
  finite = isfinite (re) & isfinite (im);
  yr = real (y);
  yi = imag (y);
  scale = eps (max (builtin ("abs", re), builtin ("abs", im)));
  distance = max (builtin ("abs", (yr - re) - re_low), builtin ("abs", (yi - im) - im_low));
  distance(isnan (distance)) = Inf;
  e = distance ./ scale;
  if (nargin > 5 && whole)
    e = builtin ("ceil", e - 1e-9);
  endif
  measured.worst = max ([0, e(finite)]);
  measured.wrong = sum (finite & (yr != re | yi != im));
  measured.count = sum (finite);
  measured.absolute = max ([0, distance(finite)]);
  relative = distance ./ builtin ("abs", builtin ("complex", re, im));
  measured.relative = max ([0, relative(finite)]);
endfunction

## One entry per function: its name, Octave's counterpart, the forms with a
## rule reference, the zones {form, zone name, generator (N) -> samples,
## the inputs in words}, whether the absolute error is shown, and why
## (FORM, ZONE) -> the reason of an error beyond one ulp, {in a few words,
## in full} (empty: none).
function zone_tables = accuracy_table (pinned)
  zone_tables = struct ("name", {}, "builtin", {}, "rules", {}, "zones", {}, "absolute", {}, "why", {});
  circular_zones = {
    "real", "generic", @(n) log_uniform (-30, 3, n, true), "x = +-2^e, e uniform in [-30, 3)";
    "real", "near zeros", @near_quarter_turns, "+-(k pi/2 + j ulps), k = 1..40, j = -8..8";
    "real", "large angles", @(n) log_uniform (20, 70, n, true), "x = +-2^e, e uniform in [20, 70)";
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true), "x = +-2^e, e uniform in [-1074, -30)";
  };
  complex_circular_zones = {
    "complex", "generic", @(n) builtin ("complex", uniform (-10, 10, n), uniform (-5, 5, n)), ...
      "x uniform in [-10, 10], y in [-5, 5]";
    "complex", "near zeros", @(n) builtin ("complex", near_quarter_turns (n), log_uniform (-60, -20, n, true)), ...
      "x as real near zeros, y = +-2^e, e uniform in [-60, -20)";
    "complex", "large angles", @(n) builtin ("complex", log_uniform (20, 70, n, true), uniform (-1, 1, n)), ...
      "x = +-2^e, e uniform in [20, 70), y uniform in [-1, 1]";
  };
  log_zones = {
    "real", "generic", @(n) log_uniform (-1074, 1024, n, false), "x = 2^e, e uniform in [-1074, 1024)";
    "real", "near 1", @(n) 1 + tiny_offsets (n), "x = 1 +- 2^-k, k uniform in [1, 52]";
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true)), ...
      "x, y = +-2^e, e uniform in [-500, 500)";
    "complex", "near the unit circle", @near_unit_circle, ...
      "(1 +- 2^-k) e^(i t), k uniform in [1, 52], t in [-pi, pi]";
  };
  hyperbolic_zones = {
    "real", "generic", @(n) log_uniform (-10, 9.4, n, true), "x = +-2^e, e uniform in [-10, 9.4)";
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true), "x = +-2^e, e uniform in [-1074, -30)";
    "complex", "generic", @(n) builtin ("complex", uniform (-10, 10, n), uniform (-10, 10, n)), ...
      "x, y uniform in [-10, 10]";
    "complex", "tiny", @(n) builtin ("complex", log_uniform (-60, -20, n, true), log_uniform (-60, -20, n, true)), ...
      "x, y = +-2^e, e uniform in [-60, -20)";
    "complex", "large angles", @(n) builtin ("complex", uniform (-2, 2, n), log_uniform (20, 60, n, true)), ...
      "x uniform in [-2, 2], y = +-2^e, e uniform in [20, 60)";
  };
  complex_generic = {"complex", "generic", ...
    @(n) builtin ("complex", log_uniform (-20, 20, n, true), log_uniform (-20, 20, n, true)), ...
    "x, y = +-2^e, e uniform in [-20, 20)"};
  near_branch_points = {"complex", "near +-1", ...
    @(n) builtin ("sign", uniform (-1, 1, n)) + builtin ("complex", tiny_offsets (n), tiny_offsets (n)), ...
    "+-1 + d1 + i d2, d = +-2^-k, k uniform in [1, 52]"};
  near_i = {"complex", "near +-i", ...
    @(n) builtin ("complex", tiny_offsets (n), builtin ("sign", uniform (-1, 1, n)) .* (1 + tiny_offsets (n))), ...
    "d1 +- i (1 + d2), d = +-2^-k, k uniform in [1, 52]"};
  tiny_real = {"real", "tiny", @(n) log_uniform (-1074, -30, n, true), "x = +-2^e, e uniform in [-1074, -30)"};

  circular_why = @(form, zone) period_why ();
  exp_period = @(form, zone) period_why ();
  no_reason = @(form, zone) {};

  zone_tables(end + 1) = zone_table ("sqrt", "sqrt", {}, {
    "real", "generic", @(n) log_uniform (-1074, 1024, n, false), "x = 2^e, e uniform in [-1074, 1024)";
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true)), ...
      "x, y = +-2^e, e uniform in [-500, 500)";
    "complex", "near the negative axis", @(n) builtin ("complex", -log_uniform (-10, 10, n, false), log_uniform (-60, -20, n, true)), ...
      "x = -2^e, e uniform in [-10, 10), y = +-2^e, e in [-60, -20)"});
  zone_tables(end + 1) = zone_table ("exp", "exp", {"complex"}, {
    "real", "generic", @(n) uniform (-745, 709, n), "x uniform in [-745, 709]";
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true), "x = +-2^e, e uniform in [-1074, -30)";
    "complex", "generic", @(n) builtin ("complex", uniform (-700, 700, n), uniform (-10, 10, n)), ...
      "x uniform in [-700, 700], y in [-10, 10]";
    "complex", "large angles", @(n) builtin ("complex", uniform (-5, 5, n), log_uniform (20, 60, n, true)), ...
      "x uniform in [-5, 5], y = +-2^e, e uniform in [20, 60)"}, exp_period);
  for name = {"log", "log2", "log10"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {}, log_zones);
  endfor
  pow2_file = pinned.pow2;
  zone_tables(end + 1) = zone_table ("pow2", pow2_file, {"complex"}, {
    "real", "generic", @(n) uniform (-1074, 1023, n), "x uniform in [-1074, 1023]";
    "real", "tiny", @(n) log_uniform (-1074, -30, n, true), "x = +-2^e, e uniform in [-1074, -30)";
    "complex", "generic", @(n) builtin ("complex", uniform (-50, 50, n), uniform (-50, 50, n)), ...
      "x, y uniform in [-50, 50]"}, ...
    @(form, zone) period_why ());
  for name = {"sin", "cos", "tan"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {"real", "complex"}, [circular_zones; complex_circular_zones], ...
                                       circular_why);
  endfor
  zone_tables(end + 1) = zone_table ("cis", @(x) builtin ("exp", 1i * x), {"real"}, circular_zones, circular_why);
  for name = {"sinh", "cosh", "tanh"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {"complex"}, hyperbolic_zones, exp_period);
  endfor
  for name = {"asin", "acos", "atanh"}
    why = no_reason;
    rules = {};
    if (strcmp (name{1}, "acos"))
      rules = {"complex"};
      why = @(form, zone) {"by design: -acos(z) below the real axis", ...
                           ["By design: below the real axis (y < 0) complex acos gives the negated " ...
                            "principal value, -acos(z), which has the same cosine; the principal value " ...
                            "has the other sign in both parts. Against that rule: the rule's columns."]};
    endif
    zone_tables(end + 1) = zone_table (name{1}, name{1}, rules, [{
      "real", "generic", @(n) uniform (-1, 1, n), "x uniform in [-1, 1]";
      "real", "near +-1", @(n) (1 - builtin ("abs", tiny_offsets (n)) / 2) .* builtin ("sign", uniform (-1, 1, n)), ...
        "+-(1 - 2^-k), k uniform in [2, 53]"};
      tiny_real; complex_generic; near_branch_points], why);
  endfor
  for name = {"atan", "asinh"}
    zone_tables(end + 1) = zone_table (name{1}, name{1}, {}, [{
      "real", "generic", @(n) log_uniform (-60, 60, n, true), "x = +-2^e, e uniform in [-60, 60)"};
      tiny_real; complex_generic; near_i]);
  endfor
  zone_tables(end + 1) = zone_table ("acosh", "acosh", {}, [{
    "real", "generic", @(n) 1 + log_uniform (-10, 60, n, false), "x = 1 + 2^e, e uniform in [-10, 60)";
    "real", "near 1", @(n) 1 + builtin ("abs", tiny_offsets (n)), "x = 1 + 2^-k, k uniform in [1, 52]"};
    complex_generic; near_branch_points]);
  zone_tables(end + 1) = zone_table ("atan2", "atan2", {}, {
    "real", "generic", @(n) [log_uniform(-30, 30, n, true), log_uniform(-30, 30, n, true)], ...
      "y, x = +-2^e, e uniform in [-30, 30)";
    "real", "tiny ratio", @(n) [log_uniform(-1074, -60, n, true), uniform(-2, 2, n)], ...
      "y = +-2^e, e uniform in [-1074, -60), x uniform in [-2, 2]"});
  zone_tables(end + 1) = zone_table ("abs", "abs", {}, {
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true)), ...
      "x, y = +-2^e, e uniform in [-500, 500)";
    "complex", "one part tiny", @(n) builtin ("complex", log_uniform (-10, 10, n, true), log_uniform (-60, -30, n, true)), ...
      "x = +-2^e, e in [-10, 10), y = +-2^e, e in [-60, -30)"});
  zone_tables(end + 1) = zone_table ("angle", "angle", {}, {
    "complex", "generic", @(n) builtin ("complex", log_uniform (-500, 500, n, true), log_uniform (-500, 500, n, true)), ...
      "x, y = +-2^e, e uniform in [-500, 500)";
    "complex", "near the axes", @(n) builtin ("complex", log_uniform (-10, 10, n, true), log_uniform (-60, -30, n, true)), ...
      "x = +-2^e, e in [-10, 10), y = +-2^e, e in [-60, -30)"});
  zone_tables(end + 1) = zone_table ("gammaln", "gammaln", {}, {
    "real", "generic", @(n) log_uniform (-30, 30, n, false), "x = 2^e, e uniform in [-30, 30)";
    "real", "near 1 and 2", @(n) 1 + (uniform (0, 1, n) > 0.5) + tiny_offsets (n), ...
      "x = 1 or 2, +- 2^-k, k uniform in [1, 52]";
    "real", "from 3 on", @(n) 3 * log_uniform (0, 28, n, false), "x = 3 2^e, e uniform in [0, 28)"}, ...
    @gammaln_reason, true);
  polygamma_why = @(form, zone) polygamma_reason (zone);
  zone_tables(end + 1) = zone_table ("trigamma", @(x) psi (1, x), {}, {
    "real", "generic", @(n) log_uniform (-20, 10, n, false), "x = 2^e, e uniform in [-20, 10)";
    "real", "negative", @negative_non_integers, "x uniform in [-50, -0.01], not an integer"}, polygamma_why, true);
  zone_tables(end + 1) = zone_table ("tetragamma", @(x) psi (2, x), {}, {
    "real", "generic", @(n) log_uniform (-20, 10, n, false), "x = 2^e, e uniform in [-20, 10)";
    "real", "negative", @negative_non_integers, "x uniform in [-50, -0.01], not an integer"}, polygamma_why, true);
endfunction

## Why gammaln is far from the exact function in ZONE.
function reason = gammaln_reason (form, zone)
  if (strcmp (zone, "from 3 on"))
    reason = {"the series' own error", ...
              ["gammaln from 3 on: the Lanczos series (shift 5, six terms) in double precision has an " ...
               "error of its own."]};
  else
    reason = {"zeros at 1 and 2; the series' own error", ...
              ["gammaln: ln Gamma is 0 at 1 and 2, so next to them (the generic zone includes them) " ...
               "the small absolute error of the Lanczos series is a large relative one."]};
  endif
endfunction

## Why trigamma and tetragamma are far from the exact function in ZONE.
function reason = polygamma_reason (zone)
  if (strcmp (zone, "negative"))
    reason = {"the reflection next to poles and zeros", ...
              ["trigamma and tetragamma of negative x: the reflection takes sin(pi x) (and cos(pi x)) of " ...
               "the rounded product pi x, an error that grows beside sin(pi x) next to the poles (and " ...
               "beside tetragamma's value next to its zeros between them); 1 - x then follows the " ...
               "series of positive x."]};
  else
    reason = {"the series stopped early, from x = 8", ...
              ["trigamma and tetragamma of positive x: the asymptotic series, stopped after its 1/x^11 " ...
               "term (1/x^12 for tetragamma), is used from x = 8 on, where the first term left out is " ...
               "largest beside the value; smaller x reach it by the recurrence."]};
  endif
endfunction

## Why the functions with the period 2*pi rounded to double are far from
## the exact function.
function reason = period_why ()
  reason = {"by design: the period 2*pi_d", ...
            ["By design: the rules take the double 2*pi = 6.283185307179586 (2pi_d) as the " ...
             "period, 2.4e-16 below 2 pi: they compute with the angle t 2pi/2pi_d, larger by " ...
             "about 3.9e-17 t, so near the zeros of sine and cosine and at large angles the result " ...
             "is far from the exact function, by as much as the figures show. Against that rule: " ...
             "the rule's columns. The angle is x for sin, cos, tan and cis, the imaginary part y for " ...
             "exp, sinh, cosh and tanh, y ln 2 for pow2."]};
endfunction

function s = zone_table (name, builtin_of, rules, zones, why, absolute)
  if (ischar (builtin_of))
    builtin_name = builtin_of;
    builtin_of = @(varargin) builtin (builtin_name, varargin{:});
  endif
  if (nargin < 5)
    why = @(form, zone) {};
  endif
  if (nargin < 6)
    absolute = false;
  endif
  s = struct ("name", name, "builtin", builtin_of, "rules", {rules}, "zones", {zones}, ...
              "absolute", absolute, "why", why);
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
