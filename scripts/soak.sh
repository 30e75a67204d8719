#!/bin/sh
# make soak: every form of every module (tests/octave/soak.m), in both Octave
# folders (build/octave, the MEX files, and build/octave-native, the native
# files), CALLS calls per form (default 100000) after a warm-up, in an
# Octave process per module and folder; fails when a form's resident memory
# grows by MAX_BYTES_PER_CALL (default 16) or more per call. A form stops
# after MAX_SECONDS (SOAK_SECONDS, default 600).
# SOAK_PARALLEL processes run at once (default 1); SOAK_MODULES names the
# modules to soak (default: all), SOAK_FOLDERS the folders.
set -eu
cd "$(dirname "$0")/.."
CALLS=${1:-100000}
MAX_BYTES_PER_CALL=${2:-16}
MAX_SECONDS=${SOAK_SECONDS:-600}
PARALLEL=${SOAK_PARALLEL:-1}
FOLDERS=${SOAK_FOLDERS:-build/octave build/octave-native}
OUT=build/soak
MODULES=${SOAK_MODULES:-$(for f in build/octave/*.mex; do basename "$f" .mex; done)}
mkdir -p $OUT
cases=$(printf "'%s', " tests/cases/*.cases)

log_of() {
  echo "$OUT/$(basename "$1")-$2.log"
}

soak_module() {
  octave-cli --no-gui --norc --quiet --eval \
    "warning('off', 'all'); addpath('tests/octave'); exit(soak('$1', {'$2'}, $CALLS, $MAX_BYTES_PER_CALL, $MAX_SECONDS, ${cases%, }) > 0);" \
    >"$(log_of "$1" "$2")" 2>&1 || true
}

logs=
running=0
for folder in $FOLDERS; do
  for module in $MODULES; do
    rm -f "$(log_of "$folder" "$module")"
    logs="$logs $(log_of "$folder" "$module")"
    soak_module "$folder" "$module" &
    running=$((running + 1))
    if [ "$running" -ge "$PARALLEL" ]; then
      wait
      running=0
    fi
  done
done
wait

for log in $logs; do
  folder=$(basename "$log" | sed 's/-[^-]*\.log$//')
  grep -v ' passed, ' "$log" | sed "s|^|$folder  |"
done
# shellcheck disable=SC2086
failed=$(cat $logs | sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\2/p' | awk '{s += $1} END {print s + 0}')
# shellcheck disable=SC2086
passed=$(cat $logs | sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1/p' | awk '{s += $1} END {print s + 0}')
echo "$passed forms soaked flat, $failed grew"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
