#!/bin/sh
# make soak: every module of build/octave called CALLS times (default a
# million) in an Octave process of its own, with calls that succeed and
# calls that fail; fails when the process's resident memory grows by more
# than MAX_GROWTH_KB (default 4096) over the loop (tests/octave/soak.m).
# SOAK_PARALLEL modules run at once (default 1).
set -eu
cd "$(dirname "$0")/.."
CALLS=${1:-1000000}
MAX_GROWTH_KB=${2:-4096}
PARALLEL=${SOAK_PARALLEL:-1}
OUT=build/soak
mkdir -p $OUT
rm -f $OUT/*.log
cases=$(printf "'%s', " tests/cases/*.cases)

soak_module() {
  octave-cli --no-gui --norc --quiet --eval \
    "warning('off', 'all'); addpath('tests/octave'); exit(soak('build/octave', {'$1'}, $CALLS, $MAX_GROWTH_KB, ${cases%, }) > 0);" \
    >$OUT/"$1".log 2>&1 || true
}

running=0
for file in build/octave/*.mex; do
  module=$(basename "$file" .mex)
  soak_module "$module" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait
    running=0
  fi
done
wait

cat $OUT/*.log | grep -v ' passed, '
failed=$(cat $OUT/*.log | sed -n 's/.* passed, \([0-9]*\) failed/\1/p' | awk '{s += $1} END {print s + 0}')
soaked=$(grep -c ' passed, ' $OUT/*.log | awk -F: '{s += $2} END {print s + 0}')
echo "$soaked modules soaked, $failed failed"
[ "$failed" -eq 0 ] && [ "$soaked" -gt 0 ]
