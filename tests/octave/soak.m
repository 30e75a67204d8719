## -*- texinfo -*-
## failed = soak (MODULE_DIR, MODULES, CALLS, MAX_BYTES_PER_CALL, MAX_SECONDS, CASE_FILE, ...)
##
## Calls every form of each module of MODULES (a cell of names; empty: every
## NAME.mex or NAME.oct of MODULE_DIR) CALLS times in a loop inside this
## Octave process and checks that the process's resident memory does not
## grow. A form is one way of calling a module: the count of operands, each
## operand a scalar, an empty or a larger array, real or complex, a full
## double array or not (the hand-off of other classes), the count of
## outputs, and how the call ends: a result, or each error by its
## identifier. The forms come from the module's case calls (those the own
## host alone runs left out, and those that print), the first case call of
## each form standing for it, plus a cell input and seven inputs, which every
## module hands on or refuses.
##
## Each form is first called a tenth of CALLS times (at least 1000), in which
## Octave's own heap settles; over the next CALLS calls the growth of the
## resident memory (VmRSS) must stay below MAX_BYTES_PER_CALL per call, with
## 64 kB to spare for the page-sized steps in which it grows. A form that
## takes longer than MAX_SECONDS stops there (Octave's own usage message,
## which some hand-offs end in, takes 0.1 s a call). A form that grows is
## measured again, up to four times, as Octave may still be settling (some
## of its errors grow it for the first 20000 to 50000 calls, then no more),
## and if it still grows, run on Octave's own function of the module's name,
## where there is one: the module passes if it grows no more than Octave's
## function does.
## Prints one line per module and form and "N passed, N failed".
function failed = soak (module_dir, names, calls, max_bytes_per_call, max_seconds, varargin)
  addpath (module_dir);
  if (isempty (names))
    files = [dir(fullfile (module_dir, "*.mex")); dir(fullfile (module_dir, "*.oct"))];
    names = unique (cellfun (@(f) f(1:end - 4), {files.name}, "UniformOutput", false));
  endif
  cases = case_calls (varargin);
  warmup = max (1000, floor (calls / 10));
  slack_kb = 64;
  passed = 0;
  failed = 0;
  for m = 1:numel (names)
    name = names{m};
    module = str2func (name);
    candidates = cases(strcmp (cases(:, 1), name), 2:3);
    candidates(end + 1, :) = {{{1}}, 1};
    candidates(end + 1, :) = {{1, 2, 3, 4, 5, 6, 7}, 1};
    forms = sort_forms (module, candidates);
    for f = 1:rows (forms)
      [args, nout, label] = forms{f, :};
      [growth, made, seconds] = measure (module, args, nout, warmup, calls, max_seconds);
      limit = made * max_bytes_per_call / 1024 + slack_kb;
      ok = growth < limit;
      host = "";
      ## Octave may still be settling: it stops growing, a leak does not.
      earlier = {};
      while (! ok && numel (earlier) < 4)
        earlier{end + 1} = sprintf ("%+d", growth);
        [growth, made, seconds] = measure (module, args, nout, 0, made, max_seconds);
        ok = growth < limit;
        host = sprintf ("  (%s kB before)", strjoin (earlier, ", "));
      endwhile
      if (! ok)
        host_growth = own_function_growth (module_dir, name, args, nout, warmup, made, max_seconds);
        if (! isnan (host_growth))
          ok = growth < host_growth + limit;
          host = sprintf ("%s  (Octave's own %s: %+d kB)", host, name, host_growth);
        endif
      endif
      printf ("%-14s %-44s %8d calls %6.1f s  %+6d kB %6.1f B/call%s%s\n", name, label, made, seconds,
              growth, growth * 1024 / made, host, ifelse_text (ok, "", "  FAILED"));
      passed += ok;
      failed += ! ok;
    endfor
  endfor
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## The growth in kB over up to CALLS calls after the warm-up, the calls made
## and their seconds.
function [growth, made, seconds] = measure (fn, args, nout, warmup, calls, max_seconds)
  run_calls (fn, args, nout, warmup, max_seconds / 5);
  before = resident_kb ();
  tic;
  made = run_calls (fn, args, nout, calls, max_seconds);
  seconds = toc;
  growth = resident_kb () - before;
endfunction

## The same calls on Octave's own function of that name, as the module hands
## a call on to it, with the modules' folder off the path; NaN where Octave
## has none.
function growth = own_function_growth (module_dir, name, args, nout, warmup, calls, max_seconds)
  rmpath (module_dir);
  unwind_protect
    growth = NaN;
    if (exist (name) != 0)
      ## Called as a module hands a call on, through builtin: Octave's own
      ## functions grow differently when called otherwise (its complex, given
      ## a cell, grows by 80 bytes a call through builtin, not through feval).
      own = @(varargin) builtin (name, varargin{:});
      growth = measure (own, args, nout, warmup, calls, max_seconds);
    endif
  unwind_protect_cleanup
    addpath (module_dir);
  end_unwind_protect
endfunction

## {MODULE, ARGUMENTS, NOUT} for each case call that Octave runs.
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
      parts = regexp (expression, '^\s*([A-Za-z]\w*)\s*\((.*)\)\s*$', "tokens", "once");
      if (isempty (parts))
        continue;
      endif
      try
        args = eval (["{" parts{2} "}"]);
      catch
        continue;
      end_try_catch
      cases(end + 1, :) = {parts{1}, args, max(nout, 1)};
    endfor
  endfor
endfunction

## {ARGUMENTS, NOUT, LABEL}, one row per form: the first candidate of each.
function forms = sort_forms (module, candidates)
  forms = cell (0, 3);
  seen = {};
  for k = 1:rows (candidates)
    [args, nout] = candidates{k, :};
    out = cell (1, nout);
    ending = "result";
    printed = evalc ("try, [out{1:nout}] = module (args{:}); catch err, ending = error_name (err); end_try_catch");
    if (! isempty (printed))
      continue;
    endif
    label = sprintf ("%s -> %d: %s", operands_form (args), nout, ending);
    if (! any (strcmp (seen, label)))
      seen{end + 1} = label;
      forms(end + 1, :) = {args, nout, label};
    endif
  endfor
endfunction

## How the arguments look: per operand its size (s scalar, e empty, a array),
## c when complex and o when not a full double array (handed on or refused).
function text = operands_form (args)
  parts = cell (1, numel (args));
  for k = 1:numel (args)
    v = args{k};
    if (isempty (v))
      size_part = "e";
    elseif (numel (v) == 1)
      size_part = "s";
    else
      size_part = "a";
    endif
    class_part = "";
    if (! strcmp (class (v), "double") || issparse (v))
      class_part = "o";
    endif
    complex_part = "";
    if (isnumeric (v) && iscomplex (v))
      complex_part = "c";
    endif
    parts{k} = [size_part complex_part class_part];
  endfor
  text = ["(" strjoin(parts, ",") ")"];
endfunction

function name = error_name (err)
  name = err.identifier;
  if (isempty (name))
    name = "error";
  endif
endfunction

## Calls until CALLS calls are made or MAX_SECONDS have passed; the calls made.
function made = run_calls (fn, args, nout, calls, max_seconds)
  out = cell (1, nout);
  start = tic ();
  made = 0;
  while (made < calls)
    for i = 1:min (10, calls - made)
      try
        [out{:}] = fn (args{:});
      catch
      end_try_catch
    endfor
    made += min (10, calls - made);
    if (toc (start) > max_seconds)
      break;
    endif
  endwhile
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
