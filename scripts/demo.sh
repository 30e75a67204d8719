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
show 'log(complex(0.6, 0.8))'
show 'log2([8 -8 0])'
show '[f, e] = log2([8 -3 1e-310])'
show 'log10(complex(0, 0))'
show 'pow2(3, [2.9 1e10])'
show 'pow2(1024.5 + 1.5i)'
show '[a, b] = sqrt(4)'
show 'sqrt(single(4))'
show 'round([2.5 -2.5 -0.5 0.49999999999999994])'
show 'mod([5 -5 -1e-20], [3 3 1])'
show --hex 'xor(NaN, 0)'
show 'lxor([NaN 0], [1i 1i])'
