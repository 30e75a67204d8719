## -*- texinfo -*-
## failed = check_out_of_memory (limit_kb)
##
## Runs under a limit of limit_kb kB of address space (memory_limit.sh sets
## it with ulimit -v, so the machine's memory does not matter) and asks every
## module that allocates for more than is left. Each call must end in a
## clean error that names the module and the size asked for (the modules'
## own "NAME: out of memory (asked for N bytes)." or Octave's
## "NAME: failed to allocate N bytes of memory" from its allocator), leave
## the variable it was to assign unset, and leave the session able to call
## the module again with the same result as before. At the end the process
## holds no more address space than before the failing calls: nothing that
## a failed call had taken stays allocated.
##
## Most modules give a result of the size of an input: they are given one
## row x of 2^26 doubles (512 MiB), and ballast takes the address space left
## but kRoom, less than any of their results (the logical bytes of xor
## included). tilecopy, bincount and the bilinsample modules are asked for
## results far larger than the limit from small inputs. Prints
## "N passed, N failed".
function failed = check_out_of_memory (limit_kb)
  room = 32 * 2^20;
  elements = 2^26;
  small = [0.25 0.5];
  ## Each row: the module, its failing call on x, its normal call.
  unary = {"abs", "acos", "acosh", "angle", "asin", "asinh", "atan", "atanh", "ceil", "cis", "cos", ...
           "cosh", "exp", "fix", "floor", "gammaln", "log", "log10", "log2", "pow2", "round", "sign", ...
           "sin", "sinh", "sqrt", "tan", "tanh", "tetragamma", "trigamma"};
  calls = {};
  for k = 1:numel (unary)
    f = str2func (unary{k});
    calls(end+1, :) = {unary{k}, @(x) f (x), @() f (small)};
  endfor
  binary = {"atan2", "complex", "lxor", "mod", "rem", "xor"};
  for k = 1:numel (binary)
    f = str2func (binary{k});
    calls(end+1, :) = {binary{k}, @(x) f (x, 1), @() f (small, 1)};
  endfor
  calls(end+1, :) = {"fwdsubst", @(x) fwdsubst (1, x), @() fwdsubst ([2 0; 1 4], [2; 5])};
  calls(end+1, :) = {"backsubst", @(x) backsubst (1, x), @() backsubst ([2 1; 0 4], [2; 4])};
  calls(end+1, :) = {"tilecopy", @(x) tilecopy (1, 1e5, 1e5), @() tilecopy ([1 2], 2, 3)};
  calls(end+1, :) = {"tilecopy", @(x) tilecopy (1, 2^40, 1), @() tilecopy (int8 (7), 1, 2)};
  calls(end+1, :) = {"tilecopy", @(x) tilecopy (complex (1, 2), 1e5, 1e5), @() tilecopy (complex (1, 2), 2)};
  calls(end+1, :) = {"tilecopy", @(x) tilecopy (single ([1 2; 3 4]), 2^16, 2^16), @() tilecopy (single (3), 2)};
  calls(end+1, :) = {"bincount", @(x) bincount (1, 2^31 - 1), @() bincount ([1 3 3], 4)};
  stack = zeros (1, 1, 2^15);
  points = zeros (2^15, 1);
  calls(end+1, :) = {"bilinsample", @(x) bilinsample (stack, points, points), ...
                     @() bilinsample ([1 2; 3 4], 1.5, 1.5)};
  calls(end+1, :) = {"bilinsample32", @(x) bilinsample32 (single (stack), single (points), single (points)), ...
                     @() bilinsample32 (single ([1 2; 3 4]), single (1.5), single (1.5))};

  passed = 0;
  failed = 0;
  ## The normal results, with every module loaded before the address space
  ## is measured.
  expected = cell (rows (calls), 1);
  for k = 1:rows (calls)
    expected{k} = calls{k, 3} ();
  endfor
  x = zeros (1, elements);
  ballast = zeros (max (0, floor ((limit_kb * 1024 - used_bytes () - room) / 8)), 1);
  left = limit_kb * 1024 - used_bytes ();
  if (left > room || left < room / 4)
    printf ("cannot leave %d bytes of address space: %d left under the limit of %d kB\n", room, left, limit_kb);
    printf ("0 passed, 1 failed\n");
    failed = 1;
    return;
  endif

  before = used_bytes ();
  for k = 1:rows (calls)
    name = calls{k, 1};
    call = calls{k, 2};
    clear y;
    message = "";
    try
      y = call (x);
    catch err
      message = err.message;
    end_try_catch
    pattern = ['^' name ': (out of memory \(asked for [0-9]+ bytes\)\.|failed to allocate [0-9]+ bytes of memory)$'];
    if (isempty (message))
      failed += 1;
      printf ("%s: no error from %s\n", name, func2str (call));
    elseif (isempty (regexp (message, pattern, "once")))
      failed += 1;
      printf ("%s: %s gave \"%s\"\n", name, func2str (call), message);
    elseif (exist ("y", "var"))
      failed += 1;
      printf ("%s: %s assigned its output despite the error\n", name, func2str (call));
    else
      again = calls{k, 3} ();
      if (! isequal (again, expected{k}) || ! strcmp (class (again), class (expected{k})))
        failed += 1;
        printf ("%s: a normal call after the error gives another result\n", name);
      else
        passed += 1;
      endif
    endif
  endfor
  growth = used_bytes () - before;
  if (growth > room / 2)
    failed += 1;
    printf ("the failed calls left %d bytes of address space taken\n", growth);
  else
    passed += 1;
  endif
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## The address space the process holds, in bytes.
function bytes = used_bytes ()
  status = fileread ("/proc/self/status");
  bytes = 1024 * str2double (regexp (status, 'VmSize:\s*(\d+)', "tokens", "once"){1});
endfunction
