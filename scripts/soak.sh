#!/bin/sh
# make soak: every module of build/octave called CALLS times (default a
# million) in one Octave process, with calls that succeed and calls that
# fail; fails when the process's resident memory grows by more than
# MAX_GROWTH_KB (default 4096) over a module's loop (tests/octave/soak.m).
set -eu
cd "$(dirname "$0")/.."
CALLS=${1:-1000000}
MAX_GROWTH_KB=${2:-4096}
cases=$(printf "'%s', " tests/cases/*.cases)
octave-cli --no-gui --norc --quiet --eval \
  "addpath('tests/octave'); exit(soak('build/octave', $CALLS, $MAX_GROWTH_KB, ${cases%, }) > 0);"
