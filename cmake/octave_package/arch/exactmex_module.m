## -*- texinfo -*-
## @deftypefn {} {@var{f} =} exactmex_module (@var{name})
## A handle to the package's module @var{name}, whatever stands in for
## Octave's function of that name.
##
## @example
## @group
## pkg load exactmex
## sin_module = exactmex_module ("sin");
## sin_module (pi)     # the module: -5.0166e-20 (period 2*pi rounded to double)
## sin (pi)            # Octave's: 1.2246e-16
## @end group
## @end example
##
## This calls any module without putting it in front of Octave's function
## (see @code{exactmex_shadow}): only the calls through the handle get the
## module's rules.
## @seealso{exactmex_shadow}
## @end deftypefn

function f = exactmex_module (name)
  if (nargin != 1)
    print_usage ();
  endif
  if (! ischar (name) || ! isrow (name))
    error ("exactmex:exactmex_module:name", "exactmex_module: NAME must be a module's name");
  endif
  here = fileparts (mfilename ("fullpath"));
  if (exist (fullfile (here, "private", [name ".oct"]), "file"))
    ## A private function of this folder: the handle refers to that file.
    f = str2func (name);
  elseif (exist (fullfile (here, [name ".oct"]), "file"))
    ## A module with a name of its own, beside this file on the path.
    f = str2func (name);
  else
    error ("exactmex:exactmex_module:name", "exactmex_module: the package has no module %s", name);
  endif
endfunction
