## -*- texinfo -*-
## failed = broadcast_like_octave ()
##
## The two-operand modules on operands of shapes that broadcast, side by
## side with Octave's own operations on the same shapes: the size must be
## Octave's and every element's bits those of Octave's result, where the
## modules' rules and Octave's agree on the values (integer operands of mod
## and rem, integer exponents of pow2, the truth of xor, the parts of
## complex). atan2 and cis, whose values are the modules' own, must give
## the bits of the module itself on operands that Octave has expanded to
## the full size, and atan2 lies within 1 ulp of Octave's atan2. Operands
## that do not broadcast are an error "Incompatible dimensions." with
## Octave's identifier for it. Prints "N passed, N failed".
function failed = broadcast_like_octave ()
  rand ("seed", 22);
  ## Pairs of shapes: column with row, 3-D with 2-D, extents of 1 in
  ## various positions, and the layouts of old (one shape, a scalar).
  shapes = {{[3 1], [1 4]}, {[1 4], [3 1]}, {[2 3 4], [2 3]}, {[2 3], [2 1 4]}, ...
            {[2 1 4], [1 3]}, {[1 1 3], [2 2]}, {[2 3], [1 1 1 2]}, ...
            {[4 1 2 1 3], [1 5 1 2]}, {[1 5 1 2], [4 1 2 1 3]}, {[2 3], [2 3]}, ...
            {[1 1], [2 3]}, {[3 2], [1 1]}, {[700 1], [1 600]}};
  checks = {};
  for k = 1:numel (shapes)
    [sa, sb] = shapes{k}{:};
    name = sprintf ("%s with %s", shape_text (sa), shape_text (sb));
    full = size (zeros (sa) + zeros (sb));   # Octave's broadcast size

    ## mod, rem: integer operands, whose remainders every rule computes
    ## exactly; a zero remainder takes the dividend's sign in the modules
    ## and a sign of Octave's own choice there, so zeros are compared as +0.
    x = round (100 * rand (sa) - 50);
    y = round (20 * rand (sb) - 10);
    y(y == 0) = 7;
    checks = add_check (checks, ["mod, " name], mod (x, y) + 0, builtin ("mod", x, y) + 0);
    checks = add_check (checks, ["rem, " name], rem (x, y) + 0, builtin ("rem", x, y) + 0);

    ## pow2 (f, e): integer exponents, exact products
    f = rand (sa) - 0.5;
    e = round (40 * rand (sb) - 20);
    checks = add_check (checks, ["pow2, " name], pow2 (f, e), f .* 2 .^ e);

    ## xor and lxor: zeros, NaN and complex elements, against Octave's !=
    a = pick (sa, [0, 1, NaN, 1i]);
    b = pick (sb, [0, -0, 2, 1i]);
    truth = (a != 0) != (b != 0);
    checks = add_check (checks, ["xor, " name], xor (a, b), truth);
    checks = add_check (checks, ["lxor, " name], lxor (a, b), truth);

    ## complex: Octave's complex of the expanded parts (it takes one shape
    ## only)
    re = rand (sa) - 0.5;
    im = rand (sb) - 0.5;
    checks = add_check (checks, ["complex, " name], complex (re, im), ...
                        builtin ("complex", re + zeros (full), im + zeros (full)));

    ## atan2: the module on the expanded operands, and within 1 ulp of Octave
    y = rand (sa) - 0.5;
    x = rand (sb) - 0.5;
    z = atan2 (y, x);
    if (isequal (size (y), full) || isequal (size (x), full))
      ## A scalar operand keeps its own layout, which the expansion would
      ## lose; the pair of one shape is the expansion itself.
      expanded = z;
    else
      expanded = atan2 (y + zeros (full), x + zeros (full));
    endif
    checks = add_check (checks, ["atan2, " name], z, expanded);
    reference = builtin ("atan2", y, x);
    close = isequal (size (z), size (reference)) && all (abs (z(:) - reference(:)) <= eps (reference(:)));
    checks{end+1} = {["atan2 within 1 ulp of Octave, " name], close};

    ## cis (x, r): the module on the expanded operands, both output forms
    if (! (all (sa == 1) || all (sb == 1)))
      angle = 4 * rand (sa) - 2;
      r = rand (sb) + 0.5;
      checks = add_check (checks, ["cis, " name], cis (angle, r), ...
                          cis (angle + zeros (full), r + zeros (full)));
      [c, s] = cis (angle, r);
      [ce, se] = cis (angle + zeros (full), r + zeros (full));
      checks = add_check (checks, ["[c, s] = cis, " name], [c, s], [ce, se]);
    endif
  endfor

  ## Extents that neither agree nor are 1: Octave's message for these is its
  ## own, the identifier the same.
  calls = {@() mod (ones (2, 3), ones (3, 1)), @() rem (ones (1, 2), ones (1, 3)), ...
           @() atan2 (ones (2, 1, 3), ones (1, 2, 2)), @() complex (ones (1, 3), ones (2, 2)), ...
           @() pow2 (ones (1, 1, 2), ones (1, 1, 3)), @() xor (ones (2, 2), ones (3, 2, 2)), ...
           @() lxor (ones (4, 1), ones (2, 2)), @() cis (ones (2, 1), ones (3, 1))};
  for k = 1:numel (calls)
    message = identifier = "";
    try
      calls{k} ();
    catch err
      message = err.message;
      identifier = err.identifier;
    end_try_catch
    same = strcmp (message, "Incompatible dimensions.") && strcmp (identifier, "Octave:nonconformant-args");
    checks{end+1} = {sprintf("%s: Incompatible dimensions.", func2str (calls{k})), same};
  endfor

  failed = 0;
  for k = 1:numel (checks)
    if (! checks{k}{2})
      printf ("FAILED: %s\n", checks{k}{1});
      failed += 1;
    endif
  endfor
  printf ("%d passed, %d failed\n", numel (checks) - failed, failed);
endfunction

## Passes when the class, the size, the complexity and the bits of every
## part (NaN with NaN) agree.
function checks = add_check (checks, name, actual, expected)
  same = strcmp (class (actual), class (expected)) && isequal (size (actual), size (expected)) ...
         && iscomplex (actual) == iscomplex (expected);
  if (same && ! islogical (actual))
    same = same_bits (real (actual), real (expected)) && same_bits (imag (actual), imag (expected));
  elseif (same)
    same = isequal (actual, expected);
  endif
  checks{end+1} = {name, same};
endfunction

function same = same_bits (a, b)
  same = isequal (typecast (a(:), "uint64"), typecast (b(:), "uint64"));
endfunction

## An array of the shape whose elements are drawn from values.
function a = pick (shape, values)
  a = reshape (values(randi (numel (values), prod (shape), 1)), shape);
endfunction

function text = shape_text (shape)
  text = strjoin (arrayfun (@num2str, shape, "UniformOutput", false), "x");
endfunction
