## -*- texinfo -*-
## failed = compare_with_octave ()
##
## The modules side by side with Octave's own functions, on samples from a
## fixed seed: gammaln against gammaln, trigamma and tetragamma against
## psi (1, x) and psi (2, x), fwdsubst and backsubst against T\b, bilinsample
## against interp2 (Z, X, Y, "linear"). The modules' series have errors of
## their own, so each comparison allows the error of its series, measured
## relative to the size of the terms. Prints "N passed, N failed".
function failed = compare_with_octave ()
  rand ("seed", 9);
  randn ("seed", 9);
  checks = {};

  ## gammaln: the Lanczos series agrees to about 5e-14 up to 10 and to
  ## about 5e-13 beyond, where its absolute error grows to about 1e-10;
  ## near its zeros at 1 and 2 the error is absolute.
  for zone = {[1e-300, 1e-10, 1e-15], [1e-10, 10, 1e-13], [10, 1e6, 1e-12], [1e6, 1e300, 1e-15]}
    z = zone{1};
    x = exp (log (z(1)) + (log (z(2)) - log (z(1))) * rand (1, 5000));
    checks = add_check (checks, sprintf("gammaln on [%g, %g]", z(1), z(2)), ...
                          gammaln (x), builtin ("gammaln", x), max (abs (builtin ("gammaln", x)), 1), z(3));
  endfor
  x = 0.5 + 20 * rand (1, 2000);
  d = [3 2.5 1 0.5 -1 0];
  for k = 1:numel (d)
    terms = (0:ceil (d(k)) - 1)' / 2;
    if (d(k) <= 0)
      terms = zeros (0, 1);
    endif
    lg = builtin ("gammaln", x + 2 - terms);   # x + 2 keeps every term positive
    expected = d(k) * (d(k) - 1) / 4 * log (pi) + sum (lg, 1);
    checks = add_check (checks, sprintf("gammaln(n, %g)", d(k)), gammaln (x + 2, d(k)), expected, ...
                          max (sum (abs (lg), 1), 1), 1e-12);
  endfor

  ## trigamma and tetragamma against psi; their asymptotic series from 8 on
  ## end at x^-11 (x^-12), which leaves about 3e-12 (4e-11) relative.
  x = [exp(log (1e-8) + (log (1e4) - log (1e-8)) * rand (1, 5000)), 0.0001, 7.999, 8];
  checks = add_check (checks, "trigamma", trigamma (x), psi (1, x), abs (psi (1, x)), 1e-11);
  checks = add_check (checks, "tetragamma", tetragamma (x), psi (2, x), abs (psi (2, x)), 1e-10);
  ## Negative non-integers: Octave's psi takes no negative x, so the
  ## reference walks up by the recurrences psi1(x) = psi1(x + 1) + 1/x^2 and
  ## psi2(x) = psi2(x + 1) - 2/x^3 (which fixes the sign of the reflection).
  x = [-0.25, -0.5, -(0.01 + 7.98 * rand(1, 3000))];
  x(x == round (x)) = -0.5;
  steps = ceil (-x) + 1;
  [psi1, psi2, scale1, scale2] = deal (zeros (size (x)));
  for k = 1:numel (x)
    y = x(k) + (0:steps(k) - 1);
    psi1(k) = psi (1, x(k) + steps(k)) + sum (1 ./ y .^ 2);
    psi2(k) = psi (2, x(k) + steps(k)) - sum (2 ./ y .^ 3);
    scale1(k) = abs (psi (1, x(k) + steps(k))) + sum (1 ./ y .^ 2);
    scale2(k) = abs (psi (2, x(k) + steps(k))) + sum (abs (2 ./ y .^ 3));
  endfor
  checks = add_check (checks, "trigamma, negative x", trigamma (x), psi1, scale1, 1e-11);
  checks = add_check (checks, "tetragamma, negative x", tetragamma (x), psi2, scale2, 1e-10);
  checks = add_check (checks, "tetragamma(-0.25) near 122.697", tetragamma (-0.25), 122.6973667836624, 122.7, 1e-12);

  ## fwdsubst and backsubst against T\b, within rounding.
  for n = [1 2 7 40]
    L = tril (randn (n)) + n * eye (n);
    U = triu (randn (n)) + n * eye (n);
    b = randn (n, 3);
    x = L \ b;
    checks = add_check (checks, sprintf("fwdsubst, order %d", n), fwdsubst (L, b), x, max (abs (x(:))), 1e-13);
    checks = add_check (checks, sprintf("fwdsubst ignores the upper triangle, order %d", n), ...
                          fwdsubst (L + triu (randn (n), 1), b), x, max (abs (x(:))), 1e-13);
    x = U \ b;
    checks = add_check (checks, sprintf("backsubst, order %d", n), backsubst (U, b), x, max (abs (x(:))), 1e-13);
  endfor

  ## bilinsample against interp2 inside the image (the last row and column
  ## too), NaN where interp2 gives NA; bilinsample32 is the same
  ## interpolation rounded once to single.
  Z = randn (7, 9);
  X = [0.5 + 9 * rand(1, 3000), 1, 9, 9, 1, 9.5, 0.9999];
  Y = [0.5 + 7 * rand(1, 3000), 1, 7, 3.25, 7, 2, 7];
  expected = interp2 (Z, X, Y, "linear");
  actual = bilinsample (Z, X, Y);
  inside = ! isnan (expected);
  checks = add_check (checks, "bilinsample inside", actual(inside), expected(inside), 1, 1e-14);
  checks = add_check (checks, "bilinsample outside is NaN", double (isnan (actual)), double (! inside), 1, 0);
  stack = bilinsample (cat (3, Z, 2 * Z), X, Y);
  checks = add_check (checks, "bilinsample of a stack", stack(:, :, 2), bilinsample (2 * Z, X, Y), 1, 0);
  single_result = bilinsample32 (single (Z), single (X), single (Y));
  checks = add_check (checks, "bilinsample32 is rounded once", double (single_result), ...
                        double (single (bilinsample (double (single (Z)), double (single (X)), double (single (Y))))), 1, 0);

  passed = 0;
  failed = 0;
  for k = 1:numel (checks)
    [name, actual, expected, scale, tolerance] = checks{k}{:};
    same = (actual == expected) | (isnan (actual) & isnan (expected));
    difference = abs (actual - expected) ./ scale;
    bad = ! same & ! (difference <= tolerance);
    if (! isequal (size (actual), size (expected)) || any (bad(:)))
      failed += 1;
      worst = max (difference(bad(:)));
      printf ("%s: %d of %d differ (largest scaled difference %g, allowed %g)\n", ...
              name, nnz (bad), numel (bad), worst, tolerance);
    else
      passed += 1;
    endif
  endfor
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## Appends one comparison: NAME, the module's values, the reference, the
## scale that differences are divided by, and the largest allowed quotient.
function checks = add_check (checks, name, actual, expected, scale, tolerance)
  checks{end + 1} = {name, actual, expected, scale, tolerance};
endfunction
