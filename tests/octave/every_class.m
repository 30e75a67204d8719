## -*- texinfo -*-
## failed = every_class (FOLDER)
##
## Every module in FOLDER (NAME.mex or NAME.oct) given a value of every class
## Octave has, alone and beside plain numbers, in every argument place of
## one, two and three arguments. Each call must end in a result or in an
## error with a message; a module that asks Octave's MEX layer for what it
## cannot serve (the data of a function handle or an object) stops the whole
## process, and then this never prints its summary. Also checks that
## aliascheck gives 0 for the values that hold no data block. Prints
## "N passed, N failed".
function failed = every_class (folder)
  warning ("off", "Octave:shadowed-function");
  addpath (folder);
  modules = [dir(fullfile (folder, "*.mex")); dir(fullfile (folder, "*.oct"))];
  names = regexprep ({modules.name}, '\.[^.]*$', "");
  ## An object of a class of the older kind (a folder @NAME), beside the
  ## classdef objects: its class folder lives in a temporary folder.
  class_folder = tempname ();
  mkdir (fullfile (class_folder, "@sample_object"));
  fid = fopen (fullfile (class_folder, "@sample_object", "sample_object.m"), "w");
  fputs (fid, "function o = sample_object ()\n  o = class (struct (\"a\", 1), \"sample_object\");\nendfunction\n");
  fclose (fid);
  addpath (class_folder);
  [values, descriptions] = sample_values ();
  passed = 0;
  failed = 0;
  for m = 1:numel (names)
    name = names{m};
    if (! strcmp (fileparts (which (name)), folder))
      failed += 1;
      printf ("%s: the module in %s does not answer the name\n", name, folder);
      continue;
    endif
    for v = 1:numel (values)
      for count = 1:3
        for place = 1:count
          arguments = num2cell (ones (1, count));
          arguments{place} = values{v};
          problem = "";
          try
            feval (name, arguments{:});
          catch err
            if (isempty (err.message) || ! isempty (strfind (err.message, "max_recursion_depth")))
              problem = sprintf ("unclear error '%s'", err.message);
            endif
          end_try_catch
          if (isempty (problem))
            passed += 1;
          else
            failed += 1;
            printf ("%s with %s in place %d of %d: %s\n", name, descriptions{v}, place, count, problem);
          endif
        endfor
      endfor
    endfor
  endfor

  ## Function handles and objects share no data block with anything.
  no_block = {@sin, @() 1, containers.Map(), onCleanup(@() 1), sample_object()};
  for v = 1:numel (no_block)
    results = [aliascheck(no_block{v}, 1), aliascheck(1, no_block{v}), aliascheck(no_block{v}, no_block{v})];
    if (isequal (results, [0 0 0]))
      passed += 1;
    else
      failed += 1;
      printf ("aliascheck with %s: %s, not 0 0 0\n", class (no_block{v}), mat2str (results));
    endif
  endfor

  clear values no_block;
  rmpath (folder, class_folder);
  confirm_recursive_rmdir (false, "local");
  rmdir (class_folder, "s");
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

## A value of every class, small enough for every module (no module given
## one of these as a count or a size asks for much memory).
function [values, descriptions] = sample_values ()
  values = {complex([1 2], [0 1]), complex(single([1 2]), single([0 1]))};
  for type = {"double", "single", "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64"}
    values{end + 1} = cast ([1 2; 3 2], type{1});
  endfor
  values = [values, {zeros(0, 3), single([]), int8(zeros(3, 0)), 1:3, ...
                     [true false], logical([]), "ab", ["ab"; "cd"], "", ...
                     sparse([1 0 2]), sparse([1 0; 0 2i]), sparse([true false]), sparse(2, 0), ...
                     {1, "a"}, {}, {@sin}, struct("f", {1, 2}), struct(), struct("f", @sin), ...
                     @sin, @(x) x + 1, containers.Map(), containers.Map({"a"}, {1}), onCleanup(@() 1), ...
                     sample_object()}];
  descriptions = cellfun (@describe, values, "uniformoutput", false);
endfunction

function text = describe (x)
  text = sprintf ("%s %s", class (x), mat2str (size (x)));
  if (isnumeric (x) && iscomplex (x))
    text = [text " complex"];
  endif
endfunction
