## -*- texinfo -*-
## failed = run_cases (FILE, ...)
##
## Runs the case files inside GNU Octave, with the modules first on the path,
## and prints "N passed, N failed". Cases tagged `own` are skipped: only the
## own host can show them. Every case starts without global variables. The
## format of the files is in docs/case-files.md.
function failed = run_cases (varargin)
  passed = 0;
  failed = 0;
  for f = 1:numel (varargin)
    file = varargin{f};
    lines = strsplit (fileread (file), "\n");
    for number = 1:numel (lines)
      line = strtrim (lines{number});
      if (isempty (line) || line(1) == "#")
        continue;
      endif
      [tags, call, expectation] = split_case (line);
      if (any (strcmp (tags, "own")))
        continue;
      endif
      problem = run_case (call, expectation, any (strcmp (tags, "ulp")));
      if (isempty (problem))
        passed += 1;
      else
        failed += 1;
        printf ("%s:%d: %s: %s\n", file, number, call, problem);
      endif
    endfor
  endfor
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## Splits "[TAGS] CALL => EXPECTATION".
function [tags, call, expectation] = split_case (line)
  arrow = strfind (line, "=>");
  head = strtrim (line(1:arrow(1) - 1));
  expectation = strtrim (line(arrow(1) + 2:end));
  tags = {};
  while (true)
    [word, rest] = strtok (head);
    if (any (strcmp (word, {"own", "ulp", "octave"})))
      tags{end + 1} = word;
      head = strtrim (rest);
    else
      break;
    endif
  endwhile
  call = head;
endfunction

## Runs one call and returns "" when it meets the expectation, or what differs.
function problem = run_case (call, expectation, ulp)
  parts = top_level_split (call, ";");
  statements = parts(1:end - 1);
  [nlhs, expression] = split_call (parts{end});
  expression = literal_arguments (expression);
  clauses = top_level_split (expectation, ";");
  variables = cellfun (@parse_clause, clauses(2:end), "uniformoutput", false);
  [outputs, set, message, identifier, printed, after] = evaluate_case (statements, expression, nlhs, variables);
  problem = check_outcome (clauses{1}, outputs, set, message, identifier, printed, ulp);
  for k = 1:numel (variables)
    if (isempty (problem))
      problem = check_variable (variables{k}, after{k}, ulp);
    endif
  endfor
endfunction

## Runs the statements and the call in a scope of their own, with no
## globals at the start, and reads the variables of the clauses afterwards.
function [__outputs__, __set__, __message__, __identifier__, __printed__, __after__] = evaluate_case (__statements__, __expression__, __nlhs__, __variables__)
  clear -global;
  __outputs__ = cell (1, max (__nlhs__, 1));
  __set__ = false (1, max (__nlhs__, 1));
  __message__ = "";
  __identifier__ = "";
  __printed__ = "";
  try
    for __k__ = 1:numel (__statements__)
      __global__ = regexp (__statements__{__k__}, '^\s*global\s+([A-Za-z]\w*)\s*=(.*)$', "tokens", "once");
      if (isempty (__global__))
        eval ([__statements__{__k__} ";"]);
      else
        eval (sprintf ("global %s; %s = %s;", __global__{1}, __global__{1}, __global__{2}));
      endif
    endfor
    if (__nlhs__ == 0)
      clear ans;
      __printed__ = evalc ([__expression__ ";"]);
      if (exist ("ans", "var"))
        __outputs__{1} = ans;
        __set__(1) = true;
      endif
    else
      __printed__ = evalc (sprintf ("[__outputs__{1:%d}] = %s;", __nlhs__, __expression__));
      __set__(:) = true;
    endif
  catch __err__
    __message__ = __err__.message;
    __identifier__ = __err__.identifier;
  end_try_catch
  __after__ = cell (size (__variables__));
  for __k__ = 1:numel (__variables__)
    __name__ = __variables__{__k__}.name;
    if (__variables__{__k__}.global)
      if (any (strcmp (who ("global"), __name__)))
        __after__{__k__} = {read_global(__name__)};
      endif
    elseif (exist (__name__, "var"))
      __after__{__k__} = {eval(__name__)};
    endif
  endfor
endfunction

function value = read_global (name)
  eval (sprintf ("global %s;", name));
  value = eval (name);
endfunction

## "global NAME = VALUE", "global NAME unset" or "NAME = VALUE": a variable
## after the call; value is {} when the variable must not exist.
function variable = parse_clause (clause)
  variable = struct ("global", false, "name", "", "value", {{}});
  t = regexp (clause, '^\s*global\s+([A-Za-z]\w*)\s+unset\s*$', "tokens", "once");
  if (! isempty (t))
    variable.global = true;
    variable.name = t{1};
    return;
  endif
  t = regexp (clause, '^\s*global\s+([A-Za-z]\w*)\s*=(.*)$', "tokens", "once");
  variable.global = ! isempty (t);
  if (! variable.global)
    t = regexp (clause, '^\s*([A-Za-z]\w*)\s*=(.*)$', "tokens", "once");
  endif
  variable.name = t{1};
  variable.value = {eval(literal_names (t{2}))};
endfunction

function problem = check_variable (variable, after, ulp)
  problem = "";
  label = variable.name;
  if (variable.global)
    label = ["global " label];
  endif
  if (isempty (variable.value))
    if (! isempty (after))
      problem = sprintf ("%s exists; expected no such variable", label);
    endif
  elseif (isempty (after))
    problem = sprintf ("%s does not exist", label);
  else
    difference = compare (after{1}, variable.value{1}, ulp);
    if (! isempty (difference))
      problem = sprintf ("%s: %s", label, difference);
    endif
  endif
endfunction

## Checks the outputs, the printed text or the error of the call (and its
## identifier where the expectation names one).
function problem = check_outcome (expectation, outputs, set, message, identifier, printed, ulp)
  problem = "";
  [kind, text, values, expected_identifier] = parse_expectation (expectation);
  switch (kind)
    case "error"
      if (! strcmp (message, text))
        problem = sprintf ("expected error '%s', got '%s'", text, message);
      elseif (! isempty (expected_identifier) && ! strcmp (identifier, expected_identifier))
        problem = sprintf ("expected identifier '%s', got '%s'", expected_identifier, identifier);
      endif
      return;
    case "printed"
      if (! strcmp (printed, text))
        problem = sprintf ("expected printed '%s', got '%s'", text, printed);
        return;
      endif
  endswitch
  if (! isempty (message))
    problem = sprintf ("unexpected error '%s'", message);
    return;
  endif
  for k = 1:numel (values)
    if (ischar (values{k}) && strcmp (values{k}, "unset"))
      if (k <= numel (set) && set(k))
        problem = sprintf ("output %d: expected unset", k);
        return;
      endif
      continue;
    endif
    if (k > numel (set) || ! set(k))
      problem = sprintf ("output %d: unset", k);
      return;
    endif
    difference = compare (outputs{k}, eval (literal_names (values{k})), ulp);
    if (! isempty (difference))
      problem = sprintf ("output %d: %s", k, difference);
      return;
    endif
  endfor
endfunction

## Inside the arguments of a case, names are literals: `complex(A, B)` is
## Octave's own function (always complex), not the module that shadows it.
function expression = literal_arguments (expression)
  open = find (expression == "(", 1);
  if (! isempty (open))
    expression = [expression(1:open) literal_names(expression(open + 1:end))];
  endif
endfunction

function text = literal_names (text)
  text = regexprep (text, '\<complex\s*\(', 'builtin ("complex", ');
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

## "error 'TEXT'[ id 'IDENTIFIER']", "printed 'TEXT'[, VALUE...]" or
## "VALUE, VALUE, ...".
function [kind, text, values, identifier] = parse_expectation (expectation)
  kind = "values";
  text = "";
  values = {};
  identifier = "";
  if (strncmp (expectation, "error ", 6) || strncmp (expectation, "printed ", 8))
    [kind, rest] = strtok (expectation);
    [text, rest] = quoted (strtrim (rest));
    if (strcmp (kind, "printed"))
      text = do_string_escapes (text);
    endif
    rest = strtrim (rest);
    if (isempty (rest))
      return;
    endif
    if (strcmp (kind, "error"))
      identifier = quoted (strtrim (rest(3:end)));  # after "id"
      return;
    endif
    expectation = strtrim (rest(2:end));  # after the comma
  endif
  values = top_level_split (expectation);
endfunction

## The text of a leading single-quoted string ('' stands for a quote).
function [text, rest] = quoted (s)
  text = "";
  k = 2;
  while (k <= numel (s))
    if (s(k) == "'")
      if (k < numel (s) && s(k + 1) == "'")
        text(end + 1) = "'";
        k += 2;
        continue;
      endif
      break;
    endif
    text(end + 1) = s(k);
    k += 1;
  endwhile
  rest = s(k + 1:end);
endfunction

## Splits at the separator (a comma unless given) outside brackets,
## parentheses, braces and quotes.
function parts = top_level_split (s, separator = ",")
  parts = {};
  depth = 0;
  inquote = false;
  start = 1;
  for k = 1:numel (s)
    c = s(k);
    if (c == "'")
      inquote = ! inquote;
    elseif (! inquote)
      if (any (c == "([{"))
        depth += 1;
      elseif (any (c == ")]}"))
        depth -= 1;
      elseif (c == separator && depth == 0)
        parts{end + 1} = strtrim (s(start:k - 1));
        start = k + 1;
      endif
    endif
  endfor
  parts{end + 1} = strtrim (s(start:end));
endfunction

## The comparison rule: class, size, complexity, sparsity and every bit, +0
## differs from -0; an expected NaN written `NaN` matches any NaN; with ulp,
## finite elements of equal sign may differ by one unit in the last place.
function difference = compare (actual, expected, ulp)
  difference = "";
  if (! strcmp (class (actual), class (expected)))
    difference = sprintf ("class %s, expected %s", class (actual), class (expected));
  elseif (! isequal (size (actual), size (expected)))
    difference = sprintf ("size %s, expected %s", mat2str (size (actual)), mat2str (size (expected)));
  elseif (iscomplex (actual) != iscomplex (expected))
    difference = sprintf ("complex %d, expected %d", iscomplex (actual), iscomplex (expected));
  elseif (issparse (actual) != issparse (expected))
    difference = "sparsity differs";
  elseif (isnumeric (actual) || islogical (actual) || ischar (actual))
    difference = compare_plane ("re", real (full (actual)), real (full (expected)), ulp);
    if (isempty (difference) && iscomplex (expected))
      difference = compare_plane ("im", imag (full (actual)), imag (full (expected)), ulp);
    endif
  endif
endfunction

function difference = compare_plane (name, actual, expected, ulp)
  difference = "";
  if (! isfloat (actual))
    if (! isequal (actual, expected))
      difference = sprintf ("%s %s, expected %s", name, mat2str (actual), mat2str (expected));
    endif
    return;
  endif
  word = "uint64";
  if (isa (actual, "single"))
    word = "uint32";
  endif
  a = typecast (actual(:), word);
  e = typecast (expected(:), word);
  anynan = isnan (expected(:)) & e == typecast (cast (NaN, class (expected)), word);
  same = a == e | (anynan & isnan (actual(:)));
  if (ulp)
    near = isfinite (actual(:)) & isfinite (expected(:)) & (sign (actual(:)) == sign (expected(:)));
    near &= max (a, e) - min (a, e) <= 1;
    same |= near;
  endif
  if (! all (same))
    k = find (! same, 1);
    difference = sprintf ("%s element %d is %s, expected %s", name, k, num2hex (actual(k)), num2hex (expected(k)));
  endif
endfunction
