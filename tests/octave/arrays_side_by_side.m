## -*- texinfo -*-
## failed = arrays_side_by_side ()
##
## The array utilities beside Octave's own functions, with the modules first
## on the path: tilecopy against repmat for every class (exactly equal, class
## included), bincount against accumarray, and the ticks of timer. Prints
## "N passed, N failed".
function failed = arrays_side_by_side ()
  passed = 0;
  failed = 0;
  function check (ok, what)
    if (ok)
      passed += 1;
    else
      failed += 1;
      printf ("FAILED: %s\n", what);
    endif
  endfunction

  ## tilecopy against repmat: every class, real and complex, several shapes
  ## and factor forms.
  A = reshape (1:24, 2, 3, 4) - 7;
  classes = {"double", "single", "int8", "uint8", "int16", "uint16", ...
             "int32", "uint32", "int64", "uint64", "logical", "char"};
  factors = {{2}, {[2 3]}, {1, 3}, {[3 1 2]}, {2, 1, 1, 2}, {0, 2}, {[1 1]}};
  for c = 1:numel (classes)
    for shape = {A(:, :, 1), A, A(1, :), zeros(0, 3)}
      x = cast (abs (shape{1}) + 64, classes{c});
      for f = 1:numel (factors)
        expected = repmat (x, factors{f}{:});
        actual = tilecopy (x, factors{f}{:});
        check (isequal (class (actual), class (expected)) && isequal (actual, expected),
               sprintf ("tilecopy of %s %s by %s", classes{c}, mat2str (size (x)), disp (factors{f})));
      endfor
    endfor
  endfor
  for c = {"double", "single"}
    z = cast (complex (A(:, :, 1:2), -A(:, :, 1:2)), c{1});
    check (isequal (tilecopy (z, [2 1 3]), repmat (z, [2 1 3])), ["complex " c{1}]);
  endfor
  ## The 64-bit integers keep every bit.
  big = [intmax("int64") intmin("int64"); int64(-1) int64(9007199254740993)];
  check (isequal (tilecopy (big, 3, 2), repmat (big, 3, 2)), "int64 extremes");
  check (isequal (tilecopy (intmax ("uint64"), 2), repmat (intmax ("uint64"), 2)), "uint64 extremes");
  ## Runs just below and at 1024 bytes, repeated 1, 2, 3 and 1000 times.
  for rows = [127 128]
    column = (1:rows)';
    for n = [1 2 3 1000]
      check (isequal (tilecopy (column, 1, n), repmat (column, 1, n)), sprintf ("%d by %d", rows, n));
      check (isequal (tilecopy (column', n, 1), repmat (column', n, 1)), sprintf ("%d down %d", rows, n));
    endfor
  endfor
  ## What the module hands on reaches repmat: cell, struct, sparse.
  s = struct ("a", {1, "x"});
  check (isequal (tilecopy (s, 2, 2), repmat (s, 2, 2)), "struct");
  check (isequal (tilecopy ({1, "ab"; [], {2}}, [1 3]), repmat ({1, "ab"; [], {2}}, [1 3])), "cell");
  sp = sparse ([1 0 2; 0 0 3]);
  check (isequal (tilecopy (sp, 2, 2), repmat (sp, 2, 2)) && issparse (tilecopy (sp, 2, 2)), "sparse");

  ## bincount against accumarray.
  rand ("seed", 1);
  for trial = 1:20
    x = floor (rand (1, 200) * trial * 5) + 1 + rand (1, 200) * 0.99;
    n = max (fix (x)) + trial;
    check (isequal (bincount (x), accumarray (fix (x(:)), 1)'), sprintf ("bincount trial %d", trial));
    check (isequal (bincount (reshape (x, 20, 10), n), accumarray (fix (x(:)), 1, [n 1])'),
           sprintf ("bincount with n, trial %d", trial));
  endfor

  ## timer: ticks between calls are positive integers; the first reading
  ## after loading is the raw counter.
  clear timer;
  t0 = timer;
  t1 = timer;
  timer;
  t2 = timer;
  check (t0 > t1 && t1 > 0 && t2 > 0 && t1 == fix (t1) && t2 == fix (t2), "timer ticks");
  check (isa (t1, "double") && isreal (t1) && isequal (size (t1), [1 1]), "timer result");

  printf ("%d passed, %d failed\n", passed, failed);
endfunction
