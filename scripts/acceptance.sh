#!/bin/sh
# Octave's own test blocks with Octave's functions, with the package's
# default set of modules in front of them and with every module in front
# (make acceptance). The files are used where Octave and the Debian packages
# octave-statistics, octave-mapping, octave-signal and octave-geometry
# installed them: every installed file of Octave's with test blocks, and
# every file of those packages with test blocks. Also prints how each module
# differs from Octave's function on a table of inputs. Prints, per group, the
# blocks passed in each of the three runs and every file whose count differs
# from Octave's own; fails when the default set loses a block that
# tests/octave/acceptance_differences.txt does not list.
#
# usage: scripts/acceptance.sh [BUILD_DIR]   (JOBS parallel runs, default 3)
set -eu
build=$(cd "${1:-build}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-3}
octave="octave-cli --no-gui --norc --quiet"
archive=$(ls "$build"/pkg/exactmex-*.tar.gz)
prefix=$build/pkg/acceptance-prefix
out=$build/acceptance
octave_share=$($octave --eval 'disp (fullfile (OCTAVE_HOME (), "share", "octave", version ()))')
groups="octave statistics mapping signal geometry"

for package in statistics mapping signal geometry; do
  if ! $octave --eval "pkg load $package" >/dev/null 2>&1; then
    echo "acceptance: the Octave package $package is missing (Debian: apt-get install octave-$package)" >&2
    exit 2
  fi
done

rm -rf "$out" "$prefix"
mkdir -p "$out" "$prefix"
echo "acceptance: installing $archive into $prefix"
OMP_NUM_THREADS=$jobs $octave --eval "
  pkg ('prefix', '$prefix', '$prefix');
  pkg ('local_list', '$prefix/local_list');
  pkg ('global_list', '$prefix/global_list');
  pkg ('install', '$archive');" > "$out/install.log" 2>&1

# The files with test blocks of each group.
with_blocks() { grep -rlE '^%!(assert|test|testif|error|warning|fail|xtest)' "$@" | sort; }
with_blocks "$octave_share/m" "$octave_share/etc/tests" > "$out/octave.list"
for package in statistics mapping signal geometry; do
  dirs=$($octave --eval "[~, info] = pkg ('list'); info = info{strcmp (cellfun (@(p) p.name, info, 'uniformoutput', false), '$package')}; printf ('%s\n', info.dir, info.archprefix)")
  with_blocks $dirs > "$out/$package.list"
done

# Fifteen runs, JOBS at a time; each its own Octave session, in the output
# folder (where a test block may leave files).
cd "$out"
for group in $groups; do
  for mode in builtin safe all; do
    echo "$group $mode"
  done
done | xargs -P "$jobs" -n 2 sh -c '
  group=$1 mode=$2
  package=$group; [ "$group" = octave ] && package=
  '"$octave"' --eval "addpath (\"'"$source_dir"'/tests/octave\");
    acceptance_run (\"'"$prefix"'\", \"$mode\", \"$package\", \"'"$out"'/$group.list\", \"'"$out"'/$group-$mode.txt\")" \
    > "'"$out"'/$group-$mode.out" 2>&1 || echo "acceptance: the run $group $mode ended in failure (see '"$out"'/$group-$mode.out)"
' sh

# The modules beside Octave's functions on one table of inputs
# (tests/octave/compare_shadowing.m), the measure behind the two sets.
$octave --eval "
  addpath ('$source_dir/tests/octave');
  pkg ('local_list', '$prefix/local_list');
  pkg ('global_list', '$prefix/global_list');
  pkg ('load', 'exactmex');
  compare_shadowing ();" > "$out/compare.txt" 2>&1 || echo "acceptance: the comparison ended in failure (see $out/compare.txt)"

# The report.
echo "differing calls per module (details in $out/compare.txt):"
grep '^== ' "$out/compare.txt" | sed 's/^== //; s/ differing calls$//' | paste -sd ',' - | sed 's/,/, /g; s/^/  /'
echo
status=0
for group in $groups; do
  for mode in builtin safe all; do
    [ -f "$out/$group-$mode.txt" ] || { echo "acceptance: no result for $group $mode"; status=1; }
  done
done
[ $status -eq 0 ] || exit 1
printf '%-11s %6s %9s %9s %9s\n' group blocks builtin safe all
for group in $groups; do
  paste -d ' ' "$out/$group-builtin.txt" "$out/$group-safe.txt" "$out/$group-all.txt" |
    awk -v group="$group" '{ total += $2; b += $1; s += $4; a += $7 }
      END { printf "%-11s %6d %9d %9d %9d\n", group, total, b, s, a }'
done
echo
echo "files whose count differs from Octave's own (builtin safe all / blocks):"
for group in $groups; do
  paste -d ' ' "$out/$group-builtin.txt" "$out/$group-safe.txt" "$out/$group-all.txt" |
    awk '$1 != $4 || $1 != $7 { printf "  %d %d %d / %d  %s\n", $1, $4, $7, $2, $3 }'
done
echo
# Losses of the default set, each against the list of reasoned differences
# (BASENAME BLOCKS REASON).
for group in $groups; do
  paste -d ' ' "$out/$group-builtin.txt" "$out/$group-safe.txt" | awk '$1 > $4 { print $3, $1 - $4 }'
done > "$out/safe-losses.txt"
while read -r path lost; do
  name=$(basename "$path")
  listed=$(awk -v name="$name" '$1 == name { print $2 }' "$source_dir/tests/octave/acceptance_differences.txt")
  if [ "$listed" != "$lost" ]; then
    echo "acceptance: with the default set, $path passes $lost blocks fewer than with Octave's functions (listed: ${listed:-none})"
    status=1
  fi
done < "$out/safe-losses.txt"
if [ $status -eq 0 ]; then
  echo "acceptance: the default set passes every block that Octave's functions pass, but for the listed differences"
fi
exit $status
