#!/bin/sh
# make soak: every module of build/octave called CALLS times (default a
# million) in an Octave process of its own, with calls that succeed and
# calls that fail; fails when the process's resident memory grows by more
# than MAX_GROWTH_KB (default 4096) over the loop (tests/octave/soak.m).
# SOAK_PARALLEL modules run at once (default 1); SOAK_MODULES names the
# modules to soak (default: all).
set -eu
cd "$(dirname "$0")/.."
CALLS=${1:-1000000}
MAX_GROWTH_KB=${2:-4096}
PARALLEL=${SOAK_PARALLEL:-1}
OUT=build/soak
MODULES=${SOAK_MODULES:-$(for f in build/octave/*.mex; do basename "$f" .mex; done)}
mkdir -p $OUT
for module in $MODULES; do rm -f "$OUT/$module.log"; done
cases=$(printf "'%s', " tests/cases/*.cases)

soak_module() {
  octave-cli --no-gui --norc --quiet --eval \
    "warning('off', 'all'); addpath('tests/octave'); exit(soak('build/octave', {'$1'}, $CALLS, $MAX_GROWTH_KB, ${cases%, }) > 0);" \
    >$OUT/"$1".log 2>&1 || true
}

running=0
for module in $MODULES; do
  soak_module "$module" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait
    running=0
  fi
done
wait

logs=$(for module in $MODULES; do echo "$OUT/$module.log"; done)
# shellcheck disable=SC2086
cat $logs | grep -v ' passed, '
# shellcheck disable=SC2086
failed=$(cat $logs | sed -n 's/.* passed, \([0-9]*\) failed/\1/p' | awk '{s += $1} END {print s + 0}')
# shellcheck disable=SC2086
soaked=$(grep -c ' passed, ' $logs | awk -F: '{s += $2} END {print s + 0}')
echo "$soaked modules soaked, $failed failed"
[ "$failed" -eq 0 ] && [ "$soaked" -gt 0 ]
