## -*- texinfo -*-
## bench_speed (ROWS, PINNED, MODULE_DIR, COPY_DIR, NATIVE_DIRS, TABLE_FILE, CHART_FILE)
## bench_speed (..., SIZES)
##
## Times every module of MODULE_DIR that has a row in ROWS (bench_table)
## against its Octave counterpart and against its native function NAME.oct
## in one of the folders NATIVE_DIRS ("-" where there is none), side by side
## in this session, at 1e3, 1e5 and 1e7 elements, real and complex input
## where all accept it, typical arguments and the row's hard range. Also
## the copy-only module of COPY_DIR against unary minus. MODULE_DIR and
## COPY_DIR are on the path; NATIVE_DIRS go in front of them only for the
## native runs, so that every side is called by its name, as a user calls
## it (a function handle or a struct field would add microseconds to each
## call). Writes the markdown
## table to TABLE_FILE (and prints it) and the ratios at 1e5 for the chart
## to CHART_FILE. SIZES (element counts) replaces 1e3, 1e5 and 1e7 for a
## quick trial of the tables.
##
## At the largest size (1e7) the native elementwise functions are also
## timed in the opt-in parallel mode, with EXACTMEX_THREADS set to the
## processor count (nproc) for their runs only: the column "native, N
## threads" and its speed-up over the native function on one thread.
##
## Pattern: every result is kept. A timed run is a batch of calls (100 at
## 1e3 elements, one from 1e5 on), each stored in its own cell of an array
## that lives until the row is done, so every call gets fresh memory from
## the allocator, as in a program that keeps its results. Built-in, MEX
## module and native function runs alternate, the side that starts a round
## changing from run to run; one untimed run of each comes
## first (below 1e7 elements: at 1e7 the runs at 1e5 have just warmed up).
## A figure is the median over the runs (7 at 1e3, 5 at 1e5, 3 at 1e7) of
## the time per element.
function bench_speed (rows, pinned, module_dir, copy_dir, native_dirs, table_file, chart_file, sizes = [1e3 1e5 1e7])
  rand ("seed", 12);
  table = fopen (table_file, "w");
  chart = fopen (chart_file, "w");
  header = "| module | counterpart | input | arguments |";
  rule = "|---|---|---|---|";
  threads = nproc ();
  for n = sizes
    header = [header sprintf(" %s: built-in | MEX | native | ratio MEX | ratio native |", size_text (n))];
    rule = [rule "--:|--:|--:|--:|--:|"];
  endfor
  header = [header sprintf(" %s: native, %d threads | speed-up %d threads |", size_text (sizes(end)), ...
                           threads, threads)];
  rule = [rule "--:|--:|"];
  emit (table, [header "\n"]);
  emit (table, [rule "\n"]);

  copy_row = struct ("name", "copyonly", "counterpart", "-x (unary minus)", "builtin", "-a{1}", ...
                     "typical", @(n, form) {uniform_args(n, form)}, "hard", [], "hardName", "", ...
                     "inputs", {{"uniform in [-1, 1]", "both parts uniform in [-1, 1]"}}, "size_of", "", ...
                     "complexForm", true, "elementwise", false);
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
    calls = {row.builtin, module_call};
    folders = {{}, {}};
    has_native = any (cellfun (@(d) exist (fullfile (d, [row.name ".oct"]), "file"), native_dirs));
    if (has_native)
      calls{3} = module_call;
      folders{3} = native_dirs;
    endif
    ratio_at_1e5 = NaN (2, 2);   # form (real, complex) by MEX, native
    forms = {"real", "complex"};
    for f = 1:2
      form = forms{f};
      if (strcmp (form, "complex") && ! row.complexForm)
        continue;
      endif
      if (! accepts (row, form, calls, folders, pinned))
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
          ## the native function once more in the parallel mode
          threaded = n == sizes(end) && has_native && row.elementwise;
          if (threaded)
            ns = time_calls ([calls, {module_call}], [folders, {native_dirs}], a, n, pinned, [0 0 0 threads]);
          else
            ns = time_calls (calls, folders, a, n, pinned, zeros (1, numel (calls)));
          endif
          clear a;
          ns(end + 1:4) = NaN;
          ratios = ns(1) ./ ns(2:3);
          cells{end + 1} = sprintf ("%s | %s | %s | %s | %s", ns_text (ns(1)), ns_text (ns(2)), ...
                                    ns_text (ns(3)), ratio_text (ratios(1)), ratio_text (ratios(2)));
          if (n == sizes(end))
            cells{end + 1} = sprintf ("%s | %s", ns_text (ns(4)), ratio_text (ns(3) / ns(4)));
          endif
          if (n == sizes(min (2, end)) && k == 1)
            ratio_at_1e5(f, :) = ratios;
          endif
        endfor
        what = kinds{k, 1};
        if (! isempty (row.inputs{k, f}))
          what = sprintf ("%s: %s", what, row.inputs{k, f});
        endif
        if (! isempty (row.size_of))
          what = sprintf ("%s (N: %s)", what, row.size_of);
        endif
        emit (table, sprintf ("| %s | %s | %s | %s | %s |\n", row.name, row.counterpart, form, what, ...
                              strjoin (cells, " | ")));
      endfor
    endfor
    if (! strcmp (row.name, "copyonly") && ! all (isnan (ratio_at_1e5(:))))
      ## name, then real and complex through MEX, real and complex native
      fputs (chart, strrep (sprintf ("%s %g %g %g %g\n", row.name, ratio_at_1e5), "NaN", "?"));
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

function text = size_text (n)
  text = sprintf ("1e%d", builtin ("round", log10 (n)));
endfunction

function text = ns_text (ns)
  if (isnan (ns))
    text = "-";
  elseif (ns >= 100)
    text = sprintf ("%.0f", ns);
  elseif (ns >= 10)
    text = sprintf ("%.1f", ns);
  else
    text = sprintf ("%.2f", ns);
  endif
endfunction

function text = ratio_text (ratio)
  if (isnan (ratio))
    text = "-";
  else
    text = sprintf ("%.2f", ratio);
  endif
endfunction

function a = uniform_args (n, form)
  a = 2 * rand (n, 1) - 1;
  if (strcmp (form, "complex"))
    a = builtin ("complex", a, 2 * rand (n, 1) - 1);
  endif
endfunction

## Whether every side (counterpart, module, native function) takes this
## form of input.
function ok = accepts (row, form, calls, folders, pinned)
  a = row.typical (1000, form);
  ok = true;
  for c = 1:numel (calls)
    in_front (folders{c});
    try
      eval ([calls{c} ";"]);
    catch
      ok = false;
    end_try_catch
    in_front ({});
  endfor
endfunction

## Puts FOLDERS first on the path in place of the folders it put there last
## time; {} takes them away.
function in_front (folders)
  persistent current = {};
  if (isequal (folders, current))
    return;
  endif
  if (! isempty (current))
    rmpath (current{:});
  endif
  if (! isempty (folders))
    addpath (folders{:});
  endif
  current = folders;
endfunction

## Median ns per element of each call of CALLS on the arguments a (N
## elements), the calls taking turns; FOLDERS{c} are first on the path while
## call c runs, and EXACTMEX_THREADS is THREADS(c) (unset where 0). After a
## change of the path one untimed call finds the function again.
function ns = time_calls (calls, folders, a, n, pinned, threads)
  batch = max (1, builtin ("round", 1e5 / n));
  if (n >= 1e7)
    runs = 3;
  elseif (n >= 1e5)
    runs = 5;
  else
    runs = 7;
  endif
  ## One loop per call, parsed once; tic and toc inside it, so parsing is
  ## never timed.
  loops = cellfun (@(call) sprintf ("t0 = tic; for b = 1:batch; kept{r, b} = %s; endfor; t(r) = toc (t0);", call), ...
                   calls, "UniformOutput", false);
  for c = find (threads > 0)
    loops{c} = sprintf ("setenv ('EXACTMEX_THREADS', '%d'); %s unsetenv ('EXACTMEX_THREADS');", threads(c), loops{c});
  endfor
  ## The untimed first run; at 1e7 the runs at 1e5 just before stand for it.
  warm = n < 1e7;
  kept_by_call = cell (1, numel (calls));
  kept_by_call(:) = {cell(runs + warm, batch)};
  times = zeros (numel (calls), runs + warm);
  for r = 1:runs + warm
    ## The sides take turns in an order that turns with each run, so that
    ## none always comes first or last while the kept results pile up and
    ## fresh memory grows dearer.
    for c = circshift (1:numel (calls), [0, 1 - r])
      in_front (folders{c});
      if (n < 1e7)
        eval ([calls{c} ";"]);
      endif
      ## The only reference while timed, so storing into it copies nothing.
      kept = kept_by_call{c};
      kept_by_call{c} = [];
      t = times(c, :);
      eval (loops{c});
      times(c, :) = t;
      if (warm && r == 1)
        kept(1, :) = {[]};
      endif
      kept_by_call{c} = kept;
      clear kept;
    endfor
  endfor
  in_front ({});
  clear kept_by_call;
  ns = zeros (1, numel (calls));
  for c = 1:numel (calls)
    ns(c) = middle (times(c, 1 + warm:end)) / (batch * n) * 1e9;
  endfor
endfunction

## The median of an odd count of values, computed here: Octave's own median
## is a script file that calls functions the modules may shadow.
function m = middle (values)
  sorted = sort (values);
  m = sorted((numel (sorted) + 1) / 2);
endfunction
