## -*- texinfo -*-
## failed = soak (MODULE_DIR, MODULES, CALLS, MAX_GROWTH_KB, CASE_FILE, ...)
##
## Calls each module of MODULES (a cell of names; empty: every NAME.mex of
## MODULE_DIR) CALLS times in a loop inside
## this Octave process, taking turns among calls that succeed and calls that
## end in an error, and checks that the process's resident memory does not
## grow: after a warm-up of 50000 calls (or a twentieth of CALLS, if more),
## in which Octave's own heap settles, the growth over the loop must stay
## within MAX_GROWTH_KB. The calls are the module's case calls (those the own host
## alone runs left out, and those that print), each tried once first to sort
## it into succeeding and erroring ones, plus two calls that every module
## refuses or hands to Octave's own function: a cell input and seven inputs.
## Prints one line per module and "N passed, N failed".
function failed = soak (module_dir, names, calls, max_growth_kb, varargin)
  addpath (module_dir);
  if (isempty (names))
    files = dir (fullfile (module_dir, "*.mex"));
    names = sort (cellfun (@(f) f(1:end - 4), {files.name}, "UniformOutput", false));
  endif
  cases = case_calls (varargin);
  passed = 0;
  failed = 0;
  for m = 1:numel (names)
    name = names{m};
    candidates = cases(strcmp (cases(:, 1), name), 2:3);
    candidates(end + 1, :) = {sprintf("%s({1})", name), 1};
    candidates(end + 1, :) = {sprintf("%s(1, 2, 3, 4, 5, 6, 7)", name), 1};
    [pool, succeeding, erroring] = sort_calls (candidates);
    warmup = max (min (50000, calls), floor (calls / 20));
    run_calls (pool, warmup);
    before = resident_kb ();
    tic;
    run_calls (pool, calls);
    seconds = toc;
    after = resident_kb ();
    growth = after - before;
    ok = growth <= max_growth_kb && succeeding > 0 && erroring > 0;
    printf ("%-14s %8d calls (%d succeeding, %d erroring forms) %7.1f s  RSS %d kB -> %d kB (%+d kB)%s\n",
            name, calls, succeeding, erroring, seconds, before, after, growth, ifelse_text (ok, "", "  FAILED"));
    passed += ok;
    failed += ! ok;
  endfor
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## {MODULE, EXPRESSION, NOUT} for each case call that Octave runs.
function cases = case_calls (files)
  cases = cell (0, 3);
  for f = 1:numel (files)
    lines = strsplit (fileread (files{f}), "\n");
    for k = 1:numel (lines)
      line = strtrim (lines{k});
      if (isempty (line) || line(1) == "#" || isempty (strfind (line, "=>")))
        continue;
      endif
      call = strtrim (line(1:strfind (line, "=>")(1) - 1));
      if (strncmp (call, "own ", 4) || ! isempty (regexp (call, '^(ulp |octave )*own ', "once")))
        continue;
      endif
      call = regexprep (call, '^((ulp|octave)\s+)*', "");
      [nout, expression] = split_call (call);
      module = regexp (expression, '^\s*([A-Za-z]\w*)', "tokens", "once");
      if (! isempty (module))
        cases(end + 1, :) = {module{1}, expression, max(nout, 1)};
      endif
    endfor
  endfor
endfunction

## Up to four succeeding and four erroring calls, as {HANDLE, NOUT} pairs.
function [pool, succeeding, erroring] = sort_calls (candidates)
  good = {};
  bad = {};
  for k = 1:rows (candidates)
    handle = str2func (["@() " candidates{k, 1}]);
    nout = candidates{k, 2};
    out = cell (1, nout);
    ok = false;
    printed = evalc ("try, [out{1:nout}] = handle (); ok = true; catch, end_try_catch");
    if (! isempty (printed))
      continue;
    elseif (ok && numel (good) < 4)
      good{end + 1} = {handle, nout};
    elseif (! ok && numel (bad) < 4)
      bad{end + 1} = {handle, nout};
    endif
  endfor
  pool = [good, bad];
  succeeding = numel (good);
  erroring = numel (bad);
endfunction

function run_calls (pool, calls)
  n = numel (pool);
  for i = 1:calls
    call = pool{mod (i - 1, n) + 1};
    out = cell (1, call{2});
    try
      [out{:}] = call{1} ();
    catch
    end_try_catch
  endfor
endfunction

function kb = resident_kb ()
  status = fileread ("/proc/self/status");
  kb = str2double (regexp (status, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
endfunction

function text = ifelse_text (condition, yes, no)
  if (condition)
    text = yes;
  else
    text = no;
  endif
endfunction

## The requested output count and the call without its left side.
function [nlhs, expression] = split_call (call)
  nlhs = 0;
  expression = call;
  names = regexp (call, '^\s*\[([^\]]*)\]\s*=(?!=)(.*)$', "tokens", "once");
  if (! isempty (names))
    nlhs = numel (regexp (strtrim (names{1}), '[A-Za-z]\w*', "match"));
    expression = names{2};
    return;
  endif
  name = regexp (call, '^\s*[A-Za-z]\w*\s*=(?!=)(.*)$', "tokens", "once");
  if (! isempty (name))
    nlhs = 1;
    expression = name{1};
  endif
endfunction
