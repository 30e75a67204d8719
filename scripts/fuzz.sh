#!/bin/sh
# make fuzz: builds the fuzzing build (build-fuzz: clang, libFuzzer, ASan,
# UBSan), writes seeds from the case files, then fuzzes each module group
# (one per source folder, build-fuzz/fuzz/module_groups.txt) for
# FUZZ_SECONDS and prints executions, coverage and findings per group.
#
#   FUZZ_SECONDS   seconds per group (default 600)
#   FUZZ_GROUPS    the groups to run (default: all)
#   FUZZ_PARALLEL  groups run at once (default 1)
#   FUZZ_SEED      libFuzzer's random seed (default 0: a new one each run;
#                  a fixed seed repeats a short run's inputs)
#   JOBS           build jobs
#
# Seeds: the checked-in corpus tests/fuzz/corpus and the calls of the
# current case files. The corpus a group grows stays in
# build-fuzz/fuzz/corpus/GROUP for the next run; a finding is written to
# build-fuzz/fuzz/findings/GROUP/ (reproduce: FUZZ_MODULES="..."
# build-fuzz/bin/module_fuzzer FILE). Exit status 1 when any group finds.
set -eu
cd "$(dirname "$0")/.."

BUILD=build-fuzz
SECONDS_PER_GROUP=${FUZZ_SECONDS:-600}
PARALLEL=${FUZZ_PARALLEL:-1}
SEED=${FUZZ_SEED:-0}
JOBS=${JOBS:-$(nproc)}
OUT=$BUILD/fuzz

CC=clang-14 CXX=clang++-14 cmake -S . -B $BUILD -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON >/dev/null
cmake --build $BUILD -j "$JOBS"
$BUILD/bin/make_fuzz_seeds $OUT/seeds tests/cases/*.cases >$OUT/seeds.log
tail -n 1 $OUT/seeds.log

# One group: GROUP MODULE...
run_group() {
  group=$1
  shift
  modules="$*"
  mkdir -p "$OUT/corpus/$group" "$OUT/findings/$group"
  seeds=""
  for m in $modules; do
    for dir in tests/fuzz/corpus/$m $OUT/seeds/$m; do
      if [ -d "$dir" ]; then seeds="$seeds $dir"; fi
    done
  done
  # -timeout: no call may take more than a second. Large blocks are
  # refused by the host below 256 MiB, so the memory limits are the
  # fuzzer's defaults.
  # shellcheck disable=SC2086
  FUZZ_MODULES="$modules" OPENBLAS_NUM_THREADS=1 \
    ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1 \
    $BUILD/bin/module_fuzzer -max_total_time="$SECONDS_PER_GROUP" -seed="$SEED" -timeout=1 -max_len=4096 \
      -print_final_stats=1 -print_coverage=1 -artifact_prefix="$OUT/findings/$group/" \
      "$OUT/corpus/$group" $seeds >"$OUT/$group.log" 2>&1 || true
}

# Executions, coverage and findings of a group from its log.
summarize_group() {
  group=$1
  log=$OUT/$group.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(echo "$last" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
  corp=$(echo "$last" | sed -n 's/.*corp: \([0-9]*\).*/\1/p')
  # Edges of the module sources (not the host, not the fuzzer) covered. A
  # routine that every module of the group carries (the gateway, the shared
  # extended routines) counts once, by its best-covered copy.
  modcov=$(grep -E '^(UN)?COVERED_FUNC' "$log" | grep -vE '/host/|/tests/|/usr/' |
           sed -n 's/.*edges: \([0-9]*\)\/\([0-9]*\) \(.*\)$/\1 \2 \3/p' |
           awk '{key = $0; sub(/^[0-9]+ [0-9]+ /, "", key)
                 if (!(key in t) || $1 > c[key]) c[key] = $1; t[key] = $2}
                END {for (k in t) {cs += c[k]; ts += t[k]}
                     if (ts) printf "%d/%d (%.0f%%)", cs, ts, 100 * cs / ts; else print "?"}')
  findings=$(find "$OUT/findings/$group" -type f | wc -l)
  printf '%-12s %10s runs %6s/s  cov %5s  ft %6s  corpus %5s  module edges %-18s findings %s\n' \
    "$group" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$modcov" "$findings"
  if [ "$findings" -gt 0 ]; then
    find "$OUT/findings/$group" -type f | sed 's/^/    /'
    grep -E '^==[0-9]+==ERROR|^==== FINDING|^SUMMARY|^ALARM|runtime error' "$log" | head -n 5 | sed 's/^/    /'
  fi
}

groups=$(cut -d' ' -f1 $OUT/module_groups.txt)
if [ -n "${FUZZ_GROUPS:-}" ]; then groups=$FUZZ_GROUPS; fi
for group in $groups; do rm -rf "$OUT/findings/$group"; done

echo "Fuzzing each module group for $SECONDS_PER_GROUP s ($PARALLEL at a time)"
running=0
for group in $groups; do
  # shellcheck disable=SC2046
  run_group $(grep "^$group " $OUT/module_groups.txt) &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait
    running=0
  fi
done
wait

total=0
for group in $groups; do
  summarize_group "$group"
  total=$((total + $(find "$OUT/findings/$group" -type f | wc -l)))
done
echo "findings: $total"
[ "$total" -eq 0 ]
