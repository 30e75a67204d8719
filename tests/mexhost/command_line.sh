#!/bin/sh
# mexhost's command line: a ';' after the call hides its values but not its
# --hex lines, and -f runs each call of a file, with the worst exit status.
# Usage: command_line.sh MEXHOST
mexhost=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# check NAME STATUS EXPECTED_STDOUT ARGS...
check() {
  name=$1 status=$2 expected=$3
  shift 3
  out=$("$mexhost" "$@" 2>/dev/null)
  got=$?
  if [ "$got" != "$status" ] || [ "$out" != "$expected" ]; then
    printf '%s: exit status %s (wanted %s), output:\n%s\nwanted:\n%s\n' "$name" "$got" "$status" "$out" "$expected"
    failed=$((failed + 1))
  fi
}

check "quiet call" 0 "" 'sqrt([4 -9]);'
check "quiet call, --hex" 0 "out 1 double 1x1 real
re 4000000000000000" --hex 'sqrt(4);'
check "quiet call, error" 1 "" 'sqrt(1, 2);'

printf 'sqrt(4)\n' > "$dir/one"
check "one call" 0 "out 1 double 1x1 real
re 4000000000000000" --hex -f "$dir/one"

printf '%% roots\nsqrt(4)\nsqrt(1, 2)\n\nx = sqrt(9);\nsqrt(16)\n' > "$dir/several"
check "several calls" 1 "ans = 2
ans = 4" -f "$dir/several"
check "several calls, --hex" 1 "call 2
out 1 double 1x1 real
re 4000000000000000
call 3
error Wrong number of input arguments.
call 5
out 1 double 1x1 real
re 4008000000000000
call 6
out 1 double 1x1 real
re 4010000000000000" --hex -f "$dir/several"

printf 'sqrt(1, 2)\nnosuchmodule(1)\nsqrt(4)\n' > "$dir/unknown"
check "unknown module" 2 "ans = 2" -f "$dir/unknown"

printf 'sqrt(4)\nsqrt(4) extra\n' > "$dir/unparsed"
check "a line that does not parse" 2 "" -f "$dir/unparsed"

echo "$failed failed"
[ "$failed" = 0 ]
