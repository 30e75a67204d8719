## -*- texinfo -*-
## bench_speed (ROWS, PINNED, MODULE_DIR, COPY_DIR, TABLE_FILE, CHART_FILE)
## bench_speed (..., SIZES)
##
## Times every module of MODULE_DIR that has a row in ROWS (bench_table)
## against its Octave counterpart, side by side in this session, at 1e3, 1e5
## and 1e7 elements, real and complex input where both accept it, typical
## arguments and the row's hard range. Also the copy-only module of COPY_DIR
## against unary minus. Writes the markdown table to TABLE_FILE (and prints
## it) and the ratios at 1e5 for the chart to CHART_FILE. SIZES (element
## counts) replaces 1e3, 1e5 and 1e7 for a quick trial of the tables.
##
## Pattern: every result is kept. A timed run is a batch of calls (100 at
## 1e3 elements, one from 1e5 on), each stored in its own cell of an array
## that lives until the row is done, so every call gets fresh memory from
## the allocator, as in a program that keeps its results. Built-in and
## module runs alternate; one untimed run of each comes first (below 1e7
## elements: at 1e7 the runs at 1e5 have just warmed up). A figure is
## the median over the runs (7 at 1e3, 5 at 1e5, 3 at 1e7) of the time per
## element.
function bench_speed (rows, pinned, module_dir, copy_dir, table_file, chart_file, sizes = [1e3 1e5 1e7])
  rand ("seed", 12);
  table = fopen (table_file, "w");
  chart = fopen (chart_file, "w");
  emit (table, "| module | counterpart | input | arguments | 1e3: built-in | module | ratio | 1e5: built-in | module | ratio | 1e7: built-in | module | ratio |\n");
  emit (table, "|---|---|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");

  copy_row = struct ("name", "copyonly", "counterpart", "-x (unary minus)", "builtin", "-a{1}", ...
                     "typical", @(n, form) {uniform_args(n, form)}, "hard", [], "hardName", "", "size_of", "", ...
                     "complexForm", true);
  for row = [copy_row, rows]
    if (isempty (row.builtin))
      continue;
    endif
    dir = module_dir;
    if (strcmp (row.name, "copyonly"))
      dir = copy_dir;
    endif
    if (! exist (fullfile (dir, [row.name ".mex"]), "file"))
      continue;
    endif
    module_call = sprintf ("%s (a{:})", row.name);
    ratio_at_1e5 = struct ("real", NaN, "complex", NaN);
    for form = {"real", "complex"}
      form = form{1};
      if (strcmp (form, "complex") && ! row.complexForm)
        continue;
      endif
      if (! accepts (row, form, module_call, pinned))
        continue;
      endif
      kinds = {"typical", row.typical};
      if (! isempty (row.hard))
        kinds(end + 1, :) = {row.hardName, row.hard};
      endif
      for k = 1:size (kinds, 1)
        cells = {};
        for n = sizes
          a = kinds{k, 2} (n, form);
          [builtin_ns, module_ns] = time_pair (row.builtin, module_call, a, n, pinned);
          clear a;
          cells{end + 1} = sprintf ("%s | %s | %.2f", ns_text (builtin_ns), ns_text (module_ns), ...
                                    builtin_ns / module_ns);
          if (n == sizes(min (2, end)) && k == 1)
            ratio_at_1e5.(form) = builtin_ns / module_ns;
          endif
        endfor
        what = kinds{k, 1};
        if (! isempty (row.size_of))
          what = sprintf ("%s (N: %s)", what, row.size_of);
        endif
        emit (table, sprintf ("| %s | %s | %s | %s | %s |\n", row.name, row.counterpart, form, what, ...
                              strjoin (cells, " | ")));
      endfor
    endfor
    if (! strcmp (row.name, "copyonly") && ! all (isnan ([ratio_at_1e5.real, ratio_at_1e5.complex])))
      fputs (chart, strrep (sprintf ("%s %g %g\n", row.name, ratio_at_1e5.real, ratio_at_1e5.complex), "NaN", "?"));
    endif
  endfor
  fclose (table);
  fclose (chart);
endfunction

function emit (file, text)
  fputs (file, text);
  fputs (stdout, text);
  fflush (stdout);
endfunction

function text = ns_text (ns)
  if (ns >= 100)
    text = sprintf ("%.0f", ns);
  elseif (ns >= 10)
    text = sprintf ("%.1f", ns);
  else
    text = sprintf ("%.2f", ns);
  endif
endfunction

function a = uniform_args (n, form)
  a = 2 * rand (n, 1) - 1;
  if (strcmp (form, "complex"))
    a = builtin ("complex", a, 2 * rand (n, 1) - 1);
  endif
endfunction

## Whether both the counterpart and the module take this form of input.
function ok = accepts (row, form, module_call, pinned)
  a = row.typical (4, form);
  ok = true;
  try
    eval ([row.builtin ";"]);
    eval ([module_call ";"]);
  catch
    ok = false;
  end_try_catch
endfunction

## Median ns per element of the two calls on the arguments a (N elements).
function [builtin_ns, module_ns] = time_pair (builtin_call, module_call, a, n, pinned)
  batch = max (1, builtin ("round", 1e5 / n));
  if (n >= 1e7)
    runs = 3;
  elseif (n >= 1e5)
    runs = 5;
  else
    runs = 7;
  endif
  ## One loop per side, parsed once; tic and toc inside it, so parsing is
  ## never timed.
  loop = "t0 = tic; for b = 1:batch; %s{r, b} = %s; endfor; t(r) = toc (t0);";
  builtin_loop = sprintf (loop, "kept_builtin", builtin_call);
  module_loop = sprintf (loop, "kept_module", module_call);
  ## The untimed first run; at 1e7 the runs at 1e5 just before stand for it.
  warm = n < 1e7;
  [kept_builtin, kept_module] = deal (cell (runs + warm, batch));
  [tb, tm] = deal (zeros (1, runs + warm));
  for r = 1:runs + warm
    t = tb;
    eval (builtin_loop);
    tb = t;
    t = tm;
    eval (module_loop);
    tm = t;
    if (warm && r == 1)
      kept_builtin(1, :) = {[]};
      kept_module(1, :) = {[]};
    endif
  endfor
  clear kept_builtin kept_module;
  builtin_ns = middle (tb(1 + warm:end)) / (batch * n) * 1e9;
  module_ns = middle (tm(1 + warm:end)) / (batch * n) * 1e9;
endfunction

## The median of an odd count of values, computed here: Octave's own median
## is a script file that calls functions the modules may shadow.
function m = middle (values)
  sorted = sort (values);
  m = sorted((numel (sorted) + 1) / 2);
endfunction
