## -*- texinfo -*-
## [rows, pinned] = bench_table ()
##
## What `make bench` times in Octave: one row per module name, with what an
## Octave user would call instead and how to make its arguments. Call it
## BEFORE the modules' folder is on the path: Octave's script files that
## modules shadow (pow2, xor) are taken here as function handles in PINNED,
## which keep pointing at Octave's own files once the modules shadow their
## names; built-in counterparts go through `builtin`.
##
## Fields of a row:
##   name         the module
##   counterpart  how the report names the counterpart
##   builtin      the counterpart's call as an expression of the argument
##                cell `a` (and of `pinned`); empty: no Octave counterpart
##   typical      handle (N, FORM) -> cell of arguments, typical values
##   hard         the same for a hard range (empty: none), and hardName
##   inputs       the arguments in words: {typical real, typical complex;
##                hard real, hard complex}
##   size_of      how N is counted when it is not the element count
##   complexForm  whether the generators make a complex form too
##   elementwise  whether the module is one of the elementwise functions
function [rows, pinned] = bench_table ()
  pinned = struct ("pow2", @pow2, "xor", @xor);
  rows = struct ("name", {}, "counterpart", {}, "builtin", {}, "typical", {}, ...
                 "hard", {}, "hardName", {}, "inputs", {}, "size_of", {}, "complexForm", {}, ...
                 "elementwise", {});

  ## The elementwise functions of one argument, against the built-in of
  ## the same name.
  unary = {
    "sqrt",  [0 1e6],    [],                 "";
    "exp",   [-10 10],   [],                 "";
    "log",   [1e-3 1e6], @near_one,          "near 1";
    "log2",  [1e-3 1e6], @near_one,          "near 1";
    "log10", [1e-3 1e6], @near_one,          "near 1";
    "sin",   [-10 10],   @large_angles,      "large angles";
    "cos",   [-10 10],   @large_angles,      "large angles";
    "tan",   [-10 10],   @large_angles,      "large angles";
    "sinh",  [-10 10],   @tiny,              "tiny";
    "cosh",  [-10 10],   [],                 "";
    "tanh",  [-10 10],   @tiny,              "tiny";
    "asin",  [-1 1],     @near_plus_minus_one, "near +-1";
    "acos",  [-1 1],     @near_plus_minus_one, "near +-1";
    "atan",  [-10 10],   @tiny,              "tiny";
    "asinh", [-10 10],   @tiny,              "tiny";
    "acosh", [1 1e3],    @above_one,         "near 1";
    "atanh", [-1 1],     @near_plus_minus_one, "near +-1";
    "round", [-1e6 1e6], [],                 "";
    "ceil",  [-1e6 1e6], [],                 "";
    "floor", [-1e6 1e6], [],                 "";
    "fix",   [-1e6 1e6], [],                 "";
    "abs",   [-1e6 1e6], [],                 "";
    "angle", [-1e6 1e6], [],                 "";
    "sign",  [-1e6 1e6], [],                 "";
  };
  for k = 1:size (unary, 1)
    [name, range, hard, hardName] = unary{k, :};
    rows(end + 1) = make_row (name, name, builtin_of (name), ...
                              @(n, form) {uniform(range, n, form)}, ...
                              hard_of (hard), hardName);
    rows(end).inputs = [uniform_inputs(range); hard_inputs(hard)];
  endfor

  ## pow2 is an Octave script file (2 .^ x); cis has no Octave function.
  rows(end + 1) = make_row ("pow2", "pow2 (Octave's file)", "pinned.pow2 (a{:})", ...
                            @(n, form) {uniform([-10 10], n, form)}, [], "");
  rows(end).inputs = uniform_inputs ([-10 10]);
  rows(end + 1) = make_row ("cis", "exp(1i*x)", "builtin ('exp', 1i * a{1})", ...
                            @(n, form) {uniform([-10 10], n, form)}, ...
                            hard_of (@large_angles), "large angles");
  rows(end).inputs = [uniform_inputs([-10 10]); hard_inputs(@large_angles)];

  ## Two operands.
  rows(end + 1) = make_row ("atan2", "atan2", builtin_of ("atan2"), ...
                            @(n, form) {uniform([-10 10], n, form), uniform([-10 10], n, form)}, [], "");
  rows(end).inputs = {"y, x uniform in [-10, 10]", ""};
  rows(end + 1) = make_row ("mod", "mod", builtin_of ("mod"), ...
                            @(n, form) {uniform([-1e6 1e6], n, form), uniform([1 100], n, form)}, ...
                            @(n, form) {uniform([1e14 1e15], n, form), uniform([1 10], n, form)}, ...
                            "large quotients");
  rows(end).inputs = {"x uniform in [-1e6, 1e6], y in [1, 100]", "";
                      "x uniform in [1e14, 1e15], y in [1, 10]", ""};
  rows(end + 1) = make_row ("rem", "rem", builtin_of ("rem"), ...
                            @(n, form) {uniform([-1e6 1e6], n, form), uniform([1 100], n, form)}, ...
                            @(n, form) {uniform([1e14 1e15], n, form), uniform([1 10], n, form)}, ...
                            "large quotients");
  rows(end).inputs = {"x uniform in [-1e6, 1e6], y in [1, 100]", "";
                      "x uniform in [1e14, 1e15], y in [1, 10]", ""};
  rows(end + 1) = make_row ("complex", "complex", builtin_of ("complex"), ...
                            @(n, form) {uniform([-1 1], n, "real"), uniform([-1 1], n, "real")}, [], "");
  rows(end).inputs = {"both operands uniform in [-1, 1]", ""};
  rows(end).complexForm = false;
  rows(end + 1) = make_row ("xor", "xor (Octave's file)", "pinned.xor (a{:})", @truth_values, [], "");
  rows(end).inputs = {"0 or 1 at random", "each part 0 or 1 at random"};
  rows(end + 1) = make_row ("lxor", "xor (Octave's file)", "pinned.xor (a{:})", @truth_values, [], "");
  rows(end).inputs = rows(end - 1).inputs;

  ## Every row so far is an elementwise module, which the parallel mode
  ## (EXACTMEX_THREADS) may split across threads.
  [rows.elementwise] = deal (true);

  ## Special functions, tiling, histogram, solves, interpolation.
  rows(end + 1) = make_row ("gammaln", "gammaln", builtin_of ("gammaln"), ...
                            @(n, form) {uniform([1e-3 100], n, form)}, ...
                            @(n, form) {[1 + tiny_offsets(builtin ("ceil", n / 2)), 2 + tiny_offsets(builtin ("floor", n / 2))]}, ...
                            "near 1 and 2");
  rows(end).inputs = {"uniform in [1e-3, 100]", ""; "half 1 +- 2^-k, half 2 +- 2^-k, k uniform in [1, 52]", ""};
  rows(end).complexForm = false;
  rows(end + 1) = make_row ("trigamma", "psi(1, x)", "psi (1, a{1})", ...
                            @(n, form) {uniform([1e-3 100], n, form)}, [], "");
  rows(end).inputs = {"uniform in [1e-3, 100]", ""};
  rows(end).complexForm = false;
  rows(end + 1) = make_row ("tetragamma", "psi(2, x)", "psi (2, a{1})", ...
                            @(n, form) {uniform([1e-3 100], n, form)}, [], "");
  rows(end).inputs = {"uniform in [1e-3, 100]", ""};
  rows(end).complexForm = false;
  rows(end + 1) = make_row ("tilecopy", "repmat", "repmat (a{:})", ...
                            @(n, form) {uniform([-1 1], 1000, form), 1, n / 1000}, [], "");
  rows(end).size_of = "output elements; A is 1x1000";
  rows(end).inputs = {"A uniform in [-1, 1]", "both parts of A uniform in [-1, 1]"};
  rows(end + 1) = make_row ("bincount", "accumarray(x(:), 1)", "accumarray (a{1}(:), 1)", ...
                            @(n, form) {floor(1 + 1000 * rand (n, 1))}, [], "");
  rows(end).complexForm = false;
  rows(end).size_of = "observations, 1000 bins";
  rows(end).inputs = {"integers uniform in 1..1000", ""};
  rows(end + 1) = make_row ("fwdsubst", "T\\b", "a{1} \\ a{2}", ...
                            @(n, form) triangular_system (n, @tril), [], "");
  rows(end).complexForm = false;
  rows(end).size_of = "elements of T (order sqrt(N)), one right-hand side";
  rows(end).inputs = {"T: a triangle of rand(n) + n eye(n); b = rand(n, 1)", ""};
  rows(end + 1) = make_row ("backsubst", "T\\b", "a{1} \\ a{2}", ...
                            @(n, form) triangular_system (n, @triu), [], "");
  rows(end).complexForm = false;
  rows(end).size_of = rows(end - 1).size_of;
  rows(end).inputs = rows(end - 1).inputs;
  rows(end + 1) = make_row ("bilinsample", "interp2(Z, X, Y, 'linear')", "interp2 (a{:}, 'linear')", ...
                            @(n, form) sample_points (n, @double), [], "");
  rows(end).complexForm = false;
  rows(end).size_of = "sample points in a 512x512 image";
  rows(end).inputs = {"Z = rand(512); X, Y uniform in [1, 512]", ""};
  rows(end + 1) = make_row ("bilinsample32", "interp2(Z, X, Y, 'linear'), single", ...
                            "interp2 (a{:}, 'linear')", ...
                            @(n, form) sample_points (n, @single), [], "");
  rows(end).complexForm = false;
  rows(end).size_of = rows(end - 1).size_of;
  rows(end).inputs = rows(end - 1).inputs;

  ## No Octave function does the job of these.
  for name = {"timer", "aliascheck", "chargeops"}
    rows(end + 1) = make_row (name{1}, "", [], [], [], "");
  endfor
endfunction

function row = make_row (name, counterpart, handle, typical, hard, hardName)
  row = struct ("name", name, "counterpart", counterpart, "builtin", handle, "typical", typical, ...
                "hard", hard, "hardName", hardName, "inputs", {{"", ""}}, "size_of", "", "complexForm", true, ...
                "elementwise", false);
endfunction

## The arguments of uniform (RANGE, ...) in words, real and complex.
function text = uniform_inputs (range)
  where = strrep (sprintf ("uniform in [%g, %g]", range), "e+0", "e");
  text = {where, ["both parts " where]};
endfunction

## The arguments that the generator VALUES of a hard range below makes, in
## words, real and complex (the complex form adds an imaginary part uniform
## in [-1, 1]); none for an empty VALUES.
function text = hard_inputs (values)
  if (isempty (values))
    text = cell (0, 2);
    return;
  endif
  switch (strrep (func2str (values), "@", ""))
    case "near_one"
      where = "1 +- 2^-k, k uniform in [1, 52]";
    case "above_one"
      where = "1 + 2^-k, k uniform in [1, 52]";
    case "large_angles"
      where = "+-u, u uniform in [1e5, 1e15]";
    case "tiny"
      where = "+-10^e, e uniform in [-10, -3]";
    case "near_plus_minus_one"
      where = "+-(1 - 2^-k), k uniform in [2, 53]";
  endswitch
  text = {where, [where ", imaginary part uniform in [-1, 1]"]};
endfunction

function expression = builtin_of (name)
  expression = sprintf ("builtin ('%s', a{:})", name);
endfunction

## A generator of one argument from a handle (N) -> real values; the
## complex form adds an imaginary part uniform in [-1, 1].
function g = hard_of (values)
  if (isempty (values))
    g = [];
  else
    g = @(n, form) {with_form(values (n), form)};
  endif
endfunction

function x = with_form (x, form)
  if (strcmp (form, "complex"))
    x = builtin ("complex", x, 2 * rand (size (x)) - 1);
  endif
endfunction

## N values uniform in RANGE, as a column; complex: both parts so.
function x = uniform (range, n, form)
  x = range(1) + (range(2) - range(1)) * rand (n, 1);
  if (strcmp (form, "complex"))
    x = builtin ("complex", x, range(1) + (range(2) - range(1)) * rand (n, 1));
  endif
endfunction

## 2^-k with k uniform in [1, 52], random sign.
function d = tiny_offsets (n)
  d = 2 .^ -(1 + 51 * rand (1, n)) .* builtin ("sign", rand (1, n) - 0.5);
endfunction

function x = near_one (n)
  x = 1 + tiny_offsets (n)';
endfunction

function x = above_one (n)
  x = 1 + builtin ("abs", tiny_offsets (n))';
endfunction

function x = near_plus_minus_one (n)
  x = (1 - builtin ("abs", tiny_offsets (n)) / 2)' .* builtin ("sign", rand (n, 1) - 0.5);
endfunction

function x = large_angles (n)
  x = (1e5 + (1e15 - 1e5) * rand (n, 1)) .* builtin ("sign", rand (n, 1) - 0.5);
endfunction

function x = tiny (n)
  x = 10 .^ (-10 + 7 * rand (n, 1)) .* builtin ("sign", rand (n, 1) - 0.5);
endfunction

function args = truth_values (n, form)
  a = double (rand (n, 1) > 0.5);
  b = double (rand (n, 1) > 0.5);
  if (strcmp (form, "complex"))
    a = builtin ("complex", a, double (rand (n, 1) > 0.5));
    b = builtin ("complex", b, double (rand (n, 1) > 0.5));
  endif
  args = {a, b};
endfunction

function args = triangular_system (n, triangle)
  order = max (1, builtin ("round", builtin ("sqrt", n)));
  T = triangle (rand (order)) + order * eye (order);
  args = {T, rand(order, 1)};
endfunction

function args = sample_points (n, class_of)
  Z = class_of (rand (512));
  args = {Z, class_of(1 + 511 * rand (n, 1)), class_of(1 + 511 * rand (n, 1))};
endfunction
