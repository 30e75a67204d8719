#!/bin/sh
# Shows the modules at work through the own host.
set -eu
mexhost=${1:-build/bin/mexhost}

show() {
  echo ">> $*"
  "$mexhost" "$@" || true
  echo
}

show 'sqrt'
show 'sqrt([4 9 -9 -0])'
show --hex 'sqrt([4 -9])'
show 'sqrt(complex(-4, -0))'
show 'exp([0 1 -Inf 710])'
show 'exp(710 + 1.0471975511965976i)'
show 'log([-1 0 1e300])'
show 'log(1 + 1e-10i)'
show '[a, b] = sqrt(4)'
show 'sqrt(single(4))'
